// Steps the reports' year-by-year vacation counts share: the start of the
// first working year counted for a position, the pregnancy-and-childbirth
// days given back to a year, the shortening of a year by leave that does
// not count as time worked, and the printed period of a working year.
#pragma once

#include "hr/vacations/facts.h"

#include <QString>

#include <tuple>
#include <vector>

namespace hr::vac {

// The choices the reports' counts follow.
struct CountParams {
    int32_t date = 0;          // MEM.LAIK_DAT: the balance is taken at this date
    int32_t ordersUntil = 0;   // MEM.LAIK_PAB: orders dated later are ignored; 0 = none
    int firstYear = 0;         // MEM.MET: counting starts in this year without a stored balance; 0 = the hire's
    bool byOrderDate = false;  // MEM.PAN_POZ: vacations are not cut at the date
    bool wholeDays = false;    // "sveiką" (PZROUND): days due rounded to whole days
};

// What a position's count starts from: its hire date, its stored balance
// and that balance's date (both dropped when dated before the hire), and
// the start of the first working year counted: the anniversary of the hire
// on or before the balance date, else the anniversary in `firstYear` when
// the hire is earlier, else the hire date.
struct CountStart {
    int32_t hire = 0;
    int32_t balanceDate = 0;
    st::Decimal balance{0, 2};
    int32_t start = 0;
};
CountStart countStart(const db::ZM01D_Rec& card, int position, int firstYear);

// The certificates already given back, by their dates and the working year.
class GivenBack {
public:
    void clear() { seen_.clear(); }
    // False when the certificate was given back to that year already.
    bool add(int32_t from, int32_t to, int year);

private:
    std::vector<std::tuple<int32_t, int32_t, int>> seen_;
};

// NESTUMO_GIMDYNO_BIUL: the days of the employee's pregnancy-and-childbirth
// certificates (type 3, in start order) that overlap the leave, up to the
// first one that starts after `leaveEnd`, clipped to [from, to] and to the
// leave's planned last day, each certificate once a working year.
int NESTUMO_GIMDYNO_BIUL(const std::vector<db::BIULDAT_Rec>& certificates, const db::ATOST_Rec& leave, int32_t leaveEnd,
                         int32_t from, int32_t to, int year, GivenBack& given);

// The days of a leave [first, last] a year's counted span [from, to] loses:
// the part from its first day on when it starts inside and ends after the
// span (to `to` itself only when `toCounts`: `to` is the report date, not
// the next anniversary), from `from` when it starts before and ends inside,
// all of it when it lies inside; nothing otherwise.
int lostDays(int32_t first, int32_t last, int32_t from, int32_t to, bool toCounts);

// "2022-09-01    /    2023-08-31", with "yra nep" after it when an unpaid
// leave lies in the year; at most 35 characters.
QString yearPeriod(int32_t first, int32_t last, bool unpaid);

// The year of a day number (1801 for 0).
int yearOf(int32_t day);

}  // namespace hr::vac
