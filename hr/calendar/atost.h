// The vacation record (ATOST) and the vacation types (ATOIST): what the
// fields mean to every reader, the type name lookup, the types with a fixed
// meaning, the built-in type rows and the identifier counter of the day
// calendars.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace hr {

// Type identifiers the vacation code treats by number; their names may be
// renamed by the users, the numbers may not change.
enum VacationType : int16_t {
    kAnnualVacation = 0,
    kAdditionalVacation = 1,
    kMaternityLeave = 2,
    kChildcareLeave = 3,
    kUnpaidLeave = 5,
};

// ATO:ET_NR of a vacation that belongs to every position of the employee.
inline constexpr uint8_t kAllPositions = 9;

// The real last day: the interruption date when set, else the ordered end.
inline int32_t vacationEnd(const db::ATOST_Rec& r) { return r.ND != 0 ? r.ND.value() : r.APB.value(); }
// Whether the vacation belongs to position p (1 to 4).
inline bool belongsToPosition(const db::ATOST_Rec& r, int position) {
    return r.ET_NR == kAllPositions || int(r.ET_NR) == position - 1;
}
// Whether the vacation covers the date: from its first day to its real end.
inline bool coversDate(const db::ATOST_Rec& r, int32_t date) { return r.APR != 0 && date >= r.APR && date <= vacationEnd(r); }
// The position as the screens show it: the digit 1 to 4, and for all
// positions "V" in lists or "visiems" in the form.
QString positionText(uint8_t etNr, bool inForm);

// Annual and additional vacations: counted in working days with the day
// calendar, holidays left out of calendar-day counts, never reducing the
// entitlement accrual.
inline bool isAnnualType(int type) { return type == kAnnualVacation || type == kAdditionalVacation; }
// Maternity and childcare leave: their latest last day goes to ZM0:DPDAT_PA.
inline bool isMaternityOrChildcare(int type) { return type == kMaternityLeave || type == kChildcareLeave; }

// The name ATO1:PAV of the type of the vacation in this window's ATOST
// buffer; blank when the list has no such type.  The window's ATOIST buffer
// is left holding the type row, or cleared when there is none; ATOIST must
// be open.
QString TIPAS(st::Context& ctx);
// The same for a type identifier (for readers of the second view ATOSTA).
QString TIPAS(st::Context& ctx, int type);

// The accumulation class of a type: 0 = the leave counts as time worked
// ("Kaupiasi"), 1 = it does not ("Nesikaupia"); a stored 2 counts as 1 and a
// type missing from the list as 0.  Reads the type as TIPAS does.
int accumulationClass(st::Context& ctx, int type);
// Whether the days of a vacation of this type inside a working year reduce
// that year's entitlement: never for annual and additional vacations,
// otherwise by the accumulation class.
bool reducesAccrual(st::Context& ctx, int type);
QString accumulationText(int cls);  // "Kaupiasi" / "Nesikaupia"
QString kindText(int rusis);        // "Kasmetinės" / "Tikslinės"
// The wording of a type in order texts: ATO1:PAV2, or the name when blank.
QString orderWording(const db::ATOIST_Rec& t);

// The built-in types and their writer are those of the type list itself:
// lists::builtInTypes() and lists::fillBuiltInTypes() (lists/lists_core.h).

// The counter of day-calendar identifiers: the row of reference list 4 with
// code 301 in PAVAD, whose name holds the last identifier issued, then 15
// blanks and "301".
inline constexpr int kCounterList = 4;
inline constexpr int kCounterCode = 301;
inline constexpr int kCounterHoldSeconds = 1;
inline constexpr int32_t kLastVacationId = 99999999;  // read from 8 characters
// Issues the next identifier: holds the counter row (a 1-second wait),
// takes its number + 1 and writes it back, or creates the row with 1.
// Returns 0 when nothing was issued (the row held elsewhere, a failed write,
// a counter text that is no number, or the last identifier already issued);
// the error state says why.  PAVAD must be open for writing.
int32_t issueVacationId(st::Context& ctx);

// What a caller hands the vacation entry with its call, on its context:
// the view-only mark of the card's list (2 for a vacation of a group order,
// else 0) and a vacation prefilled for an insert (employee, start, end,
// position, order date).  The entry takes them and clears them.
struct VacationPrefill {
    int16_t tn = 0;
    int32_t start = 0, end = 0, orderDate = 0;
    uint8_t position = 0;
};
struct VacationCallArgs {
    int test2 = 0;
    bool hasPrefill = false;
    VacationPrefill prefill;
};
inline VacationCallArgs& vacationCallArgs(st::Context& ctx) { return ctx.local<VacationCallArgs>(); }

}  // namespace hr
