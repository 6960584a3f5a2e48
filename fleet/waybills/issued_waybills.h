// The issued waybills' windows: the print flow KL_SPAUSDINIMAS with its
// issue form kel_lapas_f2 and the form of one start-values row; the issued
// waybill form kel_lapai_f2 behind its update entry KL_ATNAUJINIMAS; the
// search kel_lapai_t2 and the pick list kel_lapai_t.  Each runs on its
// caller's context: the request in the context's pair, the response left
// there, the issued waybill in the context's KLAPAI buffer, the print job
// in printJob(ctx).
#pragma once

#include "fleet/waybills/waybill_print_job.h"
#include "storage/context.h"

class QWidget;

namespace fleet {

// The print flow for the job the caller filled in printJob(ctx) (year,
// month, driver, department, reprint flag; for a reprint also the vehicle,
// series, number and period): the issue form, then the printout of the
// layout chosen.  The driver's month shown is the context's F44A record.
void KL_SPAUSDINIMAS(st::Context& ctx, QWidget* parent = nullptr);
// The issue form on the job; its response.
int kel_lapas_f2(st::Context& ctx, WaybillPrintJob& job, QWidget* parent = nullptr);
// One row of the job's start values (request in the context's pair, the
// row in the KEL_DUOM buffer): a new row's key is the job's vehicle and
// the waybill text typed.
void kel_duom_f(st::Context& ctx, const WaybillPrintJob& job, QWidget* parent = nullptr);

// The update entry of the search: a delete of an issued waybill that a
// waybill line carries is refused without a word; a completed delete
// releases its blank.
void KL_ATNAUJINIMAS(st::Context& ctx, QWidget* parent = nullptr);
void kel_lapai_f2(st::Context& ctx, QWidget* parent = nullptr);

// The search of a month's issued waybills (from the driver's month's year
// and month, today's when that is 0).
int kel_lapai_t2(st::Context& ctx, QWidget* parent = nullptr);
// The pick list of the issued waybills of the driver of the context's F44A
// record in the given month; with request 4 a choice leaves the record in
// the KLAPAI buffer (response 1).
int kel_lapai_t(st::Context& ctx, int16_t year, uint8_t month, QWidget* parent = nullptr);

}  // namespace fleet
