// The print job of an issued or printed waybill: the values the starting
// window (the drivers' window, the issued-waybill search) gives the issue
// form, which completes them and hands them to the printout.  A job
// belongs to the window context whose flow prepares it, and its start
// values are rows of a work table of its own, so two flows open on one
// workstation never mix their values or their rows.
#pragma once

#include "storage/context.h"
#include "tables/fleet.h"

#include <QString>

#include <cstdint>

namespace fleet {

struct WaybillPrintJob {
    int32_t INV = 0;          // vehicle (AUT:INV)
    uint8_t LAP = 0;          // 0 the filled waybill, 1 the empty template
    int32_t DT = 0, DT2 = 0;  // the empty template's period (day numbers; 0 for a filled waybill)
    int16_t SK = 0;           // lines of the printed form
    QString SER;              // the waybill's series (9) ...
    int32_t NR = 0;           // ... and number
    int16_t TN = 0;           // driver's staff number
    int16_t ST = 0;           // department, a code of list 2
    int16_t KL_METAI = 0;     // the waybill's year ...
    uint8_t KL_MENUO = 0;     // ... and month
    uint8_t KL_PAIESKA = 0;   // 1: an issued waybill printed again from the search
    uint8_t KEL_LAP_POZ = 0;  // 1: the new printed layout
    // The work-directory file of this job's start values (KEL_DUOM rows:
    // odometer and fuel at departure per waybill key); blank until the
    // print flow names it.
    QString startValues;
};

// The job of a window context: what its print flow is preparing or
// printing.  The starting window fills it before it starts the flow.
WaybillPrintJob& printJob(st::Context& ctx);

// A start-values file name no other job on the workstation has: its
// "kel_duom.dat" with the process and the job's serial before the
// extension.
QString newStartValuesName();

// Removes the start values that jobs of programs no longer running left in
// the work directory (a program that ended mid-flow); returns how many.
// Those of running programs, this one's too, stay.
int sweepStartValues(st::Context& ctx);

// The context's KEL_DUOM instance pointed at the job's start values (the
// file named by the flow; the workstation's own "kel_duom.dat" when the job
// has none).  An instance open under another name is closed first; the
// caller opens it with its use counter.
st::Tbl<db::KEL_DUOM>& startValues(st::Context& ctx, const WaybillPrintJob& job);

// "vodum.ini" in the working folder, section "lapai": the approver's name
// code "tvirtinu" (list 38), the approver's position code "pareigos1"
// (list 37) and the printed layout "formos_tipas" (0 or 1).  A missing key
// or a value that is not a whole number reads as 0.
inline constexpr const char* kIniApprover = "tvirtinu";
inline constexpr const char* kIniApproverPosition = "pareigos1";
inline constexpr const char* kIniLayout = "formos_tipas";
int32_t readWaybillIni(st::Context& ctx, const char* key);
void writeWaybillIni(st::Context& ctx, const char* key, int32_t value);

// The printout of a completed job: "kel_lapas_r3" for the new layout
// (KEL_LAP_POZ 1), otherwise "kel_lapas_r2", started by name on the
// context after the job is made the context's printJob().  A printout not
// yet registered answers with warning 6.
void printWaybill(st::Context& ctx, const WaybillPrintJob& job);

}  // namespace fleet
