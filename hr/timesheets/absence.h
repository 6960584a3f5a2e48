// Whether an employee is absent on a day, and how: sick leave, vacation,
// business trip, qualification course. The timesheet fillings, the group
// sheets and the tachograph loading ask these for every day they fill. None
// writes; each leaves its table's buffer on the last row it read.
//
// Each rule is one function over an employee's rows already read; the
// forms with a context read the rows they need, or, inside a run that read
// its period's rows once (AbsenceRun), take them from there.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/absence.h"
#include "tables/staff.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hr {

// One employee's absence rows, each table's in the order of the key its
// rule walks: certificates by first day, vacations, trips and courses by
// staff number and first day (certificate date for the courses).
struct AbsenceRows {
    std::vector<db::BIULDAT_Rec> sickLeave;
    std::vector<db::ATOST_Rec> vacations;
    std::vector<db::KOM_DIRB_Rec> trips;
    std::vector<db::KVALIF_Rec> courses;
};

// 0 none; 1, 2, 3, 4 for the kinds 0, 1, 2, 3 of the first sick-leave
// certificate covering the day.
uint8_t TAB_LIGOS(const AbsenceRows& rows, int32_t day);
// 0 none; else 10 + the type of the first vacation record covering the day
// for the position (0: any position); *found (when given) is that record.
uint8_t TAB_ATOST(const AbsenceRows& rows, int32_t day, uint8_t position, const db::ATOST_Rec** found = nullptr);
// 1 on a business trip that day for the position (0: any), else 0.
uint8_t TAB_KOMA(const AbsenceRows& rows, int32_t day, uint8_t position);
// 1 at a qualification course that day for the position, else 0 (a
// position 0 never matches: courses are kept per position).
uint8_t TAB_KVAL(const AbsenceRows& rows, int32_t day, uint8_t position);

// The same rules read from the tables (open).  TAB_ATOST leaves the type's
// ATOIST row in its buffer, cleared when the type has none.
uint8_t TAB_LIGOS(st::Context& ctx, int32_t tn, int32_t day);
uint8_t TAB_ATOST(st::Context& ctx, int32_t tn, int32_t day, uint8_t position);
uint8_t TAB_KOMA(st::Context& ctx, int32_t tn, int32_t day, uint8_t position);
uint8_t TAB_KVAL(st::Context& ctx, int32_t tn, int32_t day, uint8_t position);

// While it lives, the context's absence questions about days from `first`
// to `last` are answered from the rows of that period, read once here for
// every employee (each table in one walk), or for the one employee tn, with
// the absence types; a day outside the period, or another employee, is
// read as without it.  A run that fills days of many
// employees keeps one for its length.  It must not outlive a change of the
// absence tables it covers.
class AbsenceRun {
public:
    AbsenceRun(st::Context& ctx, int32_t first, int32_t last, int32_t tn = 0);
    ~AbsenceRun();
    AbsenceRun(const AbsenceRun&) = delete;
    AbsenceRun& operator=(const AbsenceRun&) = delete;

    struct Book;

private:
    st::Context& ctx_;
    std::shared_ptr<Book> previous_;
};

// The code (list 139) of a vacation type on a sheet: 0 -> 16 "A", 2 -> 20,
// 3 -> 21, ..., any type without a code of its own -> 22.
int16_t vacationCode(int type);
// The code of a sick-leave answer of TAB_LIGOS (1..4): 13, 15, 14, 20; 0
// for none.
int16_t sicknessCode(int finding);

// The length of `from` less `to` less `pause`, all hours.minutes, as
// hours.minutes; a negative difference counts by its size (8.00, 17.00 and
// 0 give 9.00).
st::Decimal LAIK_SKIRT(st::Decimal from, st::Decimal to, st::Decimal pause);

}  // namespace hr
