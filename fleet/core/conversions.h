// The fleet program's conversions at every start, after the login: two
// one-time conversions guarded by marker rows of the reference lists (the
// gas quantities of waybill lines, the first fuel-norm history row of each
// vehicle), and the fill of fuel purchases' year and month from their date,
// which has no marker.  None of them ends the start.
#pragma once

#include "program/migration.h"
#include "storage/context.h"

#include <cstdint>

namespace fleet {

using prog::Migr;

// Marker 84/308.  A waybill line of fuel type "D" with no gas quantity has
// its quantity moved from the liquid-fuel field into the gas field; other
// lines, and gas lines with both quantities, stay as they are.
Migr KURO_PERSKIRST(st::Context& ctx);
// Marker 85/1.  Every vehicle gets a norm-history row from 1 January 2000
// with its norms as they stand; a vehicle that already has a row of that
// date keeps it and gets no second.
Migr KURO_NORM_ISTOR(st::Context& ctx);

// A fuel purchase document whose year or month is 0 takes both from its
// date.  Returns the documents changed, or -1 when the change could not be
// written (nothing of it is kept then).
int64_t KUR_K_DATOS(st::Context& ctx);

// The three in that order; a failure is reported to the user and the start
// goes on (the next start tries again).  The two marker conversions commit
// together, once: one that fails takes the other back with it.
struct ConversionRun {
    Migr perskirst = Migr::NotNeeded;
    Migr istor = Migr::NotNeeded;
    int64_t datos = 0;
};
ConversionRun runConversions(st::Context& ctx);

}  // namespace fleet
