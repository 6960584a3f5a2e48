// The schedules area's procedures: the menu entries "SVENTINES_T" (the
// holiday list in the frame) and "BENDR_ZIN" (the general working-time
// values), and "DARB_GRAF" (the schedule form) and "GRAF_SPV" (the
// schedule printout with its options) that the schedule lists start.
#pragma once

#include "ui/procedures.h"

namespace hr {

void registerScheduleProcedures(ui::Procedures& p);

// The year and month a schedule list passes as the argument ("2015 3");
// 0 and 0 when it gives none.
struct ListMonth {
    int year = 0, month = 0;
};
ListMonth listMonth(const QString& argument);

}  // namespace hr
