// The program-wide values of the waybill windows, and the accounts check
// that sets the social-insurance institution's partner code.
#pragma once

#include "storage/context.h"

#include <cstdint>

namespace fleet {

struct WaybillState {
    // The partner code of the social-insurance institution, whole (partner
    // codes are LONG): the ledger posting of a waybill line reads it.
    int32_t SD_IST_KODAS = 0;
    uint8_t PERIODO_UZRAKTAS = 0;  // the full-waybill windows' period lock
    uint8_t ATSTATYMAS = 0;        // 1 while a line's postings are taken back
    int16_t DOK_RUSIS = 0;         // document kind of the pay lines shown (44 in a driver's month)
};
WaybillState& waybillState();

// SASK_TIKRINIMAS: the detailed accounts of groups 16 (accrued wages) and
// 21 (social-insurance settlements) must exist, and unless the group-21
// account keeps no partners (SP:DETAL "Nėra", code 0) the first partner of
// that account gives SD_IST_KODAS.  A missing account or partner opens the
// warning window laisk and leaves the code as it was; false then.  SP and
// MRM1 are opened for the call when they are not open.
bool SASK_TIKRINIMAS(st::Context& ctx);

}  // namespace fleet
