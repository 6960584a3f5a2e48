// The drivers' variant of the waybill line form f44bf_vair "Kelionės lapas",
// and KL_FORMA_PAGAL_TEISES, which chooses between it and f44bf by the
// user's rights.
#include "dialogs/mem.h"
#include "fleet/core/helpers.h"
#include "fleet/waybills/line_parts.h"
#include "fleet/waybills/waybill_numbers.h"
#include "fleet/waybills/waybills.h"
#include "forms/form.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"

namespace fleet {

// Both forms take their request and record from the shared context and leave their response there,
// so the caller need not know which one ran.
void KL_FORMA_PAGAL_TEISES(st::Context& ctx, QWidget* parent) {
    if (driversVariant(ctx)) f44bf_vair(ctx, parent);
    else f44bf(ctx, parent);
}

void f44bf_vair(st::Context& ctx, QWidget* parent) {
    using B = db::F44B_Rec;
    auto& t = ctx.table<db::F44B>();
    const int request = fm::GLOBALREQUEST(ctx);
    auto refuse = [&] {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    };
    // The test comes before any table is taken into use, so a refusal has nothing to release; the
    // caller sees a cancelled form.
    if (TIKRIN_KITU_DOK(ctx, t.rec.VID) == 1) return refuse();
    // Only four tables are needed, since this variant shows no norms, accounts, payment kinds or
    // pay lines. Each use ends by itself on every return.
    ui::TableUse useLines(t, 1);
    ui::TableUse useVehicles(ctx.table<db::AUT>(), 1);
    ui::TableUse useBlanks(ctx.table<db::KLAPAI>(), 1);
    ui::TableUse useRoutes(ctx.table<db::MARS_AUT>(), 1);
    const st::TableDecl& decl = db::F44B::decl();
    fm::FormDecl d;
    d.table = &decl;
    d.tableName = QStringLiteral("F44B");
    d.title = QStringLiteral("Kelionės lapas");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    // Its own last saved line, for the fields a driver reports.
    d.historyName = QStringLiteral("f44bf_vair");
    // The fuel amount is not among the remembered fields, so a driver enters it anew for each
    // line.
    d.historyFields = {fm::fieldIndex(decl, &B::SSAK2),      fm::fieldIndex(decl, &B::DN),     fm::fieldIndex(decl, &B::MT),
                       fm::fieldIndex(decl, &B::M),          fm::fieldIndex(decl, &B::D),      fm::fieldIndex(decl, &B::D1),
                       fm::fieldIndex(decl, &B::INV),        fm::fieldIndex(decl, &B::AR),     fm::fieldIndex(decl, &B::AGV),
                       fm::fieldIndex(decl, &B::KURO_TIPAS), fm::fieldIndex(decl, &B::MARSRUT)};
    // The radio below offers only "S" and "D", so a new line needs one of them from the start. No
    // earlier line and no vehicle defaults are brought in.
    d.prime = [](st::Table& x) { fm::recordOf<B>(x).KURO_TIPAS = QStringLiteral("S"); };
    d.complete = [request](st::Table& x) {
        // Set on insert only, so a change leaves the stored line's VID alone.
        if (request == fm::R_INSERT) fm::recordOf<B>(x).VID = app::mem().GLO_VID;
        return true;
    };
    d.side = [&ctx](st::Table& x) { return registerBlankSide(ctx, x); };
    d.deleteRun = [&ctx](st::Table& x) { return deleteLineWithPostings(ctx, x); };
    auto v = std::make_shared<LineValues>();
    // The fuel shown is kept outside the record and must be derived again whenever the record is
    // reread.
    d.reread = [v](st::Table& x) { readActualFuel(fm::recordOf<B>(x), *v); };
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    B& b = t.rec;
    // A stored line's fuel is read for display. For a new line the shared AUT buffer is emptied
    // instead, so that a vehicle left there by earlier work is not taken for this line's.
    if (request != fm::R_INSERT) readActualFuel(b, *v);
    else ctx.table<db::AUT>().clear();
    // Comes after the fuel has been read, to hold the amount the form opens with; on a new line
    // both keep their initial value.
    v->shownFak = v->MIN_FAK;
    fm::Lookup issued;
    // The locals are captured by reference, which holds because the window runs and ends within
    // this function. The pick changes several fields, hence the full reload.
    issued.pickHere = [&ctx, &b, &w](QWidget* p) {
        if (!pickIssuedWaybill(ctx, b, p)) return false;
        w.load();
        return true;
    };
    fm::Lookup route;
    route.pickHere = [&ctx, &b](QWidget* p) { return pickRoute(ctx, b, p); };
    fm::Field fak = fm::value(
        QStringLiteral("Faktiškai sunaudotas kuras:"), [v] { return v->MIN_FAK.isZero() ? QString() : v->MIN_FAK.toString(3); },
        [v](const QString& s) {
            const auto d = st::Decimal::parse(s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed());
            // The flag carries both failures, text that is no number and a value that cannot be
            // rescaled to three places, so one test below covers them and the range. The limit is
            // 999999.999 in either direction.
            bool ok = bool(d);
            const st::Decimal r = ok ? d->rescaled(3, &ok) : st::Decimal();
            if (!ok || r.units() > 999999999 || r.units() < -999999999) return false;
            v->MIN_FAK = r;
            return true;
        });
    fak.name = QStringLiteral("MIN_FAK");
    fak.chars = 10;
    fak.standsFor(&B::KURAS, &B::KURAS_D);
    fak.check = [&b, &w, v](st::Table&) {
        // There is no "Skaičiuoti" here, so a confirming window is by itself the final pass, in
        // which the fuel stays as it is.
        moveActualFuel(b, *v, w.confirming());
        return true;
    };
    w.build({
        fm::tab(QStringLiteral("Kelionės lapas")),
        fm::lookup(&B::SSAK2, QStringLiteral("Kalionės lapo numeris:"), issued).chars(9).check([&ctx, &w](B& r) {
            // The check never refuses: it reloads the controls when the number was split into
            // other fields, and otherwise just passes.
            return !splitLineNumber(ctx, r) || (w.load(), true);
        }),
        fm::number(&B::DN, QStringLiteral("Numeris:"), QStringLiteral("@n_8b")).chars(8),
        fm::number(&B::MT, QStringLiteral("Metai:"), QStringLiteral("@n_4")).chars(4),
        fm::number(&B::M, QStringLiteral("Mėnuo:"), QStringLiteral("@n_2")).chars(2),
        fm::number(&B::D, QStringLiteral("Dienos:"), QStringLiteral("@n_2b")).chars(2),
        fm::number(&B::D1, QStringLiteral("iki:"), QStringLiteral("@n_2b")).chars(2),
        fm::lookup(&B::INV, QStringLiteral("Automobilio invent. numeris:"), vehicleLookup(ctx)).chars(9).check([&ctx](B& r) {
            // Unlike the full form, a changed vehicle brings no item, account or card with it.
            vehicleCheck(ctx, r.INV);
            return true;
        }),
        fm::column(),
        fm::number(&B::AR, QStringLiteral("Automobilio bendra rida"), QStringLiteral("@n_7b")).chars(7),
        fm::number(&B::AGV, QStringLiteral("Agregato darbo valandos"), QStringLiteral("@n_6.2b")).chars(6),
        fak,
        fm::radio(&B::KURO_TIPAS, QStringLiteral("Kuras:"),
                  {{QStringLiteral("Skystas"), QStringLiteral("S")}, {QStringLiteral("Dujinis"), QStringLiteral("D")}}),
        fm::lookup(&B::MARSRUT, QStringLiteral("Maršrutas:"), route).chars(40),
    });
    w.run();
}

}  // namespace fleet
