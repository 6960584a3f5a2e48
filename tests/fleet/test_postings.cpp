// The postings of waybill lines and their take-back on both backends: the
// account turnovers up the chart with their month rows and expense
// registers, the partner turnovers and documents, the payroll rows netted
// by direction, the month's ledger lines, the mileage; and a take-back that
// meets a record held elsewhere leaves every table as it was.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "fleet/postings/postings.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"

#include <algorithm>
#include <functional>
#include <iterator>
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
        open<db::DUT01, db::CM01, db::SP, db::SP_APY, db::ISL, db::ISL2, db::MRM1, db::MRM_DOK, db::SURIS, db::VDR, db::SUMDRK,
             db::F44B, db::F44A, db::PAVAD, db::ZM01D, db::ZM01DRK, db::ZIM14>();
        auto& z = ctx->table<db::ZIM14>();
        z.clear();
        z.rec.IP = QStringLiteral("UAB Vežėjas");
        z.rec.VAL_KOD = 1;
        ASSERT_TRUE(z.add());
    }
    // Opened and counted as in use, as a window holds them.
    template <typename... D>
    void open() {
        (++createOpen<D>(*ctx).used(), ...);
    }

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
            if (l.startsWith(QStringLiteral("Vodumo apskaita|")) && l.section(QLatin1Char('|'), 5, 5) == QLatin1String(place))
                ++n;
        return n;
    }
    void ref(int list, int code, const QString& name) { addRef(ctx->table<db::PAVAD>(), list, code, name); }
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
        return AccountPosting{.date = date,
                              .costItem = 4,
                              .salesDirection = 9,
                              .department = 2,
                              .object = 0,
                              .credit = dec(credit),
                              .debit = dec(debit),
                              .sign = QString::fromLatin1(sign),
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
        {"taken back as posted",
         {"11"},
         {post("11", kMarch, "5.00", "0"), post("11", kMarch, "5.00", "0", "1")},
         {"11 0.00 0.00 0.00 0.00"},
         {},
         {},
         {},
         0},
        {"taken back without a month row",
         {"12"},
         {post("12", kMarch, "7.00", "0", "1")},
         {"12 -7.00 0.00 0.00 0.00"},
         {"3 12 -7.00 0.00"},
         {},
         {},
         0},
        {"later period",
         {"81"},
         {post("81", kApril, "3.00", "0")},
         {"81 0.00 0.00 3.00 0.00"},
         {"4 81 3.00 0.00"},
         {"2 81 4 0.00 0.00 3.00 0.00"},
         {"0 81 4 0.00 0.00 3.00 0.00"},
         0},
        {"expense and income registers",
         {"61", "62", "71"},
         {withObject, post("62", kMarch, "1.00", "0"), post("71", kMarch, "0", "2.00")},
         {"61 12.34 0.00 0.00 0.00", "62 1.00 0.00 0.00 0.00", "71 0.00 2.00 0.00 0.00"},
         {"3 61 12.34 0.00", "3 62 1.00 0.00", "3 71 0.00 2.00"},
         {"2 61 4 12.34 0.00 0.00 0.00", "2 71 9 0.00 2.00 0.00 0.00"},
         {"0 71 9 0.00 2.00 0.00 0.00", "77 61 4 12.34 0.00 0.00 0.00"},
         0},
        {"missing parent",
         {"31", "3"},
         {post("31", kMarch, "1.10", "0")},
         {"31 1.10 0.00 0.00 0.00"},
         {"3 3 1.10 0.00", "3 31 1.10 0.00"},
         {},
         {},
         1},
        {"account met twice",
         {"95", "96"},
         {post("95", kMarch, "2.00", "0")},
         {"95 2.00 0.00 0.00 0.00", "96 2.00 0.00 0.00 0.00"},
         {"3 95 2.00 0.00", "3 96 2.00 0.00"},
         {},
         {},
         1},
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
        EXPECT_EQ((rowsOf<db::SP>(
                      [](const db::SP_Rec& r) {
                          return r.SSAD.str().trimmed().toStdString() + " " + money(r.LAIK_D) + " " + money(r.LAIK_K) + " " +
                                 money(r.LAIKN_D) + " " + money(r.LAIKN_K);
                      },
                      mine)),
                  c.sp)
            << c.what;
        EXPECT_EQ((rowsOf<db::SP_APY>(
                      [](const db::SP_APY_Rec& r) {
                          return std::to_string(int(r.M)) + " " + r.SSAD.str().trimmed().toStdString() + " " + money(r.LAIK_D) +
                                 " " + money(r.LAIK_K);
                      },
                      mine)),
                  c.apy)
            << c.what;
        EXPECT_EQ((rowsOf<db::ISL>(
                      [](const db::ISL_Rec& r) {
                          return std::to_string(r.ST) + " " + r.SSAD.str().trimmed().toStdString() + " " + std::to_string(r.ISL) +
                                 " " + money(r.LAIK_D) + " " + money(r.LAIK_K) + " " + money(r.LAIKN_D) + " " + money(r.LAIKN_K);
                      },
                      mine)),
                  c.isl)
            << c.what;
        EXPECT_EQ((rowsOf<db::ISL2>(
                      [](const db::ISL2_Rec& r) {
                          return std::to_string(r.OBJEKTAS) + " " + r.SSAD.str().trimmed().toStdString() + " " +
                                 std::to_string(r.ISL) + " " + money(r.LAIK_D) + " " + money(r.LAIK_K) + " " + money(r.LAIKN_D) +
                                 " " + money(r.LAIKN_K);
                      },
                      mine)),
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
        return fleet::PartnerPosting{.kind = int16_t(kind),
                                     .number = 1,
                                     .date = kMarch,
                                     .due = kMarch,
                                     .creditBase = Decimal(),
                                     .debitBase = dec(amount),
                                     .currency = 1,
                                     .partner = code,
                                     .credit = Decimal(),
                                     .debit = dec(amount),
                                     .series = QString()};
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
        EXPECT_EQ((rowsOf<db::MRM_DOK>(
                      [](const db::MRM_DOK_Rec& r) {
                          return std::to_string(r.DOKNR) + " " + money(r.S) + " " + std::to_string(int(r.PI)) + " " +
                                 std::to_string(int(r.PI1)) + " " + std::to_string(int(r.POZ));
                      },
                      [&](const db::MRM_DOK_Rec& r) { return r.MRM_KOD == c.partner; })),
                  c.docs)
            << c.what;
    }
    // In another currency both balances move, the company's own entry's
    // the other way from a partner's.
    partner(504, "UAB Vežėjas");
    partner(505, "UAB Užsienis");
    for (int code : {504, 505}) {
        PostingRun run(*ctx, Direction::Post, kInsurer, 1);
        ASSERT_TRUE(run.begin());
        fleet::PartnerPosting p = debit(code, 801, "100.00");
        p.currency = 2;
        p.debitBase = dec("350.00");
        EXPECT_TRUE(fleet::MOK_TVRM(run, p));
        ASSERT_TRUE(run.finish());
        auto& m = ctx->table<db::MRM1>();
        m.clear();
        m.rec.KODAS = code;
        ASSERT_TRUE(m.get(db::MRM1::KODAS_KEY));
        EXPECT_EQ(money(m.rec.LAIK_D) + " " + money(m.rec.LAIK_DV) + " " + money(m.rec.SALD_SUM) + " " + money(m.rec.SALD_SUV),
                  code == 504 ? "350.00 100.00 350.00 100.00" : "350.00 100.00 -350.00 -100.00")
            << code;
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

// ---- the currency changeover

const int32_t kChangeover = st::dayNumber(2024, 3, 20), kAfterChangeover = st::dayNumber(2024, 3, 25);

class Changeover : public Postings {
protected:
    void SetUp() override {
        Postings::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& z = ctx->table<db::ZIM14>();
        z.set(-1);
        ASSERT_TRUE(z.next());
        z.rec.LTEUR_POZ = 1;
        z.rec.LTEUR_DAT = kChangeover;
        z.rec.EUR_KURS = dec("3.452800");
        ASSERT_TRUE(z.put());
    }
    // An account with its balance kind and euro balances.
    void euroAccount(const char* ssad, const char* parent, int group, int tip, const char* detal = "", const char* likd = "0",
                     const char* likdEu = "0", const char* likkEu = "0", int linking = 0) {
        auto& sp = ctx->table<db::SP>();
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(ssad);
        sp.rec.ASSAD = QString::fromLatin1(parent);
        sp.rec.SLYG = uint8_t(*parent ? 2 : 1);
        sp.rec.STIP = *parent ? QStringLiteral("Detali") : QStringLiteral("Sint");
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.SASK_TIP = uint8_t(tip);
        sp.rec.DETAL = QString::fromLatin1(detal);
        sp.rec.LIK_D = dec(likd);
        sp.rec.LIKD_EU = dec(likdEu);
        sp.rec.LIKK_EU = dec(likkEu);
        sp.rec.SUR_POZ = uint8_t(linking);
        ASSERT_TRUE(sp.add()) << ssad;
    }
    std::vector<std::string> euro(std::initializer_list<const char*> accounts) {
        std::vector<std::string> out;
        auto& sp = ctx->table<db::SP>();
        for (const char* a : accounts) {
            sp.clear();
            sp.rec.SSAD = QString::fromLatin1(a);
            EXPECT_TRUE(sp.get(db::SP::SSAD_KEY)) << a;
            out.push_back(std::string(a) + " " + money(sp.rec.LIKD_EU) + " " + money(sp.rec.LIKK_EU));
        }
        return out;
    }
    // A partner kept in the base currency, with both currencies' balances.
    void euroPartner(int code, const char* account, const char* lt, const char* eu, const char* saldo) {
        auto& m = ctx->table<db::MRM1>();
        m.clear();
        m.rec.KODAS = code;
        m.rec.IP = QStringLiteral("UAB Tiekėjas");
        m.rec.VAL_KOD = 1;
        m.rec.SSAD = QString::fromLatin1(account);
        m.rec.S_SUM_LT = dec(lt);
        m.rec.S_SUM_EU = dec(eu);
        m.rec.SALD_SUM = dec(saldo);
        ASSERT_TRUE(m.add());
    }
    void document(int code, int kind, int32_t number, int32_t due, int pi1, const char* s, const char* s1, const char* sEu,
                  const char* s1Eu, int open) {
        auto& d = ctx->table<db::MRM_DOK>();
        d.clear();
        d.rec.MRM_KOD = code, d.rec.DOKNR = int16_t(kind), d.rec.DN = number, d.rec.DATA = due, d.rec.APM_DATA = due;
        d.rec.VAL_KOD = 1, d.rec.PI = uint8_t(pi1 == 0 ? 0 : 1), d.rec.PI1 = uint8_t(pi1), d.rec.POZ = uint8_t(open);
        d.rec.S = dec(s), d.rec.S1 = dec(s1), d.rec.S_EU = dec(sEu), d.rec.S1_EU = dec(s1Eu);
        ASSERT_TRUE(d.add());
    }
    std::vector<std::string> documents(int code) {
        return rowsOf<db::MRM_DOK>(
            [](const db::MRM_DOK_Rec& r) {
                return std::to_string(r.DOKNR) + "/" + std::to_string(r.DN) + " " + money(r.S) + " " + money(r.S1) + " " +
                       money(r.S_EU) + " " + money(r.S1_EU) + " " + money(r.S_KOREKC) + " " + std::to_string(int(r.PI1)) + " " +
                       std::to_string(int(r.POZ));
            },
            [code](const db::MRM_DOK_Rec& r) { return r.MRM_KOD == code; });
    }
    std::string balances(int code) {
        auto& m = ctx->table<db::MRM1>();
        m.clear();
        m.rec.KODAS = code;
        EXPECT_TRUE(m.get(db::MRM1::KODAS_KEY));
        return money(m.rec.S_SUM_LT) + " " + money(m.rec.S_SUM_EU) + " " + money(m.rec.SALD_SUM);
    }
    bool posted(const fleet::PartnerPosting& p) {
        PostingRun run(*ctx, Direction::Post, kInsurer, 1);
        if (!run.begin()) return false;
        const bool ok = fleet::MOK_TVRM(run, p);
        return run.finish() && ok;
    }
    static fleet::PartnerPosting debit(int code, int32_t number, const char* amount) {
        return fleet::PartnerPosting{.kind = 44,
                                     .number = number,
                                     .date = kMarch,
                                     .due = kMarch,
                                     .creditBase = Decimal(),
                                     .debitBase = dec(amount),
                                     .currency = 1,
                                     .partner = code,
                                     .credit = Decimal(),
                                     .debit = dec(amount),
                                     .series = QString()};
    }
};

// The euro balances of an account walk at the rate 3.4528: a detailed
// account takes its converted balance and hands the change up, by the
// group's side and the parent's balance kind; excluded accounts, later
// periods and dates from the changeover on leave them.
TEST_P(Changeover, EuroBalancesOfTheAccountWalk) {
    euroAccount("10", "", 1, 1, "", "0", "28.96");
    euroAccount("101", "10", 1, 0, "", "100.00", "28.96");
    euroAccount("102", "10", 1, 0);
    euroAccount("20", "", 2, 2);
    euroAccount("201", "20", 2, 0);
    euroAccount("50", "", 5, 0);
    euroAccount("501", "50", 5, 0, "Yra");
    euroAccount("120", "", 12, 3);
    euroAccount("1201", "120", 12, 0);
    auto& z = ctx->table<db::ZIM14>();
    z.set(-1);
    ASSERT_TRUE(z.next());
    z.rec.SSAD_A = QStringLiteral("102");
    ASSERT_TRUE(z.put());
    auto post = [](const char* acc, int32_t date, const char* debit, const char* credit, const char* sign = "0") {
        return AccountPosting{.date = date,
                              .costItem = 0,
                              .salesDirection = 0,
                              .department = 0,
                              .object = 0,
                              .credit = dec(credit),
                              .debit = dec(debit),
                              .sign = QString::fromLatin1(sign),
                              .account = QString::fromLatin1(acc)};
    };
    auto note = [](AccountPosting p) {
        p.documentKind = 133;
        return p;
    };
    const struct {
        const char* what;
        AccountPosting p;
        std::vector<std::string> after;  // the account and its parent
        std::initializer_list<const char*> accounts;
    } cases[] = {
        // 134.53 / 3.4528 = 38.96: the change 10.00 goes up.
        {"converted balance", post("101", kMarch, "34.53", "0"), {"101 38.96 0.00", "10 38.96 0.00"}, {"101", "10"}},
        {"taken back", post("101", kMarch, "34.53", "0", "1"), {"101 28.96 0.00", "10 28.96 0.00"}, {"101", "10"}},
        {"later period", post("101", kApril, "34.53", "0"), {"101 28.96 0.00", "10 28.96 0.00"}, {"101", "10"}},
        {"from the changeover on",
         post("101", kAfterChangeover, "34.53", "0"),
         {"101 28.96 0.00", "10 28.96 0.00"},
         {"101", "10"}},
        {"an excluded account", post("102", kMarch, "34.53", "0"), {"102 0.00 0.00", "10 28.96 0.00"}, {"102", "10"}},
        {"a group 2 account", post("201", kMarch, "0", "34.53"), {"201 0.00 0.00", "20 0.00 0.00"}, {"201", "20"}},
        // With analytic detail only a balance-sheet note converts, and then
        // the amounts themselves.
        {"analytic detail", post("501", kMarch, "34.53", "0"), {"501 0.00 0.00", "50 0.00 0.00"}, {"501", "50"}},
        {"analytic detail of a note",
         note(post("501", kMarch, "34.53", "0")),
         {"501 10.00 0.00", "50 10.00 0.00"},
         {"501", "50"}},
        // A credit balance of a netted group, netted above too.
        {"netted group", post("1201", kMarch, "0", "69.06"), {"1201 0.00 20.00", "120 0.00 20.00"}, {"1201", "120"}},
    };
    for (const auto& c : cases) {
        PostingRun run(*ctx, Direction::Post, kInsurer, 1);
        ASSERT_TRUE(run.begin());
        EXPECT_TRUE(fleet::SASK_KOR(run, c.p)) << c.what;
        ASSERT_TRUE(run.finish()) << c.what;
        EXPECT_EQ(euro(c.accounts), c.after) << c.what;
    }
}

// A partner kept in the base currency: the euro balance follows the base
// one, the partner's balance moves by the euro change, split by the side it
// is on, into the settlement account too; a new document carries its euro
// amount.
TEST_P(Changeover, PartnerBalancesInBothCurrencies) {
    euroAccount("4430", "", 21, 2, "", "0", "0", "100.00");
    euroPartner(500, "4430", "345.28", "100.00", "100.00");
    euroPartner(501, "", "10.00", "2.90", "2.90");
    ASSERT_TRUE(posted(debit(500, 7, "34.53")));
    EXPECT_EQ(balances(500), "310.75 90.00 90.00");
    EXPECT_EQ(euro({"4430"}), (std::vector<std::string>{"4430 0.00 90.00"}));
    EXPECT_EQ(documents(500), (std::vector<std::string>{"44/7 34.53 0.00 10.00 0.00 0.00 1 1"}));
    // A balance that changes sides: 2.90 on credit, 7.10 on debit.
    ASSERT_TRUE(posted(debit(501, 8, "34.53")));
    EXPECT_EQ(balances(501), "-24.53 -7.10 -7.10");
    EXPECT_EQ(documents(501), (std::vector<std::string>{"44/8 34.53 0.00 10.00 0.00 0.00 1 1"}));
}

// Settlement linking on: the open documents are brought to the balance, on
// an open document of the balance's side when one can take the difference,
// else on the latest settled one before the changeover, which is reopened
// with its links undone.
TEST_P(Changeover, OpenDocumentsFollowTheBalance) {
    euroAccount("4430", "", 21, 2, "", "0", "0", "0", 1);
    // An open document with a residue of 0.02.
    euroPartner(500, "4430", "345.28", "100.00", "100.00");
    document(500, 801, 1, st::dayNumber(2024, 2, 1), 0, "345.28", "0", "100.02", "0", 1);
    ASSERT_TRUE(posted(debit(500, 7, "34.53")));
    EXPECT_EQ(balances(500), "310.75 90.00 90.00");
    EXPECT_EQ(documents(500),
              (std::vector<std::string>{"44/7 34.53 0.00 10.00 0.00 0.00 1 1", "801/1 345.28 0.00 100.00 0.00 -0.02 0 1"}));
    // A take-back deletes the only open document; the balance's residue
    // 0.05 goes on the settled invoice, whose payment is reopened.
    euroPartner(501, "4430", "-34.53", "-10.00", "-9.95");
    document(501, 44, 9, kMarch, 1, "34.53", "0", "10.00", "0", 1);
    document(501, 801, 2, st::dayNumber(2024, 2, 1), 0, "345.28", "345.28", "100.00", "100.00", 0);
    document(501, 802, 3, st::dayNumber(2024, 2, 10), 1, "345.28", "345.28", "100.00", "100.00", 0);
    auto& s = ctx->table<db::SURIS>();
    s.clear();
    s.rec.MRM_KOD = 501, s.rec.DATA = st::dayNumber(2024, 2, 1), s.rec.APM_DATA = s.rec.DATA, s.rec.DN = 2, s.rec.DOKNR = 801;
    s.rec.DATA1 = st::dayNumber(2024, 2, 10), s.rec.APM_DAT1 = s.rec.DATA1, s.rec.DN1 = 3, s.rec.DOKNR1 = 802;
    s.rec.S = dec("345.28"), s.rec.S_LT = dec("345.28"), s.rec.S_EU = dec("100.00");
    ASSERT_TRUE(s.add());
    ASSERT_TRUE(posted(debit(501, 9, "-34.53")));
    EXPECT_EQ(balances(501), "0.00 0.00 0.05");
    EXPECT_EQ(documents(501),
              (std::vector<std::string>{"801/2 345.28 0.00 100.05 0.00 0.05 0 1", "802/3 345.28 0.00 100.00 0.00 0.00 1 1"}));
    EXPECT_TRUE(rows<db::SURIS>().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, Changeover, ::testing::ValuesIn(backends()), backendName);

// ---- waybill lines

class WaybillPostings : public Postings {
protected:
    void SetUp() override {
        Postings::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        account("6010", 1, "", 6);
        account("4460", 1, "", 16, "", "Detali");
        account("4481", 1, "", 21);
        account("2000", 1, "", 2);
        partner(kInsurer, "Sodra");
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = 7;
        z.rec.KKL = 2;
        z.rec.SSAD = QStringLiteral("6010");
        ASSERT_TRUE(z.add());
    }
    db::F44A_Rec month(int m = 3, int16_t tn = 7) {
        db::F44A_Rec a{};
        a.MT = 2024;
        a.M = uint8_t(m);
        a.TN = tn;
        a.ST = 2;
        a.PVT = QStringLiteral("Jonaitis");
        return a;
    }
    db::F44B_Rec line(int m, int d, int32_t nr, const std::function<void(db::F44B_Rec&)>& set = {}) {
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = 2024;
        b.rec.M = uint8_t(m);
        b.rec.D = uint8_t(d);
        b.rec.TN = 7;
        b.rec.ST = 2;
        b.rec.NR = nr;
        b.rec.INV = 101;
        if (set) set(b.rec);
        EXPECT_TRUE(b.add());
        return b.rec;
    }
    void pay(const db::F44B_Rec& l, int type, const char* amount, const char* acc = "") {
        auto& s = ctx->table<db::SUMDRK>();
        s.clear();
        s.rec.DF = 44;
        s.rec.MT = l.MT;
        s.rec.M = l.M;
        s.rec.D = l.D;
        s.rec.NR = l.NR;
        s.rec.TN = l.TN;
        s.rec.DRK = int16_t(type);
        s.rec.S = dec(amount);
        s.rec.SSAD = QString::fromLatin1(acc);
        ASSERT_TRUE(s.add());
    }
    void payroll(int16_t tn, int type, const char* amount, int mark) {
        auto& d = ctx->table<db::DUT01>();
        d.clear();
        d.rec.TN = tn;
        d.rec.DATA = st::dayNumber(2024, 3, 1);
        d.rec.DF = 44;
        d.rec.DN = 1;
        d.rec.ST = 2;
        d.rec.MTU = 2024;
        d.rec.MU = 3;
        d.rec.DRK = int16_t(type);
        d.rec.S = dec(amount);
        d.rec.SP = uint8_t(mark);
        ASSERT_TRUE(d.add());
    }
    std::vector<std::string> payrollRows(int16_t tn) {
        return rowsOf<db::DUT01>(
            [](const db::DUT01_Rec& r) {
                return std::to_string(r.DRK) + " " + money(r.S) + " " + money(r.AV) + " " + money(r.AD) + " " +
                       std::to_string(int(r.SP));
            },
            [&](const db::DUT01_Rec& r) { return r.TN == tn; });
    }
    std::vector<std::string> ledger() {
        return rowsOf<db::CM01>(
            [](const db::CM01_Rec& r) {
                return std::to_string(r.DN) + "/" + std::to_string(r.EIL_NR) + " " + r.SSAD.str().trimmed().toStdString() + "-" +
                       r.SSAK.str().trimmed().toStdString() + " " + money(r.S) + " " + r.K.value().toString(3).toStdString() +
                       " " + r.SP.str().toStdString();
            },
            [](const db::CM01_Rec&) { return true; });
    }
    // Every table a posting writes, row by row.
    std::vector<std::vector<std::string>> snapshot() {
        return {rows<db::DUT01>(), rows<db::CM01>(),   rows<db::SP>(),   rows<db::SP_APY>(),
                rows<db::VDR>(),   rows<db::SUMDRK>(), rows<db::F44B>(), rows<db::MRM1>()};
    }
    bool both(Direction d, const db::F44A_Rec& a, const db::F44B_Rec& b) {
        PostingRun run(*ctx, d, kInsurer, 1);
        if (!run.begin()) return false;
        fleet::NURASYMO_ANTR(run, a, b);
        fleet::KURO_NURASYMAS(run, a, b);
        return run.finish();
    }
};

TEST_P(WaybillPostings, TakingBackNetsThePayrollRowOfTheOtherDirection) {
    struct C {
        int16_t tn;
        const char* posted;
        std::vector<std::string> after;
    } cases[] = {
        {7, "50.00", {}},
        {8, "80.00", {"150 30.00 0.00 0.00 0"}},
        {9, "30.00", {"150 20.00 0.00 0.00 1"}},
    };
    for (const C& c : cases) {
        const db::F44B_Rec l = line(3, 4, c.tn, [&](db::F44B_Rec& r) { r.TN = c.tn; });
        pay(l, 150, "50.00");
        payroll(c.tn, 150, c.posted, 0);
        PostingRun run(*ctx, Direction::TakeBack, kInsurer, 1);
        ASSERT_TRUE(run.begin());
        EXPECT_TRUE(fleet::NURASYMO_ANTR(run, month(3, c.tn), l));
        ASSERT_TRUE(run.finish());
        EXPECT_EQ(payrollRows(c.tn), c.after) << c.posted;
    }
}

TEST_P(WaybillPostings, OnlyTheFirstPayLineOfADayTypeCarriesDaysAndHours) {
    const db::F44B_Rec l = line(3, 4, 1, [](db::F44B_Rec& r) { r.AD = dec("3.00"), r.PDK = dec("16.40"), r.VAV = dec("8.00"); });
    for (int type : {109, 209, 211, 502, 600, 607, 608, 650}) pay(l, type, "1.00");
    // A pay line of nothing makes no payroll row.
    pay(l, 110, "0.00");
    PostingRun run(*ctx, Direction::Post, kInsurer, 1);
    ASSERT_TRUE(run.begin());
    EXPECT_TRUE(fleet::NURASYMO_ANTR(run, month(), l));
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(payrollRows(7), (std::vector<std::string>{"109 1.00 0.00 0.00 0", "209 1.00 0.00 0.00 0", "211 1.00 0.00 0.00 0",
                                                        "502 1.00 0.00 0.00 0", "600 1.00 8.00 1.00 0", "607 1.00 0.00 0.00 0",
                                                        "608 1.00 0.00 0.00 0", "650 1.00 0.00 0.00 0"}));
    // The same days in every branch of a take-back: 3.00 - ROUND(16.40 / 8.2, 0.1).
    struct D {
        const char* ad;
        const char* pdk;
        const char* days;
    } days[] = {{"3.00", "16.40", "1.00"}, {"2.00", "4.50", "1.50"}, {"1.00", "0.00", "1.00"}};
    for (const D& d : days) {
        db::F44B_Rec r{};
        r.AD = dec(d.ad);
        r.PDK = dec(d.pdk);
        EXPECT_EQ(money(fleet::lineDays(r)), d.days) << d.pdk;
    }
}

TEST_P(WaybillPostings, LedgerLinesQuantitiesAndMileage) {
    ref(28, 1, QStringLiteral("12"));
    const db::F44B_Rec jan = line(1, 10, 1, [](db::F44B_Rec& r) {
        r.DIP = QStringLiteral("1"), r.RA = 120, r.T = dec("10.00"), r.RS = 2, r.AR = 150, r.SSAD1 = QStringLiteral("6010"),
        r.SSAK1 = QStringLiteral("2000");
    });
    const db::F44B_Rec mar1 =
        line(3, 4, 1, [](db::F44B_Rec& r) { r.DIP = QStringLiteral("1"), r.RA = 120, r.T = dec("10.00"), r.AR = 40; });
    const db::F44B_Rec mar2 = line(3, 5, 2, [](db::F44B_Rec& r) { r.DIP = QStringLiteral("3"), r.AR = 60; });
    pay(mar1, 150, "20.00");
    pay(mar1, 160, "0.00", "4481");
    pay(mar2, 150, "15.00");
    ASSERT_TRUE(both(Direction::Post, month(1), jan));
    ASSERT_TRUE(both(Direction::Post, month(), mar1));
    ASSERT_TRUE(both(Direction::Post, month(), mar2));
    // Both lines' pay lines share the month's line; the zero pay line makes one of 0.
    EXPECT_EQ(ledger(), (std::vector<std::string>{"1/0 4481-4460 0.00 0.000 0", "1/0 6010-4460 35.00 0.000 0",
                                                  "7/1 - 0.00 0.000 0", "7/1 6010-2000 0.00 600.000 0", "7/2 - 0.00 60.000 0"}));
    auto& v = ctx->table<db::VDR>();
    v.clear();
    v.rec.APP = QStringLiteral("1");
    v.rec.INV = 101;
    ASSERT_TRUE(v.get(db::VDR::INV_KEY));
    EXPECT_EQ(int(v.rec.RIDA), 150);    // January after December
    EXPECT_EQ(int(v.rec.RIDA_N), 100);  // March
    // Taking one back nets the month's line and adds a work entry marked 1.
    ASSERT_TRUE(both(Direction::TakeBack, month(), mar2));
    EXPECT_EQ(ledger(),
              (std::vector<std::string>{"1/0 4481-4460 0.00 0.000 0", "1/0 6010-4460 20.00 0.000 0", "7/1 - 0.00 0.000 0",
                                        "7/1 6010-2000 0.00 600.000 0", "7/2 - 0.00 60.000 0", "7/2 - 0.00 60.000 1"}));
    ASSERT_TRUE(v.get(db::VDR::INV_KEY));
    EXPECT_EQ(int(v.rec.RIDA_N), 40);
    // The group-21 debit posts to the insurer's document; the wages account turns over.
    EXPECT_EQ((rowsOf<db::SP>(
                  [](const db::SP_Rec& r) {
                      return r.SSAD.str().trimmed().toStdString() + " " + money(r.LAIK_D) + " " + money(r.LAIK_K);
                  },
                  [](const db::SP_Rec& r) {
                      return r.SSAD.str().trimmed() == QLatin1String("4460") || r.SSAD.str().trimmed() == QLatin1String("6010");
                  })),
              (std::vector<std::string>{"4460 0.00 20.00", "6010 20.00 0.00"}));
    db::F44B_Rec none{};
    none.DIP = QStringLiteral("1"), none.RA = 120, none.T = dec("10.00");
    EXPECT_EQ(money(fleet::workQuantity(none)), "0.00");
    // The quantity by the pricing mark: kilometres a trip by the norm, the
    // hours worked, the kilometres run; none for another mark.
    struct Q {
        const char* dip;
        const char* quantity;
    } marks[] = {{"1", "600.00"}, {"2", "7.50"}, {"3", "150.00"}, {"4", "0.00"}};
    for (const Q& q : marks) {
        db::F44B_Rec r{};
        r.DIP = QString::fromLatin1(q.dip), r.RA = 120, r.T = dec("10.00"), r.RS = 2, r.AR = 150;
        r.AD = dec("3.00"), r.VAV = dec("7.50");
        EXPECT_EQ(money(fleet::workQuantity(r)), q.quantity) << q.dip;
    }
}

TEST_P(WaybillPostings, TheSecondEntryIsTakenBackWithItsPostedLinesAccounts) {
    account("7100", 1, "", 7);
    partner(600, "UAB Užsakovas");
    const db::F44B_Rec l = line(3, 4, 3, [](db::F44B_Rec& r) {
        r.SSAD2 = QStringLiteral("7100"), r.SSAK2 = QStringLiteral("AB"), r.OK2 = 12, r.SUMA2 = dec("40.00"), r.TP = 600;
    });
    auto& c = ctx->table<db::CM01>();
    c.clear();
    c.rec.DOKNR = 44, c.rec.DATA = st::dayNumber(2024, 3, 4), c.rec.DN = 7, c.rec.EIL_NR = 3;
    c.rec.SSAD = QStringLiteral("7100"), c.rec.SSAK = QStringLiteral("2000"), c.rec.OK = 5, c.rec.S = dec("40.00");
    c.rec.SP = QStringLiteral("0");
    ASSERT_TRUE(c.add());
    ASSERT_TRUE(both(Direction::TakeBack, month(), l));
    EXPECT_EQ(ledger(),
              (std::vector<std::string>{"7/3 - 0.00 0.000 1", "7/3 7100-2000 40.00 0.000 0", "7/3 7100-2000 40.00 0.000 1"}));
    EXPECT_EQ((rowsOf<db::MRM_DOK>([](const db::MRM_DOK_Rec& r) { return std::to_string(r.DOKNR) + " " + money(r.S); },
                                   [](const db::MRM_DOK_Rec& r) { return r.MRM_KOD == 600; })),
              (std::vector<std::string>{"44 -40.00"}));
    // Without the posted line nothing of the entry is taken back, and the log says so.
    ASSERT_TRUE(c.get(db::CM01::INV_KEY));
    const db::F44B_Rec other = line(3, 4, 4, [](db::F44B_Rec& r) { r.SSAD2 = QStringLiteral("7100"), r.SUMA2 = dec("9.00"); });
    ASSERT_TRUE(both(Direction::TakeBack, month(), other));
    EXPECT_EQ(logged("KURO_NURASYMAS:6"), 1);
}

TEST_P(WaybillPostings, ALineAndADriversMonthTakeBackEverything) {
    ref(13, 1, QStringLiteral("2024 3  1"));
    const db::F44B_Rec l1 = line(3, 4, 1, [](db::F44B_Rec& r) { r.AR = 40, r.AD = dec("1.00"), r.VAV = dec("8.00"); });
    const db::F44B_Rec l2 = line(3, 5, 2, [](db::F44B_Rec& r) { r.AR = 60, r.AD = dec("1.00"), r.VAV = dec("6.00"); });
    pay(l1, 150, "20.00");
    pay(l2, 150, "15.00");
    auto& a = ctx->table<db::F44A>();
    a.rec = month();
    ASSERT_TRUE(a.add());
    ASSERT_TRUE(both(Direction::Post, month(), l1));
    ASSERT_TRUE(both(Direction::Post, month(), l2));
    EXPECT_EQ(payrollRows(7), (std::vector<std::string>{"150 35.00 14.00 2.00 0"}));
    const fleet::TakeBack one = fleet::takeBackLine(*ctx, month(), l1, kInsurer);
    ASSERT_TRUE(one.ok) << one.message.toStdString();
    EXPECT_EQ(payrollRows(7), (std::vector<std::string>{"150 15.00 6.00 1.00 0"}));
    EXPECT_EQ(rows<db::F44B>().size(), 1u);
    EXPECT_EQ(rows<db::SUMDRK>().size(), 1u);
    auto& p = ctx->table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13, p.rec.KOD = 1;
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
    EXPECT_EQ(p.rec.PAV.str(), QStringLiteral("2024 3  0"));
    const fleet::TakeBack all = fleet::takeBackMonth(*ctx, month(), kInsurer);
    ASSERT_TRUE(all.ok) << all.message.toStdString();
    EXPECT_TRUE(payrollRows(7).empty());
    EXPECT_TRUE(rows<db::F44B>().empty());
    EXPECT_TRUE(rows<db::F44A>().empty());
    EXPECT_TRUE(rows<db::SUMDRK>().empty());
    EXPECT_EQ(ledger(),
              (std::vector<std::string>{"7/1 - 0.00 0.000 0", "7/1 - 0.00 0.000 1", "7/2 - 0.00 0.000 0", "7/2 - 0.00 0.000 1"}));
    EXPECT_EQ((rowsOf<db::SP>([](const db::SP_Rec& r) { return money(r.LAIK_D) + " " + money(r.LAIK_K); },
                              [](const db::SP_Rec&) { return true; })),
              (std::vector<std::string>(4, "0.00 0.00")));
    EXPECT_TRUE(rows<db::SP_APY>().empty());
    auto& v = ctx->table<db::VDR>();
    v.clear();
    v.rec.APP = QStringLiteral("1"), v.rec.INV = 101;
    ASSERT_TRUE(v.get(db::VDR::INV_KEY));
    EXPECT_EQ(int(v.rec.RIDA) + int(v.rec.RIDA_N), 0);
    EXPECT_TRUE(seam.shown.empty());
}

// A record another station holds past the time-out: nothing is half
// reversed, the user is told and the log has one whole entry.
TEST_P(WaybillPostings, ARecordHeldElsewhereLeavesEveryTableAsItWas) {
    const db::F44B_Rec l = line(3, 4, 1, [](db::F44B_Rec& r) { r.AR = 40; });
    pay(l, 150, "20.00");
    ASSERT_TRUE(both(Direction::Post, month(), l));
    const auto before = snapshot();
    const size_t logBefore = logLines().size();
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::SP>();
    ASSERT_TRUE(held.open());
    held.clear();
    held.rec.SSAD = QStringLiteral("6010");
    ASSERT_TRUE(held.get(db::SP::SSAD_KEY));
    ASSERT_TRUE(held.holdCurrent(1));
    const fleet::TakeBack r = fleet::takeBackLine(*ctx, month(), l, kInsurer, 1);
    held.release();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, r.message);
    EXPECT_TRUE(r.message.contains(QStringLiteral("SP"))) << r.message.toStdString();
    const std::vector<QString> log = logLines();
    ASSERT_EQ(log.size(), logBefore + 3);
    EXPECT_TRUE(log[logBefore].startsWith(QStringLiteral("Vodumo apskaita|"))) << log[logBefore].toStdString();
    EXPECT_EQ(log[logBefore].section(QLatin1Char('|'), 5, 5), QStringLiteral("SASK_KOR:1"));
    EXPECT_EQ(log[logBefore + 1], QStringLiteral("SP"));
    EXPECT_FALSE(log[logBefore + 2].isEmpty());
}

// A slice of a month's take-back that cannot be written (a pay line
// another station holds): the whole run goes back, nothing is half taken
// back, and the user is told the table and the row.
TEST_P(WaybillPostings, AFailingSliceRollsTheWholeRunBackAndNamesTheTableAndRow) {
    fleet::detail::setSliceRows(4);
    auto& a = ctx->table<db::F44A>();
    a.rec = month();
    ASSERT_TRUE(a.add());
    std::vector<db::F44B_Rec> ls;
    for (int nr = 1; nr <= 6; ++nr) {
        ls.push_back(line(3, nr, nr, [](db::F44B_Rec& r) { r.AR = 10; }));
        pay(ls.back(), 150, "5.00");
        pay(ls.back(), 160, "2.00");
        ASSERT_TRUE(both(Direction::Post, month(), ls.back()));
    }
    const auto before = snapshot();
    const size_t logBefore = logLines().size();
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::SUMDRK>();
    ASSERT_TRUE(held.open());
    held.clear();
    held.rec.DF = 44, held.rec.MT = 2024, held.rec.M = 3, held.rec.D = 5, held.rec.NR = 5, held.rec.TN = 7, held.rec.DRK = 160;
    held.hold(1);
    ASSERT_TRUE(held.get(db::SUMDRK::TN_KEY));
    const fleet::TakeBack r = fleet::takeBackMonth(*ctx, month(), kInsurer, 1);
    held.release();
    fleet::detail::setSliceRows(2000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rows<db::F44A>().size(), 1u);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Įrašas užimtas kitoje darbo vietoje: SUMDRK ("))) << qPrintable(r.message);
    EXPECT_TRUE(r.message.contains(QStringLiteral("SUM:D 5, SUM:NR 5, SUM:TN 7, SUM:DRK 160"))) << r.message.toStdString();
    ASSERT_EQ(seam.shown.size(), 1u);
    const std::vector<QString> log = logLines();
    ASSERT_EQ(log.size(), logBefore + 3);
    EXPECT_EQ(log[logBefore].section(QLatin1Char('|'), 5, 5), QStringLiteral("SUMDRK:2"));
    EXPECT_EQ(log[logBefore + 1], QStringLiteral("SUMDRK"));
    // Let go, the same take-back goes through whole.
    seam.shown.clear();
    const fleet::TakeBack again = fleet::takeBackMonth(*ctx, month(), kInsurer, 1);
    ASSERT_TRUE(again.ok) << again.message.toStdString();
    EXPECT_TRUE(rows<db::SUMDRK>().empty());
    EXPECT_TRUE(rows<db::F44B>().empty());
    EXPECT_TRUE(payrollRows(7).empty());
}

// On the server a take-back sends a tenth of a statement or less for each
// row it changes, for one driver's long month and for many drivers' months
// in one run; on the embedded store it touches the hold rows a few times a
// run, not once a row.
TEST_P(WaybillPostings, ATakeBackSendsATenthOfAStatementARowChanged) {
    const auto changedRows = [&](const std::vector<std::vector<std::string>>& a, const std::vector<std::vector<std::string>>& b) {
        size_t n = 0;
        for (size_t t = 0; t < a.size(); ++t) {
            std::vector<std::string> gone, added;
            std::set_difference(a[t].begin(), a[t].end(), b[t].begin(), b[t].end(), std::back_inserter(gone));
            std::set_difference(b[t].begin(), b[t].end(), a[t].begin(), a[t].end(), std::back_inserter(added));
            n += std::max(gone.size(), added.size());
        }
        return n;
    };
    struct Case {
        const char* what;
        int drivers, lines;
        int16_t first;  // the first driver's number
    } cases[] = {{"one driver's month", 1, 150, 100}, {"many drivers' months", 30, 6, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<db::F44A_Rec> months;
        auto& a = ctx->table<db::F44A>();
        auto& z = ctx->table<db::ZM01D>();
        PostingRun post(*ctx, Direction::Post, kInsurer, 1);
        std::vector<std::pair<db::F44A_Rec, db::F44B_Rec>> lines;
        for (int16_t tn = c.first; tn < c.first + c.drivers; ++tn) {
            z.clear();
            z.rec.TN = tn;
            z.rec.SSAD = QStringLiteral("6010");
            ASSERT_TRUE(z.add());
            db::F44A_Rec m = month(3, tn);
            m.PVT = QStringLiteral("Vairuotojas %1").arg(tn);
            a.rec = m;
            ASSERT_TRUE(a.add());
            months.push_back(m);
            for (int nr = 1; nr <= c.lines; ++nr) {
                lines.emplace_back(m,
                                   line(3, 1 + nr % 28, nr, [&](db::F44B_Rec& r) { r.TN = tn, r.AR = 5, r.INV = 100 + nr % 9; }));
                for (int type : {150, 160, 170}) pay(lines.back().second, type, "3.00");
            }
        }
        post.covers(months);
        ASSERT_TRUE(post.begin());
        for (const auto& [m, l] : lines) ASSERT_TRUE(fleet::NURASYMO_ANTR(post, m, l) && fleet::KURO_NURASYMAS(post, m, l));
        ASSERT_TRUE(post.finish());
        const auto before = snapshot();
        std::vector<st::SentStatement> log;
        const uint64_t sent = st::Connection::totalSent();
        st::Connection::recordTo(&log);
        const fleet::TakeBack r = fleet::takeBackMonths(*ctx, months, kInsurer);
        st::Connection::recordTo(nullptr);
        const uint64_t statements = st::Connection::totalSent() - sent;
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const size_t changed = changedRows(before, snapshot()) + months.size();
        EXPECT_GT(changed, size_t(4 * c.drivers * c.lines));
        size_t holds = 0;
        for (const st::SentStatement& s : log) holds += s.meta && s.sql.find("_holds") != std::string::npos;
        if (GetParam() == st::Backend::PostgreSQL) {
            EXPECT_LE(double(statements) / double(changed), 0.1) << statements << " statements, " << changed << " rows";
        } else {
            EXPECT_LE(holds, 30u) << statements << " statements";
        }
    }
}

// A posting and a take-back whose third table (the chart of accounts)
// cannot be opened: the opening ends the program with the warning that
// names that table, before any write and with no transaction left open;
// the two tables opened before it are given back and the later ones never
// touched.
TEST_P(WaybillPostings, ATableThatCannotBeOpenedStopsTheRunBeforeAnyWrite) {
    const db::F44B_Rec l = line(3, 4, 1, [](db::F44B_Rec& r) { r.AR = 40; });
    pay(l, 150, "20.00");
    ASSERT_TRUE(both(Direction::Post, month(), l));
    const auto before = snapshot();
    auto& sp = ctx->table<db::SP>();
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"posting", [&] { both(Direction::Post, month(), l); }},
        {"take-back", [&] { fleet::takeBackLine(*ctx, month(), l, kInsurer, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Not in use, so the run opens it itself.
        --sp.used();
        sp.close();
        inst->store().setOpenFault(QStringLiteral("SP"), st::E_ACCESS);
        seam.shown.clear();
        EXPECT_THROW(c.run(), ProgramEnded);
        inst->store().clearOpenFaults();
        ASSERT_TRUE(sp.open());
        ++sp.used();
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Bylos atidarymo klaida"));
        EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Bylos (..\\dat\\SP) nepavyko atidaryti.")))
            << seam.shown[0].text.toStdString();
        EXPECT_FALSE(ctx->inTransaction());
        EXPECT_EQ(ctx->table<db::DUT01>().used(), 1);
        EXPECT_EQ(ctx->table<db::CM01>().used(), 1);
        EXPECT_EQ(ctx->table<db::SP_APY>().used(), 1);
        EXPECT_EQ(snapshot(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, WaybillPostings, ::testing::ValuesIn(backends()), backendName);

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Postings, ::testing::ValuesIn(backends()), backendName);
