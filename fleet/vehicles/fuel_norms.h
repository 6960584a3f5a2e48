// The fuel a vehicle or vessel should have used for the work of one
// waybill line, by the norms of that vehicle valid on the line's day, and
// the liquid fuel a gas-fuelled vehicle burns starting up.  The norms
// always come from the vehicle's dated norm history: the row applied is the
// latest one starting on or before the day; a vehicle with no such row gets
// zero norms.  Summer norms apply when the line's norm type is "V", the
// winter ones for any other value.  Quantities are exact decimals with
// three places; nothing here writes.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/fleet.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fleet {

// The work of a line the norms apply to.  A vessel (group "7") carries
// hours in the fields of a road vehicle's cargo, hectares and aggregate
// hours, as its line form labels them.
struct NormWork {
    int32_t inv = 0;             // vehicle
    int32_t km = 0;              // kilometres run (B44:AR)
    st::Decimal cargo;           // tonnes carried (B44:T), whole tonnes counted; vessel: full-run hours, all of them
    int32_t trips = 0;           // trips: loadings and unloadings (B44:RS)
    int32_t date = 0;            // day number the norms must be valid on
    st::Decimal hectares;        // field work (B44:HA); vessel: manoeuvring hours
    st::Decimal aggregateHours;  // aggregate work (B44:AGV); vessel: idle-run hours
    st::Decimal tonneKm;         // tonne-kilometres (tonneKilometres); not used for a vessel
    QString fuelKind;            // "S" liquid, "D" gas; any other kind uses no fuel
    QString normType;            // B44:KNT: "V" summer, any other winter
};

// ROUND(km with cargo × tonnes / trips, 0.1); 0 for 0 trips.
st::Decimal tonneKilometres(int32_t kmWithCargo, st::Decimal tonnes, int32_t trips);
// The day of a line: B44:MT, B44:M, B44:D.
int32_t lineDate(const db::F44B_Rec& line);
// A line's work as its forms pass it: fuel kind "D" when B44:KURO_TIPAS is
// "D", else "S".
NormWork normWork(const db::F44B_Rec& line);

// The consumption by one norm row (zero norms when `norms` is null).  A
// road vehicle or machine: run per 100 km + whole tonnes carried +
// tonne-km per 100 + trips + aggregate hours + hectares, each rounded to
// 0.001; a vessel: full-run, idle-run and manoeuvring hours.  0 for a fuel
// kind other than "S" and "D".
st::Decimal fuelByNorms(const db::AUT_NORM_Rec* norms, bool vessel, const NormWork& w);
// The starting fuel by one norm row: trips × the starting norm of the
// season, no division by 100; 0 unless the fuel kind is "D".
st::Decimal startingFuel(const db::AUT_NORM_Rec* norms, int32_t trips, const QString& fuelKind, const QString& normType);

// KURO_SANAUDOS over the context's tables (AUT and AUT_NORM open): the
// vehicle is left in the AUT buffer (cleared when missing, so a road
// vehicle), the norm row applied in the AUT_NORM buffer (cleared when none).
st::Decimal KURO_SANAUDOS(st::Context& ctx, const NormWork& w);
inline st::Decimal KURO_SANAUDOS(st::Context& ctx, const db::F44B_Rec& line) { return KURO_SANAUDOS(ctx, normWork(line)); }
// KURO_NORMA_KM over the context's AUT_NORM (open): the row applied left in
// its buffer.  Callers pass the line's B44:RS, B44:KURO_TIPAS and B44:KNT.
st::Decimal KURO_NORMA_KM(st::Context& ctx, int32_t inv, int32_t trips, int32_t date, const QString& fuelKind,
                          const QString& normType);

// The vehicles and their norm history read once, for a run that asks for
// many lines: the same answers as the routines over the tables.
class NormBook {
public:
    // Every vehicle and every norm row, each table read in one walk (both
    // open).  False, the error set, when a walk failed.
    bool load(st::Context& ctx);
    void addVehicle(const db::AUT_Rec& v);
    void addNorms(const db::AUT_NORM_Rec& n);  // in start-date order per vehicle
    const db::AUT_Rec* vehicle(int32_t inv) const;
    // The norm row applied on `date`; null for zero norms.
    const db::AUT_NORM_Rec* normsAt(int32_t inv, int32_t date) const;
    st::Decimal KURO_SANAUDOS(const NormWork& w) const;
    st::Decimal KURO_NORMA_KM(int32_t inv, int32_t trips, int32_t date, const QString& fuelKind, const QString& normType) const;

private:
    std::unordered_map<int32_t, db::AUT_Rec> vehicles_;
    std::unordered_map<int32_t, std::vector<db::AUT_NORM_Rec>> norms_;
};

}  // namespace fleet
