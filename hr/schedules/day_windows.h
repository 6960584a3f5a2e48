// The small windows of the schedule form: the day window "Informacija"
// (DARB_GRAF_2) with its breaks list and the break form (PERTRAUKA_F), the
// day-range dialog (DIENOS_F) and the code replacement dialog
// (DARB_LAIK_F).  Each runs on the schedule form's context.
#pragma once

#include "storage/context.h"

class QWidget;

namespace hr {

// The day window on `day` of the schedule in the context's DTGRAF buffer:
// the day's intervals, break and object are edited in the buffer, the
// further breaks written to DTPERTR at once.  Leaves response 2.
void DARB_GRAF_2(st::Context& ctx, int day, QWidget* parent = nullptr);
// The form of one break (request 1 insert for `day`, 2 change, 3 delete of
// the row in the DTPERTR buffer); response 1 when written or deleted.
void PERTRAUKA_F(st::Context& ctx, int day, QWidget* parent = nullptr);
// The day range: on entry the allowed bounds; on "&Tęsti" the chosen range
// and response 1, else unchanged and response 2.
int DIENOS_F(st::Context& ctx, int* first, int* last, QWidget* parent = nullptr);
// The code to put in place of `oldCode`: response 1 with the new code in
// *newCode ("&Tęsti"), 2 with it unchanged.
int DARB_LAIK_F(st::Context& ctx, int oldCode, int* newCode, QWidget* parent = nullptr);

}  // namespace hr
