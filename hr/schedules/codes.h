// The working-time codes of reference list 139 and the schedule filters:
// the fixed classes of the codes, the unit/collective filter of the schedule
// lists, the owner-name fragment filter, and the seeding of a reference
// entry under a given code and name.
#pragma once

#include "storage/context.h"

#include <QString>

#include <cstdint>

namespace hr {

// The list of working-time codes.
inline constexpr int kWorkCodeList = 139;
// Codes the schedules set by themselves.
inline constexpr int kWorked = 3, kRestDay = 36, kHoliday = 37;

// 1 when the code belongs to class 1 (hours counted as scheduled working
// time), 2 (absences and work paid apart) or 3 (other absences); 0 for any
// other class or a code of no class.
int PAV_TAB_TIK(int cls, int code);

// The schedule in the context's DTGRAF buffer against a unit and a
// collective filter (numbers as text, 0 or blank = no filter): unit
// schedules by the unit, collective schedules by the collective, employee
// schedules by the employee's unit and collective; company, object and
// other schedules pass.  An employee schedule leaves the employee in the
// ZM01D buffer and a blank ZM01A buffer.  1 passes, 0 does not.
int GRA_FILT(st::Context& ctx, const QString& unit, const QString& collective);

// The owner-name fragment of the schedule lists (MEM.GRAF_FRAG): 1 when the
// fragment is blank, else the place (from 1) where it first occurs in the
// name of the owner of the schedule in the DTGRAF buffer, ignoring case; 0
// when it does not.  A company schedule is named by its comment.
int GRAF_F1(st::Context& ctx);
// The owner's name that GRAF_F1 searches.
QString scheduleOwnerName(st::Context& ctx);

// The name ATN_PAVAD stores: the name without trailing blanks, blanks up to
// the 33rd character, then the code's digits, cut to 35 characters.
QString seededName(int code, const QString& name);
// Makes the entry (list, code) exist with that name: a missing entry is
// added, an existing one renamed unless the name is blank.  A failed read
// counts as missing; a failed write is not reported.  PAVAD is open.
void ATN_PAVAD(st::Context& ctx, int list, int code, const QString& name);

// The texts list 139 is seeded with (codes 1 to 41 and 97 to 99).
struct WorkCode {
    int code;
    const char* name;
};
const WorkCode* workCodes(int* count);
// The seeded text of one code ("" for a code that is not seeded).
QString workCodeText(int code);

}  // namespace hr
