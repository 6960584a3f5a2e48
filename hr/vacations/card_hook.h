// The card's balance fields count with the vacation computations: this
// plugs ATOST_TRUKME2 and STAZAS into the register's hook.
#pragma once

namespace hr::vac {

void registerEntitlementHook();

}  // namespace hr::vac
