// Whether an employee is absent on a day, and how: sick leave, vacation,
// business trip, qualification course. The timesheet fillings, the group
// sheets and the tachograph loading ask these for every day they fill. None
// writes; each leaves its table's buffer on the last row it read.
#pragma once

#include "storage/context.h"
#include "storage/values.h"

#include <cstdint>

namespace hr {

// 0 none; 1, 2, 3, 4 for the kinds 0, 1, 2, 3 of the first sick-leave
// certificate covering the day.
uint8_t TAB_LIGOS(st::Context& ctx, int32_t tn, int32_t day);
// 0 none; else 10 + the type of the first vacation record covering the day
// for the position (0: any position). The type's ATOIST row is then in its
// buffer, cleared when the type has none.
uint8_t TAB_ATOST(st::Context& ctx, int32_t tn, int32_t day, uint8_t position);
// 1 on a business trip that day for the position (0: any), else 0.
uint8_t TAB_KOMA(st::Context& ctx, int32_t tn, int32_t day, uint8_t position);
// 1 at a qualification course that day for the position, else 0 (a
// position 0 never matches: courses are kept per position).
uint8_t TAB_KVAL(st::Context& ctx, int32_t tn, int32_t day, uint8_t position);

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
