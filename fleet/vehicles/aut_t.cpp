// The vehicles list "Automobiliai" (and its small pick list) and the
// printout of the vehicles with their responsible people.
#include "fleet/vehicles/vehicle_lists.h"
#include "fleet/vehicles/vehicles.h"
#include "forms/browse.h"
#include "report/printing.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"

#include <QPushButton>

namespace fleet {

// Only a single character from "1" to "7" gives a text: "3" becomes index 2, "Autobusai". An empty
// code, a longer one such as "12", a letter, "0" or "8" gives an empty string, so the column stays
// blank.
QString groupText(const QString& code) {
    static const char* texts[] = {"Sunkvežimiai", "Krovininiai furgonai", "Autobusai", "Lengvieji automobiliai",
                                  "ŽŪ technika",  "Statybinė technika",   "Laivai"};
    const int g = code.size() == 1 ? code.at(0).digitValue() : -1;
    // The range test comes before the array access because g is -1 for codes that can't be used;
    // the 7 must keep step with the number of texts.
    return g >= 1 && g <= 7 ? QString::fromUtf8(texts[g - 1]) : QString();
}

fm::BrowseDecl aut_t_decl(bool small) {
    using R = db::AUT_Rec;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Automobiliai");
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.selectTip = QStringLiteral("Išrinkti pažymėtą");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
    d.selectNeedsRow = true;
    fm::ViewDecl& v = d.view;
    v.table = &db::AUT::decl();
    v.tableName = QStringLiteral("AUT");
    v.lines = 15;
    v.columns = {
        fm::col(&R::MAR, QStringLiteral("Markė"), 110),
        fm::col(&R::VALN, small ? QStringLiteral("Valst. Nr.") : QStringLiteral("Valst. nr."), 90),
        fm::col(&R::INV, small ? QStringLiteral("Inv. Nr.") : QStringLiteral("Invent. nr."), 90, QStringLiteral("@n_9B"), true),
        fm::col<R>(QStringLiteral("Grupė"), 170, false, [](const R& r) { return groupText(r.GR.str()); }),
        fm::col(&R::K_SSAD, QStringLiteral("Nurašymui"), 90),
        fm::col(&R::VIR_SSAD, QStringLiteral("Nuraš. virš norm."), 120),
    };
    // The numbers are first and last positions in the column list above: 0 to 3 carry no heading,
    // 4 and 5 share one. Adding or moving a column means adjusting them.
    v.groups = {{QString(), 0, 3}, {QStringLiteral("Sąskaitos"), 4, 5}};
    fm::SortDecl byMake;
    byMake.tab = QStringLiteral("pagal markę");
    byMake.key = db::AUT::MAR_KEY;
    byMake.locator = fm::LocatorKind::Text;
    byMake.locatorField = fm::fieldIndex(db::AUT::decl(), &R::MAR);
    byMake.locatorEntry = true;
    byMake.entryLength = 12;
    byMake.entryTip = QStringLiteral("Markė");
    byMake.thumb = fm::Thumb::Alpha;
    v.sorts = {byMake};
    // The small list keeps the single sort by make. The second sort starts as a copy of the first,
    // so whatever is not set again below, such as locatorEntry, carries over from byMake.
    if (!small) {
        fm::SortDecl byNumber = byMake;
        byNumber.tab = QStringLiteral("inventorinį Nr.");
        byNumber.key = db::AUT::INV_KEY;
        byNumber.locator = fm::LocatorKind::Number;
        byNumber.locatorField = fm::fieldIndex(db::AUT::decl(), &R::INV);
        byNumber.entryLength = 9;
        byNumber.entryTip = QStringLiteral("Inventorinis numeris");
        byNumber.thumb = fm::Thumb::KeyStops;
        v.sorts.push_back(byNumber);
    }
    v.update = [](st::Context& c) { aut_f(c); };
    // The print button exists only in the full list. It runs the report on the list's own context
    // with the window as parent, and the list is refreshed once the report returns.
    if (!small)
        d.buttons = {{QStringLiteral("Spausdinti"), QStringLiteral("Spausdinti automobilių sąrašą"),
                      [](fm::BrowseWindow& w) {
                          aut_r(w.view().context(), &w);
                          w.refresh();
                      },
                      false}};
    return d;
}

namespace {

// Shared body of both lists. The table uses are declared before the window, so C++ destroys the
// window first and it never outlives them.
int run(st::Context& ctx, bool small, QWidget* parent) {
    ui::TableUse use(ctx.table<db::AUT>(), 1);
    ui::TableUse cards(ctx.table<db::KORTA>(), 1);
    ctx.table<db::AUT>().clear();
    fm::BrowseDecl d = aut_t_decl(small);
    fm::BrowseWindow w(ctx, d, parent);
    // The small list offers no choice outside select mode.
    if (small && !w.selectMode()) w.selectButton()->hide();
    return w.run();
}

// Both printouts pass through here. The request and response are zeroed first so that no value
// left by an earlier window remains in the context, and the report's response is both stored there
// and returned.
int printVehicleList(st::Context& ctx, QWidget* parent, bool responsible) {
    fm::GLOBALREQUEST(ctx) = 0;
    fm::GLOBALRESPONSE(ctx) = 0;
    rpt::WindowHost host(parent);
    const rpt::ReportSession s = rpt::sessionFromProgram();
    // The three-argument overloads are the reports themselves; the two-argument ones below call
    // back into this function.
    const int r = (responsible ? mat_aut_r(ctx, host, s) : aut_r(ctx, host, s)).response;
    fm::GLOBALRESPONSE(ctx) = r;
    return r;
}

}  // namespace

int aut_r(st::Context& ctx, QWidget* parent) { return printVehicleList(ctx, parent, false); }
int mat_aut_r(st::Context& ctx, QWidget* parent) { return printVehicleList(ctx, parent, true); }

int aut_t(st::Context& ctx, QWidget* parent) { return run(ctx, false, parent); }
int aut_t1(st::Context& ctx, QWidget* parent) { return run(ctx, true, parent); }

}  // namespace fleet
