// The service actions for data brought over from the suite's DOS version:
// contract rows made from the payroll row and the DOS extra contract data,
// and the probation dates of those rows turned from bare day numbers into
// date texts.  Computed without any window; DSerWindow shows them running.
#pragma once

#include "storage/context.h"

#include <cstdint>

namespace hr::conv {

struct DSerResult {
    int added = 0;       // contract rows made
    int skipped = 0;     // employees whose contract row already existed (or could not be added)
    int rewritten = 0;   // probation dates rewritten or blanked
    int readErrors = 0;  // reads of the contracts that failed (each shown)
};

// One contract row per employee from ZM01A and PAPILD.
DSerResult D_SUT(st::Context& ctx);
// Probation dates stored as the digits of a day number become "yyyy.mm.dd";
// a stored 0 becomes blank.
DSerResult D_SUT2(st::Context& ctx);
// KAVYKDYTI 0: D_SUT, 1: D_SUT2.
DSerResult D_SER(st::Context& ctx, uint8_t KAVYKDYTI);

// The caption of the service window, also the caption of its messages.
inline constexpr const char* kDSerCaption = "Darbo sutarčių tvarkymas";

}  // namespace hr::conv
