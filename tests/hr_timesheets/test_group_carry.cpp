// Carrying group sheets into monthly sheets headless, on both backends: the
// day rules against the absences, the keys of the sheets, the customer's
// rule, the options and the overwrite question.  June 2026 begins on a
// Monday.
#include "hr/timesheets/group_carry.h"
#include "monthly_fixture.h"

using namespace monthly_test;

class GroupCarry : public Sheets {
protected:
    void SetUp() override {
        Sheets::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        employee(5, "Adomaitis Jonas", 10, 10);
        employee(6, "Baranauskas Petras", 20, 20);
    }
    // A group row of June 2026 whose working days hold code 3 with 8.00.
    void row(int32_t group, int tn, int position = 1, std::function<void(db::DGTABEL_Rec&)> edit = {}) {
        auto& t = ctx->table<db::DGTABEL>();
        t.clear();
        t.rec.GRUPE = group;
        t.rec.METAI = 2026;
        t.rec.MENUO = 6;
        t.rec.TN = int16_t(tn);
        t.rec.ETAT_NR = uint8_t(position);
        t.rec.ETATAS = st::Decimal(1);
        t.rec.PAREIGOS = 7;
        t.rec.DGRNN = 40;
        for (int d = 1; d <= 30; ++d) {
            const bool rest = QDate(2026, 6, d).dayOfWeek() >= 6;
            t.rec.ROD[size_t(d - 1)][0] = int16_t(rest ? 36 : 3);
            t.rec.VAL[size_t(d - 1)][0] = rest ? st::Decimal(0) : dec("8.00");
        }
        if (edit) edit(t.rec);
        ASSERT_TRUE(t.add());
    }
    static void entry(db::DGTABEL_Rec& r, int d, int e, int code, const char* hours) {
        r.ROD[size_t(d - 1)][size_t(e - 1)] = int16_t(code);
        r.VAL[size_t(d - 1)][size_t(e - 1)] = dec(hours);
    }
    hr::CarryRun carry(int32_t group = 0, int tn = 0, hr::DayRange range = {}) {
        hr::CarryRequest r;
        r.year = 2026;
        r.month = 6;
        r.group = group;
        r.employee = tn;
        r.range = range;
        return hr::carryGroupSheets(*ctx, r);
    }
    // The carried sheet of the employee (unit = the group, option 29 off).
    db::DTABEL_Rec carried(int tn, int unit, int collective, int position = 1) {
        db::DTABEL_Rec key{};
        key.TN = int16_t(tn);
        key.ST = int16_t(unit);
        key.KL = int16_t(collective);
        key.ETAT_NR = uint8_t(position);
        key.ETATAS = st::Decimal(1);
        key.METAI = 2026;
        key.MENUO = 6;
        EXPECT_TRUE(readSheet(key)) << tn;
        return ctx->table<db::DTABEL>().rec;
    }
    static std::vector<std::pair<int, QString>> dayOf(const db::DTABEL_Rec& s, int d) {
        std::vector<std::pair<int, QString>> out;
        for (int e = 1; e <= hr::dayEventCount(s, d); ++e)
            out.emplace_back(s.ROD[size_t(d - 1)][size_t(e - 1)], st::Decimal(s.VAL[size_t(d - 1)][size_t(e - 1)]).toString(2));
        return out;
    }
    using Day = std::vector<std::pair<int, QString>>;
};

TEST_P(GroupCarry, EveryRowOfTheMonthIsCarried) {
    row(10, 5, 1, [](db::DGTABEL_Rec& r) { r.D_O[2] = 4; });
    row(20, 6);
    const hr::CarryRun run = carry();
    EXPECT_EQ(run.added, 2);
    const db::DTABEL_Rec a = carried(5, 10, 10);
    EXPECT_EQ(a.PVT.str(), QStringLiteral("Adomaitis Jonas"));
    EXPECT_EQ(a.PAR, 7);
    EXPECT_EQ(a.DGRNN, 40);
    EXPECT_EQ(dayOf(a, 1), Day({{3, "8.00"}}));
    EXPECT_EQ(dayOf(a, 6), Day({{36, "0.00"}}));
    EXPECT_EQ(a.D_O[2], 4);
    carried(6, 20, 20);
    // One group only, one employee only.
    row(10, 6, 2);
    EXPECT_EQ(carry(10, 0).added, 1);
    EXPECT_EQ(carry(0, 6).added, 0);
}

// The day rules, each on a day of its own.
TEST_P(GroupCarry, DaysAgainstTheAbsences) {
    vacation(5, 2026, 6, 2, 2, 0);    // Tuesday, with night hours in the row
    vacation(5, 2026, 6, 24, 24, 0);  // a group-sheet holiday with hours
    sick(5, 2026, 6, 9, 9, 0, 1);
    vacation(5, 2026, 6, 9, 9, 0);  // sick leave and a vacation on one day
    trip(5, 2026, 6, 16, 16);
    row(10, 5, 1, [](db::DGTABEL_Rec& r) {
        entry(r, 2, 2, 1, "2.00");
        entry(r, 3, 1, 36, "0");
        entry(r, 3, 2, 3, "4.00");  // work on a rest day
        entry(r, 4, 2, 1, "1.00");
        entry(r, 4, 3, 14, "0.30");
        entry(r, 4, 4, 15, "1.00");  // events 4 and 5 are not carried
        entry(r, 16, 2, 1, "1.00");
        entry(r, 24, 1, 37, "8.00");
    });
    carry();
    EXPECT_EQ(presenter.timers.size(), 1u);  // the sick-and-vacation message
    const db::DTABEL_Rec s = carried(5, 10, 10);
    struct Case {
        int day;
        Day events;
    };
    const Case cases[] = {
        {2, {{16, "8.00"}}},               // the vacation's code, no other event
        {3, {{36, "0.00"}, {5, "4.00"}}},  // work on a rest day
        {4, {{3, "8.00"}, {1, "1.00"}, {14, "0.30"}}},
        {9, {{13, "8.00"}}},                // sick leave wins
        {16, {{23, "8.00"}, {1, "1.00"}}},  // a trip keeps the row's other events
        {24, {{37, "0.00"}}},               // a holiday with no hours
    };
    for (const Case& c : cases) EXPECT_EQ(dayOf(s, c.day), c.events) << c.day;
}

TEST_P(GroupCarry, OptionsAndTheCustomersRule) {
    vacation(5, 2026, 6, 2, 2, 0);
    row(10, 5, 1, [](db::DGTABEL_Rec& r) {
        entry(r, 4, 2, 5, "2.00");
        entry(r, 4, 3, 1, "1.00");
    });
    // "1": the rows are carried as they are, whatever the absences.
    option(121, '1');
    auto& z = ctx->table<db::ZIM14>();
    z.set(-1);
    ASSERT_TRUE(z.next());
    z.rec.FIRMA = QStringLiteral("skaldus");
    ASSERT_TRUE(z.put());
    carry();
    const db::DTABEL_Rec s = carried(5, 10, 10);
    EXPECT_EQ(dayOf(s, 2), Day({{3, "8.00"}}));
    // Work on a rest day left out; the event after it moves up.
    EXPECT_EQ(dayOf(s, 4), Day({{3, "8.00"}, {1, "1.00"}}));
    // Groups are collectives: the group is the sheet's collective, the unit
    // the card's.
    option(29, '1');
    option(121, '0');
    row(30, 6);
    EXPECT_EQ(carry(30).added, 1);
    carried(6, 20, 30);
    EXPECT_EQ(hr::dropsRestWork(QStringLiteral(" Skaldus ")), true);
    EXPECT_EQ(hr::dropsRestWork(QStringLiteral("KITAS")), false);
}

// A second position's sheet starts on that position's own hire date.
TEST_P(GroupCarry, TheSheetsOwnPositionsHireDate) {
    db::ZM01D_Rec c = card(5);
    c.DPDAT2 = group_test::day(2026, 6, 10);
    c.ST2 = 10;
    rewriteCard(c);
    row(10, 5, 2);
    carry();
    const db::DTABEL_Rec s = carried(5, 10, 10, 2);
    EXPECT_TRUE(dayOf(s, 9).empty());
    EXPECT_EQ(dayOf(s, 10), Day({{3, "8.00"}}));
}

// A sheet carried before is formed again over the range after the question;
// sick leave still wins over a vacation.
TEST_P(GroupCarry, FormedAgainAfterTheQuestion) {
    row(10, 5);
    row(20, 6);
    carry();
    sick(5, 2026, 6, 3, 3, 0, 1);
    vacation(5, 2026, 6, 3, 3, 0);
    sick(6, 2026, 6, 3, 3, 0, 2);
    seam.answers = {hr::OW_REWRITE, hr::OW_LEAVE};
    const hr::CarryRun run = carry(0, 0, {3, 4});
    EXPECT_EQ(run.rewritten, 1);
    EXPECT_EQ(run.kept, 1);
    EXPECT_EQ(seam.shown.front().text.left(35), QStringLiteral("Šiam darbuotojui Adomaitis Jonas ja"));
    EXPECT_EQ(dayOf(carried(5, 10, 10), 3), Day({{13, "8.00"}}));
    EXPECT_EQ(dayOf(carried(6, 20, 20), 3), Day({{3, "8.00"}}));
    // Overwrite all: asked once.
    seam.shown.clear();
    seam.answers = {hr::OW_REWRITE_ALL};
    EXPECT_EQ(carry(0, 0, {3, 0}).rewritten, 2);
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(dayOf(carried(6, 20, 20), 3), Day({{13, "8.00"}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, GroupCarry, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
