// The vacation entry's own counts and its balance list on plain values.
#include "hr/vacations/balance_list.h"
#include "hr/vacations/entitlement.h"
#include "hr/vacations/vacation_days.h"
#include "tables/positions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace hr::vac;

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

db::ATOST_Rec vacation(int type, int32_t from, int32_t to, int etNr = 0) {
    db::ATOST_Rec r{};
    r.TIPAS = int16_t(type);
    r.APR = from;
    r.APB = to;
    r.ET_NR = uint8_t(etNr);
    return r;
}

}  // namespace

TEST(VacationDays, WeekdayRuleDayCalendarAndCalendarLength) {
    Holidays none, saturday, wednesday;
    saturday.days = {D(2024, 6, 8)};
    wednesday.days = {D(2024, 6, 5)};
    struct Case {
        const char* what;
        db::ATOST_Rec r;
        int week;
        const Holidays* h;
        int days;
        int length;
    };
    const db::ATOST_Rec twoWeeks = vacation(0, D(2024, 6, 3), D(2024, 6, 16));
    db::ATOST_Rec cut = twoWeeks;
    cut.ND = D(2024, 6, 9);
    const Case cases[] = {
        {"two weeks, five days", twoWeeks, 5, &none, 10, 14},
        {"two weeks, six days", twoWeeks, 6, &none, 12, 14},
        {"a Saturday holiday counts off once", twoWeeks, 5, &saturday, 10, 13},
        {"a Saturday holiday in a six-day week", twoWeeks, 6, &saturday, 11, 13},
        {"a Wednesday holiday", twoWeeks, 5, &wednesday, 9, 13},
        {"interrupted: the real end", cut, 5, &none, 5, 7},
        {"another type keeps its holidays in the length", vacation(2, D(2024, 6, 3), D(2024, 6, 16)), 5, &wednesday, 9, 14},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(weekdayRuleDays(k.r, k.week, *k.h), k.days) << k.what;
        EXPECT_EQ(int(dayCalendar(k.r, k.week, *k.h).size()), k.days) << k.what;
        EXPECT_EQ(calendarLength(k.r, *k.h), k.length) << k.what;
    }
    // The day calendar from the new rules on, for annual and additional
    // vacations only.
    Company c;
    c.newRules = newRulesStart();
    EXPECT_FALSE(usesDayCalendar(vacation(0, D(2017, 6, 19), D(2017, 6, 30)), c));
    EXPECT_TRUE(usesDayCalendar(vacation(0, D(2017, 6, 19), D(2017, 7, 1)), c));
    EXPECT_TRUE(usesDayCalendar(vacation(1, D(2017, 6, 19), D(2017, 7, 1)), c));
    EXPECT_FALSE(usesDayCalendar(vacation(5, D(2017, 6, 19), D(2017, 7, 1)), c));
    // The carry-over in working days: up to the next whole day.
    EXPECT_EQ(carryInWorkingDays(st::Decimal(10), 5, 2), 8);  // 7.14
    EXPECT_EQ(carryInWorkingDays(st::Decimal(10), 6, 2), 9);  // 8.57
    EXPECT_EQ(carryInWorkingDays(st::Decimal(7), 5, 2), 5);   // 5.00
    EXPECT_EQ(carryInWorkingDays(st::Decimal(0), 5, 2), 0);
    // 1.17 × 6 / 7 = 1.00286: 1.00 at two places, 1.003 raised at three.
    EXPECT_EQ(carryInWorkingDays(*st::Decimal::parse(QStringLiteral("1.17")), 6, 2), 1);
    EXPECT_EQ(carryInWorkingDays(*st::Decimal::parse(QStringLiteral("1.17")), 6, 3), 2);
}

TEST(VacationDays, TheWeekOfTheVacationsOwnPosition) {
    db::ZM01D_Rec card{};
    card.SAV = "5";
    card.SAV_2 = "6";
    EXPECT_EQ(vacationWeek(card, vacation(0, 1, 1, 0)), 5);
    EXPECT_EQ(vacationWeek(card, vacation(0, 1, 1, 1)), 6);
    EXPECT_EQ(vacationWeek(card, vacation(0, 1, 1, 9)), 5);  // all positions: the first one's
}

TEST(BalanceList, WorkingYearsDueLessUsed) {
    Company c;
    c.newRules = newRulesStart();
    c.types.cls[5] = 1;
    Employee e;
    e.card.TN = 1;
    e.card.DPDAT = D(2020, 1, 1);
    e.card.SAV = "5";
    db::ATOST_Rec used = vacation(0, D(2023, 7, 3), D(2023, 7, 14));
    used.LT0 = D(2023, 1, 1);
    used.LT = D(2023, 12, 31);
    used.AD = D(2023, 6, 1);
    e.vacations = {used};
    const std::vector<BalanceRow> rows = balanceList(e, c, vacation(0, D(2024, 6, 1), D(2024, 6, 5)), D(2024, 6, 1), 2025, true);
    ASSERT_EQ(rows.size(), 6u);
    const char* want[] = {"20", "20", "20", "10", "8.36", "0"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].nr, int(i) + 1);
        EXPECT_EQ(rows[i].balance, *st::Decimal::parse(QString::fromLatin1(want[i])))
            << i << " " << rows[i].balance.toString().toStdString();
    }
    EXPECT_EQ(rows[3].period, QStringLiteral("2023.01.01 - 2023.12.31"));
    EXPECT_TRUE(rows[1].even());
    // Not held at the balance date: the years with nothing.
    for (const BalanceRow& r : balanceList(e, c, vacation(0, D(2024, 6, 1), D(2024, 6, 5)), D(2024, 6, 1), 2025, false))
        EXPECT_TRUE(r.balance.isZero());
    // No hire date of the position: no list.
    EXPECT_TRUE(balanceList(e, c, vacation(0, D(2024, 6, 1), D(2024, 6, 5), 1), D(2024, 6, 1), 2025, true).empty());
    // All positions: the first one not dismissed.
    e.card.ATDAT = D(2024, 1, 1);
    EXPECT_EQ(balancePosition(e.card, vacation(0, 1, 1, 9)), 2);
    e.card.ATDAT2 = D(2024, 1, 1);
    EXPECT_EQ(balancePosition(e.card, vacation(0, 1, 1, 9)), 3);
    e.card.ATDAT3 = D(2024, 1, 1);
    EXPECT_EQ(balancePosition(e.card, vacation(0, 1, 1, 9)), 4);
}

// A card on calendar days counts every year under the old rules, new
// rules or not: 28 calendar days a year less the calendar days used, the
// year of the balance date pro rata to it.
TEST(BalanceList, ACardOnCalendarDaysCountsCalendarDaysEveryYear) {
    Company c;
    c.newRules = newRulesStart();
    Employee e;
    e.card.TN = 1;
    e.card.DPDAT = D(2020, 1, 1);
    e.card.SAV = "5";
    e.card.STAZ_POZ = 1;
    db::setPosition(e.card.PAP4, 26, QLatin1Char('1'));
    db::ATOST_Rec used = vacation(0, D(2023, 7, 3), D(2023, 7, 14));
    used.LT0 = D(2023, 1, 1);
    used.LT = D(2023, 12, 31);
    e.vacations = {used};
    const std::vector<BalanceRow> rows = balanceList(e, c, vacation(0, D(2024, 6, 1), D(2024, 6, 5)), D(2024, 6, 1), 2025, true);
    ASSERT_EQ(rows.size(), 6u);
    const char* want[] = {"28", "28", "28", "16", "11.70", "0"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].balance, *st::Decimal::parse(QString::fromLatin1(want[i])))
            << i << " " << rows[i].balance.toString().toStdString();
        if (i < 5) {
            ASSERT_TRUE(rows[i].calendarDays) << i;
            EXPECT_EQ(*rows[i].calendarDays, rows[i].balance) << i;
            EXPECT_FALSE(rows[i].workingDays) << i;
        }
    }
}

namespace {

// A card on working days with no stored balance, no seniority days and no
// leave: the list's figures come from the yearly numbers alone.
Employee plainCard(int32_t hire, int week) {
    Employee e;
    e.card.TN = 1;
    e.card.DPDAT = hire;
    e.card.SAV = week == 6 ? QStringLiteral("6") : QStringLiteral("5");
    e.card.STAZ_POZ = 1;
    return e;
}

st::Decimal balanceOf(const std::vector<YearFigures>& years) {
    st::Decimal sum(0, 2);
    for (const YearFigures& f : years) sum += f.due - f.used;
    return sum;
}

const YearFigures* yearHolding(const std::vector<YearFigures>& years, int32_t day) {
    for (const YearFigures& f : years)
        if (f.from <= day && day <= f.to) return &f;
    return nullptr;
}

st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

}  // namespace

// The working year that holds 1 July 2017 has the calendar days carried
// into it, in working days, and what it earns itself from that day on.
TEST(BalanceList, TheYearOfTheNewRulesEarnsFromTheirFirstDay) {
    Company c;
    c.newRules = newRulesStart();
    const int32_t at = D(2019, 1, 1);
    struct Case {
        int32_t hire;
        const char* year2017;  // due in the working year starting in 2017
        const char* balance;   // the list's sum at 2019-01-01
    } cases[] = {
        // The year starts on the day itself: all of it under the new rules.
        {D(2017, 7, 1), "20", "30.14"},
        {D(2017, 7, 2), "20", "30.08"},
        // 2010-2016 and one day of the next year carried (196.08 k.d. =
        // 141 d.d.), then 364 of its 365 days: 20 x 364 / 365.
        {D(2010, 6, 30), "160.95", "171.14"},
        // The year holding the date starts in 2016 (carry 195.92 k.d. = 140
        // d.d., and one day of it under the new rules: 0.05).
        {D(2010, 7, 2), "20", "170.13"},
    };
    for (const Case& k : cases) {
        const std::vector<YearFigures> years = yearFigures(plainCard(k.hire, 5), c, 1, at);
        const QString hired = st::dateOfDay(k.hire).toString(Qt::ISODate);
        const YearFigures* y2017 = nullptr;
        for (const YearFigures& f : years)
            if (f.year == 2017) y2017 = &f;
        ASSERT_NE(y2017, nullptr) << hired.toStdString();
        EXPECT_EQ(y2017->due, dec(k.year2017)) << hired.toStdString() << " " << y2017->due.toString().toStdString();
        EXPECT_EQ(balanceOf(years), dec(k.balance)) << hired.toStdString() << " " << balanceOf(years).toString().toStdString();
    }
}

// Generated hires of every day from mid-2015 to late 2018, both week
// lengths, at balance dates before, on and after the new-rules date: a hire
// a day earlier never leaves less (but for rounding) and at most a day's
// share and the carry's rounding up more; and the year that holds the date
// is its carry in working days plus its own days from the date on.
TEST(BalanceList, GeneratedHiresAroundTheNewRulesDate) {
    Company c;
    c.newRules = newRulesStart();
    const int32_t n = c.newRules;
    const st::Decimal slack = dec("0.05"), jump = dec("1.2");
    int cases = 0;
    for (int week : {5, 6}) {
        const int rate = week == 6 ? 24 : 20;
        for (int32_t at : {D(2017, 6, 30), D(2017, 7, 1), D(2018, 3, 1), D(2019, 1, 1), D(2020, 12, 31)}) {
            std::optional<st::Decimal> later;  // the balance of the hire a day later
            for (int32_t hire = std::min(at, D(2018, 9, 30)); hire >= D(2015, 6, 1); --hire, ++cases) {
                const std::vector<YearFigures> years = yearFigures(plainCard(hire, week), c, 1, at);
                const st::Decimal balance = balanceOf(years);
                const std::string what = st::dateOfDay(hire).toString(Qt::ISODate).toStdString() + " week " +
                                         std::to_string(week) + " at " + st::dateOfDay(at).toString(Qt::ISODate).toStdString();
                if (later) {
                    EXPECT_GE(balance, *later - slack)
                        << what << ": " << balance.toString().toStdString() << " < " << later->toString().toStdString();
                    EXPECT_LE(balance, *later + jump) << what;
                }
                later = balance;
                if (at < n || hire > n) continue;
                const YearFigures* y = yearHolding(years, n);
                ASSERT_NE(y, nullptr) << what;
                // The calendar days before the date: 28 a year, pro rata in
                // the year that holds it.
                const int32_t S = y->from, E = y->to + 1;
                st::Decimal carry(0, 2);
                for (int yy = st::dateOfDay(hire).year(); anniversary(hire, yy) < S; ++yy) carry += st::Decimal(28);
                if (S < n) carry += (st::Decimal(28) * st::Decimal(n - S)).div(st::Decimal(E - S), 2);
                const int32_t partTo = std::min(at, E - 1);
                const st::Decimal own = (st::Decimal(rate) * st::Decimal(partTo - n + 1)).div(st::Decimal(E - S), 2);
                EXPECT_EQ(y->due, st::Decimal(carryInWorkingDays(carry, week, 2)) + own)
                    << what << ": " << y->due.toString().toStdString();
            }
        }
    }
    EXPECT_GT(cases, 8000);
}
