// The insured income of a dismissed employee and the hirings test, on rows
// given in memory.
#include "hr/sodra/insured_income.h"

#include <gtest/gtest.h>
#include <map>

using namespace hr::sodra;

namespace {

// The literal must be a well-formed decimal, because the result of parse is dereferenced without a
// test.
st::Decimal d(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }
int32_t day(int y, int m, int dd) { return st::dayNumber(y, m, dd); }

// A calendar row for one month. The contribution rate is in percent and the addition comes on top
// of it for the fixed-term part: 31 and 2 give 31 % and 33 %. MINATL is the 800 that the floor
// case below expects as income.
db::KAL_Rec month(int y, int m, const char* rate, const char* addition = "0") {
    db::KAL_Rec k{};
    k.MET = int16_t(y);
    k.M = uint8_t(m);
    k.ASOCDR = d(rate);
    k.ASOCDRT = d(addition);
    k.MINATL = d("800");
    k.MINIK = d("5");
    k.DDS = d("20");
    k.DDS_6 = d("24");
    k.DV = d("160");
    k.DV_6 = d("160");
    return k;
}

// A contribution row: s is the whole sum, n its part at the ordinary rate and t its part at the
// fixed-term rate. The parts need not add up to s. MT/M and MTU/MU start as the same month; the
// currency test sets them apart.
db::SODRA_Rec paid(int y, int m, const char* s, const char* n, const char* t, int type = 0) {
    db::SODRA_Rec r{};
    r.TN = 1;
    r.MT = r.MTU = int16_t(y);
    r.M = r.MU = uint8_t(m);
    r.S = d(s);
    r.S_N = d(n);
    r.S_T = d(t);
    r.TIP = uint8_t(type);
    return r;
}

// An accrual or deduction dated the 28th of its month. The code drk decides how it counts: 1 and 2
// are in the scene's insured set, other codes are not.
db::DUT01_Rec entry(int y, int m, int drk, const char* s, const char* rate, const char* days = "0") {
    db::DUT01_Rec e{};
    e.TN = 1;
    e.MTU = int16_t(y);
    e.MU = uint8_t(m);
    e.DATA = day(y, m, 28);
    e.DRK = int16_t(drk);
    e.S = d(s);
    e.PROC_SDR = d(rate);
    e.AD = d(days);
    return e;
}

// A stored dismissal: income and contributions of its own window, then the same two for the months
// after that window.
db::SODRA2_Rec reported(int32_t dismissed, const char* income, const char* paidSum, const char* incomeLater = "0",
                        const char* paidLater = "0") {
    db::SODRA2_Rec r{};
    r.TN = 1;
    r.ATL_DATA = dismissed;
    r.SOD_APM = d(income);
    r.SOD_S = d(paidSum);
    r.SOD_APM1 = d(incomeLater);
    r.SOD_S1 = d(paidLater);
    return r;
}

// One employee with the inputs of the computation held in memory. The constructor gives a card
// that is listed under the default kind; a test then adds calendar months and rows, changes single
// fields and may call run() again, since run() changes nothing in the scene.
struct Scene {
    db::ZM01D_Rec card{};
    NoticeChoice notice;
    CompanyValues company;
    std::map<int, db::KAL_Rec> calendar;
    EmployeeRows rows;
    std::set<int> insured = {1, 2};

    Scene(int32_t dismissed, int32_t from, int32_t to) {
        card.TN = 1;
        card.PVT = QStringLiteral("Jonaitis Jonas");
        card.POBUDIS = QStringLiteral("0");
        card.DPDAT = day(2005, 1, 1);
        card.ATDAT = dismissed;
        card.MA = d("1000");
        card.SAV = QStringLiteral("5");
        card.ETATAS = d("1");
        notice.from = from;
        notice.to = to;
        company.floorMark = QStringLiteral("1");
    }
    // The key counts months from year zero, so neighbouring months stay neighbours across a year's
    // end: December 2009 is 24119, January 2010 is 24120. The lookup in run() must build it the
    // same way.
    void add(const db::KAL_Rec& k) { calendar[k.MET * 12 + k.M - 1] = k; }
    DismissalResult run() const {
        const QDate f = st::dateOfDay(notice.from);
        // A month that was not added comes back as nullopt, so the computation is told that the
        // calendar lacks it.
        auto of = [this](int y, int m) -> std::optional<db::KAL_Rec> {
            auto it = calendar.find(y * 12 + m - 1);
            if (it == calendar.end()) return std::nullopt;
            return it->second;
        };
        // The row of the notice's first month is passed on its own as well; without one a zeroed
        // row stands in, which the tests of admission and of stored dismissals rely on.
        return Z74_R_F1(card, notice, company, of(f.year(), f.month()).value_or(db::KAL_Rec{}), of, insured, rows);
    }
};

// The order is income and contributions in the window, then income and contributions after it.
Sums sums(const char* a, const char* b, const char* c = "0", const char* e = "0") { return {d(a), d(b), d(c), d(e)}; }

// Up to 2009 the window is the calendar quarter of the dismissal, from 2010 its month. The window
// before it spans the three months that end the day before, under both rules: for 31 March 2024
// that is 1 December 2023 to 29 February 2024, over a year's end and a leap day.
TEST(DismissalWindow, QuarterBefore2010MonthAfter) {
    struct Case {
        int32_t dismissed, from, to, before, beforeTo;
    };
    const Case cases[] = {
        {day(2009, 11, 20), day(2009, 10, 1), day(2009, 12, 31), day(2009, 7, 1), day(2009, 9, 30)},
        {day(2010, 1, 15), day(2010, 1, 1), day(2010, 1, 31), day(2009, 10, 1), day(2009, 12, 31)},
        {day(2009, 2, 28), day(2009, 1, 1), day(2009, 3, 31), day(2008, 10, 1), day(2008, 12, 31)},
        {day(2024, 3, 31), day(2024, 3, 1), day(2024, 3, 31), day(2023, 12, 1), day(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dismissalWindow(c.dismissed), std::make_pair(c.from, c.to)) << c.dismissed;
        EXPECT_EQ(previousWindow(c.dismissed), std::make_pair(c.before, c.beforeTo)) << c.dismissed;
    }
}

// Kind "D": the income derived from the contributions by their split into
// the ordinary and the fixed-term rate, checked against the accruals.
TEST(InsuredIncome, ContributionsSplitByRate) {
    // Each part is divided by its own rate, with 31 % ordinary and 33 % fixed-term. 310 / 0.31 =
    // 1000 and 33 / 0.33 = 100 make 1100. Of 400 the parts cover 343, leaving 57: put to the
    // fixed-term part it gives 1000 + 90 / 0.33 = 1272.73, put to the ordinary part 367 / 0.31 +
    // 100 = 1283.87.
    struct Case {
        const char* name;
        const char* s;
        const char* n;
        const char* t;
        bool fixedTermCard;
        const char* income;
    };
    const Case cases[] = {
        {"ordinary only", "310", "310", "0", false, "1000.00"},
        {"no split given", "310", "0", "0", false, "1000.00"},
        {"fixed-term rate only", "330", "0", "330", false, "1000.00"},
        {"both, adding up", "343", "310", "33", false, "1100.00"},
        {"difference to the fixed-term part", "400", "310", "33", false, "1272.73"},
        {"difference to the ordinary part", "400", "310", "33", true, "1283.87"},
    };
    for (const Case& c : cases) {
        Scene s(day(2010, 1, 15), day(2010, 1, 1), day(2010, 1, 31));
        s.add(month(2010, 1, "31", "2"));
        s.add(month(2010, 2, "31", "2"));
        // The mark sits in the 27th position of PAP4, hence the 26 blanks before it. With it the
        // uncovered difference goes to the ordinary part.
        if (c.fixedTermCard) s.card.PAP4 = QString(26, QLatin1Char(' ')) + QStringLiteral("1");
        s.rows.contributions = {paid(2010, 1, c.s, c.n, c.t)};
        const DismissalResult r = s.run();
        ASSERT_TRUE(r.listed) << c.name;
        // No accruals: the derived income stands.
        EXPECT_EQ(r.sums, sums(c.income, c.s)) << c.name;
        EXPECT_TRUE(r.replaces);
        // The row to be stored is optional, so its presence is asserted before it is read.
        ASSERT_TRUE(r.store);
        EXPECT_EQ(r.store->SOD_APM.value(), d(c.income)) << c.name;
    }
}

// The contributions are 310 at 31 % in each case, so the derived income is 1000.00. Accruals of
// 1000.05 lie close enough to replace it, and accruals of 500 end at the floor of 800.
TEST(InsuredIncome, AccrualsDecideWithinTheTolerance) {
    struct Case {
        const char* name;
        std::vector<db::DUT01_Rec> entries;
        const char* income;
        const char* paid;
    };
    // Further cases: code 7 is outside the insured set, so its 999 adds no income, while the 30
    // under code 823 raises the contributions to 340. The entry with SP set is taken off, 1200 -
    // 200 = 1000. The 300 of February lies after the January window and stays out of its income.
    const Case cases[] = {
        {"accruals equal", {entry(2010, 1, 1, "1000.05", "31", "20")}, "1000.05", "310"},
        {"a rate matching neither is left out of the parts",
         {entry(2010, 1, 1, "1000", "31", "20"), entry(2010, 1, 2, "200", "0")},
         "1000.00",
         "310"},
        {"below the floor", {entry(2010, 1, 1, "500", "31", "20")}, "800.00", "310"},
        {"not insured, and deductions", {entry(2010, 1, 7, "999", "31"), entry(2010, 1, 823, "30", "0")}, "1000.00", "340"},
        {"reversed",
         {entry(2010, 1, 1, "1200", "31", "20"),
          [] {
              auto e = entry(2010, 1, 1, "200", "31", "0");
              e.SP = 1;
              return e;
          }()},
         "1000.00",
         "310"},
        {"months after the window",
         {entry(2010, 1, 1, "1000", "31", "20"), entry(2010, 2, 1, "300", "31", "5")},
         "1000.00",
         "310"},
    };
    for (const Case& c : cases) {
        Scene s(day(2010, 1, 15), day(2010, 1, 1), day(2010, 1, 31));
        s.add(month(2010, 1, "31"));
        s.add(month(2010, 2, "31"));
        s.rows.contributions = {paid(2010, 1, "310", "310", "0")};
        s.rows.entries = c.entries;
        const DismissalResult r = s.run();
        ASSERT_TRUE(r.listed) << c.name;
        EXPECT_EQ(r.sums.income, d(c.income)) << c.name;
        EXPECT_EQ(r.sums.paid, d(c.paid)) << c.name;
    }
}

// The notice covers November alone, yet the sums follow the quarter of the dismissal. October and
// December give 62 + 31 = 93, and 93 / 0.31 = 300; January gives 15.50 / 0.31 = 50 as the part
// after the window.
TEST(InsuredIncome, WindowOfAQuarterAndTheMonthsAfter) {
    Scene s(day(2009, 11, 20), day(2009, 11, 1), day(2009, 11, 30));
    for (int m : {10, 11, 12}) s.add(month(2009, m, "31"));
    s.add(month(2010, 1, "31"));
    s.rows.contributions = {paid(2009, 9, "31", "31", "0"), paid(2009, 10, "62", "62", "0"), paid(2009, 12, "31", "31", "0"),
                            paid(2010, 1, "15.50", "15.50", "0")};
    const DismissalResult r = s.run();
    ASSERT_TRUE(r.listed);
    EXPECT_EQ(r.windowFrom, day(2009, 10, 1));
    EXPECT_EQ(r.windowTo, day(2009, 12, 31));
    // September is before the window; January after it.
    EXPECT_EQ(r.sums, sums("300.00", "93.00", "50.00", "15.50"));
}

// From 1000 and 310 go the sums already reported for January. The dismissal of 10 December had its
// window in 2009, so its later part of 50 and 15 counts; that of 5 January falls in this window
// and its 100 and 31 count. This leaves 850 and 264. Only the one inside the notice's period is
// listed among the others.
TEST(InsuredIncome, OtherDismissalsAreSubtractedAndListed) {
    Scene s(day(2010, 1, 20), day(2010, 1, 1), day(2010, 1, 31));
    s.add(month(2010, 1, "31"));
    s.rows.contributions = {paid(2010, 1, "310", "310", "0")};
    s.rows.reported = {reported(day(2009, 12, 10), "400", "124", "50", "15"), reported(day(2010, 1, 5), "100", "31", "7", "2"),
                       reported(day(2010, 1, 20), "999", "999")};  // the row this computation replaces
    const DismissalResult r = s.run();
    ASSERT_TRUE(r.listed);
    EXPECT_EQ(r.sums, sums("850.00", "264.00"));
    ASSERT_EQ(r.others.size(), 1u);
    EXPECT_EQ(r.others[0].date, day(2010, 1, 5));
    EXPECT_EQ(r.others[0].sums, sums("100", "31", "7", "2"));
}

// Two contributions fall in the window on either side of the change. In the new currency the
// earlier one is divided, 345.28 / 3.4528 = 100, and 100 + 31 = 131.
TEST(InsuredIncome, ContributionsBeforeACurrencyChange) {
    Scene s(day(2015, 1, 20), day(2015, 1, 1), day(2015, 1, 31));
    s.company.currencyChange = true;
    s.company.changeDate = day(2015, 1, 1);
    s.company.changeRate = d("3.4528");
    s.add(month(2015, 1, "31"));
    db::SODRA_Rec dec = paid(2015, 1, "345.28", "345.28", "0");
    // Only MT and M move to December; MTU and MU stay in January 2015, so the row remains in the
    // window while its booking month decides the conversion.
    dec.MT = 2014;  // booked in the payroll month before the change
    dec.M = 12;
    s.rows.contributions = {dec, paid(2015, 1, "31", "31", "0")};
    const DismissalResult r = s.run();
    ASSERT_TRUE(r.listed);
    EXPECT_EQ(r.sums.paid, d("131.00"));
    // The same notice in the old currency multiplies what is booked after.
    s.notice.from = day(2014, 12, 1);
    // The period now starts before the change, so the later row is converted instead: 345.28 + 31
    // × 3.4528 = 452.32.
    s.notice.to = day(2015, 1, 31);
    EXPECT_EQ(s.run().sums.paid, d("452.32"));
}

TEST(InsuredIncome, AdmissionByKindAndStoredDismissals) {
    // Kind "L": the reduced tariff's rows, a row stored even of zeros.
    Scene l(day(2024, 3, 10), day(2024, 3, 1), day(2024, 3, 31));
    l.notice.kind = QStringLiteral("L");
    l.add(month(2024, 3, "1.77"));
    l.rows.contributions = {paid(2024, 3, "50", "50", "0", 5)};
    DismissalResult r = l.run();
    ASSERT_TRUE(r.listed);
    // The sums stay zero although 50 was paid, and a row to store is still made.
    EXPECT_EQ(r.sums, sums("0", "0"));
    ASSERT_TRUE(r.store);
    // The same card is not one of kind "D".
    l.notice.kind = QStringLiteral("D");
    EXPECT_FALSE(l.run().listed);
    // Officers and trainees by the nature of work; outside the staff never.
    struct Case {
        const char* kind;
        const char* nature;
        bool listed;
    };
    // Each kind admits its own natures of work: P takes 3, U takes 7, V takes 5, R takes 9 and A.
    // The false rows show that a kind alone is not enough.
    const Case cases[] = {{"P", "3", true}, {"P", "0", false}, {"U", "7", true},  {"V", "5", true},
                          {"R", "9", true}, {"R", "A", true},  {"R", "1", false}, {"X", "0", false}};
    for (const Case& c : cases) {
        Scene s(day(2013, 3, 10), day(2013, 3, 1), day(2013, 3, 31));
        s.notice.kind = QString::fromLatin1(c.kind);
        s.card.POBUDIS = QString::fromLatin1(c.nature);
        EXPECT_EQ(s.run().listed, c.listed) << c.kind << " " << c.nature;
        // The same card with SD10 set drops out under every kind of the table, including those
        // listed a moment before.
        s.card.SD10 = QStringLiteral("1");
        EXPECT_FALSE(s.run().listed) << c.kind;
    }
    // Dismissed before the period: the latest stored dismissal of the
    // period is reported, the others listed.
    Scene st(day(2024, 2, 10), day(2024, 3, 1), day(2024, 3, 31));
    st.rows.reported = {reported(day(2024, 3, 5), "10", "3"), reported(day(2024, 3, 25), "20", "6", "1", "1")};
    // The card's own dismissal, 10 February, lies before the period, so the sums come unchanged
    // from the stored row of 25 March and nothing is to be replaced.
    r = st.run();
    ASSERT_TRUE(r.listed);
    EXPECT_FALSE(r.replaces);
    EXPECT_EQ(r.dismissal, day(2024, 3, 25));
    EXPECT_EQ(r.sums, sums("20", "6", "1", "1"));
    ASSERT_EQ(r.others.size(), 1u);
    EXPECT_EQ(r.others[0].date, day(2024, 3, 5));
    // Without stored rows there is nothing in the period to report, and the employee is not
    // listed.
    st.rows.reported.clear();
    EXPECT_FALSE(st.run().listed);
}

TEST(Hirings, StoredHiringsOfThePeriod) {
    db::ZM01D_Rec card{};
    card.TN = 1;
    card.POBUDIS = QStringLiteral("0");
    card.DPDAT = day(2024, 3, 20);
    NoticeChoice n;
    n.from = day(2024, 3, 1);
    n.to = day(2024, 3, 31);
    // An earlier employment inside the same period, hired on 2 March and dismissed on the 10th.
    // Its hiring date is what appears among the others.
    db::SODRA2_Rec earlier = reported(day(2024, 3, 10), "0", "0");
    earlier.PRI_DATA = day(2024, 3, 2);
    HiringResult h = ATA10_R_F1(card, n, {earlier});
    EXPECT_TRUE(h.listed);
    EXPECT_EQ(h.others, std::vector<int32_t>{day(2024, 3, 2)});
    // Hired after the period: listed only by the stored hiring.
    card.DPDAT = day(2024, 4, 2);
    h = ATA10_R_F1(card, n, {earlier});
    EXPECT_TRUE(h.listed);
    EXPECT_FALSE(ATA10_R_F1(card, n, {}).listed);
    // Hired before the period; a reduced insurer rate is kind "L", not "D".
    card.DPDAT = day(2024, 2, 28);
    // The stored hiring of 2 March does not bring the card in once the card's own hiring lies
    // before the period, unlike a hiring after it.
    EXPECT_FALSE(ATA10_R_F1(card, n, {earlier}).listed);
    card.DPDAT = day(2024, 3, 20);
    card.SODR_PRC = d("1.5");
    EXPECT_FALSE(ATA10_R_F1(card, n, {}).listed);
    n.kind = QStringLiteral("L");
    EXPECT_TRUE(ATA10_R_F1(card, n, {}).listed);
}

}  // namespace
