// The indicator statements from the menu: the period window "Laikotarpis"
// and the start of each statement (its right, the period from the current
// month, the window, the statement in the preview).
#pragma once

#include "fleet/reports/statements.h"
#include "storage/context.h"

class QWidget;

namespace fleet {

// The period window over the fleet state's MET_NUO, MEN_NUO, MET_IKI and
// MEN_IKI; a month spun past December or before January moves the year.
// 1 "Tęsti", 2 "Atšaukti".
int zin14_f(st::Context& ctx, QWidget* parent = nullptr);

// Nothing for a user refused by the kind's right; otherwise the period
// window opens on the current month whatever was chosen last, and the
// statement of the chosen period is shown.
void runStatement(st::Context& ctx, const StatementKind& kind, QWidget* parent = nullptr);

}  // namespace fleet
