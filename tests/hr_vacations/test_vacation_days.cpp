// The vacation entry's own counts and its balance list on plain values.
#include "hr/vacations/balance_list.h"
#include "hr/vacations/vacation_days.h"

#include <gtest/gtest.h>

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
    struct Case { const char* what; db::ATOST_Rec r; int week; const Holidays* h; int days; int length; };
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
    EXPECT_EQ(carryInWorkingDays(st::Decimal(10), 5), 8);  // 7.14
    EXPECT_EQ(carryInWorkingDays(st::Decimal(10), 6), 9);  // 8.57
    EXPECT_EQ(carryInWorkingDays(st::Decimal(7), 5), 5);   // 5.00
    EXPECT_EQ(carryInWorkingDays(st::Decimal(0), 5), 0);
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
        EXPECT_EQ(rows[i].balance, *st::Decimal::parse(QString::fromLatin1(want[i]))) << i << " " << rows[i].balance.toString().toStdString();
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
