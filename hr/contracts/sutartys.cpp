// The contract picker of one employee.
#include "forms/browse.h"
#include "hr/contracts/contract_types.h"
#include "hr/contracts/contracts.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QPushButton>

namespace hr::contracts {

// Shows the contracts of one employee in a window for choosing one and returns what that window
// returns. The employee number is put into the table's buffer and the sort limits the list to it,
// so the buffer must be filled before the window is built. Updating is switched off.
int SUTARTYS(st::Context& ctx, int tn, QWidget* parent) {
    using R = db::ZMSUT_Rec;
    auto& c = ctx.table<db::ZMSUT>();
    ui::TableUse use(c);
    fm::BrowseDecl d;
    d.title = QStringLiteral("Sutartys");
    d.updateButtons = false;
    d.selectTip = QStringLiteral("Išrinkti pažymėtą įrašą.");
    d.closeText = QStringLiteral("&Uždaryti");
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    d.selectNeedsRow = true;
    fm::ViewDecl& v = d.view;
    v.table = &db::ZMSUT::decl();
    v.tableName = QStringLiteral("ZMSUT");
    v.lines = 10;
    // ET_NR is stored from 0 and shown from 1, so a stored 0 appears as 1.
    v.columns = {
        fm::col(&R::SUTDATA, QStringLiteral("Data"), 80, QStringLiteral("@d10.")),
        fm::col(&R::SUTNR, QStringLiteral("Nr."), 60, QStringLiteral("@n_6B"), true),
        fm::col<R>(QStringLiteral("Etatas"), 50, true, [](const R& r) { return QString::number(int(r.ET_NR) + 1); }),
        fm::col<R>(QStringLiteral("Tipas"), 360, false, [](const R& r) { return pickerName(r.SUT_TIPAS); }),
    };
    fm::SortDecl s;
    s.key = db::ZMSUT::TNDATA_KEY;
    // Fixes the first part of TNDATA_KEY, the employee number, at the value placed in the buffer
    // below.
    s.range = 1;
    v.sorts = {s};
    c.clear();
    c.rec.TN = int16_t(tn);
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SUTARTYS"));
    if (QPushButton* b = w.closeButton()) b->setToolTip(QStringLiteral("Uždaryti langą"));
    return w.run();
}

}  // namespace hr::contracts
