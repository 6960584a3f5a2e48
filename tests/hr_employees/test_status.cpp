// The employee-status predicates, the rule-set predicate and the register's
// filters, judged on records built in the test; the rule-set rows, the
// insured periods and the HR orders come from a throwaway installation.
#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "hr/employees/filters.h"
#include "support/fixture.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "users/status.h"

#include <gtest/gtest.h>

using testing_support::Installation;

namespace {

// Checks who counts as employed, dismissed or outside the staff, and which cards the pickers and
// the list's tabs let through. Most tests run a table of cases: a card from card or withPositions
// goes straight to a predicate. StatusStore adds orders, rule rows or insured periods for the
// predicates that also read tables. The app and HR state is global to the process, so tests that
// set it or count on its start values reset it first.
int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

// A card in use, on the staff and with no dates, from which the cases deviate. SD10 is "0" and not
// blank because the list filter treats a blank differently. The text fields are assigned after the
// memset, so they hold what the string type stores for empty text and not raw zero bytes.
db::ZM01D_Rec card() {
    db::ZM01D_Rec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.PVT = QString();
    r.SD10 = "0";
    r.POBUDIS = "0";
    r.PAP4 = QString();
    return r;
}

// Hire (h) and dismissal (d) dates of the four positions as day numbers; 0 means no date.
struct Positions {
    int32_t h1, d1, h2, d2, h3, d3, h4, d4;
};
db::ZM01D_Rec withPositions(const Positions& p) {
    db::ZM01D_Rec r = card();
    r.DPDAT = p.h1;
    r.ATDAT = p.d1;
    r.DPDAT2 = p.h2;
    r.ATDAT2 = p.d2;
    r.DPDAT3 = p.h3;
    r.ATDAT3 = p.d3;
    r.DPDAT4 = p.h4;
    r.ATDAT4 = p.d4;
    return r;
}

}  // namespace

TEST(Status, DismissalDateAndStillEmployed) {
    // The tests rely on a < b < c: where several positions have ended, the latest dismissal is the
    // expected answer.
    const int32_t a = day(2020, 1, 10), b = day(2021, 5, 1), c = day(2022, 7, 1);
    struct Case {
        const char* what;
        Positions p;
        int32_t dismissed;
    };
    // One open position in use is enough for 0, still employed. A position without a hire date is
    // not in use, so its dismissal date is ignored: in the third case c and c + 50 are passed over
    // and b, the later of a and b, is returned.
    const Case cases[] = {
        {"position 1 open", {a, 0, a, b, a, c, 0, 0}, 0},
        {"position 1 out, 2 open, 3 later", {a, a, a, 0, a, c, 0, 0}, 0},
        {"1 and 3 out, 2 and 4 not in use", {a, a, 0, c, a, b, 0, c + 50}, b},
        {"only position 1, out", {a, b, 0, 0, 0, 0, 0, 0}, b},
        {"future date", {a, day(2099, 1, 1), 0, 0, 0, 0, 0, 0}, day(2099, 1, 1)},
        {"position 2 later than 1", {a, a, a, c, 0, 0, 0, 0}, c},
    };
    for (const Case& k : cases) {
        const auto r = withPositions(k.p);
        EXPECT_EQ(usr::DARB_ATLEISTAS(r), k.dismissed) << k.what;
        // DIRBA looks at whether there is a dismissal date, not at today: a dismissal in 2099
        // already gives 0.
        EXPECT_EQ(usr::DIRBA(r), k.dismissed == 0 ? 1 : 0) << k.what;
    }
}

TEST(Status, OutsideStaff) {
    struct Case {
        const char* sd10;
        const char* pobudis;
        int expected;
    };
    // Either SD10 "1" or POBUDIS "8" puts a card outside the staff. A blank SD10 does not, and
    // neither does POBUDIS "6".
    const Case cases[] = {{"0", "6", 0}, {"1", "0", 1}, {"0", "8", 1}, {" ", "0", 0}};
    for (const Case& k : cases) {
        auto r = card();
        r.SD10 = k.sd10;
        r.POBUDIS = k.pobudis;
        EXPECT_EQ(usr::NE_PERS_F1(r), k.expected) << k.sd10 << "/" << k.pobudis;
    }
}

TEST(Status, WorkingInAMonth) {
    struct Case {
        int32_t out;
        int unused;
        const char* sd10;
        const char* y;
        const char* m;
        int expected;
    };
    // For a named month a dismissed employee passes only if the dismissal falls within it: 15
    // March 2024 passes for March, while 28 February and 1 April both fail.
    const Case cases[] = {
        {0, 0, "0", "0", "0", 1},
        {day(2030, 1, 1), 0, "0", "0", "0", 0},  // any dismissal date keeps him out of month 0
        {day(2024, 3, 15), 0, "0", "2024", "3", 1},
        {day(2024, 3, 15), 0, "0", "2024", "03", 1},  // the month compared as a number
        {day(2024, 4, 1), 0, "0", "2024", "3", 0},
        {day(2024, 2, 28), 0, "0", "2024", "3", 0},
        {0, 1, "0", "2024", "3", 0},  // a card not in use
        {0, 0, "1", "2024", "3", 0},  // outside the staff
    };
    for (const Case& k : cases) {
        auto r = withPositions({day(2010, 1, 1), k.out, 0, 0, 0, 0, 0, 0});
        r.NAUD_POZ = uint8_t(k.unused);
        r.SD10 = k.sd10;
        EXPECT_EQ(usr::DARB_T_F1(r, QString::fromLatin1(k.y), QString::fromLatin1(k.m)), k.expected)
            << k.y << "-" << k.m << " out " << k.out;
    }
}

// Gives each test a fresh installation and start values in the global state. Tables are not
// created here; a test asks made for those it needs. ctx comes after inst so that it is destroyed
// first.
class StatusStore : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        if (GetParam() == st::Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "SUITE_TEST_PG not set";
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
        hr::state() = hr::HrState();
    }
    // Also reset afterwards, since later tests in the same process would otherwise inherit a rule
    // set or list setting.
    void TearDown() override {
        app::resetState();
        hr::state() = hr::HrState();
    }
    // Creates and opens a table and returns it. It uses EXPECT because ASSERT needs a function
    // returning void, so after a failure the caller still gets the table.
    template <typename D>
    st::Tbl<D>& made() {
        auto& t = ctx->template table<D>();
        EXPECT_TRUE(t.create());
        EXPECT_TRUE(t.open());
        return t;
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
};

TEST_P(StatusStore, PositionHeldOnADate) {
    auto& p = made<db::PASKYR>();
    // Adds one order for employee 7. ET_NR counts from 0, while the last argument of DARB_DIRB3
    // counts positions from 1.
    auto order = [&](int et, const char* kind, int32_t pd, int32_t from, int32_t out) {
        p.clear();
        p.rec.TN = 7;
        p.rec.ET_NR = uint8_t(et);
        p.rec.PR_POZ = kind;
        p.rec.PD = pd;
        p.rec.SUTDATA = from;
        p.rec.ATDAT = out;
        ASSERT_TRUE(p.add());
    };
    // Position 2 (ET_NR 1): hired from 1 January, dismissed from 10 March; a
    // change order with a dismissal date does not close a term.
    order(1, "0", day(2024, 1, 1), day(2024, 1, 1), 0);
    order(1, "1", day(2024, 2, 1), day(2024, 2, 1), day(2024, 2, 20));
    order(1, "0", day(2024, 3, 10), 0, day(2024, 3, 10));
    const int32_t date = day(2024, 3, 15);
    // 15 March lies before the current term, which starts on the 20th, so the 1 has to come from
    // the orders stored above.
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, day(2024, 3, 20), day(2024, 12, 31), 2), 1);
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, day(2024, 3, 20), day(2024, 12, 31), 3), 0) << "another position";
    // The same orders and date as in the first check; only the dismissal date of the current term
    // is missing, and the answer turns to 0.
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, day(2024, 3, 20), 0, 2), 0) << "open current term";
    // The current term includes its hire day and excludes its dismissal day. DIRBO, tested below,
    // counts the dismissal day as employed, so the two cannot stand in for each other.
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, date, 0, 2), 1) << "hire day";
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, day(2020, 1, 1), date, 2), 0) << "dismissal day";
    // With no dates at all position 1 counts as held and position 3 does not.
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, 0, 0, 1), 1);
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, 0, 0, 3), 0);

    // The earlier term ending on 1 March: the end day is outside the term.
    auto& again = p;
    again.clear();
    again.rec.TN = 7;
    // PD tells the dismissal order from the one of 1 January, which has the same TN, ET_NR and
    // PR_POZ.
    again.rec.PD = day(2024, 3, 10);
    again.rec.ET_NR = 1;
    again.rec.PR_POZ = "0";
    ASSERT_TRUE(again.get(db::PASKYR::TN_KEY));
    again.rec.ATDAT = day(2024, 3, 1);
    ASSERT_TRUE(again.put());
    // The call is the first check again; only the end of the earlier term has moved, from 10 March
    // to 1 March, and the answer goes from 1 to 0.
    EXPECT_EQ(usr::DARB_DIRB3(*ctx, 7, date, day(2024, 3, 20), day(2024, 12, 31), 2), 0);
}

TEST_P(StatusStore, RuleSetLetsUnitOrCollectiveThrough) {
    auto& t = made<db::TAISEIL>();
    // Kind 4 rows are compared with the card's unit (ST), kind 5 rows with its collective (KKL).
    // The value is stored as text.
    auto row = [&](int set, int kind, const char* value) {
        t.clear();
        t.rec.ID = uint8_t(set);
        t.rec.TIPAS = uint8_t(kind);
        t.rec.REIKSME = value;
        ASSERT_TRUE(t.add());
    };
    row(1, 4, "12");
    row(2, 5, "3");
    row(4, 4, "012");  // a leading zero is another value
    auto emp = [](int unit, int coll) {
        auto r = card();
        r.ST = int16_t(unit);
        r.KKL = int16_t(coll);
        return r;
    };
    struct Case {
        int set;
        int unit;
        int coll;
        int expected;
    };
    // A match on either kind lets the card through: set 1 passes unit 12 whatever the collective,
    // set 2 passes collective 3 whatever the unit. Set 3 has no rows and so matches nobody, unlike
    // set 0, which means no restriction.
    const Case cases[] = {
        {0, 99, 99, 1},                 // no rule set: everyone
        {1, 12, 99, 1}, {1, 13, 3, 0},  // units only
        {2, 12, 3, 1},  {2, 12, 4, 0},  // collectives only
        {3, 12, 3, 0},                  // a set with no rows hides everyone
        {4, 12, 0, 0},
    };
    for (const Case& k : cases) {
        app::mem().GLO_TAISRINK = uint8_t(k.set);
        EXPECT_EQ(usr::TAIS_RINK(*ctx, emp(k.unit, k.coll)), k.expected) << k.set << " " << k.unit << " " << k.coll;
        // Checked in every case, because a search that ends without a match must not leave an
        // error in the context.
        EXPECT_EQ(ctx->errorCode(), 0);
    }
}

TEST_P(StatusStore, EmployedOnADate) {
    auto& s = made<db::SODRA2>();
    auto period = [&](int tn, int32_t from, int32_t to) {
        s.clear();
        s.rec.TN = int16_t(tn);
        s.rec.PRI_DATA = from;
        s.rec.ATL_DATA = to;
        ASSERT_TRUE(s.add());
    };
    // An end date of 0 leaves the period open. Employee 1 gets no period, so his cases are decided
    // by the dates on the card alone.
    period(3, day(2015, 1, 1), 0);
    period(4, day(2016, 1, 1), day(2016, 12, 31));
    auto who = [](int tn, int32_t hire, int32_t out) {
        auto r = withPositions({hire, out, 0, 0, 0, 0, 0, 0});
        r.TN = int16_t(tn);
        return r;
    };
    // 2020 is a leap year, so 29 February is the day right before the hire.
    const int32_t h = day(2020, 3, 1), d = day(2021, 3, 31);
    struct Case {
        const char* what;
        db::ZM01D_Rec r;
        int32_t date;
        int expected;
    };
    // Employees 3 and 4 show that an insured period counts although the card's hire date is years
    // later: 1 January 2015 passes for number 3 on the first day of his period, the day before
    // does not.
    const Case cases[] = {
        {"no dates", who(1, 0, 0), day(1990, 1, 1), 1},
        {"day before the hire", who(1, h, 0), day(2020, 2, 29), 0},
        {"hire day", who(1, h, 0), h, 1},
        {"dismissal day", who(1, h, d), d, 1},
        {"before the hire of a dismissed employee", who(1, h, d), day(2019, 1, 1), 0},
        {"after the dismissal", who(1, h, d), day(2021, 4, 1), 0},
        {"open insured period", who(3, h, d), day(2015, 1, 1), 1},
        {"before the open period", who(3, h, d), day(2014, 12, 31), 0},
        {"closed insured period", who(4, h, d), day(2016, 6, 1), 1},
        {"before the closed period's start", who(4, h, d), day(2010, 6, 1), 0},
    };
    for (const Case& k : cases) EXPECT_EQ(hr::emp::DIRBO(*ctx, k.r, k.date), k.expected) << k.what;
}

INSTANTIATE_TEST_SUITE_P(Backends, StatusStore, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST(PickerFilters, StatusMode) {
    struct Case {
        int mode;
        int32_t out;
        int expected;
    };
    // Mode 0 shows everyone, 1 the dismissed, 2 the working, the reverse of 1 and 2 in ZM0_VISI
    // below. Mode 1 also has a cutoff, pinned by two neighbouring days: 31 December 2002 is
    // hidden, 1 January 2003 is shown. Mode 0 ignores the cutoff.
    const Case cases[] = {
        {0, 0, 1}, {0, day(2001, 1, 1), 1}, {1, day(2002, 12, 31), 0}, {1, day(2003, 1, 1), 1}, {1, 0, 0},
        {2, 0, 1}, {2, day(2003, 1, 1), 0},
    };
    for (const Case& k : cases) {
        app::resetState();
        hr::state() = hr::HrState();
        EXPECT_EQ(hr::emp::ZM01DT_F1(withPositions({day(2000, 1, 1), k.out, 0, 0, 0, 0, 0, 0}), k.mode), k.expected)
            << k.mode << " " << k.out;
    }
    app::resetState();
    hr::state() = hr::HrState();
}

TEST(PickerFilters, ListSettings) {
    struct Case {
        const char* what;
        int visi, darb, sd13;
        const char* search;
        const char* sd10;
        const char* pobudis;
        char pap4;
        int32_t out;
        const char* firm;
        const char* rusis;
        int expected;
    };
    const int32_t out = day(2020, 1, 1);
    // Each case differs from the start settings in a few columns. A blank SD10 passes only with
    // ZM0_DARB 2. A card with POBUDIS "6" needs ZM0_13SD 3 or 4, and one with "1" at the start of
    // PAP4 needs 1.
    const Case cases[] = {
        {"start: own, working", 0, 0, 0, "", "0", "0", ' ', 0, "", "", 1},
        {"start: own, dismissed", 0, 0, 0, "", "0", "0", ' ', out, "", "", 1},
        {"start: blank SD10", 0, 0, 0, "", " ", "0", ' ', 0, "", "", 0},
        {"blank SD10 with all", 0, 2, 0, "", " ", "0", ' ', 0, "", "", 1},
        {"blank SD10 with others", 0, 1, 0, "", " ", "0", ' ', 0, "", "", 0},
        {"civil servant counts as sportsman", 0, 0, 0, "", "0", "6", ' ', 0, "", "", 0},
        {"sportsman with 3", 0, 0, 3, "", "0", "6", ' ', 0, "", "", 1},
        {"sportsman with 4", 0, 0, 4, "", "0", "6", ' ', 0, "", "", 1},
        {"author with 1", 0, 0, 1, "", "0", "0", '1', 0, "", "", 1},
        {"author with 0", 0, 0, 0, "", "0", "0", '1', 0, "", "", 0},
        {"only working", 1, 0, 0, "", "0", "0", ' ', out, "", "", 0},
        {"only dismissed", 2, 0, 0, "", "0", "0", ' ', 0, "", "", 0},
        {"only dismissed, dismissed", 2, 0, 0, "", "0", "0", ' ', out, "", "", 1},
        {"search at start", 0, 0, 0, "3850", "0", "0", ' ', 0, "", "", 1},
        {"search inside", 0, 0, 0, "0101", "0", "0", ' ', 0, "", "", 1},
        {"search at end", 0, 0, 0, "1234", "0", "0", ' ', 0, "", "", 1},
        {"search missing", 0, 0, 0, "999", "0", "0", ' ', 0, "", "", 0},
        {"blank search", 0, 0, 0, "   ", "0", "0", ' ', 0, "", "", 1},
        {"KORN_VSTL kind 2, nature 5", 0, 0, 0, "", "0", "5", ' ', 0, "korn_vstl", "2", 0},
        {"KORN_VSTL kind blank, nature 5", 0, 0, 0, "", "0", "5", ' ', 0, "KORN_VSTL", "", 1},
        {"other customer, nature 5", 0, 0, 0, "", "0", "5", ' ', 0, "UAB", "2", 1},
    };
    for (const Case& k : cases) {
        // Start values come back before each case, so a setting from the previous one cannot
        // decide this one.
        app::resetState();
        hr::state() = hr::HrState();
        hr::state().ZM0_VISI = uint8_t(k.visi);
        hr::state().ZM0_DARB = uint8_t(k.darb);
        hr::state().ZM0_13SD = uint8_t(k.sd13);
        hr::state().ASMENS_KOD = QString::fromLatin1(k.search);
        hr::state().RUSIS = QString::fromLatin1(k.rusis);
        auto r = withPositions({day(2000, 1, 1), k.out, 0, 0, 0, 0, 0, 0});
        r.SD10 = k.sd10;
        r.POBUDIS = k.pobudis;
        // Only the first character is the mark, so it is written in place and the rest of the
        // field stays as card() left it.
        r.PAP4.data()[0] = k.pap4;
        // The same code in every case: the searches hit its start (3850), its middle (0101) and
        // its end (1234), and 999 occurs nowhere in it.
        r.ASM_KOD = st::Decimal(38501011234LL, 0);
        EXPECT_EQ(
            hr::emp::ZM01D_F3(
                hr::emp::isKornVstl(QString::fromLatin1(k.firm)) ? QStringLiteral("KORN_VSTL") : QString::fromLatin1(k.firm), r),
            k.expected)
            << k.what;
    }
    app::resetState();
    hr::state() = hr::HrState();
}

TEST(ListFilters, TabsOfTheEmployeeList) {
    app::resetState();
    hr::state() = hr::HrState();
    st::Store* none = nullptr;
    (void)none;
    const int32_t today = day(2024, 6, 1);
    struct Emp {
        const char* what;
        int32_t out;
        int unused;
        const char* sd10;
        const char* pobudis;
        int unit;
    };
    // The lists in shown refer to these rows by index, so a new employee belongs at the end.
    // "leaves later" has unit 0, which is why order 2 shows it and order 5, limited to unit 2,
    // does not. Number 5 appears in no list.
    const Emp emps[] = {
        {"working", 0, 0, "0", "0", 2},                     // 0
        {"dismissed", day(2024, 1, 1), 0, "0", "0", 2},     // 1
        {"leaves later", day(2024, 9, 1), 0, "0", "0", 0},  // 2
        {"unused", 0, 1, "0", "0", 2},                      // 3
        {"not the company's", 0, 0, "1", "0", 2},           // 4
        {"left out everywhere", 0, 0, "0", "8", 2},         // 5
        {"nature 5", 0, 0, "0", "5", 2},                    // 6
        {"dismissed today", today, 0, "0", "0", 2},         // 7
    };
    // Which employees each order shows (KURI_ = 2; another customer).
    const std::vector<std::vector<int>> shown = {
        {0, 1, 2, 6, 7}, {0, 2, 6}, {1, 7}, {0, 1, 2, 6, 7}, {0, 6}, {3}, {4},
    };
    // The rule set is not asked when nobody has one: no table is needed.
    Installation inst(st::Backend::SQLite);
    st::Context ctx(inst.store());
    for (int order = 1; order <= 7; ++order) {
        // New for each order, so nothing carries over from the one before.
        hr::emp::ListVars v;
        v.today = today;
        v.kuri = 2;
        std::vector<int> got;
        for (int i = 0; i < int(std::size(emps)); ++i) {
            auto r = withPositions({day(2000, 1, 1), emps[i].out, 0, 0, 0, 0, 0, 0});
            r.NAUD_POZ = uint8_t(emps[i].unused);
            r.SD10 = emps[i].sd10;
            r.POBUDIS = emps[i].pobudis;
            r.ST = int16_t(emps[i].unit);
            if (hr::emp::listPasses(ctx, order, r, v)) got.push_back(i);
            // countsWorking does not depend on the order, so one pass is enough. It goes by the
            // date alone: a dismissal on 1 June, today, no longer counts as working, one on 1
            // September still does.
            if (order == 1) {
                EXPECT_EQ(hr::emp::countsWorking(r, today), emps[i].out == 0 || emps[i].out > today) << emps[i].what;
            }
        }
        // Orders are numbered from 1, the vector from 0.
        EXPECT_EQ(got, shown[size_t(order - 1)]) << "order " << order;
    }
    // KORN_VSTL: nature 5 shows on the first tab but not on "Dirbantys".
    hr::emp::ListVars k;
    k.today = today;
    k.firm = QStringLiteral("KORN_VSTL");
    auto r = card();
    r.POBUDIS = "5";
    EXPECT_TRUE(hr::emp::listPasses(ctx, hr::emp::O_ALL, r, k));
    EXPECT_FALSE(hr::emp::listPasses(ctx, hr::emp::O_WORKING, r, k));
    // A fragment matches anywhere, ignoring case.
    k.firm.clear();
    k.fragment = QStringLiteral("jon");
    // The fragment sits at the start, in the second word and inside "Bajoniene", and twice the
    // case differs from "jon".
    for (const char* name : {"JONAITIS Petras", "Petraitis Jonas", "Bajoniene Ona"}) {
        r.PVT = QString::fromUtf8(name);
        EXPECT_TRUE(hr::emp::listPasses(ctx, hr::emp::O_ALL, r, k)) << name;
    }
    // The counter-case: without it a filter that ignored the fragment would also pass.
    r.PVT = "Kazlauskas";
    EXPECT_FALSE(hr::emp::listPasses(ctx, hr::emp::O_ALL, r, k));
}
