// The card's embedded lists: each a declaration run by the one browse,
// placed inside the card as a plain widget.
#include "hr/register/card_lists.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/browse.h"
#include "forms/form_core.h"
#include "hr/calendar/atost.h"
#include "hr/employees/filters.h"
#include "hr/register/card_rows.h"
#include "hr/register/education.h"
#include "hr/register/entitlement.h"
#include "hr/register/family.h"
#include "refs/pavad.h"
#include "report/picture.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::reg {

namespace {

using fm::recordOf;
// rec() reads the row now in the table's buffer, as the column callbacks need while a page is
// being built. recOf() reads the stored image of one page row instead, which the onCurrent
// callbacks use for the highlighted row, whatever the buffer holds by then.
template <typename R>
const R& rec(const st::Table& t) {
    return recordOf<R>(t);
}
template <typename R>
const R& recOf(const QByteArray& image) {
    return recordOf<R>(image);
}

// Widths of the layouts are dialog units; a unit is about 1.75 pixels of
// the card's font.
int du(int units) { return std::max(2, units * 7 / 4); }

// The width is in dialog units and goes through du(): 39 units become 68 pixels, and a single unit
// is raised to the least width of 2. An empty `colors` leaves the cells without a colour callback.
fm::ColumnDecl col(const QString& title, int width, bool right, std::function<QString(st::Table&)> text,
                   std::function<std::optional<fm::CellColors>(st::Table&)> colors = {}) {
    return fm::ColumnDecl{title, du(width), right, std::move(text), std::move(colors)};
}

// A date column: the day under the one date display of the screen, the
// column at least as wide as a date.
fm::ColumnDecl dateCol(const QString& title, int width, bool right, std::function<int32_t(st::Table&)> day,
                       std::function<std::optional<fm::CellColors>(st::Table&)> colors = {}) {
    fm::ColumnDecl c = col(
        title, width, right, [day = std::move(day)](st::Table& t) { return fm::shownDate(day(t)); }, std::move(colors));
    c.widest = QString::fromLatin1(fm::kWidestDate);
    return c;
}

// Zero is blank by default, since in most of these columns it means that nothing was entered; a
// column that must show 0 calls QString::number itself or passes false.
QString num(int64_t v, bool blankZero = true) { return (blankZero && v == 0) ? QString() : QString::number(v); }
// The picture pads the number to its full width; the padding is trimmed because the table cell
// does the aligning.
QString amount(const st::Decimal& d, const char* picture) {
    return rpt::format(QString::fromLatin1(picture), rpt::Value(d)).trimmed();
}

// The red mark takes its selected colour from the caller, as the columns use different shades on
// the highlight; orange looks the same selected or not. For any other mark no colours are
// returned, and the cell keeps the list's own.
std::optional<fm::CellColors> markColors(DateMark m, const QColor& selectedRed) {
    fm::CellColors c;
    switch (m) {
        case DateMark::Red:
            c.text = QColor(255, 0, 0);
            c.selText = selectedRed;
            return c;
        case DateMark::Orange:
            c.text = QColor(255, 128, 64);
            c.selText = QColor(255, 128, 64);
            return c;
        default: return std::nullopt;
    }
}

// What the declaration's callbacks reach once the list exists.
struct Link {
    // Null until make() has built the list. A declaration and its callbacks come first and the
    // list is built from them, so they share this object and test the pointer before using it.
    CardList* list = nullptr;
    int count = 0;  // the totals of the vacation list
    int test2 = 0;  // the view-only mark of the highlighted vacation
};

// One sort order over a key whose first component is the staff number.
fm::SortDecl byEmployee(int key) {
    fm::SortDecl s;
    s.key = key;
    // Only the first key component, the staff number, is held fixed; the components after it are
    // left free.
    s.range = 1;
    return s;
}

// The update procedure of a list: the named procedure, then the card's
// refresh it asks for.
std::function<void(st::Context&)> updateBy(std::shared_ptr<Link> link, std::function<void(st::Context&)> proc, bool forced,
                                           bool forcedOnlyWhenCompleted) {
    // The response is read directly after the procedure, before another call can replace it. Not
    // forced: a plain refresh is requested whatever the response. Forced with
    // forcedOnlyWhenCompleted: a forced refresh after a completed action, a plain one after a
    // cancelled one. Forced without it: a forced refresh after every return.
    return [link, proc, forced, forcedOnlyWhenCompleted](st::Context& c) {
        proc(c);
        const bool done = fm::GLOBALRESPONSE(c) == fm::RS_COMPLETED;
        if (link->list) link->list->requestRefresh(forced && (done || !forcedOnlyWhenCompleted));
    };
}
// With the default forced = false the last argument has no effect, because the refresh is plain in
// either case. Contracts pass true, true and the PASKYR orders true, false.
std::function<void(st::Context&)> updateNamed(std::shared_ptr<Link> link, const char* name, bool forced = false,
                                              bool onlyCompleted = true) {
    const QString n = QString::fromLatin1(name);
    return updateBy(
        link, [n](st::Context& c) { ui::procedures().start(c, n); }, forced, onlyCompleted);
}

// A print button of a card's tab: the highlighted rows of the card's lists
// are in their buffers (Sync), the printout is started by name on the
// card's context, and the card's window is refreshed after it.
fm::ButtonDecl printButton(std::shared_ptr<Link> link, const char* text, const char* tip, const char* procedure, bool needsRow) {
    const QString name = QString::fromLatin1(procedure);
    return {QString::fromUtf8(text), QString::fromUtf8(tip),
            [link, name](fm::BrowseWindow& w) {
                // The sync comes before the launch because the printout runs on this same context
                // and finds the highlighted row in the table buffers; without it, it could meet
                // whichever row was read last.
                w.view().sync();
                ui::Launch l;
                l.procedure = name;
                l.ctx = &w.view().context();
                l.parent = &w;
                ui::procedures().start(l);
                if (link->list) link->list->requestRefresh(false);
            },
            needsRow};
}

// Common start of the lists declared here. The editing buttons are set up at this point, and each
// list afterwards replaces the texts, empties the pop-up or switches the buttons off, so those
// changes must follow this call. The view keeps the address of the table declaration, which
// therefore has to outlive the list.
fm::BrowseDecl baseDecl(const st::TableDecl& table, const char* name, int lines = 8) {
    fm::BrowseDecl d;
    d.view.table = &table;
    d.view.tableName = QString::fromLatin1(name);
    d.view.lines = lines;
    fm::editingButtons(d);
    return d;
}

// A list whose pop-up menu has no items: a right click only highlights the
// row and the menu key does nothing.
struct NoMenu : QObject {
    fm::BrowseWindow* w = nullptr;
    // Serves both the table and its viewport: mouse presses arrive at the viewport, key presses at
    // the table itself. Returning true ends the event here, so neither the table nor a menu
    // handler sees it; everything else passes through.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            const int row = w->list()->rowAt(int(static_cast<QMouseEvent*>(e)->position().y()));
            // rowAt() gives -1 below the last row, and the table can have more rows than the page
            // has records, so both ends are tested before the highlight moves.
            if (row >= 0 && row < int(w->view().page().size())) w->view().setCurrent(row);
            w->redisplay();
            return true;
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Menu) return true;
        (void)o;
        return false;
    }
};
// The filter is a child of the card list and goes with it, so its pointer to the browse stays
// valid for as long as it can be called.
void withoutMenu(CardList* l) {
    auto* f = new NoMenu;
    f->setParent(l);
    f->w = &l->browse();
    l->browse().list()->viewport()->installEventFilter(f);
    l->browse().list()->installEventFilter(f);
}

template <typename D>
CardList* make(st::Context& ctx, QWidget* parent, int tn, bool follows, fm::BrowseDecl& d, std::shared_ptr<Link> link,
               st::Tbl<D>& table, std::initializer_list<st::Table*> extra = {}) {
    // The list's own table is open before the view is built.
    auto use = std::make_shared<ui::TableUse>(table);
    // The uses collect here while the list is being built. PAVAD is opened with 0 as the second
    // argument of its use, the other extra tables with 1; the list's own table takes the default.
    std::vector<std::shared_ptr<ui::TableUse>> uses{use};
    for (st::Table* t : extra)
        uses.push_back(std::make_shared<ui::TableUse>(*t, uint8_t(t->decl().label == QLatin1String("PAVAD") ? 0 : 1)));
    // The buffer is emptied and given the staff number before the list is built, so no field of a
    // row read earlier for someone else is left in it.
    table.clear();
    table.rec.TN = tn;
    auto* l = new CardList(ctx, d, fm::fieldIndex(D::decl(), &D::Rec::TN), tn, follows, parent);
    // The uses are handed to the browse because the local references end with this function, while
    // the columns and callbacks go on reading these tables for as long as the list is shown.
    for (auto& u : uses) l->browse().keep(u);
    // Set before redisplay(), since the callbacks that run from there look for the list through
    // the link and do nothing while it is null.
    link->list = l;
    l->browse().redisplay();
    return l;
}

}  // namespace

// The vacation list stores its row count as a dynamic property of the widget each time the current
// row is handled; before the first time the property is missing and toInt() gives 0.
int YRA(const CardList& vacations) { return vacations.property("YRA").toInt(); }

// ---------------------------------------------------------------- vacations

CardList* BRW21(st::Context& ctx, QWidget* parent, int tn) {
    // The link carries three things between the callbacks: the list itself, the row count from
    // totalsTake, and the view-only mark that onCurrent sets and the update procedure passes on.
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::ATOST::decl(), "ATOST");
    d.popup = QString();
    d.popupActions = {};
    using R = db::ATOST_Rec;
    // One colour rule for both the start and the end of the vacation, so the two cells of a row
    // change together. The working-year columns further on use workingYearMark() instead, each
    // with its own selected shade.
    auto dates = [](st::Table& t) { return markColors(vacationDatesMark(rec<R>(t)), QColor(255, 128, 255)); };
    d.view.columns = {
        dateCol(
            QStringLiteral("Pradžia"), 39, true, [](st::Table& t) { return rec<R>(t).APR; }, dates),
        dateCol(
            QStringLiteral("Pabaiga"), 39, true, [](st::Table& t) { return rec<R>(t).APB; }, dates),
        col(QStringLiteral("kal.d."), 16, true, [&ctx](st::Table& t) { return num(TRUKME(ctx, rec<R>(t))); }),
        col(QStringLiteral("d.d."), 35, true, [](st::Table& t) { return num(rec<R>(t).PAG); }),
        col(QStringLiteral("Tipas"), 47, false, [&ctx](st::Table& t) { return hr::TIPAS(ctx, rec<R>(t).TIPAS).left(20); }),
        col(QStringLiteral("Et."), 10, false, [](st::Table& t) { return hr::positionText(rec<R>(t).ET_NR, false); }),
        dateCol(
            QStringLiteral("nuo"), 37, true, [](st::Table& t) { return rec<R>(t).LT0; },
            [](st::Table& t) { return markColors(workingYearMark(rec<R>(t)), QColor(255, 128, 192)); }),
        dateCol(
            QStringLiteral("iki"), 43, true, [](st::Table& t) { return rec<R>(t).LT; },
            [](st::Table& t) { return markColors(workingYearMark(rec<R>(t)), QColor(255, 128, 255)); }),
        col(QStringLiteral("Nr."), 39, true,
            [](st::Table& t) { return numberWithSeries(rec<R>(t).SER.str(), rec<R>(t).AN.str()); }),
        dateCol(QStringLiteral("data"), 43, true, [](st::Table& t) { return rec<R>(t).AD; }),
        // Kept with the row but not to be seen: white on white, one unit wide.
        col(
            QStringLiteral("Atostogų nutraukimo data"), 1, true, [](st::Table& t) { return fm::shownDate(rec<R>(t).ND); },
            [](st::Table&) {
                return std::optional<fm::CellColors>(fm::CellColors{Qt::white, Qt::white, Qt::white, Qt::white});
            }),
    };
    d.view.sorts = {byEmployee(db::ATOST::TN_KEY)};
    // A single empty condition asks for one unconditional count, which comes back as n[0] in
    // totalsTake. Adding a condition here would add an element there, so the two must be changed
    // together.
    d.view.totalsCount = [](int, const fm::FilterVars&) { return std::vector<st::Cond>{st::Cond()}; };
    d.view.totalsTake = [link](const std::vector<int64_t>& n) { link->count = int(n[0]); };
    // The entry gets the view-only mark with its call.
    d.view.update = updateBy(
        link,
        [link](st::Context& c) {
            // Set directly before the start, on the context the entry runs with. The value is the
            // one onCurrent worked out for the highlighted row: 2 for a vacation of a group order,
            // 0 for any other.
            hr::vacationCallArgs(c).test2 = link->test2;
            ui::procedures().start(c, QStringLiteral("ATOST_F_S"));
        },
        false, true);
    d.onCurrent = [link, &ctx](fm::BrowseWindow& w) {
        if (!link->list) return;
        // Published before firePending() below, so whatever that sets off already finds the
        // present count in YRA().
        link->list->setProperty("YRA", link->count);
        if (!w.view().empty() && w.view().current() >= 0) {
            // A vacation granted by a group vacation order is only viewed here.
            const R& v = recOf<R>(w.view().page()[size_t(w.view().current())].image);
            auto& a = ctx.table<db::ATOISA>();
            a.clear();
            a.rec.AD = v.AD.value();
            a.rec.AN = v.AN.str();
            // The vacation belongs to a group order when ATOISA has a row with the same order date
            // and number. The search goes through the context's shared ATOISA buffer and
            // overwrites what was there. Finding nothing is the ordinary case, so the error it
            // leaves is cleared next.
            const bool group = a.get(db::ATOISA::UNI_KEY);
            ctx.error().clear();
            w.changeButton()->setText(group ? QStringLiteral("Peržiūrėti") : QStringLiteral("Redaguoti"));
            // Deleting is switched off for a group order's vacation, and the change button offers
            // viewing only; both are set back when the highlight moves to an ordinary row.
            w.deleteButton()->setEnabled(!group);
            TEST2() = group ? 2 : 0;
            // A copy is kept in the link because TEST2() is shared by the program and may hold
            // another value by the time the entry is opened from this list.
            link->test2 = TEST2();
        }
        link->list->firePending();
    };
    // ATOISA has to be among the tables opened here, since the onCurrent callback searches it from
    // the first display on.
    auto* l = make(ctx, parent, tn, true, d, link, ctx.table<db::ATOST>(),
                   {&ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::ATOISA>()});
    withoutMenu(l);
    // The latest vacations are on the page, the last one highlighted.
    l->browse().view().last();
    l->browse().redisplay();
    return l;
}

CardList* BRW50(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::ATGRAF::decl(), "atgraf");
    d.insertText = QStringLiteral("Įterpti");
    d.changeText = QStringLiteral("Redaguoti");
    d.deleteText = QStringLiteral("Šalinti");
    d.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    using R = db::ATGRAF_Rec;
    // ET_NR counts positions from 0 and is shown from 1, so a stored 0 reads "1". The entitlement
    // list BRW38 shows its ETAT_NR as stored; the two must not be mixed up when values are
    // compared.
    d.view.columns = {
        dateCol(QStringLiteral("Pradžia"), 41, true, [](st::Table& t) { return rec<R>(t).ATPRAD; }),
        dateCol(QStringLiteral("Pabaiga"), 40, true, [](st::Table& t) { return rec<R>(t).ATPAB; }),
        col(QStringLiteral("Kal. dienų sk."), 16, false, [&ctx](st::Table& t) { return num(KAL_DIEN(ctx, rec<R>(t))); }),
        col(QStringLiteral("Etatas"), 20, false, [](st::Table& t) { return QString::number(int(rec<R>(t).ET_NR) + 1); }),
        dateCol(QStringLiteral("Pradžia"), 40, false, [](st::Table& t) { return rec<R>(t).LT0; }),
        dateCol(QStringLiteral("Pabaiga"), 40, true, [](st::Table& t) { return rec<R>(t).LT; }),
    };
    d.view.sorts = {byEmployee(db::ATGRAF::TN_KEY)};
    d.view.update = updateNamed(link, "ATOST_GRAF_F");
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    return make(ctx, parent, tn, true, d, link, ctx.table<db::ATGRAF>(), {&ctx.table<db::SVENTINES>()});
}

// ---------------------------------------------------------------- contracts, orders, certificates, trips

CardList* BRW7(st::Context& ctx, QWidget* parent, int tn) {
    // Contracts of the employee. The position names come from PAVAD through refs::PAVADIN2, which
    // is why that table is opened along with the list.
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::ZMSUT::decl(), "ZMSUT");
    using R = db::ZMSUT_Rec;
    d.view.columns = {
        col(QStringLiteral("Sut. Nr."), 27, true, [](st::Table& t) { return num(rec<R>(t).SUTNR); }),
        dateCol(QStringLiteral("Sut. Data"), 40, true, [](st::Table& t) { return rec<R>(t).SUTDATA; }),
        dateCol(QStringLiteral("Darbų pr. data"), 44, true, [](st::Table& t) { return rec<R>(t).DPDAT; }),
        col(QStringLiteral("Pareigos"), 125, false, [&ctx](st::Table& t) { return refs::PAVADIN2(ctx, 33, rec<R>(t).PAR, 1); }),
        col(QStringLiteral("Sut. Tipas"), 50, false, [](st::Table& t) { return SUT_T_(rec<R>(t).SUT_TIPAS); }),
        dateCol(QStringLiteral("Data iki"), 40, true, [](st::Table& t) { return rec<R>(t).TIPAS_DAT; }),
    };
    d.view.sorts = {byEmployee(db::ZMSUT::TNDATA_KEY)};
    // A contract feeds the card itself: a completed action refreshes it all.
    d.view.update = updateNamed(link, "SUT_F_S", true, true);
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    // A Word document for the card's employee and the highlighted contract,
    // from a contract template.
    d.buttons.push_back({QStringLiteral("Word dokumentas"), QStringLiteral("Paruošti Word dokumentą pagal šabloną"),
                         [](fm::BrowseWindow& w) {
                             // As with the print buttons, the highlighted contract must be in the
                             // buffer before the launch. Unlike them, this button asks for no
                             // refresh afterwards, and it works with an empty list too, since it
                             // needs no row.
                             w.view().sync();
                             ui::Launch l;
                             l.procedure = QStringLiteral("WSABL_T2");
                             l.argument = QStringLiteral("0");
                             l.ctx = &w.view().context();
                             l.parent = &w;
                             ui::procedures().start(l);
                         },
                         false});
    return make(ctx, parent, tn, true, d, link, ctx.table<db::ZMSUT>(), {&ctx.table<db::PAVAD>()});
}

CardList* BRW29(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::PASKYR::decl(), "PASKYR");
    using R = db::PASKYR_Rec;
    d.view.columns = {
        col(QString(), 6, false, [](st::Table& t) { return PRI_(rec<R>(t).PR_POZ.str()); }),
        dateCol(QStringLiteral("Data"), 40, true, [](st::Table& t) { return rec<R>(t).PD; }),
        col(QStringLiteral("Įsak. Nr."), 57, false,
            [](st::Table& t) { return numberWithSeries(rec<R>(t).SER.str(), rec<R>(t).IN_.str()); }),
        dateCol(QStringLiteral("Pradžia"), 40, false, [](st::Table& t) { return rec<R>(t).SUTDATA; }),
        col(QStringLiteral("Pareigos"), 100, false, [&ctx](st::Table& t) { return refs::PAVADIN2(ctx, 33, rec<R>(t).PAR, 1); }),
        col(QStringLiteral("Padalinys"), 200, false, [&ctx](st::Table& t) { return dlg::PAVADIN(ctx, 2, rec<R>(t).ST); }),
    };
    d.view.sorts = {byEmployee(db::PASKYR::TN_KEY)};
    // Every return from the order procedure reloads every list of the card.
    d.view.update = updateNamed(link, "PASK_F_S", true, false);
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    // The sign in the untitled first column comes from PRI_(); the line under the list explains
    // the signs, so a new one has to be added to this text as well.
    d.build = [](fm::BrowseWindow& w, QVBoxLayout* l) {
        w.list()->setToolTip(QStringLiteral("Priėmimai atleidimai ir perkėlimai"));
        l->addWidget(new QLabel(QStringLiteral("'+' - Priėmimas     'P'- Pakeitimas     '-' - Atleidimas"), &w));
    };
    // The change or termination of the highlighted order, to print onto the
    // contract's own sheet.
    d.buttons.push_back(
        printButton(link, "Sutarties pakeitimai", "Spausdinti sutarties pakeitimą ar nutraukimą", "SUT_PAKEIT_R", true));
    // The offer to change the working conditions of the card's employee.
    d.buttons.push_back(printButton(link, "Siūlymas dėl darbo sąlygų keitimo", "", "SIUL_DARB_SAL_R", false));
    return make(ctx, parent, tn, false, d, link, ctx.table<db::PASKYR>(), {&ctx.table<db::PAVAD>()});
}

CardList* BRW34(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::BIULDAT::decl(), "BIULDAT");
    using R = db::BIULDAT_Rec;
    // The certificate number is shown even when it is 0, while the count of working days is left
    // blank at 0.
    d.view.columns = {
        col(QStringLiteral("Biuletenio Nr."), 65, true, [](st::Table& t) { return QString::number(rec<R>(t).NR.value()); }),
        col(QStringLiteral("Tipas"), 65, false, [](st::Table& t) { return BL_TIPAS(rec<R>(t).TIPAS); }),
        col(QStringLiteral("D.d. sk."), 30, true, [](st::Table& t) { return num(rec<R>(t).BIUL_DD); }),
        dateCol(QStringLiteral("Pradžia"), 52, true, [](st::Table& t) { return rec<R>(t).PR_DATA; }),
        dateCol(QStringLiteral("Pabaiga"), 52, true, [](st::Table& t) { return rec<R>(t).PAB_DATA; }),
    };
    d.view.sorts = {byEmployee(db::BIULDAT::DATA_KEY)};
    d.view.update = updateNamed(link, "BIULDAT_F");
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    auto* l = make(ctx, parent, tn, true, d, link, ctx.table<db::BIULDAT>());
    // Like the vacations, the list opens at its end, in the order of DATA_KEY, and the second
    // redisplay() is needed because make() has already drawn the first page.
    l->browse().view().last();
    l->browse().redisplay();
    return l;
}

CardList* BRW42(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::KOM_DIRB::decl(), "KOM_DIRB");
    // The lines are only looked at here: there are no editing buttons, no pop-up items, and no
    // update procedure is set. The note built under the list tells the user where trip orders are
    // entered.
    d.updateButtons = false;
    d.popup = QString();
    d.popupActions = {};
    using R = db::KOM_DIRB_Rec;
    // The trip order of the line; a line without its order shows empty order
    // columns.
    auto order = [&ctx](st::Table& t) -> const db::KOM_DIRA_Rec& {
        auto& a = ctx.table<db::KOM_DIRA>();
        // The KOM_DIRA buffer doubles as a cache of one order. The date column reads order 57, and
        // the number column of the same row finds ID 57 already there and reads nothing. ID 0
        // never counts as a hit, because a cleared buffer also has 0 and would pass for a found
        // order.
        if (a.rec.ID != rec<R>(t).ID || a.rec.ID == 0) {
            a.clear();
            a.rec.ID = rec<R>(t).ID.value();
            // After a failed read the searched ID would otherwise stay in the buffer, and the next
            // column would take the empty order for a found one.
            if (!a.get(db::KOM_DIRA::ID_KEY)) a.clear();
            ctx.error().clear();
        }
        // The reference is to the shared buffer, which the next row's lookup overwrites, so a
        // column takes its value out at once.
        return a.rec;
    };
    d.view.columns = {
        dateCol(QStringLiteral("Data"), 38, true, [order](st::Table& t) { return order(t).IDATA; }),
        col(QStringLiteral("Numeris"), 32, true, [order](st::Table& t) { return order(t).INR.str(); }),
        dateCol(QStringLiteral("Pradžia"), 39, true, [](st::Table& t) { return rec<R>(t).NUO; }),
        dateCol(QStringLiteral("Pabaiga"), 39, true, [](st::Table& t) { return rec<R>(t).IKI; }),
        col(QStringLiteral("Adresas"), 100, false, [](st::Table& t) { return rec<R>(t).TIKSLAS_A.str().left(100); }),
        col(QStringLiteral("Tikslas"), 400, false, [](st::Table& t) { return rec<R>(t).TIKSLAS_B.str().left(100); }),
    };
    d.view.sorts = {byEmployee(db::KOM_DIRB::TN_KEY)};
    d.build = [](fm::BrowseWindow& w, QVBoxLayout* l) {
        auto* note = new QLabel(QStringLiteral("Komandiruočių įsakymai pildomi: papildoma informacija (renkantis iš meniu) / "
                                               "komandiruočių įsakymai."),
                                &w);
        note->setWordWrap(true);
        l->addWidget(note);
    };
    auto* l = make(ctx, parent, tn, true, d, link, ctx.table<db::KOM_DIRB>(), {&ctx.table<db::KOM_DIRA>()});
    withoutMenu(l);
    return l;
}

// ---------------------------------------------------------------- staff records

CardList* BRW25(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::PASKNUOB::decl(), "PASKNUOB");
    using R = db::PASKNUOB_Rec;
    // Title and reason are cut to 40 characters for display only; the record keeps its full text.
    d.view.columns = {
        dateCol(QStringLiteral("Data"), 42, true, [](st::Table& t) { return rec<R>(t).ID; }),
        col(QStringLiteral("Pavadinimas"), 145, false, [](st::Table& t) { return rec<R>(t).PAV.str().left(40); }),
        col(QStringLiteral("Priežastis"), 160, false, [](st::Table& t) { return rec<R>(t).PRIEZ.str().left(40); }),
    };
    d.view.sorts = {byEmployee(db::PASKNUOB::TN_KEY)};
    d.view.update = updateNamed(link, "PASKNB_F_S");
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setToolTip(QStringLiteral("Darbuotojo paskatinimų ir nuobaudų sąrašas"));
    };
    // The printout is of one order, so the button needs a highlighted row; the inventory list's
    // printouts below are started without one.
    d.buttons.push_back(printButton(link, "Spausdinti", "Pasirinkto įsakymo spausdinimas", "PNB_R", true));
    return make(ctx, parent, tn, false, d, link, ctx.table<db::PASKNUOB>());
}

CardList* BRW40(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::INVENTORIUS::decl(), "INVENTORIUS");
    using R = db::INVENTORIUS_Rec;
    // The item's name is looked up by its code in PAVAD, opened with the list. Value is shown to 2
    // decimals and quantity to 3.
    d.view.columns = {
        dateCol(QStringLiteral("Išduotas"), 40, true, [](st::Table& t) { return rec<R>(t).INV_DATA; }),
        dateCol(QStringLiteral("Grąžintas"), 40, true, [](st::Table& t) { return rec<R>(t).GR_DATA; }),
        col(QStringLiteral("Inventorius"), 125, false,
            [&ctx](st::Table& t) { return dlg::PAVADIN(ctx, 155, int(rec<R>(t).KOD.value())); }),
        col(QStringLiteral("Vertė"), 45, true, [](st::Table& t) { return amount(rec<R>(t).VERTE.value(), "@n-_12.2b"); }),
        col(QStringLiteral("Kiekis"), 47, true, [](st::Table& t) { return amount(rec<R>(t).KIEKIS.value(), "@n-_12.3b"); }),
        col(QStringLiteral("Komentaras"), 1020, false, [](st::Table& t) { return rec<R>(t).KOMENTARAS.str(); }),
    };
    d.view.sorts = {byEmployee(db::INVENTORIUS::TN_KEY)};
    d.view.update = updateNamed(link, "INVENTOR_F");
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setToolTip(QStringLiteral("Išduoto asmeniui inventoriaus sąrašas."));
    };
    d.buttons.push_back(
        printButton(link, "Spausdinti", "Spausdinamas visas išduotas ir dar negražintas inventorius.", "INVENTOR_R", false));
    d.buttons.push_back(
        printButton(link, "Spausdinti aktą", "Spausdinamas išduoto inventoriaus aktas.", "INVENTOR_R_AKTAS", false));
    return make(ctx, parent, tn, true, d, link, ctx.table<db::INVENTORIUS>(), {&ctx.table<db::PAVAD>()});
}

CardList* BRW23(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::KVALIF::decl(), "KVALIF");
    d.popup = QString();
    d.popupActions = {};
    using R = db::KVALIF_Rec;
    d.view.columns = {
        dateCol(QStringLiteral("Pradžia"), 40, true, [](st::Table& t) { return rec<R>(t).KUR_PR; }),
        dateCol(QStringLiteral("Pabaiga"), 40, true, [](st::Table& t) { return rec<R>(t).KUR_PB; }),
        col(QStringLiteral("Nauja specialybė"), 124, false,
            [&ctx](st::Table& t) { return dlg::PAVADIN(ctx, 31, rec<R>(t).SPEC); }),
        col(QStringLiteral("Pažymėjimo Nr."), 49, true, [](st::Table& t) { return rec<R>(t).LN.str(); }),
        dateCol(QStringLiteral("Išdavimo data"), 40, true, [](st::Table& t) { return rec<R>(t).LD; }),
    };
    d.view.sorts = {byEmployee(db::KVALIF::TN_KEY)};
    d.view.update = updateNamed(link, "KVALIF_F_S");
    d.onCurrent = [link, &ctx](fm::BrowseWindow& w) {
        // Without the list the callback stops before it touches the buttons or the shared state.
        if (!link->list) return;
        if (!w.view().empty() && w.view().current() >= 0) {
            // An upgrade of a group qualification order is offered for viewing.
            const R& k = recOf<R>(w.view().page()[size_t(w.view().current())].image);
            auto& b = ctx.table<db::KVALISB>();
            b.clear();
            // The group order line is looked for by employee and both dates, taken from the page
            // image rather than from the KVALIF buffer. If any of the three differs, the upgrade
            // counts as the employee's own and stays editable.
            b.rec.TN = k.TN.value();
            b.rec.NUO = k.KUR_PR.value();
            b.rec.IKI = k.KUR_PB.value();
            // isOpen() is tested first so that no search runs on a closed table; the upgrade is
            // then treated as an ordinary one.
            const bool group = b.isOpen() && b.get(db::KVALISB::DATA_KEY);
            ctx.error().clear();
            w.changeButton()->setText(group ? QStringLiteral("Peržiūrėti") : QStringLiteral("Redaguoti"));
            w.deleteButton()->setEnabled(!group);
            // The mark goes into the program's state, not into the link as for vacations, so it
            // tells of the row highlighted last in this list until something else sets it.
            app::state().TEST = group ? 1 : 0;
        }
        link->list->firePending();
    };
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setToolTip(QStringLiteral("Darbuotojo kvalifikacijos kėlimų sąrašas"));
    };
    auto* l =
        make(ctx, parent, tn, false, d, link, ctx.table<db::KVALIF>(), {&ctx.table<db::PAVAD>(), &ctx.table<db::KVALISB>()});
    withoutMenu(l);
    return l;
}

CardList* BRW43(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::ZMHIG::decl(), "ZMHIG");
    using R = db::ZMHIG_Rec;
    d.view.columns = {
        col(QStringLiteral("Knygelės Nr."), 45, false, [](st::Table& t) { return rec<R>(t).NR.str(); }),
        dateCol(QStringLiteral("Patikrinta"), 45, true, [](st::Table& t) { return rec<R>(t).A_DATA; }),
        dateCol(QStringLiteral("Kitas tikrinimas"), 40, true, [](st::Table& t) { return rec<R>(t).B_DATA; }),
    };
    d.view.sorts = {byEmployee(db::ZMHIG::TN_KEY)};
    d.view.update = updateNamed(link, "ZMHIG_F");
    // The long texts of the highlighted booklet under the list; only the
    // form changes them.
    auto texts = std::make_shared<std::array<QPlainTextEdit*, 3>>();
    // build creates the text boxes and stores their pointers in `texts`; onCurrent, a separate
    // callback, fills them through the same shared array. The order 0 KMF, 1 BUKLE, 2 KOMENTARAS
    // is fixed in both places and has to be changed in both.
    d.build = [texts](fm::BrowseWindow& w, QVBoxLayout* l) {
        const char* labels[] = {"Sveikatai kenksmingi faktoriai", "Darbuotojo būklė", "Komentaras:"};
        const char* names[] = {"KMF", "BUKLE", "KOMENTARAS"};
        // Side by side, so the card stays within the screen.
        auto* row = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto* column = new QVBoxLayout;
            column->addWidget(new QLabel(QString::fromUtf8(labels[i]), &w));
            auto* e = new QPlainTextEdit(&w);
            e->setReadOnly(true);
            e->setObjectName(QString::fromLatin1(names[i]));
            e->setMaximumHeight(60);
            if (i == 0) e->setToolTip(QStringLiteral("Kenksmingi faktoriai"));
            column->addWidget(e);
            row->addLayout(column, 1);
            (*texts)[size_t(i)] = e;
        }
        l->addLayout(row);
    };
    d.onCurrent = [link, texts](fm::BrowseWindow& w) {
        // With no highlighted row the boxes are emptied, so the texts of a booklet deleted last do
        // not stay on the screen.
        const bool any = !w.view().empty() && w.view().current() >= 0;
        R r{};
        if (any) r = recOf<R>(w.view().page()[size_t(w.view().current())].image);
        // make_shared starts the array with null pointers and build sets all of its elements in
        // one loop, so testing the first is enough.
        if ((*texts)[0]) {
            (*texts)[0]->setPlainText(any ? r.KMF.str() : QString());
            (*texts)[1]->setPlainText(any ? r.BUKLE.str() : QString());
            (*texts)[2]->setPlainText(any ? r.KOMENTARAS.str() : QString());
        }
        if (link->list) link->list->firePending();
    };
    return make(ctx, parent, tn, true, d, link, ctx.table<db::ZMHIG>());
}

CardList* BRW53(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::DSSASM::decl(), "DSSASM");
    d.updateButtons = false;
    using R = db::DSSASM_Rec;
    d.view.columns = {
        col(QStringLiteral("Pareigos"), 120, false, [&ctx](st::Table& t) { return refs::PAVADIN2(ctx, 33, rec<R>(t).PAR, 1); }),
        col(QStringLiteral("Padalinys"), 120, false, [&ctx](st::Table& t) { return dlg::PAVADIN(ctx, 2, rec<R>(t).ST); }),
        dateCol(QStringLiteral("Data"), 40, false, [](st::Table& t) { return rec<R>(t).MOK_DAT; }),
        dateCol(QStringLiteral("Kitas"), 40, false, [](st::Table& t) { return rec<R>(t).SMOK_DAT; }),
    };
    // The rows are written by the trainings' forms; the card only reads its
    // employee's, those of a training deleted since (number 0) too, which
    // the training-number key leaves out.
    fm::SortDecl s;
    s.key = db::DSSASM::ST_KEY;
    // The employee is asked of the list at each test, so the filter follows when the list's value
    // changes; `tn` serves only while the list is being built and the link is still empty.
    s.filter = [link, tn](st::Table& t, const fm::FilterVars&) {
        return rec<R>(t).TN == (link->list ? link->list->value() : tn);
    };
    d.view.sorts = {s};
    d.view.update = [](st::Context& c) { fm::Call call(c); };  // read-only: the keys only re-read the page
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) { w.list()->setToolTip(QStringLiteral("Pareigos")); };
    d.buttons.push_back(printButton(link, "Spausdinti", "", "DSSASM_R", false));
    return make(ctx, parent, tn, true, d, link, ctx.table<db::DSSASM>(), {&ctx.table<db::PAVAD>()});
}

// ---------------------------------------------------------------- history

CardList* BRW48(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::ZMIHI::decl(), "ZMIHI");
    using R = db::ZMIHI_Rec;
    d.view.columns = {
        dateCol(QStringLiteral("Pabaigta"), 40, true, [](st::Table& t) { return rec<R>(t).PBDATA; }),
        col(QStringLiteral("Mokymosi įstaiga"), 140, false,
            [&ctx](st::Table& t) { return refs::PAVADIN2(ctx, 36, rec<R>(t).MIST, 1); }),
        col(QStringLiteral("Numeris"), 71, false, [](st::Table& t) { return rec<R>(t).MDNR.str(); }),
        dateCol(QStringLiteral("Data"), 40, false, [](st::Table& t) { return rec<R>(t).MDATA; }),
    };
    d.view.sorts = {byEmployee(db::ZMIHI::TN_KEY)};
    // The procedure is called directly instead of being started by name. With forced false the
    // card gets a plain refresh after it, whether the entry was completed or cancelled.
    d.view.update = updateBy(
        link, [](st::Context& c) { ZMIHI_T(c); }, false, true);
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    return make(ctx, parent, tn, true, d, link, ctx.table<db::ZMIHI>(), {&ctx.table<db::PAVAD>()});
}

CardList* BRW46(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::ZMDHI::decl(), "ZMDHI");
    using R = db::ZMDHI_Rec;
    d.view.columns = {
        dateCol(QStringLiteral("Pradėjo"), 40, false, [](st::Table& t) { return rec<R>(t).PRDATA; }),
        dateCol(QStringLiteral("Baigė"), 40, false, [](st::Table& t) { return rec<R>(t).PBDATA; }),
        col(QStringLiteral("Įmonė"), 111, false, [](st::Table& t) { return rec<R>(t).IMPAV.str(); }),
        col(QStringLiteral("Pareigos"), 100, false, [](st::Table& t) { return rec<R>(t).IMPAR.str(); }),
    };
    d.view.sorts = {byEmployee(db::ZMDHI::TN_KEY)};
    // As with the education rows, a direct call and a plain refresh; the lambda is needed because
    // ZMDHI, given the context, is run at each update and not when the list is declared.
    d.view.update = updateBy(
        link, [](st::Context& c) { ZMDHI(c); }, false, true);
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setToolTip(QStringLiteral("Asmens, buvusių darboviečių sąrašas"));
    };
    return make(ctx, parent, tn, true, d, link, ctx.table<db::ZMDHI>());
}

// ---------------------------------------------------------------- entitlement by date

namespace {

// The row editor: four entry fields laid over the cells of the edited row.
// While it is up it serves the window's events until the row is completed.
class RowEditor : public QObject {
public:
    // Lays the fields over `row` of the list, which must be a row on the screen, and shows
    // `values` in them. Field c covers table column c, so the names must stay in the column order
    // of BRW38. The starting column is clamped to 0-3. Nothing is saved until run() is called and
    // the row is completed.
    RowEditor(st::Context& ctx, fm::BrowseWindow& w, int tn, int request, int row, int column, const EntitlementRow& values)
        : ctx_(ctx), w_(w), tn_(tn), request_(request), row_(row), col_(std::clamp(column, 0, 3)), values_(values) {
        QTableWidget* list = w.list();
        const char* names[] = {"METAI", "DNSK", "DD", "ETAT_NR"};
        for (int c = 0; c < 4; ++c) {
            // Children of the viewport, because visualRect() gives cell positions in the
            // viewport's coordinates.
            auto* e = new QLineEdit(list->viewport());
            e->setObjectName(QString::fromLatin1(names[c]));
            if (c > 0) {
                e->setMaxLength(3);
                // The validator admits whole numbers of at most three digits, 0 to 999; a field
                // left empty is read as 0 by take().
                e->setValidator(new QIntValidator(0, 999, e));
                e->setAlignment(Qt::AlignHCenter);
            } else {
                e->setMaxLength(10);
            }
            e->setGeometry(list->visualRect(list->model()->index(row_, c)));
            e->installEventFilter(this);
            e->show();
            edits_[size_t(c)] = e;
        }
        show(values_);
    }
    ~RowEditor() override {
        // By now finish() has set done_, so the focus and hide events that the deletion causes are
        // ignored by eventFilter() and start no second save.
        for (QLineEdit* e : edits_) delete e;
    }
    // The response: 1 written, 2 otherwise.
    int run() {
        focusColumn(col_);
        // The nested loop keeps the caller waiting, so the update procedure of the list can return
        // the outcome like that of a modal form, while the window goes on handling events.
        loop_.exec();
        return response_;
    }
    QLineEdit* field(int c) const { return edits_[size_t(c)]; }
    // The editor now running, or null. BRW38 sets it around run(), and editedCell() reaches the
    // fields through it.
    static RowEditor*& active() {
        static RowEditor* a = nullptr;
        return a;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Saving can move the focus, and that must not be taken for leaving the row and start
        // another save inside the first. After the end, events of the fields have no effect
        // either.
        if (done_ || saving_) return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            switch (k->key()) {
                case Qt::Key_Tab:
                    // The typed values are taken first; if the date is refused, take() has already
                    // put the focus back into it, and the key is used up without moving on. From
                    // the last column Tab completes the row.
                    if (!take()) return true;
                    if (col_ == 3) save();
                    else focusColumn(col_ + 1);
                    return true;
                case Qt::Key_Backtab:
                    if (!take()) return true;
                    // In the first column there is nowhere to go back to, so the key is swallowed
                    // and the row stays open.
                    if (col_ > 0) focusColumn(col_ - 1);
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Up:
                case Qt::Key_Down:
                    if (take()) save();
                    return true;
                // Ends without take(), so what was typed is dropped and nothing is written.
                case Qt::Key_Escape: finish(fm::RS_CANCELLED); return true;
                default: return false;
            }
        }
        if (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide) {
            // Leaving the row any other way completes it with saving.
            QPointer<QObject> self(this);
            // The check is queued because the new focus is settled only after this event. If by
            // then another of the editor's fields has the focus, the user merely moved within the
            // row; otherwise the row is saved. Calling take() here directly would save at each
            // step between the fields.
            QMetaObject::invokeMethod(
                this,
                [this, self] {
                    // The editor may have ended, or been destroyed, between the event and this
                    // call, for instance when Enter saved the row in the meantime.
                    if (!self || done_ || saving_) return;
                    QWidget* f = QApplication::focusWidget();
                    for (QLineEdit* x : edits_)
                        if (f == x) return;
                    if (take()) save();
                },
                Qt::QueuedConnection);
        }
        (void)o;
        return false;
    }

private:
    void show(const EntitlementRow& v) {
        edits_[0]->setText(fm::dateText(v.metai, QStringLiteral("@d10.")));
        edits_[1]->setText(QString::number(v.dnsk));
        edits_[2]->setText(QString::number(v.dd));
        edits_[3]->setText(QString::number(v.etatNr));
    }
    void focusColumn(int c) {
        col_ = c;
        // col_ follows the focus set here, as Tab and Backtab count from it; selecting the text
        // lets typing replace the old value.
        edits_[size_t(c)]->setFocus();
        edits_[size_t(c)]->selectAll();
    }
    // The typed values into the row.  A date that is no date is refused as
    // every form refuses it: a beep, the old date shown again, the focus
    // kept in it.
    bool take() {
        // The date is tested whichever column the user is leaving. When it is refused the numbers
        // are not read yet; they stay in their fields as typed and are taken at the next attempt.
        if (!fm::parseDate(edits_[0]->text(), &values_.metai)) {
            QApplication::beep();
            edits_[0]->setText(fm::dateText(values_.metai, QStringLiteral("@d10.")));
            focusColumn(0);
            return false;
        }
        values_.dnsk = edits_[1]->text().toInt();
        values_.dd = edits_[2]->text().toInt();
        values_.etatNr = edits_[3]->text().toInt();
        return true;
    }
    void save() {
        saving_ = true;
        // The insert flag is derived from the request, so a change and an insertion share this
        // path. saving_ covers exactly this call.
        const RowOutcome r = saveEntitlement(ctx_, request_, tn_, values_, request_ == fm::R_INSERT);
        saving_ = false;
        // Written ends with "completed" and Unchanged with "cancelled". Any other outcome leaves
        // the loop running, with the typed values still in the fields for another attempt or
        // Escape.
        if (r == RowOutcome::Written) finish(fm::RS_COMPLETED);
        else if (r == RowOutcome::Unchanged) finish(fm::RS_CANCELLED);
        else focusColumn(0);  // after a failure the editing resumes in the first column
    }
    void finish(int response) {
        // done_ is set before the loop is told to quit, so events still on their way to the fields
        // are ignored.
        done_ = true;
        response_ = response;
        loop_.quit();
    }

    st::Context& ctx_;
    fm::BrowseWindow& w_;
    int tn_, request_, row_, col_;
    EntitlementRow values_;
    std::array<QLineEdit*, 4> edits_{};
    QEventLoop loop_;
    // Stays "cancelled" unless finish() sets another response, so an interrupted loop is not
    // reported as a written row.
    int response_ = fm::RS_CANCELLED;
    bool done_ = false, saving_ = false;
};

}  // namespace

CardList* BRW38(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    fm::BrowseDecl d = baseDecl(db::PRATOST::decl(), "PRATOST");
    d.insertText = QStringLiteral("Įterpti");
    d.changeText = QStringLiteral("Redaguoti");
    d.deleteText = QStringLiteral("Šalinti");
    d.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    using R = db::PRATOST_Rec;
    d.view.columns = {
        dateCol(QStringLiteral("Data"), 37, true, [](st::Table& t) { return rec<R>(t).METAI; }),
        col(QStringLiteral("K. d."), 21, false, [](st::Table& t) { return QString::number(rec<R>(t).DNSK.value()); }),
        col(QStringLiteral("D.d."), 21, false, [](st::Table& t) { return QString::number(rec<R>(t).DD.value()); }),
        col(QStringLiteral("Etatas"), 12, false, [](st::Table& t) { return QString::number(int(rec<R>(t).ETAT_NR)); }),
    };
    d.view.sorts = {byEmployee(db::PRATOST::DATA_KEY)};
    auto clicked = std::make_shared<int>(-1);  // the column a double click started the change in
    d.view.update = [link, clicked](st::Context& c) {
        fm::Call call(c);
        CardList* l = link->list;
        if (!l) return;
        // A user whose flag 127 is 1 cannot insert, change or delete here: the message is set, cut
        // to 50 characters, and the procedure ends without an editor or a refresh.
        if (emp::userFlag(c, 127) == 1) {
            app::mem().MESSAGE = dlg::MSGF(c, 6167, 1, 0).left(50);
            return;
        }
        fm::BrowseWindow& w = l->browse();
        // Deletion needs no editor; the response becomes "completed" only when deleteEntitlement()
        // succeeds.
        if (call.request == fm::R_DELETE) {
            if (deleteEntitlement(c)) call.response = fm::RS_COMPLETED;
        } else {
            const int cur = w.view().current();
            int row = cur;
            // The values to edit come from the PRATOST buffer, so it must hold the highlighted row
            // when a change is requested; an insertion replaces them below.
            EntitlementRow values = rowOf(c.table<db::PRATOST>().rec);
            if (call.request == fm::R_INSERT) {
                // The new row goes right below the highlighted one.
                row = w.view().empty() ? 0 : std::min(cur + 1, w.view().decl().lines - 1);
                values = newEntitlementRow(app::today());
            }
            // The clicked column counts for a change alone and is used once: it is reset to -1
            // right after, so a later change started by the button begins in the date column.
            const int column = call.request == fm::R_CHANGE && *clicked >= 0 ? *clicked : 0;
            *clicked = -1;
            // The staff number is asked of the list now, not taken from `tn`, because the list may
            // have moved to another employee since it was built.
            RowEditor e(c, w, l->value(), call.request, row, column, values);
            RowEditor::active() = &e;
            call.response = e.run();
            // The editor is a local object, so the pointer is cleared before it goes out of scope.
            RowEditor::active() = nullptr;
        }
        // Requested after a cancelled edit too, so the rows under the editor's fields are drawn
        // afresh.
        l->requestRefresh(false);
    };
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    auto* l = make(ctx, parent, tn, true, d, link, ctx.table<db::PRATOST>());
    // A double click changes the row from the column clicked.
    struct Clicks : QObject {
        std::shared_ptr<int> col;
        QTableWidget* list;
        // Only notes the column and returns false, so the double click goes on to start the change
        // as usual. Outside the columns columnAt() gives -1, which the update procedure treats as
        // the first column.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonDblClick)
                *col = list->columnAt(int(static_cast<QMouseEvent*>(e)->position().x()));
            return false;
        }
    };
    auto* f = new Clicks;
    f->setParent(l);
    f->col = clicked;
    f->list = l->browse().list();
    // Qt calls the filter installed last first, so the column is noted before any earlier filter
    // of the viewport can act on the double click.
    l->browse().list()->viewport()->installEventFilter(f);
    return l;
}

QWidget* editedCell(int column) {
    RowEditor* e = RowEditor::active();
    // Null when no row is being edited or the column lies outside 0-3. The field exists only until
    // the editing ends, so the pointer must not be kept.
    return e && column >= 0 && column < 4 ? e->field(column) : nullptr;
}

CardList* familyList(st::Context& ctx, QWidget* parent, int tn) {
    auto link = std::make_shared<Link>();
    // The declaration is shared with the family module; the update procedure and onCurrent are
    // replaced here so that the card's link is served, and the print button is added to those it
    // brings.
    fm::BrowseDecl d = familyDecl(ctx, false);
    d.view.update = updateBy(
        link, [](st::Context& c) { SEIMA_F_S(c); }, false, true);
    d.onCurrent = [link](fm::BrowseWindow&) {
        if (link->list) link->list->firePending();
    };
    d.buttons.push_back({QStringLiteral("Spausdinti"), QStringLiteral("Spausdinti šeimos sudėtį"),
                         [link](fm::BrowseWindow& w) {
                             // The report's employee is handed over in a shared variable, so it
                             // must be set before the start. It is the list's present employee, or
                             // 0 while there is no list.
                             ATA_TNA() = int16_t(link->list ? link->list->value() : 0);
                             startFamilyReport(w.view().context(), &w);
                             if (link->list) link->list->requestRefresh(false);
                         },
                         false});
    return make(ctx, parent, tn, false, d, link, ctx.table<db::SEIMA>());
}

}  // namespace hr::reg
