// What the HR order printouts share: the window "Papildoma informacija" in
// which the user types the free text of an order and confirms the head who
// signs it.  The texts live in the program's state (app::mem().TDI,
// DIR_PAR, DIR_PAV) until the program ends.
#pragma once

#include "storage/context.h"

class QWidget;

namespace hr {

// IVE2_EIL_F: fills the head's position and name from the company record,
// shows them with the free text (which it leaves as the caller set it) and
// keeps what was typed however the window closes; the company record is
// not changed.  Always leaves the response "cancelled": a printout goes on
// whichever way the window closed.
void IVE2_EIL_F(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr
