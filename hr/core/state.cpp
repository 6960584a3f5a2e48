/*
 * Hands out one HrState by reference, built on first call.
 */
#include "hr/core/state.h"

namespace hr {

HrState& state() {
    static HrState s;
    return s;
}

}  // namespace hr
