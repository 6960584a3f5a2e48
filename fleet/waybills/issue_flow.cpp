/*
 * Works out and stores the figures behind an issued waybill: the odometer and fuel at the start of
 * a month, the start values of the waybills to print, and the writes that finish an issue. Data
 * passes between the steps through tables: rebuildStartValues fills the job's start-values table,
 * and completeIssue later takes the odometer from its first row, so the rebuild has to come first.
 * The functions share the context's table buffers, and a call can replace the record a caller was
 * looking at. Lookups that may miss clear the context's error, so that a missing row is not
 * mistaken for a failed write.
 */
#include "fleet/waybills/issue_flow.h"

#include "fleet/waybills/waybill_numbers.h"
#include "report/picture.h"
#include "series/series.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>

namespace fleet {

int32_t firstDayOf(int year, int month) { return st::dayNumber(year, month, 1); }

int32_t lastDayOf(int year, int month) {
    // An invalid month gives 0 instead of a day number. For February 2024 the result is the day
    // number of the 29th.
    const QDate d(year, month, 1);
    return d.isValid() ? st::dayNumber(year, month, d.daysInMonth()) : 0;
}

QString AUT_PV(st::Context& ctx, int32_t inv) {
    auto& a = ctx.table<db::AUT>();
    if (inv == 0 || !a.isOpen()) return QString();
    a.clear();
    a.rec.INV = inv;
    const bool found = a.get(db::AUT::INV_KEY);
    ctx.error().clear();
    return found ? a.rec.MAR.str() + QStringLiteral("  ") + a.rec.VALN.str() : QString();
}

namespace {

bool readOdometer(st::Tbl<db::SPIDOM>& s, int32_t inv, int16_t year, uint8_t month) {
    s.clear();
    s.rec.INV = inv;
    s.rec.METAI = year;
    s.rec.MENUO = month;
    // After a miss the buffer is not a usable row, so callers that go on to add one clear it and
    // fill every key field again.
    const bool found = s.get(db::SPIDOM::INV_KEY);
    s.context().error().clear();
    return found;
}

}  // namespace

int32_t SPIDOM_PRADZIA(st::Context& ctx, int32_t inv, int16_t year, uint8_t month) {
    auto& s = ctx.table<db::SPIDOM>();
    auto& b = ctx.table<db::F44B>();
    ui::TableUse useS(s, 1), useB(b, 1);
    if (!useS.ok() || !useB.ok()) return 0;
    if (readOdometer(s, inv, year, month)) return s.rec.SPIDOM;
    // January looks back across the year: for month 1 of 2024 the previous month is 12 of 2023.
    const int16_t py = month == 1 ? int16_t(year - 1) : year;
    const uint8_t pm = month == 1 ? uint8_t(12) : uint8_t(month - 1);
    if (!readOdometer(s, inv, py, pm)) return 0;
    int64_t odometer = s.rec.SPIDOM;
    b.clear();
    b.rec.INV = inv;
    b.rec.MT = py;
    b.rec.M = pm;
    // The scan starts at the vehicle's first line of that month and ends at the first record of
    // another vehicle or month, so it relies on AUT_KEY keeping those lines together. With 50000
    // stored and runs of 120 and 80 the result is 50200.
    b.setFrom(db::F44B::AUT_KEY);
    while (b.next() && b.rec.INV == inv && b.rec.MT == py && b.rec.M == pm) odometer += b.rec.AR;
    ctx.error().clear();
    const int32_t result = int32_t(odometer);
    s.clear();
    s.rec.INV = inv;
    s.rec.METAI = year;
    s.rec.MENUO = month;
    s.rec.SPIDOM = result;
    // A failed add does not fail the call: the figure is still returned and the error dropped.
    if (!s.add()) ctx.error().clear();
    return result;
}

bool SPIDOM_IRASYTI(st::Context& ctx, int32_t inv, int16_t year, uint8_t month, int32_t odometer) {
    auto& s = ctx.table<db::SPIDOM>();
    ui::TableUse use(s, 1);
    if (!use.ok()) return false;
    if (readOdometer(s, inv, year, month)) {
        // The row just read is in the buffer, so only the odometer changes and its other fields
        // are written back as they were.
        s.rec.SPIDOM = odometer;
        return s.put();
    }
    s.clear();
    s.rec.INV = inv;
    s.rec.METAI = year;
    s.rec.MENUO = month;
    s.rec.SPIDOM = odometer;
    return s.add();
}

namespace {

// One card's balance on the first day: what MEDKOR holds with the month's
// movements undone.
st::Decimal cardAtStart(st::Context& ctx, const QString& account, int32_t nn, int16_t ma, int32_t firstDay) {
    st::Decimal left(0, 3);
    auto& m = ctx.table<db::MEDKOR>();
    m.clear();
    m.rec.SSAD = account;
    m.rec.NN = nn;
    m.rec.MA = ma;
    // A missing card leaves the balance at 0 and the movements below are still applied to it.
    if (m.isOpen() && m.get(db::MEDKOR::SSAD_KEY)) left = m.rec.LK.value();
    auto& d = ctx.table<db::MEDDOK>();
    if (d.isOpen()) {
        d.clear();
        d.rec.MA = ma;
        d.rec.SSAD = account;
        d.rec.NN = nn;
        d.rec.DATA = firstDay;
        d.setFrom(db::MEDDOK::SSAD_KEY);
        while (d.next() && d.rec.MA == ma && d.rec.SSAD.str() == account && d.rec.NN == nn)
            left = d.rec.PI == 1 ? left + d.rec.K.value() : left - d.rec.K.value();
    }
    ctx.error().clear();
    return left;
}

}  // namespace

FuelLeft fuelLeftAtMonthStart(st::Context& ctx, int32_t inv, int16_t year, uint8_t month) {
    FuelLeft f;
    auto& a = ctx.table<db::AUT>();
    ui::TableUse useA(a, 1), useK(ctx.table<db::MEDKOR>(), 1), useD(ctx.table<db::MEDDOK>(), 1);
    a.clear();
    a.rec.INV = inv;
    if (inv == 0 || !a.isOpen() || !a.get(db::AUT::INV_KEY)) {
        a.clear();
        ctx.error().clear();
        return f;
    }
    const db::AUT_Rec v = a.rec;
    const int32_t first = firstDayOf(year, month);
    f.liquid = cardAtStart(ctx, v.KMS_SSAD.str(), v.KMS_NN, v.KMS_MA, first);
    f.gas = cardAtStart(ctx, v.KMD_SSAD.str(), v.KMD_NN, v.KMD_MA, first);
    return f;
}

QString startValuesKey(st::Context& ctx, int32_t inv, int32_t number, const QString& series) {
    // The vehicle takes eight of the 30 characters, so 22 remain for the waybill text; longer
    // texts that differ only after that give the same key.
    return (rpt::format(QStringLiteral("@n_8"), rpt::val(inv)) + KL_NUMERIO_TEKSTAS(ctx, number, series)).left(30);
}

int32_t firstVehicleOfDriver(st::Context& ctx, int16_t year, uint8_t month, int16_t tn) {
    auto& b = ctx.table<db::F44B>();
    ui::TableUse use(b, 1);
    if (!use.ok()) return 0;
    b.clear();
    b.rec.MT = year;
    b.rec.M = month;
    b.rec.TN = tn;
    // INV stays cleared, so the scan starts before the driver's first vehicle. The record reached
    // may belong to another driver or month, hence the full comparison.
    b.setFrom(db::F44B::INV_KEY);
    const bool found = b.next() && b.rec.MT == year && b.rec.M == month && b.rec.TN == tn;
    ctx.error().clear();
    return found ? b.rec.INV.value() : 0;
}

bool rebuildStartValues(st::Context& ctx, const WaybillPrintJob& job, const FuelLeft& left) {
    auto& t = startValues(ctx, job);
    if (t.isOpen()) t.close();
    if (!t.create() || !t.open()) return false;
    // Each row starts with both fuel amounts at zero, so a row that is not given the fuel left
    // carries none.
    auto row = [&](const QString& key) {
        t.clear();
        t.rec.RAKTAS = key;
        t.rec.KURAS_S = st::Decimal(0, 3);
        t.rec.KURAS_D = st::Decimal(0, 3);
    };
    if (job.LAP != 1) {
        auto& b = ctx.table<db::F44B>();
        ui::TableUse use(b, 1);
        if (!use.ok()) return false;
        b.clear();
        b.rec.MT = job.KL_METAI;
        b.rec.M = job.KL_MENUO;
        b.rec.TN = job.TN;
        b.setFrom(db::F44B::INV_KEY);
        bool first = true;
        while (b.next() && b.rec.MT == job.KL_METAI && b.rec.M == job.KL_MENUO && b.rec.TN == job.TN) {
            if (b.rec.INV != job.INV) continue;
            const db::F44B_Rec line = b.rec;
            const QString key = startValuesKey(ctx, job.INV, line.DN, line.SSAK2.str());
            t.clear();
            t.rec.RAKTAS = key;
            if (t.get(db::KEL_DUOM::RAKT_KEY)) continue;  // one row per waybill
            row(key);
            if (first) {
                t.rec.KURAS_S = left.liquid;
                t.rec.KURAS_D = left.gas;
                t.rec.KM = line.AR;
                t.rec.SPIDOM = SPIDOM_PRADZIA(ctx, job.INV, job.KL_METAI, job.KL_MENUO);
                first = false;
            }
            if (!t.add()) return false;
        }
        ctx.error().clear();
        return true;
    }
    // Nothing to key a row by is not a failure: the table stays empty, and completeIssue then
    // finds no row and leaves the stored odometer alone.
    if (job.INV == 0 || (job.SER.trimmed().isEmpty() && job.NR == 0)) return true;
    row(startValuesKey(ctx, job.INV, job.NR, job.SER));
    t.rec.SPIDOM = SPIDOM_PRADZIA(ctx, job.INV, job.KL_METAI, job.KL_MENUO);
    if (job.DT == firstDayOf(job.KL_METAI, job.KL_MENUO)) {
        t.rec.KURAS_S = left.liquid;
        t.rec.KURAS_D = left.gas;
    }
    return t.add();
}

bool completeIssue(st::Context& ctx, const WaybillPrintJob& job, const IssueCompletion& c) {
    auto& k = ctx.table<db::KLAPAI>();
    auto& s = ctx.table<db::SPIDOM>();
    auto& p = ctx.table<db::PAVAD>();
    auto& kel = startValues(ctx, job);
    ui::TableUse useK(k, 1), useS(s, 1), useP(p, 0), useKel(kel, 1);
    if (!useK.ok() || !useS.ok() || !useP.ok() || !useKel.ok()) return false;
    // The odometer to store: the first start-values row's.
    kel.set(db::KEL_DUOM::RAKT_KEY);
    const bool hasRow = kel.next();
    const int32_t odometer = hasRow ? kel.rec.SPIDOM.value() : 0;
    ctx.error().clear();
    // The start values are read before the transaction and are not part of it; only the three
    // tables written below are.
    if (!ctx.begin(2, {&k, &s, &p})) return false;
    auto fail = [&ctx] {
        ctx.saveError();
        ctx.error() = ctx.saved();
        return false;
    };
    if (job.LAP == 1 && job.KL_PAIESKA == 0) {
        k.clear();
        k.rec.TN = job.TN;
        k.rec.PVT = c.driverName.left(35);
        k.rec.ST = job.ST;
        k.rec.INV = job.INV;
        k.rec.MT = job.KL_METAI;
        k.rec.M = job.KL_MENUO;
        k.rec.SER = job.SER.left(9);
        k.rec.NR = job.NR;
        k.rec.NUO = job.DT;
        k.rec.IKI = job.DT2;
        if (!k.add()) return fail();
    }
    // The same replace-or-add as in SPIDOM_IRASYTI, but each failure leaves through fail(); keep
    // the two alike when the row gains fields.
    if (hasRow) {
        if (readOdometer(s, job.INV, job.KL_METAI, job.KL_MENUO)) {
            s.rec.SPIDOM = odometer;
            if (!s.put()) return fail();
        } else {
            s.clear();
            s.rec.INV = job.INV;
            s.rec.METAI = job.KL_METAI;
            s.rec.MENUO = job.KL_MENUO;
            s.rec.SPIDOM = odometer;
            if (!s.add()) return fail();
        }
    }
    // Both codes are written together, so dispatcher 12 with mechanic 0 also sets PAP2 to 0. An
    // existing row keeps its name; the text is set only when the row is new.
    if (c.dispatcher != 0 || c.mechanic != 0) {
        p.clear();
        p.rec.ZNR = 61;
        p.rec.KOD = 1;
        const bool found = p.get(db::PAVAD::NR_KEY);
        ctx.error().clear();
        if (!found) {
            p.clear();
            p.rec.ZNR = 61;
            p.rec.KOD = 1;
            p.rec.PAV = QStringLiteral("Kelionės lapo parašai");
        }
        p.rec.PAP1 = c.dispatcher;
        p.rec.PAP2 = c.mechanic;
        if (!(found ? p.put() : p.add())) return fail();
    }
    return ctx.commit() || fail();
}

bool releaseIssuedBlank(st::Context& ctx, const QString& series, int32_t number) {
    auto& b = ctx.table<db::BLNK>();
    ui::TableUse use(b, 1);
    if (!use.ok()) return false;
    b.clear();
    b.rec.TIP = uint8_t(kWaybillBlankType);
    // The state is part of the search, so a blank in any other state is not found and the result
    // stays false. The hold is requested before the read and released on both outcomes, after the
    // put.
    b.rec.POZ = series::Issued;
    b.rec.SER = series.trimmed();
    b.rec.NR = number;
    b.hold(series::kPickHoldSeconds);
    bool done = false;
    if (b.get(db::BLNK::SER_KEY)) {
        b.rec.POZ = series::Spoiled;
        done = b.put();
    }
    b.release();
    ctx.error().clear();
    return done;
}

}  // namespace fleet
