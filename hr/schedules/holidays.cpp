// The holiday list "Šventinės dienos", its form and the year's printout.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/browse.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/calendar/sventes.h"
#include "hr/calendar/sventes_r.h"
#include "hr/schedules/windows.h"
#include "report/printing.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr {

namespace {

// Shows the holidays in a browse window sorted by date or by name, edits one in a form, fills the
// list after a question and prints the year of the current row. The browse columns, the date
// locator and the printout all work through the single SVENTINES record of the context. Actions
// that may disturb that record therefore save its image first and put it back before the list is
// refreshed. The form and the browse window take their request from GLOBALREQUEST, and the user's
// rights are checked before the form opens or the list is filled.
db::SVENTINES_Rec& rec(st::Table& t) { return *std::launder(reinterpret_cast<db::SVENTINES_Rec*>(t.buffer())); }

void printYear(fm::BrowseWindow& w) {
    st::Context& ctx = w.view().context();
    auto& t = ctx.table<db::SVENTINES>();
    // The current row decides the year: standing on 16 February 2024 prints 2024. With no valid
    // date, as in an empty record, nothing is printed.
    const QDate d = st::dateOfDay(t.rec.DATA);
    if (!d.isValid()) return;
    const QByteArray keep = t.image();
    rpt::WindowHost host(&w);
    SVENTES_R(ctx, host, rpt::sessionFromProgram(), d.year());
    // The record must hold the row it held before the report when refresh() runs, or the list
    // could lose its place.
    t.setImage(keep);
    w.refresh();
}

fm::BrowseDecl holidayDecl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Šventinės dienos");
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.closeText = QStringLiteral("&Uždaryti");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
    fm::ViewDecl& v = d.view;
    v.table = &db::SVENTINES::decl();
    v.tableName = QStringLiteral("Sventines");
    v.lines = 15;
    v.columns = {
        {QStringLiteral("Data"), 90, false, [](st::Table& t) { return fm::dateText(rec(t).DATA); }, {}},
        {QStringLiteral("Pavadinimas"), 380, false, [](st::Table& t) { return rec(t).PAV.str(); }, {}},
    };
    fm::SortDecl byDate;
    byDate.tab = QStringLiteral("Pagal datą");
    byDate.key = db::SVENTINES::DATA_KEY;
    byDate.thumb = fm::Thumb::KeyStops;
    fm::SortDecl byName;
    byName.tab = QStringLiteral("Pavadinimą");
    byName.key = db::SVENTINES::PAV_KEY;
    // Holidays with a blank name are left out of this order and can be found only by date.
    byName.filter = [](st::Table& t, const fm::FilterVars&) { return !rec(t).PAV.isBlank(); };
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::SVENTINES::decl(), &db::SVENTINES_Rec::PAV);
    byName.locatorEntry = true;
    byName.entryLength = 50;
    byName.entryTip = QStringLiteral("Šventės pavadinimas");
    byName.thumb = fm::Thumb::KeyStops;
    // The positions matter: the date locator and onCurrent below test for sort 0, meaning the date
    // order.
    v.sorts = {byDate, byName};
    v.update = [](st::Context& c) { SVENTINES_F(c); };
    // The order matters here too: onCurrent reaches the print button as extra button 1.
    d.buttons = {{QStringLiteral("Užpildyti šventes..."), QString(),
                  [](fm::BrowseWindow& w) {
                      st::Context& ctx = w.view().context();
                      auto& t = ctx.table<db::SVENTINES>();
                      const QByteArray keep = t.image();
                      // False means refused or declined with nothing filled, so the list needs no
                      // refresh.
                      if (fillHolidaysAsked(ctx)) {
                          t.setImage(keep);
                          w.refresh();
                      }
                  },
                  false},
                 {QStringLiteral("Spausdinti [F10]"), QString(), printYear, true}};
    // The date order's locator: a date typed in any notation the forms take.
    d.build = [](fm::BrowseWindow& w, QVBoxLayout* v) {
        w.list()->setToolTip(QStringLiteral("Šventinių dienų sąrašas."));
        auto* e = new QLineEdit(&w);
        e->setObjectName(QStringLiteral("dateLocator"));
        e->setToolTip(QStringLiteral("Šventinės dienos data"));
        e->setMaxLength(17);
        v->addWidget(e);
        QObject::connect(e, &QLineEdit::editingFinished, &w, [&w, e] {
            int32_t day = 0;
            // Unreadable text, a zero day or the name order leaves the list where it is. parseDate
            // comes first because it sets the day tested next.
            if (!fm::parseDate(e->text(), &day) || day == 0 || w.view().sort() != 0) return;
            // The cleared record with only the date set serves as the search key, so nothing from
            // the previous row takes part in the search.
            w.view().table().clear();
            rec(w.view().table()).DATA = day;
            w.view().locateBuffer();
            w.redisplay();
        });
    };
    d.onCurrent = [](fm::BrowseWindow& w) {
        // The field is looked up by its object name because build keeps no pointer to it; it is
        // hidden in the name order, where its handler would do nothing.
        if (auto* e = w.findChild<QLineEdit*>(QStringLiteral("dateLocator"))) e->setVisible(w.view().sort() == 0);
        if (QPushButton* p = w.extraButton(1)) p->setShortcut(QKeySequence(Qt::Key_F10));
    };
    return d;
}

}  // namespace

bool fillHolidaysAsked(st::Context& ctx) {
    // A user who may only look changes nothing.
    if (usr::VTEKAS(ctx, fm::R_INSERT)) return false;
    auto& t = ctx.table<db::SVENTINES>();
    // Opened before the question is put, since its wording depends on whether the table has any
    // records.
    ui::TableUse use(t, 1);
    ui::MessageRequest q;
    q.caption = QStringLiteral("Dėmesio");
    q.text = fillQuestion(t.records() == 0);
    q.icon = ui::Icon::Exclamation;
    q.buttons = ui::B_YES | ui::B_NO;
    // No is the default, so a careless Enter changes nothing; any answer other than Yes ends here.
    q.defaultButton = ui::B_NO;
    if (ui::messageSeam().ask(q) != ui::B_YES) return false;
    dlg::LANGAS_P(1, 0);
    // Override cursors stack, so each set needs its restore; a return added between the two would
    // leave the wait cursor on, and the LANGAS_P window without its closing call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillHolidayList(ctx, app::today());
    QApplication::restoreOverrideCursor();
    dlg::LANGAS_P(0);
    return true;
}

fm::BrowseWindow* SVENTINES_T(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    // Static, so the declaration is built once and outlives the window, which is still open after
    // this function returns.
    static const fm::BrowseDecl d = holidayDecl();
    auto use = std::make_shared<ui::TableUse>(ctx->table<db::SVENTINES>(), 1);
    ctx->table<db::SVENTINES>().clear();
    // Clears any request left by an earlier call, so the list does not start with it.
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, d, parent);
    w->setObjectName(QStringLiteral("SVENTINES_T"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The window deletes itself on closing, possibly long after the caller has finished. Holding
    // the context and the table use keeps the table open for exactly as long as the window may
    // read it.
    w->keep(ctx);
    w->keep(use);
    return w;
}

void SVENTINES_F(st::Context& ctx, QWidget* parent) {
    // Read once at the start, because the rights check, the read-only state and the title must all
    // follow the same request.
    const int request = fm::GLOBALREQUEST(ctx);
    // The levels of the user: level 0 only looks, level 1 does not delete.
    if (usr::VTEKAS(ctx, request)) {
        fm::Call call(ctx);
        return;
    }
    const bool readOnly = usr::viewOnlyByLevel(request);
    ui::TableUse use(ctx.table<db::SVENTINES>(), 1);
    fm::FormDecl d;
    d.table = &db::SVENTINES::decl();
    d.tableName = QStringLiteral("Sventines");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::SVENTINES::DATA_KEY, QStringLiteral("SVE:DATA_KEY")}};
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SVENTINES_F"));
    // When prepare() fails the form is never shown, so the fields are built only after it
    // succeeds.
    if (!w.prepare()) return;
    w.setWindowTitle(request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas"));
    using R = db::SVENTINES_Rec;
    w.build({
        fm::tab(QStringLiteral("Šventės informacija")),
        fm::date(&R::DATA, QStringLiteral("Data:")).tipped(QStringLiteral("Šventinės dienos data")),
        fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).width(50).tipped(QStringLiteral("Šventės pavadinimas")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    if (readOnly) w.setReadOnly(true);
    w.run();
}

}  // namespace hr
