// The form of one point of a change order.
#include "forms/form.h"
#include "hr/contracts/contracts.h"
#include "hr/contracts/order_steps.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QPushButton>

namespace hr::contracts {

// Edits one PAS_PUNK record: its point number and eight lines of text. The key comes from
// PAS_GRUP, which the calling form must have set in this same context.
void PAKEIT_F(st::Context& ctx, QWidget* parent) {
    using R = db::PAS_PUNK_Rec;
    auto& p = ctx.table<db::PAS_PUNK>();
    ui::TableUse use(p);
    fm::FormDecl d;
    d.table = &db::PAS_PUNK::decl();
    d.tableName = QStringLiteral("PAS_PUNK");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    d.title = QStringLiteral("Sutarties pasikeitimai");
    d.keyNames = {{db::PAS_PUNK::TN_KEY, QStringLiteral("PPU:TN_KEY")}};
    // A new point belongs to the order the form shows, under the key its
    // points are kept under while it is open.
    d.prime = [&ctx](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        // Read when the record is primed, not when the window is declared, so the key in force at
        // that moment is used.
        const OrderKey& k = PAS_GRUP(ctx).key;
        r.TN = k.TN;
        r.PD = k.PD;
        r.ET_NR = k.ET_NR;
        r.PR_POZ = k.PR_POZ;
        // 0 is the first choice in the list, "1.3.", so a new point starts with a valid selection.
        r.PUNKTAS = 0;
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("PAKEIT_F"));
    if (!w.prepare()) return;
    std::vector<std::pair<QString, QVariant>> points;
    // The list follows the printed numbering, not the stored one: 11 ("1.2.") stands second and 10
    // ("Kita") last. Each choice still carries its stored number, so reordering this list does not
    // alter saved points.
    for (int n : {0, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) points.emplace_back(pointText(n), n);
    std::vector<fm::Field> f = {
        fm::tab(QStringLiteral("Sutarties pasikeitimai")),
        fm::radio(&R::PUNKTAS, QStringLiteral("Sutarties punktas:"), points).inBox(),
        fm::column(),
        fm::note(QStringLiteral("Pakeitimai:")),
    };
    // The text is held in eight separate fields of up to 100 characters, shown as consecutive rows
    // without captions.
    for (auto m : {&R::PAKEIT1, &R::PAKEIT2, &R::PAKEIT3, &R::PAKEIT4, &R::PAKEIT5, &R::PAKEIT6, &R::PAKEIT7, &R::PAKEIT8})
        f.push_back(fm::text(m, QString()).chars(100));
    w.build(f);
    w.setWindowTitle(d.title);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    w.run();
}

}  // namespace hr::contracts
