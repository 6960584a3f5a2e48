// A vehicle's norm history row "Kuro norma": the norms from a date, with
// the vessel's norms on their own pages.
#include "fleet/vehicles/norm_fields.h"
#include "fleet/vehicles/vehicles.h"
#include "forms/form.h"
#include "ui/checkopen.h"
#include "users/rights.h"

#include <QDate>
#include <QPushButton>
#include <QTabWidget>

namespace fleet {

// The copy outlives each form: it is empty until a caller sets it, and while it is set a new row
// starts from it.
std::optional<db::AUT_NORM_Rec>& normRowCopy() {
    static std::optional<db::AUT_NORM_Rec> copy;
    return copy;
}

// The pages are found by their titles, so the titles here and those given to fm::tab must stay the
// same; tabs with other titles are left alone.
void showNormPages(fm::FormWindow& w, bool vessel) {
    QTabWidget* tabs = w.tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QLatin1String("Automobiliai")) tabs->setTabVisible(i, !vessel);
        if (tabs->tabText(i) == QLatin1String("Laivai")) tabs->setTabVisible(i, vessel);
    }
    // If the page just hidden was the current one, the first visible page is brought forward.
    if (!tabs->isTabVisible(tabs->currentIndex()))
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                break;
            }
}

void normu_ist_f(st::Context& ctx, QWidget* parent) {
    using R = db::AUT_NORM_Rec;
    // The user's fleet level: 0 neither inserts nor deletes, 1 does not
    // delete.
    if (usr::VTEKAS(ctx, fm::GLOBALREQUEST(ctx))) {
        // A refused request is cleared and answered as cancelled before the table is opened.
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    auto& t = ctx.table<db::AUT_NORM>();
    ui::TableUse use(t, 1);
    // The vehicle is not read here: its record must already stand in the AUT buffer, which gives
    // the new row's number, the window title and the vessel test.
    const db::AUT_Rec& a = ctx.table<db::AUT>().rec;
    fm::FormDecl d;
    d.table = &db::AUT_NORM::decl();
    d.tableName = QStringLiteral("AUT_NORM");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    d.keyNames = {{db::AUT_NORM::INV_KEY, QStringLiteral("AU0:INV_KEY")}};
    // A new row starts as the copied row, or empty, for this vehicle from
    // today.
    d.prime = [&a](st::Table& tb) {
        R& r = fm::recordOf<R>(tb);
        // The copy is taken whole, so the vehicle and the date are set after it; otherwise the new
        // row would carry those of the row it was copied from.
        if (normRowCopy()) r = *normRowCopy();
        r.INV = a.INV;
        r.GAL_PRAD = st::dayNumber(QDate::currentDate());
    };
    d.title = QStringLiteral("Kuro norma - ") + a.MAR.str().trimmed() + QStringLiteral("  ") + a.VALN.str().trimmed();
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    std::vector<fm::Field> f = {fm::aboveTabs(), fm::date(&R::GAL_PRAD, QStringLiteral("Galiojimo pradžia:")),
                                fm::tab(QStringLiteral("Automobiliai"))};
    for (fm::Field& x : vehicleNormFields<R>({}, NormLabels::History)) f.push_back(std::move(x));
    f.push_back(fm::tab(QStringLiteral("Laivai")));
    for (fm::Field& x : vesselNormFields<R>()) f.push_back(std::move(x));
    const int request = w.request();
    f.push_back(fm::belowTabs());
    f.push_back(fm::note(request == fm::R_INSERT   ? QStringLiteral("Naujas įrašas")
                         : request == fm::R_CHANGE ? QStringLiteral("Redaguojamas įrašas")
                                                   : QStringLiteral("Įrašo peržiūra")));
    w.build(f);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    // Both pages are built for each vehicle and one of them is hidden, so this has to follow the
    // build that makes the tabs. Group 7 is the vessels.
    showNormPages(w, a.GR.str() == QLatin1String("7"));
    w.setWindowTitle(d.title);
    w.run();
}

}  // namespace fleet
