// The fuel control from the menu: the user's right, the parameter window
// "Kuro kontrolė" (period, general or detailed report, the vehicle of the
// detailed one) and the chosen report in the preview.
#pragma once

#include "storage/context.h"

class QWidget;

namespace fleet {

// The parameter window over the fleet state's MET, MEN, POZ and INV: 1
// "Tęsti" with every enabled value accepted, 2 "Atšaukti".
int kuro_kontr_f(st::Context& ctx, QWidget* parent = nullptr);

// Nothing for a user whose position 93 of the rights is "1"; otherwise the
// window opens on the current month, the general report and no vehicle,
// whatever was chosen last time, and its choice is printed.
void KURO_KONTR(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace fleet
