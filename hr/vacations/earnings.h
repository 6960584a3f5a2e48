// The average daily earnings a vacation is paid by, over the payroll
// program's rows, which this program only reads: one employee's posted pay
// lines (DUT01), the pay codes (DRKM), the month calendar with its norms of
// working days and hours (KAL) and the work schedules (DTGRAF) of the
// months compared.  Ordinary pay of the chosen months is divided by the
// days (or hours) worked in them, bonuses are spread over the months'
// norm, and an employee paid nothing in them is averaged from his salary
// or rate over the norm of the last three months.
//
// Amounts are exact decimals: a stored figure is rounded to 0.01, half
// away from zero, and a division by zero gives zero.  Nothing here reads a
// table; the reserve report reads the rows once for its run.
#pragma once

#include "storage/values.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/worktime.h"

#include <QString>

#include <map>
#include <span>
#include <unordered_map>
#include <vector>

namespace hr::vac::reserve {

// The pay codes by DRK:DRK.
struct PayCodes {
    std::unordered_map<int, db::DRKM_Rec> rows;
    const db::DRKM_Rec* find(int code) const {
        auto it = rows.find(code);
        return it == rows.end() ? nullptr : &it->second;
    }
};

// The month calendar by year and month.
struct PayCalendar {
    std::map<int, db::KAL_Rec> months;  // by year * 12 + month - 1
    const db::KAL_Rec* find(int year, int month) const {
        auto it = months.find(year * 12 + month - 1);
        return it == months.end() ? nullptr : &it->second;
    }
    void add(const db::KAL_Rec& r) { months[int(r.MET) * 12 + int(r.M) - 1] = r; }
};

// The company's change of currency (ZIM:LTEUR_POZ 1 on ZIM:LTEUR_DAT at
// ZIM:EUR_KURS): an amount converted is divided by the rate, to 0.01.
struct CurrencyChange {
    bool changed = false;
    int32_t date = 0;
    st::Decimal rate;
    st::Decimal convert(const st::Decimal& amount) const;
};

// The work schedules of the months compared, each kind's rows in
// DTG:UNI_KEY order (kind, year, month, owner, position, size).
struct Schedules {
    std::vector<db::DTGRAF_Rec> rows;
    // The first schedule of that kind, month, owner and position, the
    // smallest size first; for the company's (kind 0) owner and position
    // are not compared.
    const db::DTGRAF_Rec* find(int kind, int year, int month, int owner = 0, int position = 0) const;
};

// One month's counted pay, days and hours (MEM.Z68_PRI, MEM.Z68_AD,
// MEM.Z68_AV).
struct MonthPay {
    st::Decimal pay{0, 2}, days{0, 2}, hours{0, 2};
};

// Codes whose sums are bonuses: counted by UZD_R_F2 only.
bool yearlyBonus(int code);
bool periodicBonus(int code);
// A pay line counts as ordinary pay: code 100 to 799 but 121 and 770, in
// DRKM with neither DRK:PZ5 nor DRK:PZ13 "0", and no bonus.
bool ordinaryPay(int code, const PayCodes& codes);
// The line is of the position asked: 9 any, 1 its ETATO_NR 0 or 1, else
// equal.
bool ofPosition(const db::DUT01_Rec& l, int position);

// UZD_R_F1: the ordinary pay, days and hours of one month of the lines
// (their sorted order is DUT:MU_KEY's); a reversal (DUT:SP 1) takes off.
MonthPay UZD_R_F1(std::span<const db::DUT01_Rec> lines, const PayCodes& codes, int year, int month, int position);

// UZD_R_F2: the bonus share of the period ending with that month (kind 0
// a quarter, 1 a year): a quarter of the yearly bonuses of the twelve
// months ending with it, and the periodic bonuses of the period's months,
// each month only when the calendar has it; each sum converted once when
// the currency changed inside its months.
st::Decimal UZD_R_F2(std::span<const db::DUT01_Rec> lines, const PayCodes& codes, const PayCalendar& calendar, int year,
                     int month, int kind, int position, const CurrencyChange& currency);

// The position's fields the averages use.
struct PositionPay {
    st::Decimal salary, rate, coefficient, size, dayLength;
    int week = 5;  // 6 for a six-day week
    int unit = 0;
    // The week field reads "5": only then does a day length of 0 mean 8
    // hours; a blank or any other week means 6.67.
    bool fiveDayWeek = false;
};
PositionPay positionPay(const db::ZM01D_Rec& card, int position);
// The pay kind of the card: ZM0:DUS_POZ, else the company's when blank;
// "1" pays by the hour.
QString payKind(const db::ZM01D_Rec& card, const QString& companyKind);

// NERA_VID: the average from the position's salary (times its coefficient,
// 1 when 0, over the norm of the three months ending with that one: hours
// for hourly pay, else days, of the position's week) or, without a salary,
// its rate times the coefficient; times the size, to 0.01.  `noNorms` is
// set when a salary met months without norms (the result is then 0).
st::Decimal NERA_VID(const db::ZM01D_Rec& card, const QString& companyKind, const PayCalendar& calendar, int year, int month,
                     int position, bool* noNorms = nullptr);

// What one report line asks: its position, the report date and the date of
// the new rules (from then on the lines of every position count), the
// period's kind (0 a quarter, 1 a year), the unit chosen for the schedule
// (0 = the position's own) and the period's months (their first days, in
// order).
struct EarningsQuery {
    int position = 1;
    int32_t date = 0;
    int32_t newRules = 0;
    int kind = 0;
    int unit = 0;
    std::vector<int32_t> months;
};

struct EarningsCompany {
    QString payKind;  // ZIM:DUS_POZ
    CurrencyChange currency;
};

struct Average {
    st::Decimal daily{0, 2};
    // The figure divides by norms KAL does not hold for its months.
    bool missingNorms = false;
};

// The average daily earnings of one report line, to 0.01: the period's
// ordinary pay over the days (hours) worked, plus the bonus share over the
// period's norm (worked time 0 takes the norm, or 1 on a line of the
// second position; a norm of 0 counts 1); NERA_VID when neither was paid;
// hourly figures times the hours of the position's day; then, when the
// card asks for it (ZM0:PAP4 character 24), times the ratio of the
// employee's schedules to the company's over the first three months, a
// ratio left out when a company month has no schedule or no time.
Average averageDaily(const db::ZM01D_Rec& card, std::span<const db::DUT01_Rec> lines, const PayCodes& codes,
                     const PayCalendar& calendar, const Schedules& schedules, const EarningsCompany& company,
                     const EarningsQuery& q);

}  // namespace hr::vac::reserve
