// The fuel-card pick list "Kuro kortelės": a form's card field picks one
// card of a fuel kind (0 liquid, any other value gas) and reads the answer
// with readFuelCardAnswer (fuel_cards.h).  The answer is blank when the
// window closed without a choice or there are no cards of the kind.
#pragma once

#include "fleet/fuel/fuel_cards.h"

#include <functional>

class QDialog;
class QWidget;

namespace fleet {

// `drive` acts on the open window (tests).
QString MKO_QUE(st::Context& ctx, int kind, QWidget* parent = nullptr, const std::function<void(QDialog&)>& drive = {});

}  // namespace fleet
