// The group window's batch writes on the group sheets: the forming of every
// member's sheet from his schedule, and the line editing that puts one code
// with its hours on a range of days of the month's lines.
#pragma once

#include "storage/context.h"
#include "storage/values.h"

#include <QString>

namespace hr {

// The forming of the sheets of every member of `group` in the month over
// days d1..d2 (d1 0: the whole month; d2 0: d1 alone).  A member is a card
// in use whose collective (groups are collectives) or unit is the group,
// not dismissed before the month nor hired after it.  A member without a
// row gets one when a schedule applies; an existing row (the lowest post
// number) is rebuilt in place after the question "P&errašyti visus",
// "&Perrašyti", "P&alikti", "Palikti &visus".  Each existing row is written
// back only if nobody changed it meanwhile: a row changed at another station
// is reported and left as it stands.  The tables of the sheets, schedules,
// cards, absences and the company record are open.
// A month with no schedule at all forms no row: that is said once, and
// nothing is written (stopped).
struct FormingResult {
    int added = 0, rewritten = 0, left = 0, changedElsewhere = 0, failed = 0;
    bool stopped = false;
};
FormingResult formGroup(st::Context& ctx, int32_t group, int year, int month, int d1, int d2);

// The four answers of the forming's question, as the message seam returns
// them.
enum FormingAnswer : int { A_REWRITE_ALL = 1, A_REWRITE = 2, A_LEAVE = 3, A_LEAVE_ALL = 4 };

// The line editing: every line of the month that matches the group, the
// staff number, the post number and the size (each 0 = any) gets, on each
// day from..to, slots 1-3 cleared and slot 1 = code with its hours; slots 4
// and 5 and the rest of the line stay.  All lines change in one transaction
// or none does: a failed write is reported (naming "DGTABELA") and false
// returned.  A day the month does not have, hours the window refuses or a
// code other than 0 not in list 139 write nothing (false, with the window's
// message).  DGTABELA is open.
struct LineEdit {
    int32_t group = 0;
    int tn = 0;
    int position = 0;
    st::Decimal size;
    int from = 1, to = 31;
    int code = 0;
    st::Decimal hours;
};
bool editGroupLines(st::Context& ctx, int year, int month, const LineEdit& e, int* changed = nullptr);

}  // namespace hr
