// Taking, releasing and re-issuing numbered blanks, by one window and by two
// workstations at once, in one program and as two programs.
#include "series/series.h"
#include "support/fixture.h"
#include "tables/suite.h"

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace st;
using namespace series;
using testing_support::Installation;

namespace {

class Series : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty()) GTEST_SKIP();
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<Context>(inst->store());
        auto& p = ctx->table<db::PAVAD>();
        auto& b = ctx->table<db::BLNK>();
        ASSERT_TRUE(p.create() && p.open() && b.create() && b.open());
        addSeries("AB", 1, 3, HrOrders);
        addSeries("AC", 10, 11, HrOrders);
        addSeries("TR", 1, 5, TripOrders);
        for (int n = 1; n <= 5; ++n) addBlank("AB", n, HrOrders);
        for (int n = 10; n <= 11; ++n) addBlank("AC", n, HrOrders);
        addBlank("TR", 1, TripOrders);
        call.BLNK_TIP = HrOrders;
    }
    void addSeries(const char* name, int first, int last, int type) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = kSeriesList;
        p.rec.KOD = int16_t(p.records() + 1);
        p.rec.PAV = QString::fromLatin1(name);
        p.rec.PAP1 = first;
        p.rec.PAP2 = last;
        p.rec.STR3 = QString::number(type);
        ASSERT_TRUE(p.add());
    }
    void addBlank(const char* ser, int nr, int type, int state = Free) {
        auto& b = ctx->table<db::BLNK>();
        b.clear();
        b.rec.TIP = uint8_t(type);
        b.rec.POZ = uint8_t(state);
        b.rec.SER = QString::fromLatin1(ser);
        b.rec.NR = nr;
        ASSERT_TRUE(b.add());
    }
    int stateOf(const char* ser, int nr) {
        auto& b = ctx->table<db::BLNK>();
        for (int s : {0, 1, 2, 3}) {
            b.clear();
            b.rec.TIP = HrOrders;
            b.rec.POZ = uint8_t(s);
            b.rec.SER = QString::fromLatin1(ser);
            b.rec.NR = nr;
            if (b.get(db::BLNK::SER_KEY)) return s;
        }
        return -1;
    }
    // A document window keeps the series tables open while it checks.
    static void openTables(Context& c) {
        ASSERT_TRUE(c.table<db::PAVAD>().open());
        ASSERT_TRUE(c.table<db::BLNK>().open());
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<Context> ctx;
    SeriesCall call;
};

TEST_P(Series, TypingASeriesTakesItsNextNumberAndReleasesTheLastOne) {
    QString ser = QStringLiteral("AB"), dn;
    const int32_t date = dayNumber(2026, 12, 1);
    EXPECT_EQ(IVESTA_RANKA(*ctx, call, date, ser, dn), Outcome::Issued);
    EXPECT_EQ(dn, QStringLiteral("1"));
    EXPECT_EQ(stateOf("AB", 1), Issued);
    // The same series again changes nothing.
    EXPECT_EQ(IVESTA_RANKA(*ctx, call, date, ser, dn), Outcome::Unchanged);
    // Another series: its number is taken, the first is free again.
    ser = QStringLiteral("AC");
    EXPECT_EQ(IVESTA_RANKA(*ctx, call, date, ser, dn), Outcome::Issued);
    EXPECT_EQ(dn, QStringLiteral("10"));
    EXPECT_EQ(stateOf("AB", 1), Free);
    // Clearing the field releases the number and leaves the number field.
    ser.clear();
    EXPECT_EQ(IVESTA_RANKA(*ctx, call, date, ser, dn), Outcome::Released);
    EXPECT_EQ(dn, QStringLiteral("10"));
    EXPECT_EQ(stateOf("AC", 10), Free);
    EXPECT_TRUE(memoryOf(*ctx).SER.isEmpty());
}

TEST_P(Series, TypedSeriesKeepsToItsRangeAndTheRuleSet) {
    QString ser = QStringLiteral("AB"), dn;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(BLNK_PPL(*ctx, HrOrders, ser, 1, 0));
    // 4 and 5 lie above the last number 3: typing finds no free number ...
    memoryOf(*ctx) = {};
    EXPECT_EQ(IVESTA_RANKA(*ctx, call, 1, ser, dn), Outcome::NoFreeNumber);
    EXPECT_EQ(messageFor(Outcome::NoFreeNumber, ser).text, QStringLiteral("Šioje serijoje AB laisvų numerių nėra !"));
    // ... while choosing the series in the list takes the first of them.
    auto& p = ctx->table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = kSeriesList;
    p.rec.PAV = QStringLiteral("AB");
    ASSERT_TRUE(p.get(db::PAVAD::PAV_KEY));
    EXPECT_EQ(takeChosenSeries(*ctx, call, 1, ser, dn), Outcome::Issued);
    EXPECT_EQ(dn, QStringLiteral("4"));
    // A rule set that does not list the series refuses it.
    SeriesCall limited = call;
    limited.allowed = [](const QString& s) { return s.trimmed() != QStringLiteral("AC"); };
    QString typed = QStringLiteral("AC");
    EXPECT_EQ(IVESTA_RANKA(*ctx, limited, 1, typed, dn), Outcome::Refused);
    EXPECT_EQ(typed, QStringLiteral("AB"));
}

TEST_P(Series, ChosenBlanksAreTestedAgainUnderTheHold) {
    auto& b = ctx->table<db::BLNK>();
    addBlank("AB", 7, HrOrders, Spoiled);
    int64_t spoiled = b.position();
    QString ser, dn;
    EXPECT_EQ(takeChosenBlank(*ctx, call, 5, spoiled, true, ser, dn), Outcome::Issued);
    EXPECT_EQ(dn, QStringLiteral("7"));
    EXPECT_EQ(stateOf("AB", 7), Issued);
    // The list still shows it as spoiled: it is used now.
    Context other(inst->store());
    openTables(other);
    QString s2, d2;
    EXPECT_EQ(takeChosenBlank(other, call, 5, spoiled, true, s2, d2), Outcome::UsedNumber);
}

TEST_P(Series, TwoWorkstationsNeverGetOneNumber) {
    Context a(inst->store()), b(inst->store());
    openTables(a);
    openTables(b);
    std::set<int32_t> got;
    for (int i = 0; i < 3; ++i) {
        for (Context* c : {&a, &b}) {
            if (BLNK_PPL2(*c, HrOrders, 1, 0)) got.insert(c->table<db::BLNK>().rec.NR * 100 + (c == &a ? 0 : 1));
        }
    }
    std::set<int32_t> numbers;
    for (int32_t g : got) EXPECT_TRUE(numbers.insert(g / 100).second) << g;
    // The first free blank in series order (ignoring case), then number.
    EXPECT_EQ(*numbers.begin(), 1);
    // A blank held by one station is not taken by the other within the wait.
    auto& ba = a.table<db::BLNK>();
    ba.clear();
    ba.rec.TIP = TripOrders;
    ba.rec.POZ = Free;
    ba.rec.SER = QStringLiteral("TR");
    ba.rec.NR = 1;
    ba.hold(0);
    ASSERT_TRUE(ba.get(db::BLNK::SER_KEY));
    auto& bb = b.table<db::BLNK>();
    (void)bb;
    EXPECT_FALSE(BLNK_PPL(b, TripOrders, QStringLiteral("TR"), 1, 0));
    EXPECT_EQ(b.errorCode(), E_HELD);
    ba.release();
    EXPECT_TRUE(BLNK_PPL(b, TripOrders, QStringLiteral("TR"), 1, 0));
}

TEST_P(Series, TheFirstFreeBlankIsIssuedInOneTransactionWithoutAHold) {
    std::vector<SentStatement> log;
    Connection::recordTo(&log);
    const bool issued = BLNK_PPL2(*ctx, HrOrders, 1, 0);
    Connection::recordTo(nullptr);
    ASSERT_TRUE(issued) << ctx->errorCode();
    EXPECT_EQ(stateOf("AB", 1), Issued);
    auto count = [&log](const char* what, bool meta) {
        return std::count_if(log.begin(), log.end(),
                             [&](const SentStatement& s) { return s.meta == meta && s.sql.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("INSERT INTO _holds", true), 0);
    EXPECT_EQ(count("COMMIT", false), 1);
    // Inside the caller's transaction: its roll-back gives the blank back.
    auto& b = ctx->table<db::BLNK>();
    ASSERT_TRUE(ctx->begin(5, {&b}));
    ASSERT_TRUE(BLNK_PPL2(*ctx, HrOrders, 1, 0));
    EXPECT_EQ(b.rec.NR, 2);
    ctx->rollback();
    EXPECT_EQ(stateOf("AB", 2), Free);
    // And it is the next one given.
    ASSERT_TRUE(BLNK_PPL2(*ctx, HrOrders, 1, 0));
    EXPECT_EQ(b.rec.NR, 2);
}

TEST_P(Series, WhatOneWindowWasGivenDoesNotReleaseAnothersNumber) {
    Context first(inst->store()), second(inst->store());
    openTables(first);
    openTables(second);
    QString s1 = QStringLiteral("AB"), d1, s2 = QStringLiteral("AC"), d2;
    ASSERT_EQ(IVESTA_RANKA(first, call, 1, s1, d1), Outcome::Issued);
    ASSERT_EQ(IVESTA_RANKA(second, call, 1, s2, d2), Outcome::Issued);
    // The second window changes its series: only its own number goes back.
    s2 = QStringLiteral("AB");
    ASSERT_EQ(IVESTA_RANKA(second, call, 1, s2, d2), Outcome::Issued);
    EXPECT_EQ(stateOf("AB", 1), Issued);  // the first window's number stays issued
    EXPECT_EQ(stateOf("AC", 10), Free);
    EXPECT_EQ(d2, QStringLiteral("2"));
}

// Two programs issue numbers at once, each blank they read first often
// taken by the other meanwhile, from a typed series and as the first free
// blank of a type: neither is given nothing while free numbers are left, no
// number is given twice or passed by, and a typed series never gives one
// past its last, though free blanks lie beyond it.
TEST_P(Series, TwoProgramsIssuingAtOnceAreGivenEveryNumberOnceAndNeverTooFew) {
    constexpr int kRounds = 200, kLast = 2 * kRounds;
    addSeries("KLA", 1, kLast, Waybills);
    for (int n = 1; n <= kLast + 5; ++n) addBlank("KLA", n, Waybills);
    for (int n = 1; n <= kLast; ++n) addBlank("ATS", n, VacationRecords);
    const StoreConfig cfg = inst->config();
    struct Mode {
        const char* name;
        int type;
    };
    for (const Mode mode : {Mode{"typed", Waybills}, Mode{"first", VacationRecords}}) {
        SCOPED_TRACE(mode.name);
        const QString go = inst->root() + QStringLiteral("/go-") + QLatin1String(mode.name);
        QProcess procs[2];
        for (QProcess& p : procs) {
            p.start(QStringLiteral(SERIES_WORKER),
                    {GetParam() == Backend::PostgreSQL ? "pg" : "sqlite", cfg.workingDir, cfg.workDir, cfg.conninfo,
                     cfg.ownerPassword, QLatin1String(mode.name), QString::number(mode.type), QStringLiteral("KLA"),
                     QString::number(kRounds), QStringLiteral("200"), go});
            ASSERT_TRUE(p.waitForStarted());
        }
        for (QProcess& p : procs) {
            while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
            ASSERT_EQ(p.readLine().trimmed(), QByteArray("ready")) << p.readAllStandardError().toStdString();
        }
        QFile(go).open(QIODevice::WriteOnly);
        std::multiset<int> given;
        int none = 0;
        for (QProcess& p : procs) {
            if (!p.waitForFinished(230000)) p.kill(), p.waitForFinished();
            const QByteArray err = p.readAllStandardError();
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
            std::printf("%s: %s", mode.name, err.constData());
            for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
                if (line == "none") ++none;
                else if (!line.isEmpty()) given.insert(line.toInt());
            }
        }
        EXPECT_EQ(none, 0);
        ASSERT_EQ(given.size(), size_t(kLast));
        std::set<int> every;
        for (int n = 1; n <= kLast; ++n) every.insert(n);
        EXPECT_EQ(std::set<int>(given.begin(), given.end()), every);
    }
    // The typed series is used up now: the blank after its last stays free.
    EXPECT_FALSE(BLNK_PPL(*ctx, Waybills, QStringLiteral("KLA"), 1, 0));
    auto& b = ctx->table<db::BLNK>();
    b.clear();
    b.rec.TIP = Waybills;
    b.rec.POZ = Free;
    b.rec.SER = QStringLiteral("KLA");
    b.rec.NR = kLast + 1;
    EXPECT_TRUE(b.get(db::BLNK::SER_KEY));
}

INSTANTIATE_TEST_SUITE_P(Backends, Series, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST(DocumentKinds, NamesAndTheUnknownCode) {
    EXPECT_EQ(DOKPVD(0), QStringLiteral("Likutis"));
    EXPECT_EQ(DOKPVD(44), QStringLiteral("Kelionės lapai"));
    EXPECT_EQ(DOKPVD(5), QStringLiteral("Neaprašytas dok. pavadinimas !5"));
    EXPECT_EQ(DOKPVD(21), DOKPVD(22));
    EXPECT_EQ(DOKPVD(398), DOKPVD(938));
    EXPECT_EQ(DOKPVD(67).size(), 37);
    EXPECT_EQ(DOKPVD(32001).size(), 37);
    EXPECT_EQ(dokpvdCount(), 138);
}

}  // namespace
