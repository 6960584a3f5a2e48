// A vehicle's dated fuel-norm history without its windows: the latest row,
// and the step that makes the vehicle's current norms those of that row
// after the history changed.
#pragma once

#include "storage/context.h"
#include "tables/fleet.h"

#include <optional>

namespace fleet {

// The vehicle's row with the latest valid-from date, whatever that date is
// beside today (a row dated ahead is the latest); none without rows.  The
// AUT_NORM buffer and its current record are left as they were.
std::optional<db::AUT_NORM_Rec> latestNormRow(st::Context& ctx, int32_t inv);

struct NormsUpdate {
    enum Outcome {
        Written,    // the stored vehicle now has the latest row's norms
        NoRow,      // no row left: the vehicle keeps its current norms
        NotStored,  // no stored vehicle has the number (it is being added)
        Failed,     // the vehicle could not be held or written (reported)
    } outcome = NoRow;
    db::AUT_NORM_Rec row{};  // the latest row (Written, NotStored)
};

// Makes the stored vehicle's 38 norms those of its latest history row: the
// vehicle is held (waiting up to a second for another station), read
// again, its norms set, written and released; every other field stays as
// stored.  On Written the AUT buffer holds the vehicle as written.  A hold
// or write that fails is told with standard warning 15 and leaves the
// stored vehicle as it was; the history row written before stays.
NormsUpdate setCurrentNorms(st::Context& ctx, int32_t inv);

}  // namespace fleet
