// The windows of the waybill printouts: the journal's period window and the
// simple printout's approver window, and the runs that open them.
#pragma once

#include "fleet/waybills/kel_lapas_r.h"
#include "fleet/waybills/kel_lapas_r2.h"
#include "storage/context.h"

class QWidget;

namespace fleet {

// "Kelionės lapų žurnalas": the year and month of the fleet's period values
// (MET_NUO, MEN_NUO); the month wraps into the neighbouring years.  The
// response: completed ("Tęsti") or cancelled.
int kl_zurnal_f(st::Context& ctx, QWidget* parent = nullptr);
// The journal: the month before today proposed, the period window, then the
// journal of the chosen month in the preview.
void kl_zurnal_r(st::Context& ctx, QWidget* parent = nullptr);

// "Kelionės lapai": the approver's position and name, read from "vodum.ini"
// as it opens and written back by "Tęsti" only.  The response.
int kel_lapas_f(st::Context& ctx, Approver& approver, QWidget* parent = nullptr);
// The simple printout of the context's driver's month (its F44A buffer),
// after the approver window.
void kel_lapas_r(st::Context& ctx, QWidget* parent = nullptr);

// The issued waybill of the context's print job in the older
// (kel_lapas_r2) or the new layout (kel_lapas_r3), in the preview.
void kel_lapas_r2(st::Context& ctx, QWidget* parent = nullptr);
void kel_lapas_r3(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace fleet
