// The vacation reports' counts on plain values, no database: the average
// daily earnings over payroll rows, the reserve report's calendar-day and
// working-day counts, the detailed reports' year-by-year counts with the
// change to the new rules, the usage report's day counts, the lists'
// choices and the reserve report's period of months.
#include "hr/vacations/earnings.h"
#include "hr/vacations/reserve_count.h"
#include "hr/vacations/reserve_params.h"
#include "hr/vacations/reserve_report.h"
#include "hr/vacations/vacation_lists.h"
#include "hr/vacations/vacation_usage.h"
#include "hr/vacations/year_count.h"

#include <gtest/gtest.h>

using namespace hr::vac;

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }
std::string str(const st::Decimal& d) { return d.rounded(2).toString(2).toStdString(); }

db::DUT01_Rec pay(int year, int month, int code, const char* amount, const char* days = "0", const char* hours = "0",
                  int position = 0, bool reversal = false) {
    db::DUT01_Rec l{};
    l.TN = 1;
    l.MTU = int16_t(year);
    l.MU = uint8_t(month);
    l.DRK = int16_t(code);
    l.S = dec(amount);
    l.AD = dec(days);
    l.AV = dec(hours);
    l.ETATO_NR = uint8_t(position);
    l.SP = reversal ? 1 : 0;
    return l;
}

reserve::PayCodes codes() {
    reserve::PayCodes c;
    for (auto [code, pz5, pz13] :
         {std::tuple{101, "1", "1"}, {102, "1", "0"}, {50, "1", "1"}, {121, "1", "1"}, {404, "1", "1"}}) {
        db::DRKM_Rec r{};
        r.DRK = int16_t(code);
        r.PZ5 = QString::fromLatin1(pz5);
        r.PZ13 = QString::fromLatin1(pz13);
        c.rows[code] = r;
    }
    return c;
}

db::KAL_Rec month(int year, int m, const char* days, const char* hours = "0") {
    db::KAL_Rec k{};
    k.MET = int16_t(year);
    k.M = uint8_t(m);
    k.DDSR = dec(days);
    k.DDSR_6 = dec(days);
    k.SDV1 = dec(hours);
    k.SDV1_6 = dec(hours);
    return k;
}

db::ATOST_Rec vacation(int type, int32_t from, int32_t to, int32_t lt0 = 0, int32_t lt = 0, int pag = 0) {
    static int32_t id = 0;
    db::ATOST_Rec r{};
    r.TN = 1;
    r.TIPAS = int16_t(type);
    r.APR = from;
    r.APB = to;
    r.LT0 = lt0;
    r.LT = lt;
    r.PAG = int16_t(pag);
    r.AD = from - 10;
    r.ID = ++id;
    return r;
}

Company company() {
    Company c;
    c.newRules = newRulesStart();
    for (int t = 2; t <= 12; ++t) c.types.cls[t] = 1;
    return c;
}

Employee hired(int32_t hire, const char* week = "5") {
    Employee e;
    e.card.TN = 1;
    e.card.PVT = QStringLiteral("Adomaitis Jonas");
    e.card.DPDAT = hire;
    e.card.SAV = QString::fromLatin1(week);
    e.card.STAZ_POZ = 1;
    return e;
}

CountParams on(int32_t date) {
    CountParams p;
    p.date = date;
    return p;
}

}  // namespace

// ---------------------------------------------------------------- earnings

TEST(Earnings, MonthsPayCountsOrdinaryCodesOfThePositionLessReversals) {
    const std::vector<db::DUT01_Rec> lines = {pay(2024, 3, 50, "300"),
                                              pay(2024, 3, 101, "1000", "20", "160"),
                                              pay(2024, 3, 101, "100", "2", "16", 0, true),
                                              pay(2024, 3, 101, "50", "1", "8", 2),
                                              pay(2024, 3, 102, "500"),
                                              pay(2024, 3, 121, "70"),
                                              pay(2024, 3, 404, "200"),
                                              pay(2024, 4, 101, "999", "21")};
    const reserve::PayCodes c = codes();
    const reserve::MonthPay all = reserve::UZD_R_F1(lines, c, 2024, 3, 9);
    EXPECT_EQ(str(all.pay), "950.00");
    EXPECT_EQ(str(all.days), "19.00");
    EXPECT_EQ(str(all.hours), "152.00");
    EXPECT_EQ(str(reserve::UZD_R_F1(lines, c, 2024, 3, 1).pay), "900.00");
    EXPECT_EQ(str(reserve::UZD_R_F1(lines, c, 2024, 3, 2).pay), "50.00");
    EXPECT_EQ(str(reserve::UZD_R_F1(lines, c, 2024, 5, 9).pay), "0.00");
}

TEST(Earnings, BonusWindowsEndWithThePeriodsLastMonthAcrossTheYear) {
    reserve::PayCalendar cal;
    for (int m = 11; m <= 12; ++m) cal.add(month(2023, m, "20"));
    for (int m = 1; m <= 12; ++m)
        if (m != 6) cal.add(month(2024, m, "20"));
    const std::vector<db::DUT01_Rec> lines = {pay(2023, 11, 402, "400"), pay(2023, 11, 404, "1000"), pay(2023, 12, 402, "800"),
                                              pay(2023, 12, 404, "100"), pay(2024, 1, 404, "200"),   pay(2024, 2, 404, "300"),
                                              pay(2024, 6, 402, "4000"), pay(2024, 11, 402, "40")};
    const reserve::PayCodes c = codes();
    // A quarter ending in February: December, January and February; the
    // yearly bonuses of the twelve months ending with February, a quarter.
    EXPECT_EQ(str(reserve::UZD_R_F2(lines, c, cal, 2024, 2, 0, 9, {})), "900.00");
    // Ending in November: the yearly window starts in December; June has no
    // calendar row and counts nothing.
    EXPECT_EQ(str(reserve::UZD_R_F2(lines, c, cal, 2024, 11, 0, 9, {})), "210.00");
    // A year's periodic bonuses.
    EXPECT_EQ(str(reserve::UZD_R_F2(lines, c, cal, 2024, 11, 1, 9, {})), "810.00");
}

TEST(Earnings, WithoutPayTheSalaryOverTheNormOfThreeMonths) {
    db::ZM01D_Rec card{};
    card.MA = dec("1500");
    card.SAV = "5";
    card.ETATAS = dec("1.000");
    card.DUS_POZ = "0";
    reserve::PayCalendar cal;
    cal.add(month(2024, 1, "21"));
    cal.add(month(2024, 2, "20"));
    cal.add(month(2024, 3, "22"));
    bool noNorms = true;
    EXPECT_EQ(str(reserve::NERA_VID(card, QString(), cal, 2024, 3, 1, &noNorms)), "71.43");
    EXPECT_FALSE(noNorms);
    // No norms for the months: 0, and told so.
    EXPECT_EQ(str(reserve::NERA_VID(card, QString(), cal, 2025, 3, 1, &noNorms)), "0.00");
    EXPECT_TRUE(noNorms);
    // Without a salary the rate times the coefficient, times the size.
    card.MA = st::Decimal(0);
    card.TAR = dec("6.50");
    card.IKF = dec("1.2");
    card.ETATAS = dec("0.5");
    EXPECT_EQ(str(reserve::NERA_VID(card, QString(), cal, 2024, 3, 1)), "3.90");
}

TEST(Earnings, TheLinesAverageFollowsThePayKindThePositionAndTheSchedules) {
    reserve::PayCalendar cal;
    cal.add(month(2024, 3, "21", "160"));
    const reserve::PayCodes c = codes();
    reserve::EarningsQuery q;
    q.date = D(2024, 4, 15);
    q.newRules = newRulesStart();
    q.months = {D(2024, 3, 1)};
    const reserve::Schedules none;
    // Hourly pay of 6.00 an hour, day length 0 in a six-day week, half a
    // post: 6.67 × 0.5 = 3.335 hours a day.
    db::ZM01D_Rec hourly{};
    hourly.DUS_POZ = "1";
    hourly.SAV = "6";
    hourly.ETATAS = dec("0.5");
    EXPECT_EQ(
        str(reserve::averageDaily(hourly, std::vector<db::DUT01_Rec>{pay(2024, 3, 101, "600", "0", "100")}, c, cal, none, {}, q)
                .daily),
        "20.01");
    // A second-position line without worked time divides by 1 (eight hours
    // a day of a five-day week); a first-position one by the period's norm.
    db::ZM01D_Rec two{};
    two.DUS_POZ = "0";
    two.SAV_2 = "5";
    q.position = 2;
    EXPECT_EQ(
        str(reserve::averageDaily(two, std::vector<db::DUT01_Rec>{pay(2024, 3, 101, "500", "0", "0", 2)}, c, cal, none, {}, q)
                .daily),
        "4000.00");
    q.position = 1;
    EXPECT_EQ(str(reserve::averageDaily(two, std::vector<db::DUT01_Rec>{pay(2024, 3, 101, "2100")}, c, cal, none, {}, q).daily),
              "100.00");

    // The schedule ratio: the employee's 10 days against the company's 20;
    // a company month without time gives no ratio, as none at all.
    QString pap(40, QLatin1Char(' '));
    pap[23] = QLatin1Char('1');
    two.PAP4 = pap;
    two.TN = 1;
    reserve::Schedules s;
    db::DTGRAF_Rec firm{}, own{};
    firm.POZ = 0;
    own.POZ = 2;
    own.NN = 1;
    own.ETAT_NR = 1;
    firm.METAI = own.METAI = 2024;
    firm.MENUO = own.MENUO = 3;
    for (int d = 0; d < 20; ++d) firm.VAL[size_t(d)] = dec("8");
    for (int d = 0; d < 10; ++d) own.VAL[size_t(d)] = dec("8");
    s.rows = {firm, own};
    const std::vector<db::DUT01_Rec> l = {pay(2024, 3, 101, "2100", "21")};
    EXPECT_EQ(str(reserve::averageDaily(two, l, c, cal, s, {}, q).daily), "50.00");
    for (int d = 0; d < 20; ++d) s.rows[0].VAL[size_t(d)] = st::Decimal(0);
    EXPECT_EQ(str(reserve::averageDaily(two, l, c, cal, s, {}, q).daily), "100.00");

    // Nothing paid and no norms: 0, and the line is told.
    db::ZM01D_Rec salaried{};
    salaried.MA = dec("1500");
    salaried.ETATAS = dec("1");
    const reserve::Average a = reserve::averageDaily(salaried, {}, c, {}, none, {}, q);
    EXPECT_EQ(str(a.daily), "0.00");
    EXPECT_TRUE(a.missingNorms);
}

TEST(Earnings, ADayLengthOfZeroIsEightHoursOnlyInAWeekOfFive) {
    reserve::PayCalendar cal;
    for (int m = 1; m <= 4; ++m) cal.add(month(2024, m, "21", "160"));
    const reserve::PayCodes c = codes();
    reserve::EarningsQuery q;
    q.date = D(2024, 4, 15);
    q.newRules = newRulesStart();
    q.months = {D(2024, 3, 1)};
    const std::vector<db::DUT01_Rec> paid = {pay(2024, 3, 101, "600", "0", "100")};
    struct Case {
        const char* what;
        const char* week;
        const char* dayLength;
        const char* salary;
        bool withPay;
        const char* daily;
    } cases[] = {
        // 6.00 an hour worked.
        {"a week of five: 8 hours", "5", "0", "0", true, "48.00"},
        {"a week of six: 6.67 hours", "6", "0", "0", true, "40.02"},
        {"a blank week: 6.67 hours, not five days' 8", "", "0", "0", true, "40.02"},
        {"a week of 0: 6.67 hours", "0", "0", "0", true, "40.02"},
        {"the day length typed wins", "", "7.5", "0", true, "45.00"},
        // Nothing paid: 987.65 × 3 / 480 hours of February to April = 6.17 an
        // hour, × 6.67 or × 8.
        {"from the salary, a blank week", "", "0", "987.65", false, "41.15"},
        {"from the salary, a week of five", "5", "0", "987.65", false, "49.36"},
    };
    for (const Case& k : cases) {
        db::ZM01D_Rec card{};
        card.DUS_POZ = "1";
        card.SAV = QString::fromLatin1(k.week);
        card.DTRUK = dec(k.dayLength);
        card.MA = dec(k.salary);
        card.ETATAS = dec("1");
        const std::vector<db::DUT01_Rec> lines = k.withPay ? paid : std::vector<db::DUT01_Rec>{};
        EXPECT_EQ(str(reserve::averageDaily(card, lines, c, cal, {}, {}, q).daily), k.daily) << k.what;
    }
}

// ---------------------------------------------------------------- the reserve report's counts

TEST(ReserveCount, CalendarDaysWithABalanceRoundingLeaveAndHolidays) {
    Company c = company();
    // A stored balance of 5.5 days on 15 March: the working year from 1
    // June before it counts the entitlement of 15 March to 1 June less the
    // 5.5, pro rata to the report date, and the 5.5 whole.
    Employee e = hired(D(2010, 6, 1));
    e.card.PRAT_DATA = D(2016, 3, 15);
    e.card.PRAT_LIK = dec("5.5");
    reserve::ReserveLine l = reserve::ATOST_SKAIC(e, c, 1, on(D(2016, 5, 1)));
    EXPECT_EQ(l.start, D(2015, 6, 1));
    EXPECT_EQ(str(l.due), "9.17");
    CountParams whole = on(D(2016, 5, 1));
    whole.wholeDays = true;
    EXPECT_EQ(str(reserve::ATOST_SKAIC(e, c, 1, whole).due), "9.00");

    // Three years to 10 July 2016: 28 + 28 + 28 × 192 / 366; each whole.
    e = hired(D(2014, 1, 1));
    l = reserve::ATOST_SKAIC(e, c, 1, on(D(2016, 7, 10)));
    EXPECT_EQ(str(l.due), "70.69");
    EXPECT_EQ(l.severanceMonths, 2);
    whole.date = D(2016, 7, 10);
    EXPECT_EQ(str(reserve::ATOST_SKAIC(e, c, 1, whole).due), "71.00");
    // An unpaid leave of 30 days: 162 counted days.
    e.vacations = {vacation(8, D(2016, 3, 1), D(2016, 3, 30))};
    EXPECT_EQ(str(reserve::ATOST_SKAIC(e, c, 1, on(D(2016, 7, 10))).due), "68.39");
    // A holiday inside an annual vacation is no used day; its recorded
    // working days count whole.
    c.holidays.days = {D(2016, 6, 6)};
    e.vacations = {vacation(0, D(2016, 6, 1), D(2016, 6, 10), D(2016, 1, 1), D(2016, 12, 31), 7)};
    l = reserve::ATOST_SKAIC(e, c, 1, on(D(2016, 7, 10)));
    EXPECT_EQ(str(l.used), "9.00");
    EXPECT_EQ(str(l.usedWorking), "7.00");
    // Ordered after the date orders are looked at to: not counted.
    CountParams until = on(D(2016, 7, 10));
    until.ordersUntil = D(2016, 5, 1);
    EXPECT_EQ(str(reserve::ATOST_SKAIC(e, c, 1, until).used), "0.00");
    // Granted for the next working year and taken before the date: that year
    // is counted too, its entitlement 0.
    e.vacations = {vacation(0, D(2016, 6, 1), D(2016, 6, 5), D(2017, 1, 1), D(2017, 12, 31), 3)};
    l = reserve::ATOST_SKAIC(e, c, 1, on(D(2016, 7, 10)));
    EXPECT_EQ(l.year, 2017);
    EXPECT_EQ(str(l.used), "5.00");
    EXPECT_EQ(str(l.due), "70.69");
}

TEST(ReserveCount, TheNewRulesTurnTheBalanceIntoWholeWorkingDaysAndSplitAVacation) {
    const Company c = company();
    // Hired on 1 March 2015: the years to 2017 in calendar days, 40.50 due
    // and 30 used by 30 June 2017; the 10.5 left are ⌈10.5 / 7 × 5⌉ = 8
    // working days, and 1 July to 1 October adds 20 × 93 / 365.
    Employee e = hired(D(2015, 3, 1));
    e.card.PRAT_DATA = D(2016, 3, 1);
    e.card.PRAT_LIK = dec("3.14");
    e.vacations = {vacation(0, D(2016, 8, 1), D(2016, 8, 30), D(2016, 3, 1), D(2017, 2, 28), 21)};
    reserve::ReserveLine l = reserve::ATOST_NAUJ(e, c, 1, on(D(2017, 10, 1)));
    EXPECT_EQ(str(l.due), "13.10");
    EXPECT_EQ(str(l.used), "0.00");
    EXPECT_TRUE(reserve::newRulesCount(e.card, D(2017, 10, 1), c.newRules));
    EXPECT_FALSE(reserve::newRulesCount(e.card, D(2017, 6, 30), c.newRules));
    // A vacation from 26 June to 7 July 2017: five calendar days before the
    // change (5.5 left: 4 working days), five working days after it, once.
    e.vacations.push_back(vacation(0, D(2017, 6, 26), D(2017, 7, 7), D(2017, 3, 1), D(2018, 2, 28), 10));
    l = reserve::ATOST_NAUJ(e, c, 1, on(D(2017, 10, 1)));
    EXPECT_EQ(str(l.due), "9.10");
    EXPECT_EQ(str(l.used), "5.00");
    // The date on 1 July 2017: the year starting that day is not counted.
    Employee july = hired(D(2016, 7, 1));
    EXPECT_EQ(reserve::ATOST_NAUJ(july, c, 1, on(D(2017, 7, 1))).year, 2016);
    // A card kept on calendar days is counted in calendar days.
    QString pap(40, QLatin1Char(' '));
    pap[25] = QLatin1Char('1');
    e.card.PAP4 = pap;
    EXPECT_FALSE(reserve::newRulesCount(e.card, D(2017, 10, 1), c.newRules));
}

TEST(ReserveCount, TheChangeOverBalanceIsRaisedFromThreePlacesInTheFirstPositionsWeek) {
    const Company c = company();
    // Hired on 15 September 2016 and 21 days taken in March 2017: 28 × 289
    // / 365 = 22.17 due by 30 June, 1.17 left, × 6 / 7 = 1.003 raised to 2
    // working days; 1 to 10 July adds 24 × 10 / 365 = 0.66.
    struct Case {
        const char* what;
        const char* week1;
        const char* week2;
        int position;
        const char* due;
    } cases[] = {
        {"the first position in a week of six", "6", "", 1, "2.66"},
        // Its own part from 1 July earns 20 × 10 / 365 of its own week.
        {"the second position's balance in the first's week of six", "6", "5", 2, "2.55"},
        {"the first position in a week of five: 0.836 raised to 1", "5", "6", 1, "1.55"},
    };
    for (const Case& k : cases) {
        Employee e = hired(D(2016, 9, 15), k.week1);
        e.card.DPDAT2 = D(2016, 9, 15);
        e.card.SAV_2 = QString::fromLatin1(k.week2);
        db::ATOST_Rec v = vacation(0, D(2017, 3, 1), D(2017, 3, 21), D(2016, 9, 15), D(2017, 9, 14));
        v.ET_NR = uint8_t(k.position - 1);
        e.vacations = {v};
        const reserve::ReserveLine l = reserve::ATOST_NAUJ(e, c, k.position, on(D(2017, 7, 10)));
        EXPECT_EQ(str(l.due), k.due) << k.what;
    }
}

TEST(ReserveCount, LineFiguresUseThePositionsWeekAndTheReportDate) {
    reserve::ReserveLine l;
    l.position = 2;
    l.due = dec("28");
    l.used = dec("10");
    l.usedWorking = dec("8");
    l.start = D(2023, 9, 15);
    db::ZM01D_Rec card{};
    card.SAV = "5";
    card.SAV_2 = "6";
    db::ZIM14_Rec z{};
    z.VDS = dec("21");
    z.VDS6 = dec("25");
    const reserve::ReserveCompany c = reserve::ReserveCompany::of(z);
    reserve::ReserveParams p;
    p.date = D(2017, 6, 30);
    reserve::Average a;
    a.daily = dec("50");
    // Before the new rules: the factor of the second position's six-day week.
    reserve::LineFigures f = reserve::lineFigures(l, card, c, p, a, newRulesStart());
    EXPECT_EQ(str(f.dueWorking), "23.80");
    EXPECT_EQ(str(f.leftWorking), "15.80");
    EXPECT_EQ(str(f.reserve), "790.00");
    p.recount = true;
    EXPECT_EQ(str(reserve::lineFigures(l, card, c, p, a, newRulesStart()).leftWorking), "15.30");
    // From the new rules: working days as counted, the calendar columns hidden.
    p.date = D(2024, 6, 1);
    f = reserve::lineFigures(l, card, c, p, a, newRulesStart());
    EXPECT_TRUE(f.calendarHidden);
    EXPECT_EQ(str(f.leftWorking), "18.00");
    // Severance: twelve months from the first counted year's start by the
    // report date, not the computer's; 25 working days of a six-day week.
    EXPECT_EQ(str(f.months), "0.50");
    EXPECT_EQ(str(f.severance), "625.00");
    EXPECT_EQ(str(reserve::severanceMonths(D(2023, 9, 15), D(2024, 9, 14))), "0.50");
    EXPECT_EQ(str(reserve::severanceMonths(D(2023, 9, 15), D(2024, 9, 15))), "2.00");
    EXPECT_EQ(str(reserve::severanceMonths(0, D(2024, 9, 15))), "2.00");
}

TEST(ReserveParams, ThePeriodOfMonthsAndItsText) {
    std::vector<int32_t> q = reserve::periodMonths(D(2021, 3, 17), 0);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q.front(), D(2021, 1, 1));
    const QString t = reserve::periodText(q);
    EXPECT_EQ(t, QStringLiteral("2021.01.012021.02.012021.03.01"));
    EXPECT_EQ(t.size(), 30);
    EXPECT_EQ(reserve::periodFromText(t), q);
    std::vector<int32_t> y = reserve::periodMonths(D(2021, 2, 1), 1);
    ASSERT_EQ(y.size(), 12u);
    EXPECT_EQ(y.front(), D(2020, 3, 1));
    EXPECT_EQ(y.back(), D(2021, 2, 1));
    EXPECT_TRUE(reserve::periodText({}).isEmpty());
    EXPECT_TRUE(reserve::periodFromText(QString()).empty());
}

// ---------------------------------------------------------------- the detailed reports' counts

namespace {

reports::Counted count(const Employee& e, const Company& c, int32_t date, reports::Variant v = reports::Variant::Old,
                       const std::function<void(CountParams&)>& change = {}) {
    CountParams p = on(date);
    if (change) change(p);
    reports::Counted out;
    reports::ATOST_SKAIC(e, c, 1, p, v, out);
    return out;
}

}  // namespace

TEST(YearCount, CalendarYearsUpToTheDate) {
    Company c = company();
    c.holidays.days = {D(2015, 3, 5)};
    const int32_t hire = D(2014, 1, 1);
    struct Case {
        const char* what;
        int32_t date;
        std::vector<db::ATOST_Rec> vacations;
        std::function<void(CountParams&)> change;
        size_t lines;
        int year;
        const char* due;
        const char* used;
        const char* share;
    } cases[] = {
        {"the date inside the year: 192 of 366 days", D(2016, 7, 10), {}, {}, 3, 2016, "14.69", "0.00", "52.46"},
        {"the last day of the year: all of it", D(2016, 12, 31), {}, {}, 3, 2016, "28.00", "0.00", "100.00"},
        {"a leave that does not count covering the year",
         D(2016, 12, 31),
         {vacation(8, D(2015, 12, 1), D(2017, 2, 1))},
         {},
         3,
         2016,
         "0.00",
         "0.00",
         "0.00"},
        {"interrupted: counted to the interruption",
         D(2016, 7, 10),
         {[] {
             db::ATOST_Rec r = vacation(0, D(2015, 2, 1), D(2015, 2, 20), D(2015, 1, 1), D(2015, 12, 31));
             r.ND = D(2015, 2, 10);
             return r;
         }()},
         {},
         3,
         2015,
         "28.00",
         "10.00",
         "100.00"},
        {"a holiday inside is no used day",
         D(2016, 7, 10),
         {vacation(0, D(2015, 3, 1), D(2015, 3, 10), D(2015, 1, 1), D(2015, 12, 31))},
         {},
         3,
         2015,
         "28.00",
         "9.00",
         "100.00"},
        {"ordered after the orders' date: ignored",
         D(2016, 7, 10),
         {vacation(0, D(2015, 3, 1), D(2015, 3, 10), D(2015, 1, 1), D(2015, 12, 31))},
         [](CountParams& p) { p.ordersUntil = D(2015, 1, 31); },
         3,
         2015,
         "28.00",
         "0.00",
         "100.00"},
        {"granted ahead, counted by the order date: the later year's line",
         D(2016, 7, 10),
         {vacation(0, D(2016, 8, 1), D(2016, 8, 5), D(2017, 1, 1), D(2017, 12, 31))},
         [](CountParams& p) { p.byOrderDate = true; },
         4,
         2017,
         "0.00",
         "5.00",
         "0.00"},
        {"counting from a later year",
         D(2016, 7, 10),
         {},
         [](CountParams& p) { p.firstYear = 2015; },
         2,
         2015,
         "28.00",
         "0.00",
         "100.00"},
    };
    for (const Case& k : cases) {
        Employee e = hired(hire);
        e.vacations = k.vacations;
        const reports::Counted out = count(e, c, k.date, reports::Variant::Old, k.change);
        ASSERT_EQ(out.lines.size(), k.lines) << k.what;
        auto it =
            std::find_if(out.lines.begin(), out.lines.end(), [&](const reports::DetailLine& l) { return l.left.year == k.year; });
        ASSERT_NE(it, out.lines.end()) << k.what;
        EXPECT_EQ(str(it->left.due), k.due) << k.what;
        EXPECT_EQ(str(it->left.used), k.used) << k.what;
        EXPECT_EQ(str(it->left.percent), k.share) << k.what;
    }
    // A balance dated before the hire is ignored; option 91 keeps a vacation
    // granted for an earlier year off the balance's year.
    Employee e = hired(hire);
    e.card.PRAT_DATA = D(2010, 1, 1);
    e.card.PRAT_LIK = dec("9");
    EXPECT_EQ(count(e, c, D(2016, 7, 10)).lines.front().left.year, 2014);
    e.card.PRAT_DATA = D(2015, 7, 1);
    e.card.PRAT_LIK = dec("3");
    e.vacations = {vacation(0, D(2015, 8, 1), D(2015, 8, 5), D(2014, 1, 1), D(2014, 12, 31))};
    EXPECT_EQ(str(count(e, c, D(2016, 7, 10)).lines.front().left.used), "5.00");
    c.option91 = true;
    EXPECT_EQ(str(count(e, c, D(2016, 7, 10)).lines.front().left.used), "0.00");
    // The second position fills the right halves of the first's lines.
    e = hired(hire);
    e.card.DPDAT2 = D(2015, 1, 1);
    reports::Counted both = count(e, company(), D(2016, 7, 10));
    reports::ATOST_SKAIC(e, company(), 2, on(D(2016, 7, 10)), reports::Variant::Old, both);
    ASSERT_EQ(both.lines.size(), 3u);
    EXPECT_EQ(both.lines[0].right.year, 0);
    EXPECT_EQ(both.lines[1].right.year, 2015);
    EXPECT_EQ(str(both.lines[2].right.due), "14.69");
}

TEST(YearCount, RoundingToWholeDaysRoundsTheCarryYearsWholeFigure) {
    const Company c = company();
    Employee e = hired(D(2015, 2, 10));
    e.card.PRAT_DATA = D(2019, 6, 5);
    e.card.PRAT_LIK = dec("26.17");
    struct Case {
        const char* what;
        bool wholeDays;
        int year;
        const char* due;
    } cases[] = {
        // 26.17 carried and 28 × 250 / 365 = 19.18 of the rest of the year.
        {"the carry year to 0.01", false, 2019, "45.35"},
        {"the carry year whole, the carried balance with it", true, 2019, "45.00"},
        {"the year of the date to 0.01: 28 × 72 / 365", false, 2021, "5.52"},
        {"the year of the date whole", true, 2021, "6.00"},
    };
    for (const Case& k : cases) {
        const reports::Counted out =
            count(e, c, D(2021, 4, 22), reports::Variant::Old, [&](CountParams& p) { p.wholeDays = k.wholeDays; });
        auto it =
            std::find_if(out.lines.begin(), out.lines.end(), [&](const reports::DetailLine& l) { return l.left.year == k.year; });
        ASSERT_NE(it, out.lines.end()) << k.what;
        EXPECT_EQ(str(it->left.due), k.due) << k.what;
    }
}

TEST(YearCount, TheNewReportCountsTheChangeOverYearBothWays) {
    const Company c = company();
    Employee e = hired(D(2015, 3, 1));
    // Two calendar years and the part to 30 June 2017 (65.36 left): 47
    // working days, plus 20 × 93 / 365 of the new-rules part.
    reports::Counted out = count(e, c, D(2017, 10, 1), reports::Variant::New);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(str(out.lines[0].left.due), "28.00");
    EXPECT_EQ(str(out.lines[0].right.due), "0.00");
    EXPECT_EQ(str(out.lines[2].left.due), "9.36");
    EXPECT_EQ(str(out.lines[2].left.percent), "33.42");
    EXPECT_EQ(str(out.lines[2].right.due), "52.10");
    EXPECT_EQ(str(out.lines[2].right.percent), "38.27");
    std::vector<int> changeLines;
    for (const reports::DayPiece& d : out.pieces)
        if (d.year == 2017 && d.position == 0) changeLines.push_back(d.line);
    EXPECT_EQ(changeLines, (std::vector<int>{1, 3, 5}));
    const reports::DayPiece& part = out.pieces.back();
    EXPECT_TRUE(part.newRulesPart);
    EXPECT_EQ(str(part.days), "5.10");
    EXPECT_EQ(part.period, QStringLiteral("2017-07-01 / 2017-10-01"));

    // A vacation from 26 June to 7 July: its calendar days before the change
    // on the left, its working days after it on the right, once.
    e.vacations = {vacation(0, D(2017, 6, 26), D(2017, 7, 7), D(2017, 3, 1), D(2018, 2, 28))};
    out = count(e, c, D(2017, 10, 1), reports::Variant::New);
    EXPECT_EQ(str(out.lines[2].left.used), "5.00");
    EXPECT_EQ(str(out.lines[2].right.used), "5.00");
    EXPECT_EQ(str(out.lines[2].right.due), "49.10");
    // Ending on Sunday 2 July in a five-day week: not split.
    e.vacations = {vacation(0, D(2017, 6, 26), D(2017, 7, 2), D(2017, 3, 1), D(2018, 2, 28))};
    out = count(e, c, D(2017, 10, 1), reports::Variant::New);
    EXPECT_EQ(str(out.lines[2].left.used), "7.00");
    EXPECT_EQ(str(out.lines[2].right.used), "0.00");
    // Before the change: no working-day figures.
    out = count(e, c, D(2017, 5, 1), reports::Variant::New);
    for (const reports::DetailLine& l : out.lines) EXPECT_EQ(str(l.right.due), "0.00");
    // A card kept on calendar days: calendar days in every year.
    Company calendarOnly = c;
    calendarOnly.newRules = 0;
    out = count(hired(D(2015, 3, 1)), calendarOnly, D(2017, 10, 1), reports::Variant::New);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(str(out.lines[2].left.due), "16.49");
    EXPECT_EQ(str(out.lines[2].right.due), "0.00");
    // A balance dated under the new rules: no calendar year; the year of the
    // change takes the working-day balance.
    e = hired(D(2015, 3, 1));
    e.card.PRAT_DATA = D(2017, 9, 1);
    e.card.PRAT_LIK = dec("2");
    e.card.PRDD_LIK = dec("7");
    out = count(e, c, D(2017, 10, 1), reports::Variant::New);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(str(out.lines[0].left.due), "0.00");
    EXPECT_EQ(str(out.lines[0].right.due), "8.70");
}

// ---------------------------------------------------------------- the usage report's days

TEST(UsageDays, CalendarAndWorkingDaysOfAnInterruptedVacation) {
    Holidays h;
    h.days = {D(2020, 7, 6)};
    db::ATAP01_Rec r{};
    r.AT_PR = D(2020, 7, 1);
    r.AT_PB = D(2020, 7, 14);
    r.PD = st::Decimal(9);
    usage::DayCounts d = usage::DIENOS(r, h);
    EXPECT_EQ(d.calendar, 13);
    EXPECT_EQ(d.working, 9);
    EXPECT_EQ(d.notTakenCalendar, 0);
    r.PD = st::Decimal(4);
    EXPECT_EQ(usage::DIENOS(r, h).working, 4);  // not interrupted: the recorded days
    r.AT_NUTR = D(2020, 7, 10);
    d = usage::DIENOS(r, h);
    EXPECT_EQ(d.working, 9);
    EXPECT_EQ(d.notTakenCalendar, 4);
    EXPECT_EQ(d.notTakenWorking, 2);
    r.AT_PB = 0;
    d = usage::DIENOS(r, h);
    EXPECT_EQ(d.calendar + d.working + d.notTakenCalendar + d.notTakenWorking, 0);
    // A holiday on a Saturday takes one day off, not two.
    Holidays saturday;
    saturday.days = {D(2020, 7, 11)};
    EXPECT_EQ(usage::DARBO_DIENOS(D(2020, 7, 6), D(2020, 7, 12), saturday), 5);
    // By the schedules: July planned on its first ten days only; August has
    // no schedule and counts by the calendar.
    db::DTGRAF_Rec july{};
    for (int i = 0; i < 10; ++i) july.VAL[size_t(i)] = dec("8");
    auto of = [&](int, int m) { return m == 7 ? &july : nullptr; };
    EXPECT_EQ(usage::scheduledDays(D(2020, 7, 8), D(2020, 8, 4), h, of), 3 + 2);
}

// ---------------------------------------------------------------- the lists' choices

TEST(VacationLists, OnePlainLineAnEmployeeOverThePeriodsVacations) {
    lists::ListParams p;
    p.from = D(2024, 7, 1);
    p.to = D(2024, 7, 31);
    TypeRows types;
    types[0].PAV = QStringLiteral("Kasmetinės");
    types[7].PAV = QStringLiteral("Mokymosi");
    types[256].PAV = QStringLiteral("Kita");
    db::ZM01D_Rec card{};
    card.TN = 1;
    card.SD10 = "0";
    auto v = [](int type, int32_t a, int32_t b, const char* number) {
        db::ATOST_Rec r = vacation(type, a, b);
        r.AN = QString::fromLatin1(number);
        return r;
    };
    // The bounds count; the interruption date is the end.
    db::ATOST_Rec cut = v(0, D(2024, 6, 20), D(2024, 7, 20), "1");
    cut.ND = D(2024, 7, 1);
    std::optional<lists::PlainLine> l = lists::A52_R_F1(card, {cut, v(7, D(2024, 7, 31), D(2024, 8, 5), "2")}, types, p);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->from, D(2024, 6, 20));
    EXPECT_EQ(l->to, D(2024, 8, 5));
    EXPECT_TRUE(l->order.endsWith(QStringLiteral("  1")));
    EXPECT_EQ(l->type, QStringLiteral("Mokymosi"));
    cut.ND = D(2024, 6, 30);
    EXPECT_FALSE(lists::A52_R_F1(card, {cut}, types, p));
    // Vacations on 1-5 and 20-25: one line from 1 to 25.
    l = lists::A52_R_F1(card, {v(0, D(2024, 7, 1), D(2024, 7, 5), "A"), v(7, D(2024, 7, 20), D(2024, 7, 25), "B")}, types, p);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->to, D(2024, 7, 25));
    EXPECT_TRUE(l->order.endsWith(QStringLiteral("  A")));
    // The whole type code: 256 is not 0.
    p.type = 256;
    EXPECT_FALSE(lists::A52_R_F1(card, {v(0, D(2024, 7, 1), D(2024, 7, 5), "A")}, types, p));
    EXPECT_TRUE(lists::typeChosen(256, p));
    EXPECT_FALSE(lists::typeChosen(0, p));
    p.type = lists::kAllTypes;
    // A card not in use is in the detailed list only.
    card.NAUD_POZ = 1;
    EXPECT_FALSE(lists::A52_R_F1(card, {v(0, D(2024, 7, 1), D(2024, 7, 5), "A")}, types, p));
    EXPECT_TRUE(lists::A52_R2_F1(v(0, D(2024, 7, 1), D(2024, 7, 5), "A"), card, p));
    EXPECT_EQ(lists::typeHeading(5), QStringLiteral("Atostogų tipas: nemokamos"));
    EXPECT_TRUE(lists::typeHeading(8).isEmpty());
}
