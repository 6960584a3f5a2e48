// The update procedures the card's lists call by name.  Each subsystem that
// owns a table registers its entry (the vacation form, the contract form,
// ...) when the program starts; a list whose procedure is not there yet
// answers with standard warning 6 naming it, so the lists need no change
// when the forms arrive.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>

namespace reg {

using CardProcedure = std::function<void(st::Context&)>;
// Registers (or replaces) the procedure of a name; an empty one removes it.
void setCardProcedure(const QString& name, CardProcedure p);
bool hasCardProcedure(const QString& name);
// Runs the procedure on the context's request; without one, warning 6 and
// the response "cancelled".
void runCardProcedure(st::Context& ctx, const QString& name);

}  // namespace reg
