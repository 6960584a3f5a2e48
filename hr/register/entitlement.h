// The yearly vacation entitlement by date (PRATOST) as the card's list
// edits it in place: the values of a row, the defaults of a new one and the
// writes of insert, change and delete with their warnings.  No windows: the
// list's row editor (BRW38) drives it.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"

namespace hr::reg {

struct EntitlementRow {
    int32_t metai = 0;  // from this date on
    int dnsk = 0;       // calendar days a year
    int dd = 0;         // working days a year
    int etatNr = 0;     // position: 1 to 4, 0 counting as 1
    bool operator==(const EntitlementRow&) const = default;
};
EntitlementRow rowOf(const db::PRATOST_Rec& r);
// A new row: 1 January of the year of `today`, 35 days, position 1.
EntitlementRow newEntitlementRow(int32_t today);

enum class RowOutcome { Written, Unchanged, Stay };
// Completing a row with saving.  Insert adds the row (warning 14 on a
// failure, the editor stays); change writes through the integrity procedure
// (warning 16 with retry; a change made elsewhere keeps the editor on the
// row).  A position number above 4 is refused before anything is written.
// The PRATOST buffer holds the record of the row being changed.
RowOutcome saveEntitlement(st::Context& ctx, int request, int tn, const EntitlementRow& row, bool isNew);
// Deleting the row in the buffer: warning 32 first, warning 18 with retry;
// true when deleted.
bool deleteEntitlement(st::Context& ctx);

}  // namespace hr::reg
