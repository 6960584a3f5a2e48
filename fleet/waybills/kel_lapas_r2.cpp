/*
 * Gathers the data of a waybill printout, either a blank template or the waybills filled from one
 * driver's lines of a month. The vehicle and its norms are read first, because the fuel sums need
 * them as soon as the lines are walked. Sheets and lines then grow in two maps under the same key,
 * and addRun adds each line's fuel and kilometres to its sheet while the line is still in the
 * buffer. The departure values are joined by that key afterwards, and balance runs last since it
 * needs both them and the finished sums.
 */
#include "fleet/waybills/kel_lapas_r2.h"

#include "dialogs/helpers.h"
#include "fleet/vehicles/fuel_norms.h"
#include "fleet/waybills/waybill_numbers.h"
#include "report/picture.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace fleet {

using st::Decimal;

// The 30 character cut applies to the joined text. The sheets, their lines and the start values
// are matched by this text, so a change here must also suit the RAKTAS values stored in KEL_DUOM.
QString waybillKey(int32_t inv, const QString& numberText) {
    return (rpt::format(QStringLiteral("@n_8"), rpt::val(inv)) + numberText).left(30);
}

namespace {

QString dateText(int32_t day) { return rpt::format(QStringLiteral("@d10."), rpt::val(int64_t(day))); }

// A route line with what orders it within its waybill.
struct Collected {
    RouteLine line;
    int day = 0, lastDay = 0;
};

struct Start {
    int32_t SPIDOM = 0;
    Decimal KURAS_S, KURAS_D;
};

// The departure values the issue form took, by key (case ignored).
std::unordered_map<QString, Start> departures(st::Context& ctx, st::Tbl<db::KEL_DUOM>& k) {
    // Keys go in upper case, and the lookup in collectWaybillPrint must fold its key the same way.
    // emplace keeps the first row of a key, so a later row that differs only in case is ignored. A
    // closed table gives an empty map.
    std::unordered_map<QString, Start> starts;
    if (k.isOpen()) {
        k.clear();
        k.set(db::KEL_DUOM::RAKT_KEY);
        while (k.next()) starts.emplace(dlg::upper1257(k.rec.RAKTAS.str()), Start{k.rec.SPIDOM, k.rec.KURAS_S, k.rec.KURAS_D});
        ui::walkEnded(ctx, QStringLiteral("KEL_DUOM"));
    }
    return starts;
}

// The driver and the signatures: the dispatcher's and the mechanic's
// positions of list 61, or their words when none is set.
void driverAndSignatures(st::Context& ctx, const WaybillPrintJob& job, WaybillPrint& out) {
    auto& z = ctx.table<db::ZM01D>();
    auto& p = ctx.table<db::PAVAD>();
    if (z.isOpen()) {
        z.clear();
        z.rec.TN = job.TN;
        if (z.get(db::ZM01D::TN_KEY)) out.VAIR_PV = z.rec.PVT.str();
        // A driver who isn't found only leaves the name blank; whatever the lookup left in the
        // error state must not reach the later steps.
        ctx.error().clear();
    }
    int32_t dispatcher = 0, mechanic = 0;
    if (p.isOpen()) {
        p.clear();
        p.rec.ZNR = 61;
        p.rec.KOD = 1;
        if (p.get(db::PAVAD::NR_KEY)) {
            dispatcher = p.rec.PAP1;
            mechanic = p.rec.PAP2;
        }
        ctx.error().clear();
    }
    // Zero stands for a closed table, a missing row and an unset position alike, and the plain
    // word is printed for all three.
    out.MECH_PV = mechanic != 0 ? dlg::PAVADIN(ctx, 33, mechanic) : QStringLiteral("Mechanikas");
    out.DISP_PV = dispatcher != 0 ? dlg::PAVADIN(ctx, 33, dispatcher) : QStringLiteral("Dispečeris");
    ctx.error().clear();
}

// A line's run on its sheet: the fuel used and by norm, the kilometres.
void addRun(WaybillSheet& s, const db::F44B_Rec& r, NormBook& norms) {
    const NormWork w = normWork(r);
    if (w.fuelKind == QLatin1String("D")) {
        // A gas vehicle burns liquid fuel starting up: used and
        // by norm alike.
        const Decimal start = norms.KURO_NORMA_KM(r.INV, r.RS, w.date, w.fuelKind, w.normType);
        // The start amount goes into both liquid sums, so it cancels out in the comparison with
        // the norm but still lowers the fuel left. With a start of 2, NORM_S - FAKT_S stays as it
        // was while PKUR_S drops by 2.
        s.FAKT_S += start;
        s.NORM_S += start;
        s.FAKT_D += r.KURAS_D.value();
        s.NORM_D += norms.KURO_SANAUDOS(w);
    } else {
        s.FAKT_S += r.KURAS.value();
        s.NORM_S += norms.KURO_SANAUDOS(w);
    }
    s.KM += r.AR;
}

// A filled sheet's fuel left, saved and overspent, and the closing mileage.
void balance(WaybillSheet& s) {
    s.PKUR_S = s.KURAS_S - s.FAKT_S;
    s.PKUR_D = s.KURAS_D - s.FAKT_D;
    // Comparing against zero keeps at least one of saved and overspent at 0. With 40 at departure,
    // 35 used and a norm of 32, 5 is left, EKON_S is max(-3, 0) = 0 and PEREIK_S is 3.
    const Decimal none(0, 3);
    s.EKON_S = std::max(s.NORM_S - s.FAKT_S, none);
    s.EKON_D = std::max(s.NORM_D - s.FAKT_D, none);
    s.PEREIK_S = std::max(s.FAKT_S - s.NORM_S, none);
    s.PEREIK_D = std::max(s.FAKT_D - s.NORM_D, none);
    s.SPID_PAB = s.SPIDOM + s.KM;
}

}  // namespace

WaybillPrint collectWaybillPrint(st::Context& ctx, const WaybillPrintJob& job) {
    auto& b = ctx.table<db::F44B>();
    auto& a = ctx.table<db::AUT>();
    auto& n = ctx.table<db::AUT_NORM>();
    auto& m = ctx.table<db::MAT_AUT>();
    auto& z = ctx.table<db::ZM01D>();
    auto& p = ctx.table<db::PAVAD>();
    auto& k = startValues(ctx, job);
    // A named array makes the table uses last until the function returns. Nothing reads it, hence
    // the cast to void.
    ui::TableUse uses[] = {ui::TableUse(a, 1), ui::TableUse(n, 1), ui::TableUse(b, 1), ui::TableUse(p, 0),
                           ui::TableUse(z, 0), ui::TableUse(k, 0), ui::TableUse(m, 1)};
    (void)uses;
    st::Run run(ctx);
    WaybillPrint out;
    // Any LAP other than 1 takes the filled path.
    out.filled = job.LAP != 1;
    SeriesTexts texts;
    texts.load(ctx);

    // The vehicle, its norms and its responsible employee.
    NormBook norms;
    db::AUT_Rec vehicle{};
    bool haveVehicle = false;
    if (a.isOpen()) {
        a.clear();
        a.rec.INV = job.INV;
        if (a.get(db::AUT::INV_KEY)) {
            // Copied out of the buffer, so the sheets filled at the end don't depend on what AUT
            // holds by then.
            vehicle = a.rec;
            haveVehicle = true;
            norms.addVehicle(vehicle);
        }
        ctx.error().clear();
    }
    // The template has no runs to measure, so its norms are not read. The walk relies on the key
    // order and stops at the first row of another vehicle.
    if (n.isOpen() && out.filled) {
        n.clear();
        n.rec.INV = job.INV;
        n.setFrom(db::AUT_NORM::INV_KEY);
        while (n.next() && n.rec.INV == job.INV) norms.addNorms(n.rec);
        ui::walkEnded(ctx, QStringLiteral("AUT_NORM"));
    }
    int32_t responsible = 0;
    if (m.isOpen()) {
        m.clear();
        m.rec.AUT = job.INV;
        if (m.get(db::MAT_AUT::AUT_KEY)) responsible = m.rec.MAT;
        ctx.error().clear();
    }

    // The waybills and their lines, by key.
    std::map<QString, WaybillSheet> sheets;
    std::map<QString, std::vector<Collected>> lines;
    // Finds or creates the sheet of a key; the key and number text are set only on creation. The
    // returned reference stays good while other sheets are added, because std::map does not move
    // its elements.
    auto sheetOf = [&](const QString& key, int32_t nr, const QString& series) -> WaybillSheet& {
        auto [it, added] = sheets.try_emplace(key);
        if (added) {
            it->second.RAKTAS = key;
            it->second.NUM = texts.text(nr, series);
        }
        return it->second;
    };
    if (!out.filled) {
        const QString key = waybillKey(job.INV, texts.text(job.NR, job.SER));
        sheetOf(key, job.NR, job.SER);
        // A negative SK counts as 0. The sheet then has no lines and is dropped by the empty check
        // further down, so the printout has no sheets.
        lines[key].resize(size_t(std::max<int16_t>(job.SK, 0)));
        out.DATOS = dateText(job.DT) + QStringLiteral(" - ") + dateText(job.DT2);
    } else {
        const int16_t year = job.KL_METAI, tn = job.TN;
        const uint8_t month = job.KL_MENUO;
        if (b.isOpen()) {
            // The driver's lines of the month from the first department on.
            b.clear();
            b.rec.MT = year;
            b.rec.M = month;
            b.rec.TN = tn;
            // Only year, month and driver are set after the clear, so the walk begins at the
            // driver's first row and ends when one of the three changes. Rows of other vehicles
            // are skipped rather than ended on, as wanted ones may follow.
            b.setFrom(db::F44B::INV_KEY);
            while (b.next() && b.rec.MT == year && b.rec.M == month && b.rec.TN == tn) {
                const db::F44B_Rec& r = b.rec;
                if (r.INV != job.INV) continue;
                const QString key = waybillKey(r.INV, texts.text(r.DN, r.SSAK2.str()));
                WaybillSheet& s = sheetOf(key, r.DN, r.SSAK2.str());
                Collected c;
                c.day = r.D;
                c.lastDay = r.D1;
                // Day 3 with last day 5 gives "3-5"; with last day 0 it gives "3".
                c.line.LAIKOT = r.D1 != 0 ? QStringLiteral("%1-%2").arg(int(r.D)).arg(int(r.D1)) : QString::number(int(r.D));
                c.line.OBJ = r.OBJEKTAS;
                c.line.MARSR = r.MARSRUT.str();
                c.line.MOTO_VAL = r.AGV;
                c.line.KM = r.AR;
                lines[key].push_back(std::move(c));
                addRun(s, r, norms);
            }
            ui::walkEnded(ctx, QStringLiteral("F44B"));
        }
        // The clamp keeps the date valid for a month outside 1 to 12. The period's end is one
        // month on and one day back, so 1 February leads to 1 March and then to 28 or 29 February.
        const QDate first(year, std::clamp<int>(month, 1, 12), 1);
        out.DATOS =
            dateText(st::dayNumber(first)) + QStringLiteral(" - ") + dateText(st::dayNumber(first.addMonths(1).addDays(-1)));
    }

    // The departure values the issue form took, by key (case ignored).
    const std::unordered_map<QString, Start> starts = departures(ctx, k);
    driverAndSignatures(ctx, job, out);
    out.KURAS1 = haveVehicle && vehicle.DIZEL == 1 ? QStringLiteral("Dizelinas") : QStringLiteral("Benzinas");
    out.KURAS2 = QStringLiteral("Dujinis");

    std::map<int32_t, ObjectRun> objects;
    for (auto& [key, s] : sheets) {
        std::vector<Collected>& ls = lines[key];
        if (ls.empty()) continue;
        // Day order, the order of the month; a span after the single day it starts on.
        std::stable_sort(ls.begin(), ls.end(), [](const Collected& x, const Collected& y) {
            // A single day has lastDay 0, which puts "3" before "3-5". Lines equal in both days
            // keep the order they were read in.
            return x.day != y.day ? x.day < y.day : x.lastDay < y.lastDay;
        });
        if (haveVehicle) {
            s.INV = vehicle.INV;
            s.MAR = vehicle.MAR.str();
            s.VALN = vehicle.VALN.str();
        }
        s.MAT = responsible;
        if (auto it = starts.find(dlg::upper1257(key)); it != starts.end()) {
            s.SPIDOM = it->second.SPIDOM;
            s.KURAS_S = it->second.KURAS_S;
            s.KURAS_D = it->second.KURAS_D;
        }
        if (out.filled) {
            // Has to follow the departure values above, or the fuel left and the closing mileage
            // would be reckoned from 0.
            balance(s);
            // The object totals run across all sheets of the printout, not per waybill.
            for (const Collected& c : ls) {
                ObjectRun& o = objects[c.line.OBJ];
                o.OBJ = c.line.OBJ;
                o.KM += c.line.KM;
                o.MOTO_VAL += c.line.MOTO_VAL;
            }
        }
        // The lines are moved out here, so nothing after this point may read them through ls.
        for (Collected& c : ls) s.lines.push_back(std::move(c.line));
        out.sheets.push_back(std::move(s));
    }
    for (auto& [obj, o] : objects) out.objects.push_back(o);
    return out;
}

}  // namespace fleet
