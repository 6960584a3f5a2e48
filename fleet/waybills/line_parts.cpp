/*
 * Helpers for editing one F44B waybill line: finding and choosing its vehicle, issued waybill and
 * route, moving its fuel, and saving or deleting what hangs on it. Picks go through the context's
 * table buffers: the list leaves the chosen record there, and the pick copies it into the line
 * only when the list was completed. The fuel travels both ways between LineValues and the line's
 * two fuel fields, with KURO_TIPAS deciding which field counts.
 */
#include "fleet/waybills/line_parts.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/postings/postings.h"
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/driver_months.h"
#include "fleet/waybills/issued_waybills.h"
#include "fleet/waybills/mars_aut.h"
#include "fleet/waybills/waybill_state.h"
#include "forms/request.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"

#include <QEvent>
#include <QWidget>

namespace fleet {

// The result is true in every case, so a check that ends here informs the user without rejecting
// the value. The message text is cut to 50 characters.
bool informLine(st::Context& ctx, int nr) {
    app::mem().MESSAGE = dlg::MSGF(ctx, nr, 1, 0).left(50);
    return true;
}

QString vehicleOf(st::Context& ctx, int32_t inv, bool* vessel) {
    auto& a = ctx.table<db::AUT>();
    a.clear();
    a.rec.INV = inv;
    const bool found = inv != 0 && a.isOpen() && a.get(db::AUT::INV_KEY);
    // Without this second clear a miss would leave the searched number in the buffer, and a caller
    // reading AUT would take it for a found vehicle.
    if (!found) a.clear();
    ctx.error().clear();
    if (vessel) *vessel = found && a.rec.GR.str() == QLatin1String("7");
    // The blank in the middle keeps a found vehicle's text from being empty even when both fields
    // are. vehicleLookup and vehicleCheck rely on this, as they treat an empty text as a missing
    // vehicle.
    return found ? a.rec.MAR.str() + QLatin1Char(' ') + a.rec.VALN.str() : QString();
}

fm::Lookup vehicleLookup(st::Context& ctx) {
    fm::Lookup l;
    l.required = true;
    l.exists = [&ctx](int inv) { return !vehicleOf(ctx, inv).isEmpty(); };
    l.pick = [&ctx](int* inv, QWidget* p) {
        auto& a = ctx.table<db::AUT>();
        a.clear();
        a.rec.INV = *inv;
        // A cancelled list or a chosen number of 0 leaves *inv as it was.
        if (fm::callWith(ctx, fm::R_SELECT, [&] { aut_t1(ctx, p); }) != fm::RS_COMPLETED || a.rec.INV == 0) return false;
        *inv = a.rec.INV;
        return true;
    };
    l.name = [&ctx](int inv) { return vehicleOf(ctx, inv); };
    return l;
}

bool vehicleCheck(st::Context& ctx, int32_t inv) {
    if (inv == 0) return informLine(ctx, 1006);
    if (vehicleOf(ctx, inv).isEmpty()) return informLine(ctx, 2042);
    return true;
}

bool pickIssuedWaybill(st::Context& ctx, db::F44B_Rec& line, QWidget* parent) {
    auto& k = ctx.table<db::KLAPAI>();
    k.clear();
    // The issued waybills of the month being edited.
    if (fm::callWith(ctx, fm::R_SELECT, [&] { kel_lapai_t(ctx, line.MT, line.M, parent); }) != fm::RS_COMPLETED) return false;
    line.SSAK2 = k.rec.SER;
    line.DN = k.rec.NR;
    line.INV = k.rec.INV;
    // Called for its effects, so the result is dropped: it loads the vehicle into the AUT buffer
    // and gives the message when there is none.
    vehicleCheck(ctx, line.INV);
    return true;
}

bool pickRoute(st::Context& ctx, db::F44B_Rec& line, QWidget* parent) {
    auto& r = ctx.table<db::MARS_AUT>();
    r.clear();
    // The line's present route number is put into the buffer before the list is called.
    r.rec.NUM = line.OK2;
    if (fm::callWith(ctx, fm::R_SELECT, [&] { mars_aut_t(ctx, parent); }) != fm::RS_COMPLETED) return false;
    line.MARSRUT = r.rec.MARSRUT;
    line.OK2 = r.rec.NUM;
    return true;
}

QString routeDistance(st::Context& ctx, int16_t number) {
    if (number == 0) return QString();
    auto& r = ctx.table<db::MARS_AUT>();
    r.clear();
    r.rec.NUM = number;
    const bool found = r.isOpen() && r.get(db::MARS_AUT::NUM_KEY);
    ctx.error().clear();
    return found ? QStringLiteral("(") + QString::number(r.rec.KM) + QStringLiteral(")") : QString();
}

st::Decimal actualFuel(const db::F44B_Rec& line) {
    return line.KURO_TIPAS.str() == QLatin1String("D") ? line.KURAS_D.value() : line.KURAS.value();
}

void moveActualFuel(db::F44B_Rec& line, LineValues& v, bool finalPass) {
    if (finalPass && v.MIN_FAK == v.shownFak) return;
    const bool gas = line.KURO_TIPAS.str() == QLatin1String("D");
    // For kind "D" and an actual 12.5, KURAS becomes 0 and KURAS_D 12.5; for any other kind it is
    // the reverse. Clearing the other field matters when the kind was changed after an earlier
    // move.
    line.KURAS = gas ? st::Decimal(0, 3) : v.MIN_FAK;
    line.KURAS_D = gas ? v.MIN_FAK : st::Decimal(0, 3);
    v.shownFak = v.MIN_FAK;
}

void readActualFuel(const db::F44B_Rec& line, LineValues& v) {
    v.MIN_FAK = actualFuel(line);
    v.shownFak = v.MIN_FAK;
}

bool deleteLineWithPostings(st::Context& ctx, st::Table& line) {
    // Copies: the take-back reads and writes through these very buffers.
    const db::F44A_Rec month = ctx.table<db::F44A>().rec;
    const db::F44B_Rec b = fm::recordOf<db::F44B_Rec>(line);
    return takeBackLine(ctx, month, b, waybillState().SD_IST_KODAS).ok;
}

ri::SideWrites registerBlankSide(st::Context& ctx, st::Table& t) {
    ri::SideWrites w;
    w.tables = {&ctx.table<db::KLAPAI>()};
    st::Table* line = &t;
    // Runs later than this function, so it holds the table by pointer and reads the record as it
    // stands at that moment. A blank already there counts as success; only a failed add warns and
    // returns false.
    w.write = [&ctx, line] {
        const db::F44B_Rec& b = fm::recordOf<db::F44B_Rec>(*line);
        if (!blankMissing(ctx, b)) return true;
        if (addBlank(ctx, b, ctx.table<db::F44A>().rec.PVT.str())) return true;
        ui::STANDARDWARNING(ctx, 14);
        return false;
    };
    return w;
}

namespace {

// Calls f_ on each focus-in and passes the event on, so the control still handles its focus as
// usual.
class FocusWatch final : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) f_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

}  // namespace

void onFocusIn(QWidget* control, std::function<void()> f) {
    // The control is the watcher's parent and deletes it along with itself, so whatever `f`
    // captures must live as long as the control. A second call adds another watcher rather than
    // replacing the first.
    if (control) control->installEventFilter(new FocusWatch(control, std::move(f)));
}

}  // namespace fleet
