// The entitlement engine on plain values: tables of cases, no database.
#include "hr/vacations/entitlement.h"
#include "hr/vacations/seniority.h"
#include "hr/vacations/stored_balance.h"
#include "tables/positions.h"

#include <gtest/gtest.h>
#include <set>

using namespace hr::vac;

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

Company company() {
    Company c;
    c.newRules = newRulesStart();
    for (int t = 2; t <= 12; ++t) c.types.cls[t] = 1;  // the built-in non-accruing types
    return c;
}

db::ATOST_Rec leave(int type, int32_t from, int32_t to, int etNr = 0) {
    db::ATOST_Rec r{};
    r.TIPAS = int16_t(type);
    r.APR = from;
    r.APB = to;
    r.ET_NR = uint8_t(etNr);
    return r;
}

db::PRATOST_Rec change(int32_t date, int dnsk, int dd = 0, int position = 0) {
    db::PRATOST_Rec r{};
    r.METAI = date;
    r.DNSK = int16_t(dnsk);
    r.DD = int16_t(dd);
    r.ETAT_NR = uint8_t(position);
    return r;
}

Employee hired(int32_t hire) {
    Employee e;
    e.card.TN = 1;
    e.card.DPDAT = hire;
    return e;
}

}  // namespace

TEST(Entitlement, YearlyNumberChangesLeaveAndPieces) {
    const Company c = company();
    const int32_t hire = D(2021, 1, 1);  // no seniority in 2021
    struct Case {
        const char* what;
        std::vector<db::PRATOST_Rec> changes;
        std::vector<db::ATOST_Rec> leaves;
        int override;
        const char* days;
        std::vector<const char*> pieces;
    };
    const int32_t change183 = D(2021, 7, 2);  // the 183rd day of the year
    const Case cases[] = {
        {"no rows", {}, {}, 0, "28", {}},
        {"a change before the year wins over the card", {change(D(2019, 5, 1), 30)}, {}, 24, "30", {}},
        {"28 to 35 on day 183", {change(change183, 35)}, {}, 0, "31.51", {"13.96", "17.55"}},
        {"a change on the first day", {change(hire, 35)}, {}, 0, "35", {"35"}},
        {"30 days of unpaid leave in the second piece: 153 counted days",
         {change(change183, 35)},
         {leave(5, D(2021, 8, 1), D(2021, 8, 30))},
         0,
         "28.63",
         {"13.96", "14.67"}},
        {"annual vacation and a class-0 type change nothing",
         {change(change183, 35)},
         {leave(0, D(2021, 8, 1), D(2021, 8, 30)), leave(13, D(2021, 9, 1), D(2021, 9, 10))},
         0,
         "31.51",
         {"13.96", "17.55"}},
        {"two overlapping leaves: each day once",
         {change(change183, 35)},
         {leave(5, D(2021, 8, 1), D(2021, 8, 30)), leave(8, D(2021, 8, 11), D(2021, 8, 20))},
         0,
         "28.63",
         {"13.96", "14.67"}},
        {"a leave covering the second piece and more",
         {change(change183, 35)},
         {leave(5, D(2021, 6, 1), D(2022, 2, 1))},
         0,
         "11.58",
         {"11.58"}},
        {"another position's leave",
         {change(change183, 35)},
         {leave(5, D(2021, 8, 1), D(2021, 8, 30), 1)},
         0,
         "31.51",
         {"13.96", "17.55"}},
    };
    for (const Case& k : cases) {
        Employee e = hired(hire);
        e.card.AT_DN_SK = uint8_t(k.override);
        e.changes = k.changes;
        e.vacations = k.leaves;
        const Entitlement r = ATOST_TRUKME(e, c, YearQuery{1, 2021, hire, 0, false});
        EXPECT_EQ(r.days, dec(k.days)) << k.what << ": " << r.days.toString().toStdString();
        EXPECT_EQ(r.fromPieces, !k.pieces.empty()) << k.what;
        ASSERT_EQ(r.pieces.size(), k.pieces.size()) << k.what;
        for (size_t i = 0; i < k.pieces.size(); ++i) EXPECT_EQ(r.pieces[i].days, dec(k.pieces[i])) << k.what << " " << i;
    }
}

// Each of the four positions reads its own rows (the first also those of
// no position); a position outside 1 to 4 reads the first's.
TEST(Entitlement, EachPositionReadsItsOwnRows) {
    const Company c = company();
    const int32_t hire = D(2021, 1, 1), change183 = D(2021, 7, 2);
    // Position p changes to 30 + p days p days after day 183: what its rows
    // give is what position 1 gets from that row alone.
    Employee e = hired(hire);
    for (int p = 1; p <= 4; ++p) e.changes.push_back(change(change183 + p, 30 + p, 0, p));
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 1}, {5, 1}};
    std::set<std::string> seen;
    for (const auto& [position, rows] : cases) {
        Employee alone = hired(hire);
        alone.changes = {change(change183 + rows, 30 + rows)};
        const st::Decimal days = ATOST_TRUKME(e, c, YearQuery{position, 2021, hire, 0, false}).days;
        EXPECT_EQ(days, ATOST_TRUKME(alone, c, YearQuery{1, 2021, hire, 0, false}).days) << "position " << position;
        seen.insert(days.toString().toStdString());
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Entitlement, WorkingYearCutBalanceDateAndSeniority) {
    const Company c = company();
    // 29 February: the working year of a common year starts on 1 March.
    EXPECT_EQ(anniversary(D(2016, 2, 29), 2019), D(2019, 3, 1));
    EXPECT_EQ(anniversary(D(2016, 2, 29), 2020), D(2020, 2, 29));

    const int32_t hire = D(2005, 1, 1);  // 16 years in 2021: 4 seniority days
    Employee e = hired(hire);
    e.changes = {change(D(2021, 7, 2), 35)};
    // No cut: the seniority row follows the pieces, whole.
    Entitlement r = ATOST_TRUKME(e, c, YearQuery{1, 2021, hire, 0, false});
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[2].line, 3);
    EXPECT_EQ(r.pieces[2].from, D(2022, 1, 1));
    EXPECT_EQ(r.pieces[2].days, st::Decimal(4));
    EXPECT_EQ(r.days, dec("35.51"));
    // A cut inside the year ends the last piece and pro-rates the seniority.
    r = ATOST_TRUKME(e, c, YearQuery{1, 2021, hire, D(2021, 9, 30), false});
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[1].to, D(2021, 9, 30));
    EXPECT_EQ(r.pieces[1].days, dec("8.73"));  // 35 x 91 / 365
    EXPECT_EQ(r.pieces[2].days, dec("2.99"));  // 4 x 273 / 365
    // The same cut without changes: the whole number and seniority.
    e.changes.clear();
    EXPECT_EQ(ATOST_TRUKME(e, c, YearQuery{1, 2021, hire, D(2021, 9, 30), false}).days, st::Decimal(32));
    EXPECT_EQ(ATOST_TRUKME(e, c, YearQuery{1, 2021, hire, 0, true}).days, st::Decimal(28));
    // A balance date after every segment: the number of step 3, no pieces.
    e.changes = {change(D(2021, 7, 2), 35)};
    e.card.PRAT_DATA = D(2022, 6, 1);
    r = ATOST_TRUKME(e, c, YearQuery{1, 2021, hire, 0, true});
    EXPECT_FALSE(r.fromPieces);
    EXPECT_EQ(r.days, st::Decimal(28));
    // ATOST_TRUKME2 never adds seniority.
    e.card.PRAT_DATA = 0;
    EXPECT_EQ(ATOST_TRUKME2(e, c, YearQuery{1, 2021, hire, 0, false}).days, dec("31.51"));
}

TEST(Entitlement, ChildCareDaysCoveredByAPregnancyCertificateCountAsWorked) {
    const Company c = company();
    const int32_t hire = D(2021, 1, 1);
    Employee e = hired(hire);
    e.changes = {change(D(2021, 7, 2), 35)};
    e.vacations = {leave(3, D(2021, 8, 1), D(2021, 8, 30))};
    db::BIULDAT_Rec b{};
    b.TIPAS = 3;
    b.PR_DATA = D(2021, 7, 20);
    b.PAB_DATA = D(2021, 8, 10);  // 10 days of the leave
    e.certificates = {b, b};      // the same days twice count once
    EXPECT_EQ(countedDays(e, c, 1, D(2021, 7, 2), D(2021, 12, 31)), 183 - 20);
    b.TIPAS = 1;  // another kind gives nothing back
    e.certificates = {b};
    EXPECT_EQ(countedDays(e, c, 1, D(2021, 7, 2), D(2021, 12, 31)), 153);
}

TEST(Entitlement, VariantsOfTheNewRules) {
    const Company c = company();
    const int32_t hire = D(2015, 9, 1);  // 3 extra days from 2025
    struct Start {
        const char* week;
        bool newRules;
        int days;
    };
    for (const Start& k : {Start{"5", true, 20}, Start{"6", true, 24}, Start{"5", false, 28}, Start{" ", true, 20}}) {
        Employee e = hired(hire);
        e.card.SAV = k.week;
        EXPECT_EQ(ATOST_TRUKME3N(e, c, YearQuery{1, 2021, hire, 0, false}, k.newRules).days, st::Decimal(k.days)) << k.week;
        EXPECT_EQ(ATOST_TRUKME3N(e, c, YearQuery{1, 2025, hire, 0, false}, k.newRules).days, st::Decimal(k.days + 3));
    }
    // A row from before the new rules: 30 / 7 x 5 as the starting number,
    // 21 a year as a segment.
    Employee e = hired(hire);
    e.card.SAV = "5";
    e.changes = {change(D(2016, 1, 1), 30)};
    EXPECT_EQ(ATOST_TRUKME3N(e, c, YearQuery{1, 2016, hire, 0, true}, true).days, dec("21.43"));
    Entitlement r = ATOST_TRUKME3N(e, c, YearQuery{1, 2015, hire, 0, true}, true);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(r.pieces[0].days, dec("6.67"));   // 20 x 122 / 366
    EXPECT_EQ(r.pieces[1].days, dec("14.00"));  // 21 x 244 / 366
    // A row under the new rules gives its working days; the texts.
    const int32_t hire2 = D(2005, 9, 1);
    e = hired(hire2);
    e.changes = {change(D(2020, 3, 1), 28, 22)};
    r = ATOST_TRUKME3N(e, c, YearQuery{1, 2019, hire2, 0, false}, true);
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[0].period, QStringLiteral("2019-09-01 / 2020-02-29"));
    EXPECT_EQ(r.pieces[1].period, QStringLiteral("2020-03-01 / 2020-08-31"));
    EXPECT_EQ(r.pieces[1].days, dec("11.06"));  // 22 x 184 / 366
    EXPECT_EQ(r.pieces[2].period, QStringLiteral("Už stažą"));
    EXPECT_EQ(r.pieces[2].days, st::Decimal(3));
    EXPECT_TRUE(r.pieces[2].newRules);
    // The card's own number counts under the new rules only from a balance
    // date on or after them.
    e = hired(hire);
    e.card.AT_DN_SK = 30;
    e.card.PRAT_DATA = D(2016, 1, 1);
    EXPECT_EQ(ATOST_TRUKME3N(e, c, YearQuery{1, 2021, hire, 0, true}, true).days, st::Decimal(20));
    EXPECT_EQ(ATOST_TRUKME3N(e, c, YearQuery{1, 2021, hire, 0, true}, false).days, st::Decimal(30));
    // ATOST_TRUKME2N: a row on the first day sets the number; a card on
    // calendar days keeps DNSK; a limit ends the segments; nothing rounded.
    e = hired(hire);
    e.changes = {change(D(2021, 9, 1), 30, 22)};
    Entitlement n = ATOST_TRUKME2N(e, c, YearQuery{1, 2021, hire, 0, true}, true, 0);
    EXPECT_FALSE(n.fromPieces);
    EXPECT_EQ(n.days, st::Decimal(22));
    db::setPosition(e.card.PAP4, 26, QLatin1Char('1'));
    EXPECT_EQ(ATOST_TRUKME2N(e, c, YearQuery{1, 2021, hire, 0, true}, true, 0).days, st::Decimal(30));
    e = hired(hire);
    e.changes = {change(D(2022, 3, 1), 30, 22)};
    n = ATOST_TRUKME2N(e, c, YearQuery{1, 2021, hire, 0, true}, true, D(2022, 4, 30));
    EXPECT_TRUE(n.fromPieces);
    EXPECT_TRUE(n.pieces.empty());
    // 20 x 181 / 365 + 22 x 61 / 365, unrounded.
    EXPECT_EQ(n.days.rounded(6), dec("13.594521"));
}

TEST(StoredBalance, TheBalanceYearsShares) {
    Company c = company();
    Employee e = hired(D(2010, 9, 1));
    e.card.PRAT_DATA = D(2023, 1, 1);
    e.card.PRAT_LIK = st::Decimal(5);
    // 5.00 + 28 x 243 / 365 + 3 x 243 / 365.
    EXPECT_EQ(ATOST_LIK(e, c, 1, 0), dec("25.64"));
    // A limit before the balance date: no entitlement share, the seniority
    // share still.
    EXPECT_EQ(ATOST_LIK(e, c, 1, D(2022, 12, 1)), dec("7.00"));
    e.card.STAZ_POZ = 1;
    EXPECT_EQ(ATOST_LIK(e, c, 1, 0), dec("23.64"));
    EXPECT_EQ(ATOST_LIK2N(e, c, 1, 0, false), dec("23.64"));
    // The working-day balance; the limit ends the accrual (inclusive).
    e.card.PRDD_LIK = st::Decimal(2);
    EXPECT_EQ(ATOST_LIK2N(e, c, 1, 0, true), dec("15.32"));              // 2 + 20 x 243 / 365
    EXPECT_EQ(ATOST_LIK2N(e, c, 1, D(2023, 3, 31), true), dec("6.93"));  // 2 + 20 x 90 / 365
    // A limit before the balance date: neither share, never a negative one.
    e.card.STAZ_POZ = 0;
    EXPECT_EQ(ATOST_LIK2N(e, c, 1, D(2022, 12, 1), true), st::Decimal(2));
    // No balance date: the stored balance alone.
    e.card.PRAT_DATA = 0;
    EXPECT_EQ(ATOST_LIK(e, c, 1, 0), st::Decimal(5));
    // ATOST_LIK3N: a balance date on the new-rules date is moved a day and
    // no longer counts.
    e = hired(D(2010, 9, 1));
    e.card.STAZ_POZ = 1;
    e.card.PRDD_LIK = st::Decimal(4);
    e.card.PRAT_DATA = c.newRules;
    EXPECT_EQ(ATOST_LIK3N(e, c, 1), st::Decimal(20));
    e.card.PRAT_DATA = c.newRules + 10;
    EXPECT_EQ(ATOST_LIK3N(e, c, 1), st::Decimal(24));
    // Option 91: the year ending on the anniversary in the date's year.
    EXPECT_EQ(balanceYear(D(2010, 9, 1), D(2023, 10, 1), false), std::make_pair(D(2023, 9, 1), D(2024, 9, 1)));
    EXPECT_EQ(balanceYear(D(2010, 9, 1), D(2023, 10, 1), true), std::make_pair(D(2022, 9, 1), D(2023, 9, 1)));
}

TEST(Seniority, YearsBandsChildCareAndCut) {
    struct Case {
        const char* what;
        int32_t hire;
        int year;
        int32_t cut;
        int days;
    };
    const Case cases[] = {
        {"9 years", D(2010, 9, 1), 2019, 0, 0},
        {"10 years", D(2010, 9, 1), 2020, 0, 3},
        {"15 years", D(2010, 9, 1), 2025, 0, 4},
        {"55 years", D(2010, 9, 1), 2065, 0, 12},
        {"a year starting 2003-04-25", D(1980, 4, 25), 2003, 0, 0},
        {"a year starting 2003-04-26", D(1980, 4, 26), 2003, 0, 5},
        {"a cut before the anniversary", D(2010, 9, 1), 2021, D(2021, 5, 1), 3},
    };
    for (const Case& k : cases) EXPECT_EQ(STAZAS(hired(k.hire), k.year, k.hire, k.cut, 1), k.days) << k.what;
    // The stored figure.
    Employee e = hired(D(2010, 9, 1));
    e.card.BDS = *st::Decimal::parse(QStringLiteral("8.50"));
    e.card.BDS_DATA = D(2015, 3, 1);
    EXPECT_EQ(seniorityYears(e, 2017, e.card.DPDAT, 0, 1), dec("10.50"));
    EXPECT_EQ(STAZAS(e, 2017, e.card.DPDAT, 0, 1), 3);
    e.card.STAZ_POZ = 1;
    EXPECT_EQ(STAZAS(e, 2017, e.card.DPDAT, 0, 1), 0);
    // Child care: 0.52 + 11 + 0.48 = 12.00 months, one year off.
    e = hired(D(2005, 6, 1));
    e.vacations = {leave(3, D(2012, 1, 16), D(2013, 1, 15))};
    EXPECT_EQ(seniorityYears(e, 2016, e.card.DPDAT, 0, 1), st::Decimal(10));
    EXPECT_EQ(STAZAS(e, 2016, e.card.DPDAT, 0, 1), 3);
    EXPECT_EQ(STAZAS(e, 2015, e.card.DPDAT, 0, 1), 0);
    // Two rows, one inside the other: one period of 12 months.
    e.vacations = {leave(3, D(2012, 1, 1), D(2012, 12, 31)), leave(3, D(2012, 3, 1), D(2012, 4, 30))};
    EXPECT_EQ(seniorityYears(e, 2016, e.card.DPDAT, 0, 1), st::Decimal(10));
    // 10 / 31 = 0.32 months, 0.03 years.
    e.vacations = {leave(3, D(2012, 3, 5), D(2012, 3, 14))};
    EXPECT_EQ(seniorityYears(e, 2016, e.card.DPDAT, 0, 1), dec("10.97"));
    // Another position's child care does not count.
    e.vacations = {leave(3, D(2012, 1, 16), D(2013, 1, 15), 1)};
    EXPECT_EQ(seniorityYears(e, 2016, e.card.DPDAT, 0, 1), st::Decimal(11));
}

TEST(WorkingDays, WeekdaysHolidaysAndTheDayCalendar) {
    Company c = company();
    c.holidays.days = {D(2024, 6, 5)};  // a Wednesday
    const int32_t mon = D(2024, 6, 3), sun = D(2024, 6, 9);
    EXPECT_EQ(DARB_DIEN(nullptr, D(2017, 6, 20), D(2017, 6, 30), 5, c), 0);
    EXPECT_EQ(DARB_DIEN(nullptr, mon, sun, 5, c), 4);
    EXPECT_EQ(DARB_DIEN(nullptr, mon, sun, 6, c), 5);
    const std::vector<int32_t> marked = {D(2024, 6, 5), D(2024, 6, 8), D(2024, 6, 9)};
    EXPECT_EQ(DARB_DIEN(&marked, mon, sun, 5, c), 3);
    const std::vector<int32_t> outside = {D(2024, 7, 1)};
    EXPECT_EQ(DARB_DIEN(&outside, mon, sun, 5, c), 4);
}
