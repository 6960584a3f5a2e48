/*
 * Works out expected fuel by multiplying each kind of work on a line by its norm for the season
 * and fuel. The arithmetic takes a ready norm row and reads no table, so two ways of finding that
 * row share it. The routines given a context walk the tables and leave their buffers on what they
 * found, while NormBook answers from memory once loaded. Both searches stop at the first row
 * starting after the day, so both depend on start-date order within a vehicle.
 */
#include "fleet/vehicles/fuel_norms.h"

namespace fleet {

namespace {

using st::Decimal;

// Blanks around the type are ignored but case is not: "v" counts as winter.
bool summer(const QString& normType) { return normType.trimmed() == QLatin1String("V"); }

// The norm of the season and fuel of one component.
Decimal pick(bool summerNorms, bool gas, Decimal sv, Decimal sz, Decimal dv, Decimal dz) {
    // Callers must pass the norms as liquid summer, liquid winter, gas summer, gas winter; all
    // four share one type, so the compiler won't notice a swap.
    if (gas) return summerNorms ? dv : dz;
    return summerNorms ? sv : sz;
}

// Multiplies before dividing, so rounding happens once: 250 km at 30 gives 7500 / 100 = 75.000.
Decimal per100(Decimal amount, Decimal norm) { return (amount * norm).div(Decimal(100), 3); }
Decimal times(Decimal amount, Decimal norm) { return (amount * norm).rounded(3); }

}  // namespace

// For example, 120 km with 10 tonnes over 4 trips gives 300.0. The zero test prevents a division
// by zero.
Decimal tonneKilometres(int32_t kmWithCargo, Decimal tonnes, int32_t trips) {
    if (trips == 0) return Decimal(0, 1);
    return (Decimal::fromInt(kmWithCargo) * tonnes).div(Decimal::fromInt(trips), 1);
}

int32_t lineDate(const db::F44B_Rec& line) { return st::dayNumber(line.MT, line.M, line.D); }

// Total kilometres come from AR, while tonne-kilometres use RA, the part run with cargo.
NormWork normWork(const db::F44B_Rec& line) {
    NormWork w;
    w.inv = line.INV;
    w.km = line.AR;
    w.cargo = line.T;
    w.trips = line.RS;
    w.date = lineDate(line);
    w.hectares = line.HA;
    w.aggregateHours = line.AGV;
    w.tonneKm = tonneKilometres(line.RA, line.T, line.RS);
    w.fuelKind = line.KURO_TIPAS.str() == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("S");
    w.normType = line.KNT.str();
    return w;
}

Decimal fuelByNorms(const db::AUT_NORM_Rec* norms, bool vessel, const NormWork& w) {
    const QString kind = w.fuelKind.trimmed();
    const bool gas = kind == QLatin1String("D");
    if (!gas && kind != QLatin1String("S")) return Decimal(0, 3);
    // A missing norm row is replaced by this zero one, so the formulas below need no null checks
    // and come to zero.
    static const db::AUT_NORM_Rec zero{};
    const db::AUT_NORM_Rec& n = norms ? *norms : zero;
    const bool s = summer(w.normType);
    if (vessel) {
        // Every full-run hour counts, the tenths included.
        return times(w.cargo, pick(s, gas, n.PIL_SV, n.PIL_SZ, n.PIL_DIV, n.PIL_DIZ)) +
               times(w.aggregateHours, pick(s, gas, n.LAIS_SV, n.LAIS_SZ, n.LAIS_DIV, n.LAIS_DIZ)) +
               times(w.hectares, pick(s, gas, n.MAN_SV, n.MAN_SZ, n.MAN_DIV, n.MAN_DIZ));
    }
    const Decimal run = per100(Decimal::fromInt(w.km), pick(s, gas, n.KNR, n.KNRZ, n.KNR_D, n.KNRZD));
    // Only whole tonnes count here, whereas tonneKm was worked out from the unreduced tonnage.
    const Decimal cargo = times(Decimal::fromInt(w.cargo.toInt()), pick(s, gas, n.KNT, n.KNTZ, n.KNT_D, n.KNTZD));
    const Decimal tkm = per100(w.tonneKm, pick(s, gas, n.KNTK, n.KNTKZ, n.KNTK_D, n.KNTKZD));
    const Decimal loading = times(Decimal::fromInt(w.trips), pick(s, gas, n.KNP, n.KNPZ, n.KNP_D, n.KNPZD));
    const Decimal aggregate = times(w.aggregateHours, pick(s, gas, n.KNAV, n.KNAVZ, n.KNAV_D, n.KNAVZD));
    const Decimal field = times(w.hectares, pick(s, gas, n.KHA, n.KHAZ, n.KHA_D, n.KHA_DZ));
    return (run + cargo + tkm + loading + aggregate + field).rounded(3);
}

Decimal startingFuel(const db::AUT_NORM_Rec* norms, int32_t trips, const QString& fuelKind, const QString& normType) {
    if (fuelKind.trimmed() != QLatin1String("D") || !norms) return Decimal(0, 3);
    return times(Decimal::fromInt(trips), summer(normType) ? norms->KN_UZ_V : norms->KN_UZ_Z);
}

namespace {

// The walk of the norm history: the vehicle's rows from its first, up to
// the first that starts after the date; the last one read wins.  The row
// is left in the buffer (cleared when none).
const db::AUT_NORM_Rec* chooseNorms(st::Context& ctx, int32_t inv, int32_t date) {
    auto& n = ctx.table<db::AUT_NORM>();
    n.clear();
    n.rec.INV = inv;
    // With the buffer cleared and only INV filled in, the walk starts at the vehicle's first row.
    n.setFrom(db::AUT_NORM::INV_KEY);
    int64_t chosen = 0;
    while (n.next()) {
        // With rows starting on days 100, 200 and 300 and date 250, the third row ends the walk
        // and the second stays chosen.
        if (n.rec.INV != inv || n.rec.GAL_PRAD > date) break;
        // The position is kept, not the row, because the next read overwrites the buffer.
        chosen = n.position();
    }
    // Running off the end of the table leaves an error that is a normal outcome here.
    ctx.error().clear();
    if (chosen && n.getPosition(chosen)) return &n.rec;
    n.clear();
    ctx.error().clear();
    return nullptr;
}

}  // namespace

Decimal KURO_SANAUDOS(st::Context& ctx, const NormWork& w) {
    auto& a = ctx.table<db::AUT>();
    a.clear();
    a.rec.INV = w.inv;
    if (!a.get(db::AUT::INV_KEY)) a.clear();
    const bool vessel = a.rec.GR.str() == QLatin1String("7");
    const db::AUT_NORM_Rec* n = chooseNorms(ctx, w.inv, w.date);
    ctx.error().clear();
    return fuelByNorms(n, vessel, w);
}

Decimal KURO_NORMA_KM(st::Context& ctx, int32_t inv, int32_t trips, int32_t date, const QString& fuelKind,
                      const QString& normType) {
    // Tested before the walk, so for other fuels the AUT_NORM buffer is left untouched.
    if (fuelKind.trimmed() != QLatin1String("D")) return Decimal(0, 3);
    return startingFuel(chooseNorms(ctx, inv, date), trips, fuelKind, normType);
}

// ---- the book

bool NormBook::load(st::Context& ctx) {
    // Emptied first, since addNorms appends and a second load would otherwise double the history.
    vehicles_.clear();
    norms_.clear();
    auto& a = ctx.table<db::AUT>();
    a.set(db::AUT::INV_KEY);
    while (a.next()) addVehicle(a.rec);
    // next() returns false both at the end and on a failure; only the end-of-file code means the
    // walk was complete.
    if (ctx.errorCode() != st::E_EOF) return false;
    auto& n = ctx.table<db::AUT_NORM>();
    n.set(db::AUT_NORM::INV_KEY);
    while (n.next()) addNorms(n.rec);
    if (ctx.errorCode() != st::E_EOF) return false;
    ctx.error().clear();
    return true;
}

void NormBook::addVehicle(const db::AUT_Rec& v) { vehicles_[v.INV] = v; }

void NormBook::addNorms(const db::AUT_NORM_Rec& n) { norms_[n.INV].push_back(n); }

const db::AUT_Rec* NormBook::vehicle(int32_t inv) const {
    auto it = vehicles_.find(inv);
    return it == vehicles_.end() ? nullptr : &it->second;
}

// The pointer leads into the stored vector, so a later addNorms for the same vehicle or a new load
// can invalidate it.
const db::AUT_NORM_Rec* NormBook::normsAt(int32_t inv, int32_t date) const {
    auto it = norms_.find(inv);
    if (it == norms_.end()) return nullptr;
    const db::AUT_NORM_Rec* chosen = nullptr;
    for (const db::AUT_NORM_Rec& r : it->second) {
        if (r.GAL_PRAD > date) break;
        chosen = &r;
    }
    return chosen;
}

Decimal NormBook::KURO_SANAUDOS(const NormWork& w) const {
    const db::AUT_Rec* v = vehicle(w.inv);
    // A vehicle not in the book counts as a road vehicle, as in the table routine.
    return fuelByNorms(normsAt(w.inv, w.date), v && v->GR.str() == QLatin1String("7"), w);
}

Decimal NormBook::KURO_NORMA_KM(int32_t inv, int32_t trips, int32_t date, const QString& fuelKind,
                                const QString& normType) const {
    return startingFuel(normsAt(inv, date), trips, fuelKind, normType);
}

}  // namespace fleet
