// What a group vacation order's line counts and what the check of the
// vacation records finds, on plain values: the line's day rows, its
// balances of a working year and the list of working years, the check's
// rules and the printout's texts.
#include "hr/vacations/group_order_print.h"
#include "hr/vacations/group_orders.h"
#include "hr/vacations/line_balance.h"
#include "hr/vacations/order_check.h"
#include "hr/vacations/stored_balance.h"

#include <gtest/gtest.h>

using namespace hr::vac;

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

db::ATOISB_Rec lineOf(int32_t from, int32_t to, int32_t nd = 0, int etNr = 0) {
    db::ATOISB_Rec l{};
    l.TN = 1;
    l.APR = from;
    l.APB = to;
    l.ND = nd;
    l.ET_NR = uint8_t(etNr);
    return l;
}

}  // namespace

// 7 to 18 October 2024 starts on a Monday: ten working days in a five-day
// week, the Saturday besides in a six-day week, a holiday left out; an
// interruption date ends the days there; a type other than annual or
// additional leave has none.
TEST(GroupOrderLine, DayRowsFollowTheDatesTheWeekAndTheType) {
    Holidays none, holiday;
    holiday.days = {D(2024, 10, 16)};
    const db::ATOISB_Rec twoWeeks = lineOf(D(2024, 10, 7), D(2024, 10, 18));
    struct Case {
        const char* what;
        int type;
        db::ATOISB_Rec l;
        int week;
        const Holidays* h;
        size_t days;
    };
    const Case cases[] = {
        {"five-day week", 0, twoWeeks, 5, &none, 10},
        {"six-day week", 0, twoWeeks, 6, &none, 11},
        {"additional leave", 1, twoWeeks, 5, &none, 10},
        {"a holiday inside", 0, twoWeeks, 5, &holiday, 9},
        {"interrupted on the Wednesday", 0, lineOf(D(2024, 10, 7), D(2024, 10, 18), D(2024, 10, 9)), 5, &none, 3},
        {"unpaid leave", 5, twoWeeks, 5, &none, 0},
        {"child-care leave", 3, twoWeeks, 5, &none, 0},
        {"no start", 0, lineOf(0, D(2024, 10, 18)), 5, &none, 0},
    };
    for (const Case& c : cases) {
        const std::vector<int32_t> days = lineDays(c.type, c.l, c.week, *c.h);
        EXPECT_EQ(days.size(), c.days) << c.what;
        if (c.days) {
            EXPECT_EQ(days.front(), D(2024, 10, 7)) << c.what;
        }
    }
    EXPECT_EQ(lineDays(0, twoWeeks, 6, none)[5], D(2024, 10, 12));
    // The position's own week.
    db::ZM01D_Rec card{};
    card.SAV = "5";
    card.SAV_2 = "6";
    EXPECT_EQ(lineWeek(card, lineOf(1, 2, 0, 0)), 5);
    EXPECT_EQ(lineWeek(card, lineOf(1, 2, 0, 1)), 6);
    EXPECT_EQ(lineWeek(card, lineOf(1, 2, 0, 9)), 5);
}

// A working year holding the carried balance's date C: with C on the
// working year's start (365 days), a carried balance of 5.00 and 20.00 days
// from ATOST_LIK, the year's days due are (20 - 5) x W / 365 + 5: 9.11 for
// W = 100 days counted, 20.00 for the whole year.
TEST(GroupOrderLine, TheCarryYearIsCountedProRataOverTheBalance) {
    Employee e;
    e.card.TN = 1;
    e.card.DPDAT = D(2020, 3, 1);
    e.card.PRAT_DATA = D(2022, 3, 1);
    e.card.PRAT_LIK = st::Decimal(500, 2);
    e.card.AT_DN_SK = 15;
    e.card.STAZ_POZ = 1;
    Company c;
    c.newRules = newRulesStart();
    const line::Settings s{0, 0, false};
    const std::vector<line::YearBalance> w100 = line::ATOST_SKAIC(e, c, 1, e.card.DPDAT, D(2022, 3, 1) + 99, s);
    ASSERT_EQ(w100.size(), 1u);
    EXPECT_EQ(w100[0].year, 2022);
    EXPECT_EQ(w100[0].due.toString(2), QStringLiteral("9.11"));
    const std::vector<line::YearBalance> whole = line::ATOST_SKAIC(e, c, 1, e.card.DPDAT, D(2023, 2, 28), s);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].due.toString(2), QStringLiteral("20.00"));
    // An annual vacation granted for the year is used in it, its holiday
    // left out; an unpaid leave inside the counted part takes its days off.
    db::ATOST_Rec v{};
    v.TN = 1;
    v.APR = D(2022, 5, 2);
    v.APB = D(2022, 5, 6);
    v.AD = D(2022, 4, 20);
    v.LT0 = D(2022, 3, 1);
    v.LT = D(2023, 2, 28);
    e.vacations.push_back(v);
    db::ATOST_Rec unpaid = v;
    unpaid.TIPAS = 7;
    unpaid.APR = D(2022, 4, 1);
    unpaid.APB = D(2022, 4, 10);
    e.vacations.insert(e.vacations.begin(), unpaid);
    c.types.cls[7] = 1;
    c.holidays.days = {D(2022, 5, 3)};
    const std::vector<line::YearBalance> used = line::ATOST_SKAIC(e, c, 1, e.card.DPDAT, D(2022, 3, 1) + 99, s);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].used.toString(2), QStringLiteral("4.00"));
    // The leave's ten days are not counted: W = 90.
    const st::Decimal carry = ATOST_LIK(e, c, 1, D(2022, 3, 1) + 99);
    EXPECT_EQ(used[0].due, ((carry - st::Decimal(5)) * st::Decimal(90)).div(st::Decimal(365), 10).rounded(2) + st::Decimal(5));
}

// The list of working years: one row a year from the position's hire year,
// each with the balance of the year; none without a hire date.
TEST(GroupOrderLine, TheWorkingYearsListTheirBalances) {
    db::ZM01D_Rec card{};
    card.DPDAT = D(2021, 9, 15);
    card.DPDAT2 = D(2023, 1, 1);
    line::Balances b;
    b[0] = {{2022, st::Decimal(2000, 2), st::Decimal(500, 2)}, {2023, st::Decimal(1000, 2), st::Decimal(0, 2)}};
    b[1] = {{2023, st::Decimal(700, 2), st::Decimal(100, 2)}};
    const std::vector<line::PeriodRow> first = line::LAIKOT(card, 0, b, 2024);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].period, QStringLiteral("2021.09.15 - 2022.09.14"));
    EXPECT_EQ(first[0].balance.toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(first[1].balance.toString(2), QStringLiteral("15.00"));
    EXPECT_EQ(first[2].balance.toString(2), QStringLiteral("10.00"));
    EXPECT_TRUE(first[1].even());
    EXPECT_FALSE(first[2].even());
    // The second position's own years and balances.
    const std::vector<line::PeriodRow> second = line::LAIKOT(card, 1, b, 2024);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].from, D(2023, 1, 1));
    EXPECT_EQ(second[0].balance.toString(2), QStringLiteral("6.00"));
    EXPECT_TRUE(line::LAIKOT(card, 2, b, 2024).empty());
}

// The check's rules: a record is listed when it starts after its end, is
// interrupted before it starts, or its working year runs backwards or lasts
// more than 366 days.
TEST(OrderCheck, DatesThatContradictEachOther) {
    auto r = [](int32_t from, int32_t to, int32_t nd, int32_t lt0, int32_t lt) {
        db::ATOST_Rec v{};
        v.APR = from;
        v.APB = to;
        v.ND = nd;
        v.LT0 = lt0;
        v.LT = lt;
        return v;
    };
    const int32_t a = D(2024, 3, 10), b = D(2024, 3, 5);
    struct Case {
        const char* what;
        db::ATOST_Rec v;
        bool listed;
    };
    const Case cases[] = {
        {"10 to 5 March", r(a, b, 0, 0, 0), true},
        {"one day", r(a, a, 0, 0, 0), false},
        {"interrupted before the start", r(b, a, b - 1, 0, 0), true},
        {"interrupted on the first day", r(b, a, b, 0, 0), false},
        {"working year of 366 days", r(b, a, 0, D(2023, 1, 1), D(2023, 1, 1) + 365), false},
        {"working year of 367 days", r(b, a, 0, D(2023, 1, 1), D(2023, 1, 1) + 366), true},
        {"working year backwards", r(b, a, 0, D(2023, 2, 1), D(2023, 1, 1)), true},
        {"every fault at once", r(a, b, b - 1, D(2023, 2, 1), D(2023, 1, 1)), true},
    };
    for (const Case& c : cases) EXPECT_EQ(inconsistentDates(c.v), c.listed) << c.what;
}

// The printout's date line keeps the number's trailing blanks; a line's
// sentence names the position and the employee with the dates.
TEST(GroupOrderPrint, TheDateLineAndTheSentences) {
    db::ATOISA_Rec order{};
    order.AD = D(2024, 7, 1);
    order.AN = QStringLiteral("15");
    EXPECT_EQ(groupOrderDateLine(order), QStringLiteral("2024 m. liepos  1 d. Nr. 15") + QString(8, QLatin1Char(' ')));
    const QString s = groupOrderSentence(3, QStringLiteral("Direktorius  "), QStringLiteral("Adomaitis Jonas   "), D(2024, 7, 1),
                                         D(2024, 7, 14));
    EXPECT_TRUE(s.startsWith(QStringLiteral("       3. Direktorius Adomaitis Jonas atostogaus nuo "))) << s.toStdString();
    EXPECT_TRUE(s.endsWith(QStringLiteral(" ."))) << s.toStdString();
}
