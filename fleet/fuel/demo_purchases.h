// The demo folder's month of fuel purchases.
#pragma once

#include "storage/context.h"

namespace fleet {

// The fuel materials, two suppliers, this month's purchase documents of
// the accounting (kind 865) with fuel and other lines, the fuel-card
// holders, the month collected, and the first document split by card and
// receipt, so the purchase windows open on something.
bool writeDemoPurchases(st::Context& ctx);

}  // namespace fleet
