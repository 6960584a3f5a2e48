// Two stations taking back the same waybill line, or one the driver's month
// and the other a line of it, on both backends: each line is taken back
// once (one reversing work entry, its mileage and pay taken back once),
// whichever comes first, and the station that comes second with a line
// already gone is told so and changes nothing; a copy read before the other
// station finished is refused the same way.  Two processes race over many
// months; the orders without a race are cases of one table.
#include "dialogs/mem.h"
#include "fleet/postings/postings.h"
#include "storage/whole_hold.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <map>
#include <string>

using namespace testing_support;
using fleet::Direction;
using fleet::PostingRun;

namespace {

constexpr int kInsurer = 300;
const QString kChanged = QStringLiteral("Įrašas pakeistas kitoje darbo vietoje.");

st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

// Drivers 1..n, each with a month of two posted lines on a vehicle of his
// own (100 + his number): line 1 of 40 km paid 20.00, line 2 of 60 km paid
// 15.00.
class TakeBackClash : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::mem().GLO_PERDAT = st::dayNumber(2024, 3, 31);
        // Opened and counted as in use, as a window holds them.
        for (st::Table* t : tables(*ctx)) {
            ASSERT_TRUE(t->create());
            ASSERT_TRUE(t->isOpen() || t->open());
            ++t->used();
        }
        auto& z = ctx->table<db::ZIM14>();
        z.clear();
        z.rec.IP = QStringLiteral("UAB Vežėjas");
        z.rec.VAL_KOD = 1;
        ASSERT_TRUE(z.add());
        for (const auto& [ssad, group, type] :
             {std::tuple{"6010", 6, ""}, std::tuple{"4460", 16, "Detali"}, std::tuple{"2000", 2, ""}}) {
            auto& sp = ctx->table<db::SP>();
            sp.clear();
            sp.rec.SSAD = QString::fromLatin1(ssad);
            sp.rec.SLYG = 1;
            sp.rec.GRUPE = uint8_t(group);
            sp.rec.STIP = QString::fromLatin1(type);
            ASSERT_TRUE(sp.add());
        }
        auto& m = ctx->table<db::MRM1>();
        m.clear();
        m.rec.KODAS = kInsurer;
        m.rec.IP = QStringLiteral("Sodra");
        m.rec.VAL_KOD = 1;
        ASSERT_TRUE(m.add());
    }
    static std::vector<st::Table*> tables(st::Context& c) {
        return {&c.table<db::DUT01>(), &c.table<db::CM01>(),  &c.table<db::SP>(),     &c.table<db::SP_APY>(),
                &c.table<db::ISL>(),   &c.table<db::ISL2>(),  &c.table<db::MRM1>(),   &c.table<db::MRM_DOK>(),
                &c.table<db::SURIS>(), &c.table<db::VDR>(),   &c.table<db::SUMDRK>(), &c.table<db::F44B>(),
                &c.table<db::F44A>(),  &c.table<db::PAVAD>(), &c.table<db::ZM01D>(),  &c.table<db::ZM01DRK>(),
                &c.table<db::ZIM14>()};
    }
    struct Month {
        db::F44A_Rec month;
        db::F44B_Rec first, second;
    };
    // Posted unless `post` is false.
    Month driver(int16_t tn, bool post = true) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = tn;
        z.rec.KKL = 2;
        z.rec.SSAD = QStringLiteral("6010");
        EXPECT_TRUE(z.add());
        Month out;
        auto& a = ctx->table<db::F44A>();
        a.clear();
        a.rec.MT = 2024;
        a.rec.M = 3;
        a.rec.TN = tn;
        a.rec.ST = 2;
        a.rec.PVT = QStringLiteral("Vairuotojas %1").arg(tn);
        EXPECT_TRUE(a.add());
        out.month = a.rec;
        out.first = line(tn, 4, 1, 40, "20.00", post);
        out.second = line(tn, 5, 2, 60, "15.00", post);
        return out;
    }
    db::F44B_Rec line(int16_t tn, int day, int32_t nr, int32_t km, const char* pay, bool post) {
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = 2024;
        b.rec.M = 3;
        b.rec.D = uint8_t(day);
        b.rec.TN = tn;
        b.rec.ST = 2;
        b.rec.NR = nr;
        b.rec.INV = 100 + tn;
        b.rec.AR = km;
        b.rec.AD = dec("1.00");
        b.rec.VAV = dec("8.00");
        EXPECT_TRUE(b.add());
        const db::F44B_Rec l = b.rec;
        auto& s = ctx->table<db::SUMDRK>();
        s.clear();
        s.rec.DF = 44;
        s.rec.MT = l.MT;
        s.rec.M = l.M;
        s.rec.D = l.D;
        s.rec.NR = l.NR;
        s.rec.TN = l.TN;
        s.rec.DRK = 150;
        s.rec.S = dec(pay);
        EXPECT_TRUE(s.add());
        if (!post) return l;
        db::F44A_Rec a{};
        a.MT = 2024;
        a.M = 3;
        a.TN = tn;
        a.ST = 2;
        PostingRun run(*ctx, Direction::Post, kInsurer, 1);
        EXPECT_TRUE(run.begin());
        fleet::NURASYMO_ANTR(run, a, l);
        fleet::KURO_NURASYMAS(run, a, l);
        EXPECT_TRUE(run.finish());
        return l;
    }
    // What is left of a driver's month: its row, its lines, the reversing
    // work entries of each line, the vehicle's mileage and the payroll.
    std::string state(int16_t tn) {
        int months = 0, lines = 0, km = 0;
        std::map<int, int> reversed;
        st::Decimal pay;
        auto& a = ctx->table<db::F44A>();
        for (a.set(-1); a.next();) months += a.rec.TN == tn;
        auto& b = ctx->table<db::F44B>();
        for (b.set(-1); b.next();) lines += b.rec.TN == tn;
        auto& c = ctx->table<db::CM01>();
        for (c.set(-1); c.next();)
            if (c.rec.DN == tn && c.rec.SSAD.isBlank() && c.rec.SP.str() == QLatin1String("1")) ++reversed[c.rec.EIL_NR];
        auto& v = ctx->table<db::VDR>();
        for (v.set(-1); v.next();)
            if (v.rec.INV == 100 + tn) km += v.rec.RIDA + v.rec.RIDA_N;
        auto& d = ctx->table<db::DUT01>();
        for (d.set(-1); d.next();)
            if (d.rec.TN == tn) pay += d.rec.S.value();
        ctx->error().clear();
        return "month " + std::to_string(months) + ", lines " + std::to_string(lines) + ", reversed " +
               std::to_string(reversed[1]) + "+" + std::to_string(reversed[2]) + ", " + std::to_string(km) + " km, pay " +
               pay.toString(2).toStdString();
    }
    // Every row of every table a posting or take-back writes, as record
    // images, in one order.
    std::vector<std::string> everything() {
        std::vector<std::string> out;
        for (st::Table* t : tables(*ctx)) {
            for (t->set(-1); t->next();) out.push_back(std::string(t->label()) + " " + t->image().toHex().toStdString());
        }
        ctx->error().clear();
        std::sort(out.begin(), out.end());
        return out;
    }
    ScriptedSeam seam;
    Restore<int32_t> keepPeriod{app::mem().GLO_PERDAT};
};

const std::string kPosted = "month 1, lines 2, reversed 0+0, 100 km, pay 35.00";
const std::string kLineBack = "month 1, lines 1, reversed 1+0, 60 km, pay 15.00";
const std::string kMonthBack = "month 0, lines 0, reversed 1+1, 0 km, pay 0.00";

// One station takes back first; the other, with the copy it read before
// that, comes after it: a line already gone is not taken back again, and
// the second station is told unless it took back the month's other line,
// of the row it asked for, not of another driver's row that follows it.
TEST_P(TakeBackClash, ACopyReadBeforeTheOtherStationFinishedTakesNothingBackTwice) {
    struct Case {
        const char* what;
        bool firstMonth, secondMonth;
        std::string afterFirst, afterSecond;
        bool secondOk;
    } cases[] = {
        {"line, then the same line", false, false, kLineBack, kLineBack, false},
        {"month, then its line", true, false, kMonthBack, kMonthBack, false},
        {"line, then its month", false, true, kLineBack, kMonthBack, true},
        {"month, then the same month", true, true, kMonthBack, kMonthBack, false},
    };
    // A driver whose rows come after every case's in each key.
    driver(99);
    int16_t tn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Month m = driver(++tn);
        ASSERT_EQ(state(tn), kPosted);
        auto take = [&](st::Context& on, bool month) {
            return month ? fleet::takeBackMonth(on, m.month, kInsurer, 2)
                         : fleet::takeBackLine(on, m.month, m.first, kInsurer, 2);
        };
        const fleet::TakeBack first = take(*ctx, c.firstMonth);
        ASSERT_TRUE(first.ok) << first.message.toStdString();
        EXPECT_EQ(state(tn), c.afterFirst);
        seam.shown.clear();
        auto store = inst->secondStore();
        st::Context other(*store);
        const fleet::TakeBack second = take(other, c.secondMonth);
        EXPECT_EQ(second.ok, c.secondOk) << second.message.toStdString();
        EXPECT_EQ(state(tn), c.afterSecond);
        if (!c.secondOk) {
            EXPECT_TRUE(second.message.startsWith(kChanged)) << second.message.toStdString();
            const QString named = c.secondMonth ? QStringLiteral("Vairuotojas %1,").arg(tn) : QStringLiteral(":TN %1,").arg(tn);
            EXPECT_TRUE(second.message.contains(named)) << second.message.toStdString();
            ASSERT_EQ(seam.shown.size(), 1u);
            EXPECT_EQ(seam.shown[0].text, second.message);
        }
    }
}

// Another station's posting run under way keeps the drivers' months: a
// take-back of a month, or a line, waits for it, and past the time-out the
// station is told the months are held there and nothing is taken back.
TEST_P(TakeBackClash, AMonthAnotherStationsRunKeepsIsToldHeld) {
    const Month m = driver(1);
    auto store = inst->secondStore();
    st::Context other(*store);
    auto& months = other.table<db::F44A>();
    ASSERT_TRUE(months.open());
    ASSERT_TRUE(st::holdWhole(months, 1));
    const auto before = everything();
    for (const bool month : {true, false}) {
        SCOPED_TRACE(month ? "month" : "line");
        seam.shown.clear();
        const fleet::TakeBack r =
            month ? fleet::takeBackMonth(*ctx, m.month, kInsurer, 1) : fleet::takeBackLine(*ctx, m.month, m.first, kInsurer, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("Įrašas užimtas kitoje darbo vietoje: F44A.")))
            << r.message.toStdString();
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(everything(), before);
    }
    months.release();
    const fleet::TakeBack r = fleet::takeBackMonth(*ctx, m.month, kInsurer, 1);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(state(1), kMonthBack);
}

// The line the caller read changed meanwhile (its mileage corrected at the
// other station): it is not taken back from the stale copy.
TEST_P(TakeBackClash, ALineChangedSinceItWasReadIsNotTakenBack) {
    const Month m = driver(1);
    auto& b = ctx->table<db::F44B>();
    b.clear();
    b.rec = m.first;
    ASSERT_TRUE(b.get(db::F44B::INV_KEY));
    b.rec.AR = 45;
    ASSERT_TRUE(b.put());
    const fleet::TakeBack r = fleet::takeBackLine(*ctx, m.month, m.first, kInsurer, 2);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(kChanged)) << r.message.toStdString();
    EXPECT_EQ(state(1), "month 1, lines 2, reversed 0+0, 100 km, pay 35.00");
}

// Two processes, each a station, take back the same months at once, in the
// same order: each month either races or comes to the second station as a
// copy read before the first finished.  SUITE_RACE_ROUNDS sets the months
// (20 by default).
class TakeBackRace : public TakeBackClash {
protected:
    // Per month what each station said: "ok" or "refused|" and the message.
    std::map<int, std::vector<QString>> race(const char* a, const char* b, int months) {
        for (int tn = 1; tn <= months; ++tn) driver(int16_t(tn));
        const st::StoreConfig cfg = inst->config();
        const QString go = inst->root() + QStringLiteral("/go");
        QProcess procs[2];
        const char* modes[2] = {a, b};
        std::map<int, std::vector<QString>> said;
        for (int i = 0; i < 2; ++i) {
            procs[i].start(QStringLiteral(TAKEBACK_WORKER),
                           {GetParam() == st::Backend::PostgreSQL ? "pg" : "sqlite", cfg.workingDir, cfg.workDir, cfg.conninfo,
                            cfg.ownerPassword, modes[i], QString::number(months), go});
            if (!procs[i].waitForStarted()) ADD_FAILURE() << "the worker did not start";
        }
        for (auto& p : procs) {
            while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
            const QByteArray ready = p.readLine().trimmed();
            if (ready != "ready") ADD_FAILURE() << ready.toStdString() << p.readAllStandardError().toStdString();
        }
        QFile(go).open(QIODevice::WriteOnly);
        for (auto& p : procs) {
            if (!p.waitForFinished(300000)) p.kill(), p.waitForFinished();
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
                if (!l.isEmpty()) said[l.left(l.indexOf(' ')).toInt()].push_back(QString::fromUtf8(l.mid(l.indexOf(' ') + 1)));
        }
        return said;
    }
    static int months() {
        return QProcessEnvironment::systemEnvironment().value(QStringLiteral("SUITE_RACE_ROUNDS"), QStringLiteral("20")).toInt();
    }
    static void refusedOrOk(const QString& w) {
        if (w != QLatin1String("ok")) {
            EXPECT_TRUE(w.startsWith(QStringLiteral("refused|") + kChanged)) << w.toStdString();
        }
    }
    // One station in `mode`: whether it was killed, and what it said.
    std::pair<bool, QString> station(const QString& mode, int months) {
        const st::StoreConfig cfg = inst->config();
        const QString go = inst->root() + QStringLiteral("/go");
        QFile(go).open(QIODevice::WriteOnly);
        QProcess p;
        p.start(QStringLiteral(TAKEBACK_WORKER),
                {GetParam() == st::Backend::PostgreSQL ? "pg" : "sqlite", cfg.workingDir, cfg.workDir, cfg.conninfo,
                 cfg.ownerPassword, mode, QString::number(months), go});
        if (!p.waitForFinished(120000)) p.kill(), p.waitForFinished();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const bool killed = p.exitStatus() == QProcess::CrashExit;
        if (!killed) {
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        }
        const QStringList said = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return {killed, said.isEmpty() ? QString() : said.last()};
    }
    // A station killed after each slice of its run in turn leaves every
    // table as it was; the run that comes to its end does it all.
    void killedAtEverySlice(const char* what, int months) {
        const auto before = everything();
        int killed = 0;
        for (int k = 1; k < 100; ++k) {
            SCOPED_TRACE(k);
            const auto [died, said] = station(QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(k), months);
            if (!died) {
                EXPECT_EQ(said, QStringLiteral("0 ok"));
                break;
            }
            ++killed;
            ASSERT_EQ(everything(), before);
        }
        EXPECT_GE(killed, 2);  // the run has several slices
    }
};

// Two stations take back the same months: each month goes back once, the
// other station told it was taken back (or is held) there.
TEST_P(TakeBackRace, MonthAgainstMonth) {
    const int n = months();
    const auto said = race("month", "month", n);
    ASSERT_EQ(said.size(), size_t(n));
    for (const auto& [tn, s] : said) {
        SCOPED_TRACE(tn);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(std::count(s.begin(), s.end(), QStringLiteral("ok")), 1);
        for (const QString& w : s)
            if (w != QLatin1String("ok")) {
                EXPECT_TRUE(w.startsWith(QStringLiteral("refused|") + kChanged) ||
                            w.startsWith(QStringLiteral("refused|Įrašas užimtas kitoje darbo vietoje: F44A.")))
                    << w.toStdString();
            }
        EXPECT_EQ(state(int16_t(tn)), kMonthBack);
    }
}

// A station killed at any slice of a take-back of several months, or of
// their posting, leaves nothing half done.
TEST_P(TakeBackRace, AStationKilledAtAnySliceLeavesNothingHalfDone) {
    for (int16_t tn = 1; tn <= 4; ++tn) driver(tn, false);
    ASSERT_EQ(state(1), "month 1, lines 2, reversed 0+0, 0 km, pay 0.00");
    killedAtEverySlice("post", 4);
    for (int16_t tn = 1; tn <= 4; ++tn) EXPECT_EQ(state(tn), kPosted) << tn;
    killedAtEverySlice("back", 4);
    for (int16_t tn = 1; tn <= 4; ++tn) EXPECT_EQ(state(tn), kMonthBack) << tn;
}

// One station takes the line back, the other is told.
TEST_P(TakeBackRace, LineAgainstLine) {
    const int n = months();
    const auto said = race("line", "line", n);
    ASSERT_EQ(said.size(), size_t(n));
    for (const auto& [tn, s] : said) {
        SCOPED_TRACE(tn);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(std::count(s.begin(), s.end(), QStringLiteral("ok")), 1);
        for (const QString& w : s) refusedOrOk(w);
        EXPECT_EQ(state(int16_t(tn)), kLineBack);
    }
}

// The month always goes with each line once; the line station either came
// first or is told.
TEST_P(TakeBackRace, MonthAgainstLine) {
    const int n = months();
    const auto said = race("month", "line", n);
    ASSERT_EQ(said.size(), size_t(n));
    for (const auto& [tn, s] : said) {
        SCOPED_TRACE(tn);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0], QStringLiteral("ok"));
        refusedOrOk(s[1]);
        EXPECT_EQ(state(int16_t(tn)), kMonthBack);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TakeBackClash, ::testing::ValuesIn(backends()), backendName);
INSTANTIATE_TEST_SUITE_P(Backends, TakeBackRace, ::testing::ValuesIn(backends()), backendName);

}  // namespace
