// The postings of waybill lines and their take-back on both backends: the
// account turnovers up the chart with their month rows and expense
// registers, the partner turnovers and documents, the payroll rows netted
// by direction, the month's ledger lines, the mileage; and a take-back that
// meets a record held elsewhere leaves every table as it was.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "fleet/fuel/postings.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace testing_support;
using fleet::AccountPosting;
using fleet::Direction;
using fleet::PostingRun;
using st::Decimal;

namespace {

Decimal dec(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }
std::string money(Decimal d) { return d.toString(2).toStdString(); }
const int32_t kPeriodEnd = st::dayNumber(2024, 3, 31);
const int32_t kMarch = st::dayNumber(2024, 3, 5), kApril = st::dayNumber(2024, 4, 2);
constexpr int kInsurer = 300;

class Postings : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::mem().GLO_PERDAT = kPeriodEnd;
        open<db::DUT01, db::CM01, db::SP, db::SP_APY, db::ISL, db::ISL2, db::MRM1, db::MRM_DOK, db::SURIS, db::VDR,
             db::SUMDRK, db::F44B, db::F44A, db::PAVAD, db::ZM01D, db::ZM01DRK, db::ZIM14>();
        auto& z = ctx->table<db::ZIM14>();
        z.clear();
        z.rec.IP = QStringLiteral("UAB Vežėjas");
        z.rec.VAL_KOD = 1;
        ASSERT_TRUE(z.add());
    }
    template <typename... D>
    void open() { (createOpen<D>(*ctx), ...); }

    void account(const char* ssad, int level, const char* parent, int group, const char* detal = "", const char* stip = "") {
        auto& sp = ctx->table<db::SP>();
        sp.clear();
        sp.rec.SSAD = QString::fromUtf8(ssad);
        sp.rec.SLYG = uint8_t(level);
        sp.rec.ASSAD = QString::fromUtf8(parent);
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.DETAL = QString::fromUtf8(detal);
        sp.rec.STIP = QString::fromUtf8(stip);
        ASSERT_TRUE(sp.add()) << ssad;
    }
    void partner(int code, const char* name) {
        auto& m = ctx->table<db::MRM1>();
        m.clear();
        m.rec.KODAS = code;
        m.rec.IP = QString::fromUtf8(name);
        m.rec.VAL_KOD = 1;
        ASSERT_TRUE(m.add()) << code;
    }
    // Every row of a table, as its record image, in one order.
    template <typename D>
    std::vector<std::string> rows() {
        auto& t = ctx->table<D>();
        std::vector<std::string> out;
        t.set(-1);
        while (t.next()) out.push_back(t.image().toHex().toStdString());
        ctx->error().clear();
        std::sort(out.begin(), out.end());
        return out;
    }
    // Rows of a table as the test words them, for the rows it keeps.
    template <typename D, typename F, typename K>
    std::vector<std::string> rowsOf(F word, K keep) {
        auto& t = ctx->table<D>();
        std::vector<std::string> out;
        t.set(-1);
        while (t.next())
            if (keep(t.rec)) out.push_back(word(t.rec));
        ctx->error().clear();
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<QString> logLines() {
        auto& log = ctx->table<db::ERRORLOG>();
        std::vector<QString> out;
        if (!log.open()) {
            ctx->error().clear();
            return out;
        }
        log.set(-1);
        while (log.next()) out.push_back(log.rec.TXTEILUTE.str());
        log.close();
        ctx->error().clear();
        return out;
    }
    int logged(const char* place) {
        int n = 0;
        for (const QString& l : logLines())
            if (l.startsWith(QStringLiteral("Vodumo apskaita|")) && l.section(QLatin1Char('|'), 5, 5) == QLatin1String(place)) ++n;
        return n;
    }
    ScriptedSeam seam;
    Restore<int32_t> keepPeriod{app::mem().GLO_PERDAT};
};

// ---- account turnovers

TEST_P(Postings, AccountTurnoversUpTheChartWithMonthRowsAndRegisters) {
    account("1", 1, "", 1);
    account("11", 1, "", 1);
    account("12", 1, "", 1);
    account("24", 1, "", 2);
    account("241", 2, "24", 2);
    account("2411", 3, "241", 2, "", "Detali");
    account("31", 2, "3", 3);
    account("61", 1, "", 6);
    account("62", 1, "", 6, "Yra");
    account("71", 1, "", 7);
    account("81", 1, "", 6);
    account("95", 2, "96", 9);
    account("96", 2, "95", 9);
    auto post = [](const char* acc, int32_t date, const char* debit, const char* credit, const char* sign = "0") {
        return AccountPosting{.date = date, .costItem = 4, .salesDirection = 9, .department = 2, .object = 0,
                              .credit = dec(credit), .debit = dec(debit), .sign = QString::fromLatin1(sign),
                              .account = QString::fromLatin1(acc)};
    };
    AccountPosting withObject = post("61", kMarch, "12.34", "0");
    withObject.object = 77;
    struct C {
        const char* what;
        std::vector<std::string> accounts;
        std::vector<AccountPosting> posts;
        std::vector<std::string> sp, apy, isl, isl2;
        int logLines;
    } cases[] = {
        {"level 1", {"1"}, {post("1", kMarch, "10.00", "0")}, {"1 10.00 0.00 0.00 0.00"}, {"3 1 10.00 0.00"}, {}, {}, 0},
        {"level 3",
         {"24", "241", "2411"},
         {post("2411", kMarch, "0", "25.50")},
         {"24 0.00 25.50 0.00 0.00", "241 0.00 25.50 0.00 0.00", "2411 0.00 25.50 0.00 0.00"},
         {"3 24 0.00 25.50", "3 241 0.00 25.50", "3 2411 0.00 25.50"},
         {},
         {},
         0},
        {"taken back as posted", {"11"}, {post("11", kMarch, "5.00", "0"), post("11", kMarch, "5.00", "0", "1")},
         {"11 0.00 0.00 0.00 0.00"}, {}, {}, {}, 0},
        {"taken back without a month row", {"12"}, {post("12", kMarch, "7.00", "0", "1")}, {"12 -7.00 0.00 0.00 0.00"},
         {"3 12 -7.00 0.00"}, {}, {}, 0},
        {"later period", {"81"}, {post("81", kApril, "3.00", "0")}, {"81 0.00 0.00 3.00 0.00"}, {"4 81 3.00 0.00"},
         {"2 81 4 0.00 0.00 3.00 0.00"}, {"0 81 4 0.00 0.00 3.00 0.00"}, 0},
        {"expense and income registers",
         {"61", "62", "71"},
         {withObject, post("62", kMarch, "1.00", "0"), post("71", kMarch, "0", "2.00")},
         {"61 12.34 0.00 0.00 0.00", "62 1.00 0.00 0.00 0.00", "71 0.00 2.00 0.00 0.00"},
         {"3 61 12.34 0.00", "3 62 1.00 0.00", "3 71 0.00 2.00"},
         {"2 61 4 12.34 0.00 0.00 0.00", "2 71 9 0.00 2.00 0.00 0.00"},
         {"0 71 9 0.00 2.00 0.00 0.00", "77 61 4 12.34 0.00 0.00 0.00"},
         0},
        {"missing parent", {"31", "3"}, {post("31", kMarch, "1.10", "0")}, {"31 1.10 0.00 0.00 0.00"},
         {"3 3 1.10 0.00", "3 31 1.10 0.00"}, {}, {}, 1},
        {"account met twice", {"95", "96"}, {post("95", kMarch, "2.00", "0")},
         {"95 2.00 0.00 0.00 0.00", "96 2.00 0.00 0.00 0.00"}, {"3 95 2.00 0.00", "3 96 2.00 0.00"}, {}, {}, 1},
        {"blank account", {""}, {post("", kMarch, "2.00", "0")}, {}, {}, {}, {}, 0},
    };
    for (const C& c : cases) {
        const size_t logBefore = logLines().size();
        PostingRun run(*ctx, Direction::Post, kInsurer, 1);
        ASSERT_TRUE(run.begin()) << c.what;
        for (const AccountPosting& p : c.posts) EXPECT_TRUE(fleet::SASK_KOR(run, p)) << c.what;
        ASSERT_TRUE(run.finish()) << c.what << " " << run.failure().toStdString();
        auto mine = [&](const auto& r) {
            return std::find(c.accounts.begin(), c.accounts.end(), r.SSAD.str().trimmed().toStdString()) != c.accounts.end();
        };
        EXPECT_EQ((rowsOf<db::SP>([](const db::SP_Rec& r) {
                      return r.SSAD.str().trimmed().toStdString() + " " + money(r.LAIK_D) + " " + money(r.LAIK_K) + " " +
                             money(r.LAIKN_D) + " " + money(r.LAIKN_K);
                  }, mine)),
                  c.sp)
            << c.what;
        EXPECT_EQ((rowsOf<db::SP_APY>([](const db::SP_APY_Rec& r) {
                      return std::to_string(int(r.M)) + " " + r.SSAD.str().trimmed().toStdString() + " " + money(r.LAIK_D) + " " +
                             money(r.LAIK_K);
                  }, mine)),
                  c.apy)
            << c.what;
        EXPECT_EQ((rowsOf<db::ISL>([](const db::ISL_Rec& r) {
                      return std::to_string(r.ST) + " " + r.SSAD.str().trimmed().toStdString() + " " + std::to_string(r.ISL) + " " +
                             money(r.LAIK_D) + " " + money(r.LAIK_K) + " " + money(r.LAIKN_D) + " " + money(r.LAIKN_K);
                  }, mine)),
                  c.isl)
            << c.what;
        EXPECT_EQ((rowsOf<db::ISL2>([](const db::ISL2_Rec& r) {
                      return std::to_string(r.OBJEKTAS) + " " + r.SSAD.str().trimmed().toStdString() + " " + std::to_string(r.ISL) +
                             " " + money(r.LAIK_D) + " " + money(r.LAIK_K) + " " + money(r.LAIKN_D) + " " + money(r.LAIKN_K);
                  }, mine)),
                  c.isl2)
            << c.what;
        EXPECT_EQ(int(logLines().size() - logBefore), 3 * c.logLines) << c.what;
    }
    EXPECT_TRUE(seam.shown.empty());
}

// ---- partner settlements

TEST_P(Postings, PartnerTurnoversBalanceAndDocument) {
    partner(500, "UAB Partneris");
    partner(501, "UAB Kitas");
    partner(502, "UAB Vežėjas");
    partner(503, "UAB Trečias");
    auto debit = [](int code, int kind, const char* amount) {
        return fleet::PartnerPosting{.kind = int16_t(kind), .number = 1, .date = kMarch, .due = kMarch, .creditBase = Decimal(),
                                     .debitBase = dec(amount), .currency = 1, .partner = code, .credit = Decimal(),
                                     .debit = dec(amount), .series = QString()};
    };
    struct C {
        const char* what;
        int partner;
        std::vector<fleet::PartnerPosting> posts;
        std::string mrm;
        std::vector<std::string> docs;
    } cases[] = {
        {"posted and taken back", 500, {debit(500, 801, "100.00"), debit(500, 801, "-100.00")}, "0.00 0.00 0.00", {}},
        {"taken back without a document", 501, {debit(501, 801, "-100.00")}, "-100.00 0.00 100.00", {"801 -100.00 1 0 1"}},
        {"the company's own entry", 502, {debit(502, 44, "100.00")}, "100.00 0.00 100.00", {"44 100.00 1 1 1"}},
        {"a kind 44 document", 503, {debit(503, 44, "20.00")}, "20.00 0.00 -20.00", {"44 20.00 1 1 1"}},
    };
    for (const C& c : cases) {
        PostingRun run(*ctx, Direction::Post, kInsurer, 1);
        ASSERT_TRUE(run.begin());
        for (const auto& p : c.posts) EXPECT_TRUE(fleet::MOK_TVRM(run, p)) << c.what;
        ASSERT_TRUE(run.finish()) << c.what;
        auto& m = ctx->table<db::MRM1>();
        m.clear();
        m.rec.KODAS = c.partner;
        ASSERT_TRUE(m.get(db::MRM1::KODAS_KEY));
        EXPECT_EQ(money(m.rec.LAIK_D) + " " + money(m.rec.LAIK_K) + " " + money(m.rec.SALD_SUM), c.mrm) << c.what;
        EXPECT_EQ((rowsOf<db::MRM_DOK>([](const db::MRM_DOK_Rec& r) {
                      return std::to_string(r.DOKNR) + " " + money(r.S) + " " + std::to_string(int(r.PI)) + " " +
                             std::to_string(int(r.PI1)) + " " + std::to_string(int(r.POZ));
                  }, [&](const db::MRM_DOK_Rec& r) { return r.MRM_KOD == c.partner; })),
                  c.docs)
            << c.what;
    }
    // A partner that is not there: nothing written, one log line.
    const auto before = rows<db::MRM_DOK>();
    PostingRun run(*ctx, Direction::Post, kInsurer, 1);
    ASSERT_TRUE(run.begin());
    EXPECT_TRUE(fleet::MOK_TVRM(run, debit(999, 801, "5.00")));
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(rows<db::MRM_DOK>(), before);
    EXPECT_EQ(logged("MOK_TVRM:1"), 1);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Postings, ::testing::ValuesIn(backends()), backendName);
