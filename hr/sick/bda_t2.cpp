// The certificates register "Biuleteniai": every certificate that has a
// registration date, by staff number or by registration date, with the
// notice each was reported in; changed through BDA_F only.
#include "forms/browse.h"
#include "forms/fields.h"
#include "forms/form_core.h"
#include "hr/employees/employees.h"
#include "hr/sick/certificates.h"
#include "hr/sick/windows.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::sick {

namespace {

using R = db::BIULDAT_Rec;

// Certificates without a registration date stay out of the register. Both sort orders use this
// filter, so changing tabs does not change which certificates are shown.
bool registered(st::Table& t, const fm::FilterVars&) { return fm::recordOf<R>(t).REG_DAT != 0; }

// Finds the name through the table's own record buffer, so whatever card was in it is lost. The
// buffer is cleared first to leave nothing but the staff number set. The error is cleared
// afterwards, so a missing card gives an empty name and no error in the context.
QString employeeName(st::Context& ctx, int tn) {
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.rec.TN = int16_t(tn);
    const bool found = z.lookup(db::ZM01D::TN_KEY);
    ctx.error().clear();
    return found ? z.rec.PVT.str().left(35) : QString();
}

// Read through the second view of the notices, so the notice list's own
// buffer stays on its row.
QString noticeOf(st::Context& ctx, int id) {
    if (id == 0) return QString();
    auto& a = ctx.table<db::NP_SDA_AL>();
    a.clear();
    a.rec.ID = id;
    // After a miss the buffer still holds the number that was asked for. Clearing it makes
    // noticeText() work from an empty record.
    if (!a.lookup(db::NP_SDA_AL::ID_KEY)) a.clear();
    ctx.error().clear();
    return noticeText(a.rec).left(40);
}

// Describes the register as data and callbacks. The callbacks take the context, table or window as
// arguments and capture nothing from here, so one declaration can serve later windows with other
// contexts.
fm::BrowseDecl registerDecl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Biuleteniai");
    d.insertText = QStringLiteral("&Įterpti");
    d.changeText = QStringLiteral("&Redaguoti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = d.view;
    v.table = &db::BIULDAT::decl();
    v.tableName = QStringLiteral("BIULDAT");
    v.lines = 15;
    v.columns = {
        fm::col(&R::TN, QStringLiteral("Tab."), 45, QStringLiteral("@n_5b"), true),
        {QStringLiteral("Pavardė"),
         220,
         false,
         [](st::Table& t) { return employeeName(t.context(), fm::recordOf<R>(t).TN); },
         {}},
        fm::col(&R::PR_DATA, QStringLiteral("Pradžia"), 75, QStringLiteral("@d10.b")),
        fm::col(&R::PAB_DATA, QStringLiteral("Pabaiga"), 75, QStringLiteral("@d10.b")),
        fm::col(&R::SER, QStringLiteral("Ser."), 35),
        fm::col(&R::NR, QStringLiteral("Numeris"), 80, QStringLiteral("@n_14b"), true),
        fm::col(&R::REG_DAT, QStringLiteral("Reg. data"), 75, QStringLiteral("@d10.b")),
        fm::col<R>(QString(), 28, false, [](const R& r) { return kindShort(r.TIPAS); }),
        {QStringLiteral("NP-SD"), 230, false, [](st::Table& t) { return noticeOf(t.context(), fm::recordOf<R>(t).NP_ID); }, {}},
    };
    fm::SortDecl byTn;
    byTn.tab = QStringLiteral("Pagal tab Nr.");
    byTn.key = db::BIULDAT::TN_KEY;
    byTn.filter = registered;
    byTn.locator = fm::LocatorKind::Number;
    byTn.locatorField = fm::fieldIndex(db::BIULDAT::decl(), &R::TN);
    byTn.locatorEntry = true;
    byTn.entryLength = 5;
    fm::SortDecl byDate;
    byDate.tab = QStringLiteral("Pagal registracijos datą");
    byDate.key = db::BIULDAT::REG_KEY;
    byDate.filter = registered;
    // The positions matter: the date locator is tied to sort 1, the second entry here. A sort put
    // before byDate means changing the two tests for 1 below.
    v.sorts = {byTn, byDate};
    // Edits go through BDA_F, which takes a change request and returns at once on another, so the
    // insert and delete entries of the popup alter nothing.
    v.update = [](st::Context& c) { BDA_F(c); };
    // The registration-date locator: a date in any notation the forms take.
    d.build = [](fm::BrowseWindow& w, QVBoxLayout* l) {
        auto* e = new QLineEdit(&w);
        e->setObjectName(QStringLiteral("REG_DAT"));
        e->setMaxLength(10);
        l->addWidget(e);
        // The signal comes on Enter and also when the field loses focus, so the handler must put
        // up with text that is not a finished date. Such text, an empty date or the other sort
        // order leaves the list where it is.
        QObject::connect(e, &QLineEdit::editingFinished, &w, [&w, e] {
            int32_t day = 0;
            if (!fm::parseDate(e->text(), &day) || day == 0 || w.view().sort() != 1) return;
            // Clearing the record first leaves the date as the one value set, so the search is not
            // steered by what the last row left in the buffer.
            w.view().table().clear();
            fm::recordOf<R>(w.view().table()).REG_DAT = day;
            w.view().locateBuffer();
            w.redisplay();
            w.list()->setFocus();
        });
    };
    d.onCurrent = [](fm::BrowseWindow& w) {
        // The field is found by the object name given in build, so the two names must stay equal.
        // It is shown in the date order only.
        if (auto* e = w.findChild<QLineEdit*>(QStringLiteral("REG_DAT"))) e->setVisible(w.view().sort() == 1);
    };
    return d;
}

}  // namespace

void BDA_T2(st::Context& ctx, QWidget* parent) {
    // Built on the first call and kept for the rest of the process.
    static const fm::BrowseDecl d = registerDecl();
    ui::TableUse useB(ctx.table<db::BIULDAT>(), 1), useZ(ctx.table<db::ZM01D>(), 1), useA(ctx.table<db::NP_SDA_AL>(), 1);
    ctx.table<db::BIULDAT>().clear();
    fm::GLOBALREQUEST(ctx) = 0;
    fm::BrowseWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("BDA_T2"));
    // Certificates are made and deleted in the employee card.
    if (w.insertButton()) w.insertButton()->hide();
    if (w.deleteButton()) w.deleteButton()->hide();
    w.run();
    // The response is set whatever happened in the window: the register is for looking and
    // correcting, and hands no choice back to its caller.
    fm::GLOBALRESPONSE(ctx) = fm::RS_COMPLETED;
}

}  // namespace hr::sick
