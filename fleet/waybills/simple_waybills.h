// The simple waybills' rules that need no window: the fuel a line's
// kilometres allow by the vehicle's current run norm, the monthly
// write-off's norm step that uses it, and the walks that move or delete a
// driver's lines of a month.
#pragma once

#include "fleet/waybills/write_off.h"
#include "storage/context.h"
#include "storage/values.h"
#include "tables/fleet.h"

#include <QString>

#include <cstdint>

namespace fleet {

// The run norm (litres per 100 km) of the vehicle's own record, not of its
// dated history: liquid fuel ("S") in summer ("V") AUT:KNR, in any other
// season AUT:KNRZ; any other fuel kind AUT:KNR_D in summer, else AUT:KNRZD.
st::Decimal simpleRunRate(const db::AUT_Rec& vehicle, const QString& fuelKind, const QString& season);
// The fuel the kilometres allow: km / 100 × rate, exact, rounded half away
// from zero to `places` (the line form shows 3, the write-off takes 2).
st::Decimal simpleNorm(int32_t km, st::Decimal rate, int places);

// The write-off of the simple waybills: the norm of the kilometres only
// (cargo, trips, hours and hectares play no part, whichever form entered
// the line), no starting fuel, and error entries that name no document line.
const WriteOffVariant& simpleWaybills();

// A walk over one driver's lines of a month (year, month, staff number),
// whatever their department, in one transaction: a failed read or write
// rolls every line back to where it was and the failure is shown as a
// failed write of F44B with `place` ("Pakeičiant F44B", "Šalinant F44B").
struct LinesWalk {
    bool ok = true;
    int lines = 0;  // lines moved or deleted
};
// The lines of `fromTn` get the staff number `toTn`.
LinesWalk moveDriverLines(st::Context& ctx, int16_t year, uint8_t month, int16_t fromTn, int16_t toTn);
// The lines are deleted; their postings are left as they are.
LinesWalk deleteDriverLines(st::Context& ctx, int16_t year, uint8_t month, int16_t tn);

}  // namespace fleet
