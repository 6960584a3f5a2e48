// The rules of issuing a waybill that need no window: the odometer at the
// start of a vehicle's month, the fuel left in its tanks then, the start
// values of the waybills being printed, the writes that complete an
// issue, and the release of an issued waybill's blank when it is deleted.
#pragma once

#include "fleet/waybills/waybill_print_job.h"
#include "storage/context.h"
#include "storage/values.h"

#include <QString>

#include <cstdint>

namespace fleet {

// Blank type and document kind of the waybills in the blank register.
inline constexpr int16_t kWaybillBlankType = 7;
inline constexpr int16_t kWaybillDocKind = 44;

// SPIDOM_PRADZIA: the vehicle's stored odometer for the month; without one,
// the previous month's stored odometer plus the run (B44:AR) of every
// waybill line of the vehicle in that month, which is then stored for the
// month; 0, storing nothing, when the previous month has none either.
int32_t SPIDOM_PRADZIA(st::Context& ctx, int32_t inv, int16_t year, uint8_t month);
// SPIDOM_IRASYTI: stores the month's odometer (added, or the row's value
// replaced); false when the write failed (the error in the context).
bool SPIDOM_IRASYTI(st::Context& ctx, int32_t inv, int16_t year, uint8_t month, int32_t odometer);

// Liquid fuel and gas in the vehicle's tanks on the first day of the month:
// each fuel card's quantity balance with every movement dated on or after
// that day undone (a receipt, MDO:PI 1, added back; anything else taken
// off).  Zero for a vehicle or card that is missing.
struct FuelLeft {
    st::Decimal liquid = st::Decimal(0, 3), gas = st::Decimal(0, 3);
};
FuelLeft fuelLeftAtMonthStart(st::Context& ctx, int32_t inv, int16_t year, uint8_t month);

// The key of a waybill's start values: the vehicle in eight positions, then
// the waybill text, cut to 30 characters.
QString startValuesKey(st::Context& ctx, int32_t inv, int32_t number, const QString& series);

// The vehicle of the driver's first waybill line of the month (in the order
// of B44:INV_KEY); 0 when the driver has no line that month.
int32_t firstVehicleOfDriver(st::Context& ctx, int16_t year, uint8_t month, int16_t tn);

// Rebuilds the job's start values, emptied first.  A filled waybill gets one
// row per waybill of the driver's lines of the month on the job's vehicle,
// the first of them carrying the odometer at the month's start, the fuel
// left and that line's run.  An empty template with a vehicle and a number
// gets its one row with the odometer, and the fuel left only when its
// period starts on the first of the month.  False when the table could not
// be made (the error in the context).
bool rebuildStartValues(st::Context& ctx, const WaybillPrintJob& job, const FuelLeft& left);

// What completing the issue form writes, all in one transaction: the
// issued empty template's KLAPAI row (not for a filled waybill, nor for a
// reprint), the month's odometer from the first start-values row, and,
// when either signature code is set, both codes in row 1 of list 61.  On a
// failure nothing of it stays and the error is in the context.
struct IssueCompletion {
    QString driverName;
    int16_t dispatcher = 0, mechanic = 0;  // codes of list 33
};
bool completeIssue(st::Context& ctx, const WaybillPrintJob& job, const IssueCompletion& c);

// After an issued waybill was deleted: its blank (type 7, state 2, the
// series without trailing blanks, the number) becomes state 3 under a
// hold.  A blank not found, or in another state, is left alone; false then.
bool releaseIssuedBlank(st::Context& ctx, const QString& series, int32_t number);

// The vehicle as the issued waybills show it: make and plate without
// trailing blanks, joined by two blanks; blank when the vehicle is not in
// AUT (which the caller has open).
QString AUT_PV(st::Context& ctx, int32_t inv);

// The first and last day of a month (day numbers).
int32_t firstDayOf(int year, int month);
int32_t lastDayOf(int year, int month);

}  // namespace fleet
