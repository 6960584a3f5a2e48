// The demo company's fleet rows: the materially responsible employees, the
// expense items and the waybill lists, the accounts, inventory cards,
// payment types, fuel cards and routes the fleet windows show, and a month
// of simple waybills.
#pragma once

#include "storage/context.h"

namespace fleet {

// Adds them to a folder that has the shared demo company; false when a row
// cannot be written (the context's error says why).
bool writeDemo(st::Context& ctx);

}  // namespace fleet
