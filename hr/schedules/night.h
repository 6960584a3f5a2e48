// The night-work window of the company record (ZIM:NAK_PRL, ZIM:NAK_PBL):
// hours.minutes times 100 (22.00 is kept as 2200), 0 when not set.  When
// either end is 0 the night-hour computations use 22.00 to 6.00.
#pragma once

#include "storage/values.h"

#include <cstdint>

namespace hr {

inline st::Decimal nightValue(int32_t stored) { return st::Decimal(stored, 2); }
// The value as stored: two places, times 100.
inline int32_t nightStored(st::Decimal v) { return int32_t(v.rescaled(2).units()); }

struct NightWindow {
    st::Decimal from, to;
};
inline NightWindow nightWindow(int32_t start, int32_t end) {
    if (start == 0 || end == 0) return {st::Decimal(2200, 2), st::Decimal(600, 2)};
    return {nightValue(start), nightValue(end)};
}

}  // namespace hr
