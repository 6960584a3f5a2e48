// ZM01D_F: the employee card "Darbuotojas".  One form over the employee
// record with the employee's additional data, military service and comment;
// OK writes them all in the one transaction of the employee's write, so a
// failed or cancelled save leaves none of them behind.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/form.h"
#include "hr/core/state.h"
#include "hr/employees/card_rules.h"
#include "hr/employees/employee_rows.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "hr/register/balances_view.h"
#include "hr/register/card_lists.h"
#include "lists/lists.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/bold_tab.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>

namespace hr::emp {

namespace {

// The form's hooks get a plain st::Table; the cast to the employee record is right because
// cardDeclaration names ZM01D as the form's table.
db::ZM01D_Rec& rec(st::Table& t) { return fm::recordOf<db::ZM01D_Rec>(t); }

using fm::dateText;
using fm::parseDate;

// The picture shown when the employee has none.
QPixmap noPicture() {
    // The size is that of the photo label, so the placeholder fills it without scaling. A
    // one-pixel outline drawn by drawRect(0, 0, 119, 149) covers the pixels 0-119 and 0-149, just
    // inside the pixmap.
    QPixmap p(120, 150);
    p.fill(QColor(235, 235, 235));
    QPainter g(&p);
    g.setPen(QColor(150, 150, 150));
    g.drawRect(0, 0, 119, 149);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Nėra nuotraukos"));
    return p;
}

// What the card knows beyond the employee record: the other tables' values and the state of the
// record on opening. ZM01D_F fills it after w.prepare(); the form's complete and side hooks
// compare against it on OK. It is shared because the declaration, the fields and the card object
// hold it together.
struct CardState {
    // papildCopy is the row as opened and papild the row as it stands on OK; a byte comparison of
    // the two decides whether PAPILD is written on a change.
    db::PAPILD_Rec papild{}, papildCopy{};
    db::ARMIJA_Rec armija{};
    QString comment, storedComment;
    bool commentStored = false;
    // The values on opening of the three fields whose change resets the marks in the record and
    // the flag in PAVAD.
    QString openMMK, openPobudis;
    st::Decimal openEtatas;
    // The staff number and name before editing; carryToPayroll gets them together with the new
    // ones, and a changed number also turns off ownRows.
    int oldTn = 0;
    QString oldName;
    // The box for vacations in calendar days works on this value, ticked at 1; it is read from the
    // record on opening and put back into it by setCalendarDaysMark on OK.
    int atokd = 0;
    QString lpkName;  // LPK_PV: the classifier's name of ZM0:PROF_LPK
};

// PROF_LPK goes in by reference, so a code too short for a profession is emptied in the record
// itself, not just left without a name.
bool lookUpProfession(st::Context& ctx, db::ZM01D_Rec& r, QString* name) { return PROF_ED(ctx, r.PROF_LPK, name); }

// Enables the vacation prints while the vacation list counts a row (its
// "YRA", kept as a property of the list).
class VacationCount : public QObject {
public:
    // The filter is a child of the box it controls and so is deleted with it. The state is also
    // set once here, since the list may have got its count before the filter was installed.
    VacationCount(QObject* list, QWidget* group) : QObject(group), group_(group) {
        list->installEventFilter(this);
        group_->setEnabled(list->property("YRA").toInt() != 0);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Qt sends this event when setProperty changes a property that is not declared in the
        // class, which is how a new count reaches the box.
        if (e->type() == QEvent::DynamicPropertyChange && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "YRA")
            group_->setEnabled(o->property("YRA").toInt() != 0);
        return false;
    }

private:
    QWidget* group_;
};

// The vacation tab's prints: the order, the 9-SD notice of the highlighted
// vacation and the 12-SD notice of the employee, each on the card's
// context; the card waits for them and refreshes its lists after.
fm::Field vacationPrints(st::Context& ctx, fm::FormWindow& w, st::Tbl<db::ZM01D>& z,
                         std::shared_ptr<std::vector<reg::CardList*>> lists) {
    return fm::control(
        QString(),
        [&ctx, &w, &z, lists](QWidget* page) {
            auto* box = new QGroupBox(page);
            box->setObjectName(QStringLiteral("vacationPrints"));
            auto* row = new QHBoxLayout(box);
            // The last list built so far is the vacation list, since historyTabs adds this field
            // right after that tab. Putting another list between them would make the prints take
            // their record from the wrong one.
            reg::CardList* vacations = lists->empty() ? nullptr : lists->back();
            auto run = [&ctx, &w, vacations](const QString& name, const QString& argument, int request) {
                // A value still being typed is accepted into the record first, since the started
                // procedure works on the same context.
                if (QWidget* f = w.focusWidget()) w.accept(f);
                ui::Launch l;
                l.procedure = name;
                l.argument = argument;
                l.ctx = &ctx;
                l.parent = &w;
                fm::GLOBALREQUEST(ctx) = request;
                ui::procedures().start(l);
                if (vacations) vacations->reload();
            };
            auto button = [box, row](const QString& text, const char* name) {
                auto* b = new QPushButton(text, box);
                b->setObjectName(QString::fromLatin1(name));
                b->setAutoDefault(false);
                row->addWidget(b);
                return b;
            };
            QPushButton* order = button(QStringLiteral("Spausdinti įsakymą [F10]"), "printOrder");
            QPushButton* nine = button(QStringLiteral("9-SD"), "sd9");
            QPushButton* twelve = button(QStringLiteral("12-SD"), "sd12");
            // The highlighted vacation record into the card's ATOST buffer,
            // where the procedures it starts read it; false when the list
            // has none.
            auto highlighted = [&ctx, vacations] {
                auto& a = ctx.table<db::ATOST>();
                fm::PagedView* v = vacations ? &vacations->browse().view() : nullptr;
                // The checks come before the index: a negative current() cast to size_t would
                // point far outside the page.
                if (!v || v->empty() || v->current() < 0) return false;
                a.setImage(v->page()[size_t(v->current())].image);
                return true;
            };
            // The vacation orders' templates, by their kinds; none for a user
            // kept from the vacation records.  The document is the
            // highlighted vacation record's: PRNT_POZ says so to the
            // templates window, which sets it back when it closes.
            auto printOrder = [&ctx, &z, run, order, highlighted] {
                hr::state().X_NR1 = 1;
                hr::state().PRNT_POZ = 1;
                QMenu m(order);
                if (userFlag(ctx, 127) != 2) {
                    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
                    // Index i joins a numeral to its template kind. The kinds have gaps, so the
                    // number in the label cannot serve: "IV" is i = 3 and stands for kind 14.
                    static const int kinds[] = {6, 7, 8, 14, 15, 16, 18, 19, 20, 21};
                    for (int i = 0; i < 10; ++i)
                        m.addAction(QStringLiteral("Atostogų įsak. ") + QString::fromLatin1(numerals[i]))->setData(kinds[i]);
                }
                QAction* a = m.isEmpty() ? nullptr : m.exec(order->mapToGlobal(QPoint(0, order->height())));
                if (!a || !a->data().isValid()) {
                    // Nothing asked for: the next document from elsewhere
                    // is not a vacation row's.
                    hr::state().PRNT_POZ = 0;
                    return;
                }
                // With no vacation highlighted the buffer is emptied, so the document cannot pick
                // up a record left there by an earlier action.
                if (!highlighted()) ctx.table<db::ATOST>().clear();
                // The argument joins staff number and kind with a bar: number 125 and the entry
                // "IV" give "125|14".
                run(QStringLiteral("DOKUM_RTF"), QStringLiteral("%1|%2").arg(int(z.rec.TN)).arg(a->data().toInt()), 0);
            };
            QObject::connect(order, &QPushButton::pressed, box, [] { hr::state().X_NR1 = 1; });
            QObject::connect(order, &QPushButton::clicked, box, printOrder);
            auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), page);
            QObject::connect(f10, &QShortcut::activated, box, [box, printOrder] {
                // The shortcut belongs to the page, not to the button, so it must itself respect a
                // box disabled for lack of vacations.
                if (box->isEnabled() && box->isVisible()) printOrder();
            });
            QObject::connect(nine, &QPushButton::clicked, box, [run, highlighted] {
                // The 9-SD notice needs a highlighted vacation and does nothing without one; the
                // 12-SD notice below needs just the staff number.
                if (highlighted()) run(QStringLiteral("MAS25_R"), QString(), fm::R_SELECT);
            });
            QObject::connect(twelve, &QPushButton::clicked, box,
                             [&z, run] { run(QStringLiteral("F12SD_TARP"), QString::number(z.rec.TN), 0); });
            if (vacations) new VacationCount(vacations, box);
            return static_cast<QWidget*>(box);
        },
        [] {}, [] { return true; });
}

// Reads an employee's row of D by its first key. The table's buffer is overwritten, so values
// still needed from it must be copied out beforehand. A missing row is a normal answer, hence the
// cleared error. The cast fits the number to the type of the staff number field in that table.
template <typename D>
bool readByTn(st::Context& ctx, int tn) {
    auto& t = ctx.table<D>();
    t.clear();
    t.rec.TN = decltype(t.rec.TN.value())(tn);
    const bool found = t.get(0);
    ctx.error().clear();
    return found;
}

// Writes the buffer of a one-row-per-employee table: added when missing,
// rewritten otherwise.
template <typename D>
bool writeRow(st::Context& ctx, const typename D::Rec& row, int tn, const char* name) {
    auto& t = ctx.table<D>();
    // The read settles whether the row is rewritten or added, and leaves the table on the row that
    // put() rewrites. It also wipes the buffer, so row must not refer to it.
    const bool found = readByTn<D>(ctx, tn);
    t.rec = row;
    // The number is set again over the copied row, because a new card's row or one from a card
    // with a changed number may still hold another.
    t.rec.TN = decltype(t.rec.TN.value())(tn);
    if (found ? t.put() : t.add()) return true;
    ui::RISAVEERROR(ctx);
    // Warning 15 goes with a failed rewrite and 14 with a failed add; the false return then makes
    // the side write fail.
    ui::STANDARDWARNING(ctx, found ? 15 : 14, QString::fromLatin1(name));
    return false;
}

// Finds and writes the row the way writeRow does, but the text goes into memo 0 rather than into
// the record. An empty text is written too, so an erased comment leaves its row in place with
// nothing in it.
bool writeComment(st::Context& ctx, int tn, const QString& text) {
    auto& c = ctx.table<db::ZM01_COM>();
    const bool found = readByTn<db::ZM01_COM>(ctx, tn);
    c.rec.TN = int16_t(tn);
    c.setMemo(0, text);
    if (found ? c.put() : c.add()) return true;
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, found ? 15 : 14, QStringLiteral("ZM01_COM"));
    return false;
}

// The payroll program is told to recompute: the 9th character of list 13,
// code 1, goes from "1" to "0".
bool resetPayrollFlag(st::Context& ctx) {
    // Each path returns true, a failed write included: the failure is shown to the user but does
    // not stop the card.
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 1;
    if (!p.get(db::PAVAD::NR_KEY)) {
        ctx.error().clear();
        return true;
    }
    // The padding makes position 8 exist in a shorter text. A row "2024 03 1" becomes "2024 03 0";
    // anything from position 9 on is kept.
    QString t = p.rec.PAV.str().leftJustified(9, QLatin1Char(' '));
    if (t.at(8) != QLatin1Char('1')) return true;
    p.rec.PAV = t.left(8) + QLatin1Char('0') + t.mid(9);
    if (p.put()) return true;
    dlg::KLAIDAIRASANT(ctx, QStringLiteral("pavad"));
    ctx.error().clear();
    return true;  // the card goes on saving
}

// set() without a value puts the reading at the end of the number order for previous(), so the
// first step back gives the highest number; an empty table gives 0. The ZM01A view is used, which
// leaves the card's own buffer alone.
int highestTn(st::Context& ctx) {
    auto& a = ctx.table<db::ZM01A>();
    a.set(db::ZM01A::TN_KEY);
    const int tn = a.previous() ? int(a.rec.TN) : 0;
    ctx.error().clear();
    return tn;
}

// Another card with this key value (read through the second view, so the
// card's own buffer stays as typed).
bool otherCardHas(st::Context& ctx, int key, const db::ZM01D_Rec& r, int64_t self) {
    // Both key fields are filled, and key decides which one counts. The callers pass ZM01D's key
    // numbers, so the two views must number their keys alike. A hit at position self is the card's
    // own record and does not count.
    auto& a = ctx.table<db::ZM01A>();
    a.clear();
    a.rec.TN = r.TN;
    a.rec.PVT = r.PVT.str();
    const bool found = a.get(key) && a.position() != self;
    ctx.error().clear();
    return found;
}

// Takes into use the tables the card works with. Each guard lasts as long as the returned vector,
// so the caller has to keep it until the work is done; shared_ptr<void> lets the vector hold the
// guards while still destroying them as TableUse.
std::vector<std::shared_ptr<void>> cardTables(st::Context& ctx) {
    std::vector<std::shared_ptr<void>> uses;
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::ARMIJA>(),      &ctx.table<db::ATOST>(),    &ctx.table<db::BIULDAT>(), &ctx.table<db::DSSASM>(),
             &ctx.table<db::INVENTORIUS>(), &ctx.table<db::KVALIF>(),   &ctx.table<db::PAPILD>(),  &ctx.table<db::PASKNUOB>(),
             &ctx.table<db::PASKYR>(),      &ctx.table<db::PAVEIKSL>(), &ctx.table<db::PRATOST>(), &ctx.table<db::SEIMA>(),
             &ctx.table<db::ZIM14>(),       &ctx.table<db::ZM01D>(),    &ctx.table<db::ZMDHI>(),   &ctx.table<db::ZMHIG>(),
             &ctx.table<db::ZMIHI>(),       &ctx.table<db::ZMSUT>(),    &ctx.table<db::ATGRAF>(),  &ctx.table<db::PROF_KLA>(),
             &ctx.table<db::ZM01_COM>(),    &ctx.table<db::ZM01DRK>(),  &ctx.table<db::ISK>(),     &ctx.table<db::DEP>(),
             &ctx.table<db::ZM01A>()})
        uses.push_back(std::make_shared<ui::TableUse>(*t, uint8_t(1)));
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::PAVAD>(), &ctx.table<db::ISKM>()})
        uses.push_back(std::make_shared<ui::TableUse>(*t, uint8_t(0)));
    return uses;
}

// The delete: no window and no question; retried while warning 18 is
// answered Yes.  The employee's rows of this program and the payroll
// program's ZM01DRK and ISK go in the same transaction.
void deleteCard(st::Context& ctx) {
    fm::Call call(ctx);
    auto uses = cardTables(ctx);
    auto& z = ctx.table<db::ZM01D>();
    const int tn = z.rec.TN;
    ri::SideWrites side{deleteTables(ctx), [&ctx, tn] { return deleteEmployeeRows(ctx, tn); }};
    for (;;) {
        // 0 means deleted. The response is set to completed just here; when the retry is answered
        // with anything but Yes, it stays as fm::Call set it.
        if (ri::RIDELETE(z, side) == 0) {
            call.response = fm::RS_COMPLETED;
            return;
        }
        if (ui::STANDARDWARNING(ctx, 18) != ui::B_YES) return;
    }
}

using R = db::ZM01D_Rec;
using P = db::PAPILD_Rec;
using A = db::ARMIJA_Rec;

// The card's field makers: labels and tips as they are written, texts of
// a width, numbers of ten characters.
auto text(auto member, const char* label, int chars, const char* tip = "") {
    return fm::text(member, QString::fromUtf8(label)).chars(chars).tipped(QString::fromUtf8(tip));
}
auto number(auto member, const char* label, const char* picture, const char* tip = "") {
    return fm::number(member, QString::fromUtf8(label), QString::fromLatin1(picture)).chars(10).tipped(QString::fromUtf8(tip));
}
auto date(auto member, const char* label, const char* tip = "") {
    return fm::date(member, QString::fromUtf8(label)).tipped(QString::fromUtf8(tip));
}
auto options(auto member, const char* label, std::vector<std::pair<QString, QVariant>> items) {
    return fm::options(member, QString::fromUtf8(label), std::move(items));
}
auto radio(auto member, const char* label, std::vector<std::pair<QString, QVariant>> items) {
    return fm::radio(member, QString::fromUtf8(label), std::move(items));
}
// A check box of a value the card keeps itself.
fm::Field ownCheck(const char* caption, std::function<bool()> get, std::function<void(bool)> set) {
    // The field is declared before its widget exists, so the three functions share a pointer that
    // the first one fills; loading and accepting work once the page is built. The value goes
    // through get and set, not into the record.
    auto box = std::make_shared<QCheckBox*>(nullptr);
    return fm::control(
        QString(),
        [box, caption](QWidget* page) {
            *box = new QCheckBox(QString::fromUtf8(caption), page);
            return static_cast<QWidget*>(*box);
        },
        [box, get] { (*box)->setChecked(get()); },
        [box, set] {
            set((*box)->isChecked());
            return true;
        });
}

// The card's declaration: a new card's values, the marks set on OK and the
// rows of other tables written in the employee's transaction.
fm::FormDecl cardDeclaration(st::Context& ctx, std::shared_ptr<CardState> st, int request) {
    fm::FormDecl d;
    d.table = &db::ZM01D::decl();
    d.tableName = QStringLiteral("ZM01D");
    d.autoKey = db::ZM01D::TN_KEY;
    d.title = request == fm::R_INSERT ? QStringLiteral("Naujas darbuotojas") : QStringLiteral("Darbuotojas");
    // The codes match the card's choices: POBUDIS "0" is "pastovus", VEIKLA "0" and MMK "1" are
    // "Pagrindinė", GRUPE "0" is "Tarnautojas", and INV_GR "0" is ">= 60%".
    d.prime = [](st::Table& t) {
        db::ZM01D_Rec& r = rec(t);
        r.ETATAS = st::Decimal(1);
        r.GRUPE = "0";
        r.POBUDIS = "0";
        r.VEIKLA = "0";
        r.INV_GR = "0";
        r.SAV = "5";
        r.MMK = "1";
        r.SD10 = "0";
    };
    // Works on the record itself. A new card gets both marks as 1; on a change they go to 0 when
    // MMK, ETATAS or POBUDIS differs from its value on opening, for example ETATAS from 1 to 0.5,
    // and otherwise stay.
    d.complete = [st, request](st::Table& t) {
        db::ZM01D_Rec& r = rec(t);
        setCalendarDaysMark(r, st->atokd);
        if (request == fm::R_INSERT) {
            r.MEN_PZ1 = 1;
            r.MEN_PZ2 = 1;
        } else if (r.MMK.str() != st->openMMK || r.ETATAS.value() != st->openEtatas || r.POBUDIS.str() != st->openPobudis) {
            r.MEN_PZ1 = 0;
            r.MEN_PZ2 = 0;
        }
        return true;
    };
    d.side = [st, request, &ctx](st::Table& t) {
        // The additional data and the military service as the card shows them.
        st->papild = ctx.table<db::PAPILD>().rec;
        // Copies are needed because writeRow reads the stored row into these same buffers before
        // it writes.
        st->armija = ctx.table<db::ARMIJA>().rec;
        ri::SideWrites s;
        // The tables the write function below can touch, with those of the carry added next; a
        // write added there needs its table in this set.
        s.tables = {&ctx.table<db::PAPILD>(), &ctx.table<db::ARMIJA>(), &ctx.table<db::DSSASM>(), &ctx.table<db::ZM01_COM>(),
                    &ctx.table<db::PAVAD>()};
        for (st::Table* c : carryTables(ctx)) s.tables.push_back(c);
        const db::ZM01D_Rec r = rec(t);
        // Rows of this employee only, each read by its staff number first;
        // a changed number is carried to the payroll's rows by a walk of the
        // old one, which takes those tables whole, so that a row another
        // desk adds there meanwhile is carried too.
        s.ownRows = request == fm::R_INSERT || st->oldTn == r.TN;
        // Returning false here gives up the whole save, the employee record included, so every
        // failed step but the payroll flag's ends the function.
        s.write = [st, request, &ctx, r] {
            const int tn = r.TN;
            // Trailing spaces are dropped from this copy and from the stored text alike, so a
            // difference in spaces at the end does not cause a write.
            QString comment = st->comment;
            while (comment.endsWith(QLatin1Char(' '))) comment.chop(1);
            // A new card gets its rows at once: PAPILD with what was typed, ARMIJA blank, DSSASM
            // with number and unit, and a comment row when there is text.
            if (request == fm::R_INSERT) {
                if (!writeRow<db::PAPILD>(ctx, st->papild, tn, "PAPILD")) return false;
                // The military tab is disabled on a new card, so there is nothing typed to save.
                // The blank row comes from the table's own cleared buffer, whose empty values need
                // not be zero bytes, and is copied out because writeRow clears that buffer again.
                db::ARMIJA_Rec blank{};
                ctx.table<db::ARMIJA>().clear();
                std::memcpy(&blank, ctx.table<db::ARMIJA>().buffer(), sizeof blank);
                if (!writeRow<db::ARMIJA>(ctx, blank, tn, "ARMIJA")) return false;
                auto& ds = ctx.table<db::DSSASM>();
                ds.clear();
                ds.rec.TN = int16_t(tn);
                ds.rec.ST = r.ST;
                if (!ds.add()) {
                    ui::RISAVEERROR(ctx);
                    ui::STANDARDWARNING(ctx, 14, QStringLiteral("DSSASM"));
                    return false;
                }
                if (!comment.isEmpty() && !writeComment(ctx, tn, comment)) return false;
                return true;
            }
            // PAPILD is written just when some byte differs from the row on opening. An employee
            // without a row therefore gets one first when something is entered in its fields.
            if (std::memcmp(&st->papild, &st->papildCopy, sizeof st->papild) != 0 &&
                !writeRow<db::PAPILD>(ctx, st->papild, tn, "PAPILD"))
                return false;
            // Written on each changed card without a comparison, so a missing row is created here
            // even when nothing was entered.
            if (!writeRow<db::ARMIJA>(ctx, st->armija, tn, "ARMIJA")) return false;
            QString stored = st->storedComment;
            while (stored.endsWith(QLatin1Char(' '))) stored.chop(1);
            // A comment erased to nothing differs from the stored text and is written as an empty
            // memo; the row is not deleted.
            if (comment != stored && !writeComment(ctx, tn, comment)) return false;
            // The same three comparisons as in complete, where they reset the marks in the record;
            // the two conditions have to stay alike.
            if (r.MMK.str() != st->openMMK || r.ETATAS.value() != st->openEtatas || r.POBUDIS.str() != st->openPobudis)
                resetPayrollFlag(ctx);
            return carryToPayroll(ctx, st->oldTn, st->oldName, tn, r.PVT.str());
        };
        return s;
    };
    return d;
}

// The employee card, tab by tab in the order they show: each tab's fields
// are declared by a function of its own; what the card does once built
// (the photo, the identity code's facts, the calculator, the rights and the
// positions' units) follows.
class EmployeeCard {
public:
    // self_ is taken from the table's position at once, so the object has to be made after
    // w.prepare() has readied the record; otherCardHas relies on it to leave this card out. The
    // fields capture this object and its references, so it must live while the window runs.
    EmployeeCard(st::Context& ctx, fm::FormWindow& w, std::shared_ptr<CardState> st, int request)
        : ctx_(ctx), w_(w), z_(ctx.table<db::ZM01D>()), st_(std::move(st)), request_(request), self_(z_.position()) {}

    std::vector<fm::Field> fields();
    void open();

private:
    // The four positions' sizes, their units and their position codes.
    struct Slot {
        // Pointers to members let the four positions be handled in one loop; the sizes, the units
        // and the codes must each have the same type in all four for that.
        decltype(R::ETATAS) R::*size;
        decltype(R::ET_DV) R::*unit;
        decltype(R::PAR) R::*par;
        QWidget* unitControl = nullptr;
        // Starts as true because a unit control is built enabled. The first pass of afterEvent
        // then blanks it for a size that has no unit, and keeps the stored unit for a size that
        // has one.
        bool was = true;
    };
    using MakeList = reg::CardList* (*)(st::Context&, QWidget*, int);

    void header(std::vector<fm::Field>& f);
    void personalTab(std::vector<fm::Field>& f);
    void contractTabs(std::vector<fm::Field>& f);
    void additionalTab(std::vector<fm::Field>& f);
    void historyTabs(std::vector<fm::Field>& f);
    void vacationTabs(std::vector<fm::Field>& f);
    void armyTab(std::vector<fm::Field>& f);
    void listTabs(std::vector<fm::Field>& f, std::initializer_list<std::pair<const char*, MakeList>> tabs);
    void belowTabs(std::vector<fm::Field>& f);
    // The card's codes: the history key fills one and opens its picker.
    auto code(auto member, const char* label, int list, refs::Picker picker) {
        fm::Lookup l = refs::listLookup(ctx_, list, picker);
        l.afterHistory = true;
        return fm::lookup(member, QString::fromUtf8(label), l);
    }
    QString codeAndName(int code, int list) const {
        // Code 0 means none and gives an empty text; code 12 gives "12", two spaces and the name
        // from the list.
        return code ? QString::number(code) + QStringLiteral("  ") + refs::PAVADIN2(ctx_, list, code) : QString();
    }
    // The embedded lists: each limited to this employee and run on the
    // card's own context; they follow the card's staff number, and a list
    // whose action changed the card (a contract, an HR order) has them all
    // read again.
    fm::Field list(MakeList make);
    fm::Field photoBox();
    void showPhoto();
    bool sexCheck(R& c);
    QString difference() const;
    void rights();
    // After every event: the dismissal mark, the balances' inputs and the
    // positions' units, offered only for a part-time size.
    void afterEvent();

    st::Context& ctx_;
    fm::FormWindow& w_;
    st::Tbl<db::ZM01D>& z_;
    std::shared_ptr<CardState> st_;
    const int request_;
    const int64_t self_;
    // Group names tie the fields to the rights: inGroup() marks a field and rights() disables a
    // group by the same name. A field can be in two groups, as the employee's name is, and is then
    // covered by either lock.
    const QString personal = QStringLiteral("personal"), employment = QStringLiteral("employment"),
                  vacation = QStringLiteral("vacation"), schooling = QStringLiteral("schooling"), army = QStringLiteral("army"),
                  identity = QStringLiteral("identity");
    QWidget* sexField_ = nullptr;
    QLineEdit* professionField_ = nullptr;
    fm::Handle<QLineEdit> identityCode_;
    // The photo with its button and the dismissal mark.
    QLabel* photo_ = nullptr;
    QLabel* dismissedMark_ = nullptr;
    QPushButton* fotoButton_ = nullptr;
    // The day-difference calculator of the vacation tab.
    std::shared_ptr<std::array<int32_t, 2>> dd_ = std::make_shared<std::array<int32_t, 2>>();
    fm::Handle<QLineEdit> d1_, d2_;
    fm::Handle<QLabel> d3_;
    std::shared_ptr<std::vector<reg::CardList*>> lists_ = std::make_shared<std::vector<reg::CardList*>>();
    std::shared_ptr<std::vector<Slot>> positionSlots_;
};

// The order here is the order of the tabs on screen. It matters beyond looks: the vacation prints
// take the last list built, and the check of the sex, declared at the end of belowTabs, is meant
// to come after the others.
std::vector<fm::Field> EmployeeCard::fields() {
    std::vector<fm::Field> f;
    header(f);
    personalTab(f);
    contractTabs(f);
    additionalTab(f);
    historyTabs(f);
    vacationTabs(f);
    listTabs(f, {{"Ligos (biuleteniai)", reg::BRW34},
                 {"Komandiruotės", reg::BRW42},
                 {"Kvalifikacijos kėlimai", reg::BRW23},
                 {"Paskatinimai / nuobaudos", reg::BRW25}});
    armyTab(f);
    listTabs(f, {{"Išduotas inventorius", reg::BRW40},
                 {"Asmens higienos knygelė", reg::BRW43},
                 {"Atostogų grafikai", reg::BRW50},
                 {"DSS mokymai", reg::BRW53}});
    belowTabs(f);
    return f;
}

// The list widget is made when the window builds the page, so made carries its pointer from the
// builder to the loader. On each load the list is told the current staff number, and it is also
// entered in lists_ for the common reload.
fm::Field EmployeeCard::list(MakeList make) {
    st::Context& ctx = ctx_;
    auto& z = z_;
    const auto lists = lists_;
    auto made = std::make_shared<reg::CardList*>(nullptr);
    return fm::control(
               QString(),
               [&ctx, &z, lists, make, made](QWidget* page) {
                   *made = make(ctx, page, z.rec.TN);
                   lists->push_back(*made);
                   return static_cast<QWidget*>(*made);
               },
               [&z, made] { (*made)->follow(z.rec.TN); }, [] { return true; })
        .acrossTab();
}

void EmployeeCard::showPhoto() {
    auto& p = ctx_.table<db::PAVEIKSL>();
    QPixmap pm;
    // A missing row and data Qt cannot read both leave the pixmap null, and the placeholder is
    // shown.
    if (readByTn<db::PAVEIKSL>(ctx_, z_.rec.TN)) pm.loadFromData(p.blob(0));
    photo_->setPixmap(pm.isNull() ? noPicture() : pm);
}

fm::Field EmployeeCard::photoBox() {
    auto makePhoto = [this](QWidget* page) {
        auto* box = new QWidget(page);
        auto* pv = new QVBoxLayout(box);
        dismissedMark_ = new QLabel(QStringLiteral("ATLEISTAS"), box);
        dismissedMark_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        photo_ = new QLabel(box);
        photo_->setObjectName(QStringLiteral("photo"));
        photo_->setFixedSize(120, 150);
        photo_->setScaledContents(true);
        fotoButton_ = new QPushButton(QStringLiteral("Foto"), box);
        fotoButton_->setToolTip(QStringLiteral("Darbuotojo nuotraukos prisegimas, spauskite F12"));
        fotoButton_->setAutoDefault(false);
        pv->addWidget(dismissedMark_);
        pv->addWidget(photo_);
        pv->addWidget(fotoButton_);
        pv->addStretch();
        QObject::connect(fotoButton_, &QPushButton::clicked, &w_, [this] {
            // The photo procedure runs on the same context, so the employee record, unsaved typing
            // included, is copied before it and put back after; otherwise its use of the table
            // could lose what was entered.
            const fm::RecordCopy keep = fm::RecordCopy::of(z_);
            NUOT_DAR(ctx_, &w_);
            keep.into(z_);
            showPhoto();
        });
        return box;
    };
    return fm::control(
               QString(), makePhoto, [] {}, [] { return true; })
        .named(QStringLiteral("photoBox"));
}

// V and M are the two accepted values, the same letters the choice stores. In any other case the
// user is told, the focus goes to the field, and false stops the save.
bool EmployeeCard::sexCheck(R& c) {
    const QString l = c.L.str();
    if (l == QLatin1String("V") || l == QLatin1String("M")) return true;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio");
    m.text = QStringLiteral("Šiam asmeniui nenurodyta lytis!");
    ui::messageSeam().ask(m);
    sexField_->setFocus();
    return false;
}

// Used both by the display field and by the live update in open(), so the two agree; a difference
// of 0 is shown as an empty field.
QString EmployeeCard::difference() const {
    const int32_t v = dayDifference((*dd_)[0], (*dd_)[1]);
    return v ? QString::number(v) : QString();
}

// ---- the header above the tab sheet: name and staff number
void EmployeeCard::header(std::vector<fm::Field>& f) {
    st::Context& ctx = ctx_;
    fm::FormWindow& w = w_;
    const int64_t self = self_;
    f.insert(f.end(), {
                          fm::aboveTabs(),
                          text(&R::PVT, "Pavardė, vardas:", 35, "Darbuotojo pavardė, vardas")
                              .inGroup(personal)
                              .inGroup(identity)
                              .check([&ctx, &w, self](R& c) {
                                  if (c.PVT.isBlank()) {
                                      app::mem().MESSAGE = dlg::MSGF(ctx, 1023, 1, 0).left(50);
                                      return false;
                                  }
                                  // An employee the payroll program pays or keeps a balance for
                                  // keeps his staff number: the focus goes past it.
                                  if (payrollKeepsBalances(ctx) &&
                                      (hasPayrollRows(ctx, c.TN) || !c.SALDO_PR.isZero() || !c.SALDO_PAB.isZero()))
                                      w.tabs()->setFocus();
                                  if (dlg::TIKRIN_SIMBOLIUS(ctx, c.PVT.str(), 0)) return false;
                                  // A second employee of the same name is possible, so this warns
                                  // and lets the name through, while a staff number already in use
                                  // is refused below.
                                  if (otherCardHas(ctx, db::ZM01D::PVT_KEY, c, self))
                                      dlg::KLAIDA_TIMER(ctx, QStringLiteral("Dėmesio"),
                                                        QStringLiteral("Tokiu vardu ir pavardę jau yra įrašas apskaitoje!"),
                                                        QStringLiteral("Klaida!"), 0, 0, 0);
                                  return true;
                              }),
                          fm::column(),
                          number(&R::TN, "Tabelio Nr.:", "@n_5B", "Tabelinis numeris")
                              .chars(6)
                              .lockedOnChange()
                              .inGroup(personal)
                              .inGroup(identity)
                              .check([&ctx, self](R& c) {
                                  if (!otherCardHas(ctx, db::ZM01D::TN_KEY, c, self)) return true;
                                  dlg::KLAIDA_TIMER(ctx, QStringLiteral("Dėmesio"),
                                                    QStringLiteral("Tokiu tabeliniu numeriu jau yra įrašas apskaitoje!"),
                                                    QStringLiteral("KLAIDA!"), 0, 0, 0);
                                  return false;
                              }),
                      });
}

// ---- 1: identity and contacts, the photo, the positions' dates
void EmployeeCard::personalTab(std::vector<fm::Field>& f) {
    auto& z = z_;
    fm::Lookup municipality = refs::listLookup(ctx_, 165, refs::PAV_T_E_165);
    // The names come from SAV_PAV instead of the plain list, and a code counts as existing when it
    // has a name there.
    municipality.exists = [this](int c) { return !refs::SAV_PAV(ctx_, c).isEmpty(); };
    municipality.name = [this](int c) { return refs::SAV_PAV(ctx_, c); };
    municipality.afterHistory = true;
    auto memoBox = std::make_shared<QPlainTextEdit*>(nullptr);
    const auto st = st_;
    fm::Field comment = fm::control(
        QStringLiteral("Pastaba:"),
        [memoBox](QWidget* page) {
            *memoBox = new QPlainTextEdit(page);
            (*memoBox)->setMaximumHeight(60);
            return static_cast<QWidget*>(*memoBox);
        },
        [memoBox, st] { (*memoBox)->setPlainText(st->comment); },
        [memoBox, st] {
            // The comment is limited to 1000 characters here, on its way from the box to the
            // card's state; the record does not hold it.
            st->comment = (*memoBox)->toPlainText().left(1000);
            return true;
        });
    comment.name = QStringLiteral("KOMENT");
    f.insert(f.end(),
             {
                 fm::tab(QStringLiteral("Darbuotojas (-a)")),
                 fm::value(
                     QStringLiteral("Asmens kodas:"),
                     [&z] {
                         const auto v = z.rec.ASM_KOD.value();
                         return v.isZero() ? QString() : QString::number(v.toInt());
                     },
                     [&z](const QString& s) {
                         // An empty field means no code and is stored as 0. Text with anything but
                         // digits returns false before the record is touched, which brings up the
                         // refusal message.
                         const QString t = s.trimmed();
                         if (t.isEmpty()) return z.rec.ASM_KOD.set(st::Decimal(0));
                         for (QChar c : t)
                             if (!c.isDigit()) return false;
                         return z.rec.ASM_KOD.set(st::Decimal(t.toLongLong(), 0));
                     })
                     .named(QStringLiteral("ASM_KOD"))
                     .as(identityCode_)
                     .standsFor(&R::ASM_KOD)
                     .refusedWith(QStringLiteral("Asmens kodą sudaro tik skaitmenys"))
                     .width(11)
                     .tipped(QStringLiteral("Darbuotojo asmens kodas"))
                     .inGroup(personal),
                 options(&R::L, "Lytis:",
                         {{QStringLiteral("Vyras"), QStringLiteral("V")}, {QStringLiteral("Moteris"), QStringLiteral("M")}})
                     .tipped(QStringLiteral("Lytis (V-vyras,M- moteris)"))
                     .inGroup(personal),
                 date(&R::GMD, "Gimimo data:", "Darbuotojo gimimo data iš asmens kodo").inGroup(personal),
                 text(&R::ADR, "Namų adresas:", 50, "Darbuotojo adresas").inGroup(personal),
                 number(&R::NTN, "Namų tel.:", "@n_10b", "Privatus telefonas").inGroup(personal),
                 options(&R::ASM_DOK, "Asmens dokumentas:",
                         {{QStringLiteral("Pasas"), 0},
                          {QStringLiteral("Asmens kortelė"), 1},
                          {QStringLiteral("Vair. pažymėjimas"), 2},
                          {QStringLiteral("Kitas"), 3}})
                     .inGroup(personal),
                 text(&R::PSR, "Serija:", 2, "Paso serija").inGroup(personal),
                 number(&R::PNR, "Numeris:", "@n08b", "Paso numeris").inGroup(personal),
                 date(&R::PGDAT, "Galioja iki").inGroup(personal),
                 fm::column(),
                 text(&P::MBTEL, "Mob. tel.:", 20).in<db::PAPILD>().inGroup(personal),
                 text(&R::SOC_SER, "SD pažymėjimas:", 2, "Socdraudimo pažymėjimo serija").inGroup(personal),
                 number(&R::SOC_NR, "SD pažymėjimo Nr.:", "@n07B", "Socdraudimo pažymėjimo numeris").inGroup(personal),
                 number(&R::TTN, "Darbo tel.:", "@n_10b", "Tarnybinis telefonas").inGroup(personal),
                 text(&R::EMAIL, "El.paštas:", 40, "Elektroninio pašto adresas").inGroup(personal),
                 fm::lookup(&R::SAV_K, QStringLiteral("Savivaldybė:"), municipality).chars(4).inGroup(personal),
                 comment,
                 fm::display<R>(QStringLiteral("Darb. pr. / pab.:"),
                                [](R& c) {
                                    // The arg() call with several strings fills the places in one
                                    // pass: start and end date of each position, %1 and %2 for the
                                    // first to %7 and %8 for the fourth.
                                    return QStringLiteral("%1 - %2   %3 - %4   %5 - %6   %7 - %8")
                                        .arg(dateText(c.DPDAT), dateText(c.ATDAT), dateText(c.DPDAT2), dateText(c.ATDAT2),
                                             dateText(c.DPDAT3), dateText(c.ATDAT3), dateText(c.DPDAT4), dateText(c.ATDAT4));
                                }),
                 fm::column(),
                 photoBox(),
             });
}

// ---- 2 .. 4
void EmployeeCard::contractTabs(std::vector<fm::Field>& f) {
    st::Context& ctx = ctx_;
    auto& z = z_;
    const auto st = st_;
    // A reference to the member, not a copy of it: the pointer is still null here and gets its
    // value in open(), before the check below uses it.
    QLineEdit*& professionField = professionField_;
    // The profession classifier's picker puts the chosen code and its name
    // into the card; a group's code (three characters or fewer) clears both.
    fm::Lookup classifier;
    classifier.afterHistory = true;
    classifier.pickHere = [&ctx, &z, st](QWidget* parent) {
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        if (lists::PROF_LPK(ctx, parent) != fm::RS_COMPLETED) return false;
        const db::PROF_KLA_Rec& k = ctx.table<db::PROF_KLA>().rec;
        // The limit is the one PROF_ED applies to typed codes: "251" is a group and clears both,
        // "251201" is a profession and is kept.
        const bool full = k.KODAS.str().trimmed().size() > 3;
        z.rec.PROF_LPK = full ? k.KODAS.str().trimmed() : QString();
        st->lpkName = full ? k.PAV.str().left(60) : QString();
        return true;
    };
    f.insert(
        f.end(),
        {
            fm::tab(QStringLiteral("Darbo sutartys")),
            fm::display<R>(QStringLiteral("Darbų pr./pb. data:"),
                           [](R& c) { return dateText(c.DPDAT) + QStringLiteral("  ") + dateText(c.ATDAT); }),
            fm::display<R>(
                QStringLiteral("Dabartinės pareigos:"),
                [&ctx](R& c) { return QString::number(c.PAR) + QStringLiteral("  ") + refs::PAVADIN2(ctx, 33, c.PAR); }),
            fm::column(),
            fm::display<R>(QStringLiteral("Strukt. padalinys:"),
                           [&ctx](R& c) { return QString::number(c.ST) + QStringLiteral("  ") + refs::PAVADIN2(ctx, 2, c.ST); }),
            fm::display<R>(
                QStringLiteral("Kolektyvas:"),
                [&ctx](R& c) { return QString::number(c.KKL) + QStringLiteral("  ") + refs::PAVADIN2(ctx, 9, c.KKL); }),
            fm::note(QStringLiteral("Darbo sutarčių sąrašas")).acrossTab(),
            list(reg::BRW7),
            fm::tab(QStringLiteral("Išsilavinimas")),
            code(&R::MOK_IST, "Mokymosi įstaiga:", 36, refs::PAV_T_E_36),
            options(&R::ISM, "Išsilavinimas",
                    {{QStringLiteral("Aukštasis universitetinis"), QStringLiteral("1")},
                     {QStringLiteral("Aukštasis neuniversitetinis"), QStringLiteral("6")},
                     {QStringLiteral("Aukštesnysis"), QStringLiteral("2")},
                     {QStringLiteral("Vidurinis"), QStringLiteral("3")},
                     {QStringLiteral("Profesinis"), QStringLiteral("7")},
                     {QStringLiteral("Pagrindinis"), QStringLiteral("4")},
                     {QStringLiteral("Pradinis"), QStringLiteral("5")}}),
            code(&R::SPEC, "Specialybė:", 31, refs::PAV_T_E_31).inGroup(schooling),
            fm::column(),
            code(&R::KVAL, "Kvalifikacija:", 35, refs::PAV_T_E_35).inGroup(schooling),
            code(&R::PRF, "Profesija:", 32, refs::PAV_T_E_32).inGroup(schooling),
            fm::column(),
            text(&R::ML, "Mokslinis laipsnis:", 20).inGroup(schooling),
            text(&R::DIP_NR, "Diplomo Nr.:", 20).inGroup(schooling),
            date(&R::DIP_DAT, "Išdavimo data:").calendar(QStringLiteral("Pasirinkite datą")).inGroup(schooling),
            fm::lookup(&R::PROF_LPK, QStringLiteral("Profesija pagal LPK:"), classifier)
                .chars(6)
                .inGroup(schooling)
                .check([&ctx, &professionField, st](R& c) {
                    // The lookup refreshes the shown name and may empty a short code in the
                    // record. The box still holds the typed text then, so it is cleared to match.
                    const bool found = lookUpProfession(ctx, c, &st->lpkName);
                    if (c.PROF_LPK.isBlank()) professionField->clear();
                    return found;
                }),
            fm::display<R>(QString(), [st](R&) { return st->lpkName; }).named(QStringLiteral("LPK_PV")),
            list(reg::BRW48),
            fm::tab(QStringLiteral("Šeima")),
            options(&R::SPD, "Šeimyninė padėtis",
                    {{QStringLiteral("Vedęs (ištekėjusi)"), QStringLiteral("1")},
                     {QStringLiteral("Nevedęs (netekėjusi)"), QStringLiteral("2")},
                     {QStringLiteral("Išsiskyręs (-usi)"), QStringLiteral("3")},
                     {QStringLiteral("Našlys (-ė)"), QStringLiteral("4")}}),
            fm::note(QStringLiteral("Šeimos nariai")).acrossTab(),
            list(reg::familyList),
        });
}

// ---- 5: additional data, the positions' sizes, previous employer, seniority
void EmployeeCard::additionalTab(std::vector<fm::Field>& f) {
    const auto st = st_;
    f.insert(
        f.end(),
        {
            fm::tab(QStringLiteral("Papildoma informacija")),
            code(&R::TA, "Tautybė:", 34, refs::PAV_T_E_34).inGroup(employment),
            text(&R::GV, "Gimimo vieta:", 50),
            text(&R::KDP, "Asmens dok. išduotas:", 40, "Pasą išdavė ..."),
            date(&R::PDAT, "Išdavimo data:", "Paso išdavimo data"),
            text(&R::VAI_SER, "Vairuotojo paž. ser.:", 3),
            number(&R::VAIR_NR, "Vairuotojo paž. nr.:", "@n_10b"),
            date(&R::VAIR_DATA, "Vairuotojo paž. išdavimo data:"),
            text(&R::VAIR_VIETA, "Vairuotojo paž. išdavė:", 25),
            options(&R::POBUDIS, "Darbo pobūdis:",
                    {{QStringLiteral("pastovus"), QStringLiteral("0")},
                     {QStringLiteral("laikinas"), QStringLiteral("1")},
                     {QStringLiteral("stebėtojas"), QStringLiteral("2")},
                     {QStringLiteral("karinėje tarnyboje"), QStringLiteral("3")},
                     {QStringLiteral("mokinys"), QStringLiteral("4")},
                     {QStringLiteral("specialus"), QStringLiteral("5")},
                     {QStringLiteral("tarnautojas"), QStringLiteral("6")}})
                .inGroup(employment),
            radio(&R::INV_GR, " Darbingumo lygis ",
                  {{QStringLiteral(">= 60%"), QStringLiteral("0")},
                   {QStringLiteral("30 - 55%"), QStringLiteral("1")},
                   {QStringLiteral("<= 25%"), QStringLiteral("2")}})
                .inGroup(employment),
            date(&R::INV_TERM, "Terminas:", "Invalidumo terminas").inGroup(employment),
            number(&R::KV_GR, "Kvalifik. grupė (DA02):", "@n1b").inGroup(employment),
            fm::column(),
            radio(&R::VEIKLA, "Veikla",
                  {{QStringLiteral("Pagrindinė"), QStringLiteral("0")},
                   {QStringLiteral("Antrinė"), QStringLiteral("1")},
                   {QStringLiteral("Pagalbinė"), QStringLiteral("2")}})
                .inGroup(employment),
            radio(&R::MMK, "Darbovietė",
                  {{QStringLiteral("Pagrindinė"), QStringLiteral("1")}, {QStringLiteral("Nepagrindinė"), QStringLiteral("2")}})
                .inGroup(employment),
            radio(&R::GRUPE, "Grupė",
                  {{QStringLiteral("Tarnautojas"), QStringLiteral("0")}, {QStringLiteral("Darbininkas"), QStringLiteral("1")}})
                .inGroup(employment),
            text(&P::BUV_DARB, "Buvusi darbovietė:", 40).in<db::PAPILD>().inGroup(employment),
            text(&P::BUV_PAREIG, "Pareigos:", 40).in<db::PAPILD>().inGroup(employment),
            text(&P::BUV_ATL_PR, "Atleidimo priežastis:", 40).in<db::PAPILD>().inGroup(employment),
            date(&P::BUV_DATA, "Atleidimo data:").in<db::PAPILD>().inGroup(employment),
            number(&R::BDS, "Bendrasis darbo stažas:", "@N_6.2", "Bendras darbo stažas").inGroup(employment),
            date(&R::BDS_DATA, "Stažo fiksavimo data:", "Bendro darbo stažo fiksavimo data").inGroup(employment),
            fm::check(&R::STAZ_POZ, QStringLiteral("Skaičiuoti stažą"), 0, 1).inGroup(employment),
            ownCheck(
                "Atostogos kalendorinėmis dienomis", [st] { return st->atokd == 1; }, [st](bool on) { st->atokd = on ? 1 : 0; })
                .named(QStringLiteral("ATOKD"))
                .inGroup(employment),
            fm::column(),
        });
    // One entry for each position; the loop below makes its fields, open() adds the unit control
    // and afterEvent() switches it. A shared vector keeps the entries in one place for these
    // three.
    positionSlots_ = std::make_shared<std::vector<Slot>>(std::vector<Slot>{{&R::ETATAS, &R::ET_DV, &R::PAR},
                                                                           {&R::ETATAS2, &R::ET_DV2, &R::PAR2},
                                                                           {&R::ETATAS3, &R::ET_DV3, &R::PAR3},
                                                                           {&R::ETATAS4, &R::ET_DV4, &R::PAR4}});
    for (size_t k = 0; k < positionSlots_->size(); ++k) {
        const Slot& sl = (*positionSlots_)[k];
        f.push_back(fm::number(sl.size, QString::number(k + 1) + QStringLiteral("-as etatas.  Dydis:"), QStringLiteral("@n_5.3b"))
                        .chars(6)
                        .tipped(QStringLiteral("Etato dydis"))
                        .inGroup(employment));
        // Hours are "0" and days "1"; afterEvent() also writes an empty unit, which matches
        // neither choice, for a size without one.
        f.push_back(fm::radio(sl.unit, QStringLiteral("Apskaita:"),
                              {{QStringLiteral("val."), QStringLiteral("0")}, {QStringLiteral("dien."), QStringLiteral("1")}})
                        .inGroup(employment));
        const auto par = sl.par;
        f.push_back(fm::display<R>(QStringLiteral("Pareigos:"), [this, par](R& c) { return codeAndName(c.*par, 33); }));
    }
}

// ---- 6 .. 8: the changes, the work history and the vacations with their
// prints, the return from a leave and the usage report
void EmployeeCard::historyTabs(std::vector<fm::Field>& f) {
    st::Context& ctx = ctx_;
    fm::FormWindow& w = w_;
    auto& z = z_;
    listTabs(f, {{"Pasikeitimai", reg::BRW29}, {"Darbo istorija", reg::BRW46}, {"Atostogos", reg::BRW21}});
    f.push_back(vacationPrints(ctx, w, z, lists_));
    // The return from maternity, paternity or army leave, shown only when
    // there is one.
    auto returnDate = std::make_shared<QLabel*>(nullptr);
    auto returnBox = std::make_shared<QGroupBox*>(nullptr);
    f.push_back(fm::control(
                    QString(),
                    [returnDate, returnBox](QWidget* page) {
                        *returnBox =
                            new QGroupBox(QStringLiteral("Grįžimo iš motinystės, tėvystės (armijos) atostogų data:"), page);
                        *returnDate = new QLabel((*returnBox));
                        (new QVBoxLayout(*returnBox))->addWidget(*returnDate);
                        return static_cast<QWidget*>(*returnBox);
                    },
                    [&z, returnDate, returnBox] {
                        (*returnDate)->setText(dateText(z.rec.DPDAT_PA));
                        (*returnBox)->setVisible(z.rec.DPDAT_PA != 0);
                    },
                    [] { return true; })
                    .named(QStringLiteral("DPDAT_PA")));
    // The vacation usage report of the card as it is open, unsaved values
    // included, and the employee's requests from the templates of group 9.
    f.push_back(fm::control(
        QString(),
        [&ctx, &w, &z](QWidget* page) {
            auto* box = new QWidget(page);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            auto* b = new QPushButton(QStringLiteral("Panaudojimas"), box);
            b->setObjectName(QStringLiteral("usage"));
            b->setAutoDefault(false);
            QObject::connect(b, &QPushButton::clicked, &w, [&ctx, &w] {
                if (QWidget* f = w.focusWidget()) w.accept(f);
                ui::Launch l;
                l.procedure = QStringLiteral("ATOST_PAN_R");
                l.ctx = &ctx;
                l.parent = &w;
                ui::procedures().start(l);
            });
            auto* request = new QPushButton(QStringLiteral("Spausdinti prašymą"), box);
            request->setObjectName(QStringLiteral("printRequest"));
            request->setAutoDefault(false);
            QObject::connect(request, &QPushButton::clicked, &w, [&ctx, &w, &z, request] {
                if (QWidget* f = w.focusWidget()) w.accept(f);
                QMenu m(request);
                // The entries are whatever group 9 offers; with none the button does nothing, and
                // a menu closed without a choice starts nothing either.
                buildDocumentMenu(ctx, m, 9);
                if (m.isEmpty()) return;
                QAction* a = m.exec(request->mapToGlobal(QPoint(0, request->height())));
                if (!a || !a->data().isValid()) return;
                ui::Launch l;
                l.procedure = QStringLiteral("DOKUM_RTF");
                l.argument = QStringLiteral("%1|%2").arg(int(z.rec.TN)).arg(a->data().toInt());
                l.ctx = &ctx;
                l.parent = &w;
                ui::procedures().start(l);
            });
            row->addWidget(b);
            row->addWidget(request);
            row->addStretch();
            return box;
        },
        [] {}, [] { return true; }));
}

// ---- 9, 10: vacation days, the day-difference calculator, the balances
void EmployeeCard::vacationTabs(std::vector<fm::Field>& f) {
    st::Context& ctx = ctx_;
    auto& z = z_;
    const auto dd = dd_;
    f.push_back(fm::tab(QStringLiteral("Atost. pr.")));
    for (auto m : {&R::AT_DN_SK, &R::AT_DN_SK2, &R::AT_DN_SK3, &R::AT_DN_SK4})
        f.push_back(fm::text(m, QStringLiteral("Kal. dienų skaičius metams (0 = 28):"))
                        .chars(4)
                        .tipped(QStringLiteral("Atostogų dienų skaičius priklausantis per 1 metus."))
                        .inGroup(vacation));
    f.push_back(fm::column());
    // The fields get the addresses of the two array elements, and their widgets are kept through
    // d1_ and d2_ so that open() can follow the typing.
    f.push_back(fm::dateValue(QStringLiteral("Nuo:"), &(*dd)[0]).named(QStringLiteral("D1")).as(d1_));
    f.push_back(fm::dateValue(QStringLiteral("Iki:"), &(*dd)[1]).named(QStringLiteral("D2")).as(d2_));
    {
        // Put together by hand because the value is computed from the two dates and has no record
        // member behind it; the handle lets open() set its text.
        fm::Field days;
        days.kind = fm::Kind::Display;
        days.label = QStringLiteral("Dienų skirtumas tarp dvieju datų:");
        days.get = [this] { return difference(); };
        days.name = QStringLiteral("D3");
        f.push_back(days.as(d3_));
    }
    f.push_back(list(reg::BRW38));
    f.push_back(fm::tab(QStringLiteral("Atost. likučiai")));
    struct Balance {
        decltype(R::PRAT_LIK) R::*left;
        decltype(R::PRAT_DATA) R::*on;
    };
    int position = 0;
    for (const Balance& b : {Balance{&R::PRAT_LIK, &R::PRAT_DATA}, Balance{&R::PRAT_LIK2, &R::PRAT_DAT2},
                             Balance{&R::PRAT_LIK3, &R::PRAT_DAT3}, Balance{&R::PRAT_LIK4, &R::PRAT_DAT4}}) {
        ++position;
        f.push_back(fm::number(b.left, QStringLiteral(" %1 etatas - atostogų likutis:").arg(position),
                               position <= 2 ? QStringLiteral("@n-_7.2B") : QStringLiteral("@n-_6.2B"))
                        .chars(8)
                        .inGroup(vacation));
        // The pair is captured by value, as b changes with the loop. The check sits on the date: a
        // balance of 12.50 with no date is refused, while a zero balance may go without one and a
        // date may stand alone.
        f.push_back(fm::date(b.on, QStringLiteral("Likučio data:")).inGroup(vacation).check([b](R& c) {
            // A balance needs its date.
            if ((c.*b.left).value().isZero() || c.*b.on != 0) return true;
            ui::MessageRequest m;
            m.caption = QStringLiteral("Klaida");
            m.text = QStringLiteral("Datą įvesti būtina, kai įvestas likutis");
            ui::messageSeam().ask(m);
            return false;
        }));
    }
    f.push_back(fm::number(&R::PRDD_LIK, QStringLiteral("Atostogų likutis d. d.:"), QStringLiteral("@n-9.2B"))
                    .chars(8)
                    .inGroup(vacation));
    auto balancesView = std::make_shared<reg::BalancesView*>(nullptr);
    f.push_back(fm::control(
                    QString(),
                    [&ctx, balancesView](QWidget* page) {
                        *balancesView = new reg::BalancesView(ctx, page);
                        return static_cast<QWidget*>(*balancesView);
                    },
                    [&z, balancesView] { (*balancesView)->computeAll(z.rec); }, [] { return true; })
                    .acrossTab());
}

// The titles are more than labels: rights() finds a tab by its text, so a title changed in
// fields() must be changed there too.
void EmployeeCard::listTabs(std::vector<fm::Field>& f, std::initializer_list<std::pair<const char*, MakeList>> tabs) {
    for (const auto& [title, make] : tabs) {
        f.push_back(fm::tab(QString::fromUtf8(title)));
        f.push_back(list(make));
    }
}

// ---- 15: military service
void EmployeeCard::armyTab(std::vector<fm::Field>& f) {
    // The fields are gathered first so that the army group can be added to them in one place; x is
    // a copy, which is why it is pushed after the change.
    for (fm::Field x : std::initializer_list<fm::Field>{
             fm::tab(QStringLiteral("Karinė tarnyba")),
             number(&A::DOKNR, "Karinio dokumento Nr.:", "@n_8b").in<db::ARMIJA>(),
             code(&A::KL, "Karinis laipsnis:", 60, nullptr)
                 .pictured(QStringLiteral("@n_4B"))
                 .in<db::ARMIJA>()
                 .named(QStringLiteral("ARM_KL")),
             code(&A::PL, "Pareiginis laipsnis:", 61, nullptr)
                 .pictured(QStringLiteral("@n_7b"))
                 .in<db::ARMIJA>()
                 .named(QStringLiteral("ARM_PL")),
             text(&A::INR, "Įsakymo Nr.:", 10).in<db::ARMIJA>(),
             date(&A::DATA, "Įsakymo data:").in<db::ARMIJA>(),
             text(&A::SAV, "Įstaiga:", 100).in<db::ARMIJA>().named(QStringLiteral("ARM_SAV")),
             fm::column(),
             number(&A::MEN, "Ištarnauti mėnesiai:", "@n2b").in<db::ARMIJA>(),
             number(&A::DN, "Ištarnautos dienos:", "@n2b").in<db::ARMIJA>(),
             date(&A::DATA1, "Stažo data:").in<db::ARMIJA>(),
             fm::check(&A::RIK, QStringLiteral("Tinkamas"), QStringLiteral("T"), QStringLiteral("N")).in<db::ARMIJA>(),
             fm::column(),
             text(&R::IKS, "Įrašytas į karinę įskaitą:", 50),
             date(&R::IKS_DATA, "data:").calendar(QStringLiteral("Parinkite datą")),
             code(&R::KSK, "Karinės spec. kodas:", 31, refs::PAVAD_T_31),
         }) {
        // Tabs and column breaks hold no value to lock and stay out of the group, which rights()
        // disables when flag 131 is 1.
        if (x.kind != fm::Kind::Tab && x.kind != fm::Kind::Column) x.groups << army;
        f.push_back(x);
    }
}

// ---- below the tab sheet: the unused-card mark with its explanation
void EmployeeCard::belowTabs(std::vector<fm::Field>& f) {
    f.push_back(fm::belowTabs());
    f.push_back(fm::check(&R::NAUD_POZ, QStringLiteral("Nenaudojama kortelė"))
                    .tipped(QStringLiteral("Jei kortelė pažymėta kaip nenaudojama, sąrašuose ji nerodoma."))
                    .inGroup(identity));
    f.push_back(fm::column());
    f.push_back(
        fm::note(QStringLiteral("Jei kortelė pažymėta kaip nenaudojama, \nsąrašuose ji nerodoma. Rodoma tik "
                                "\nnenaudojamų kortelių sąraše.")));
    // The sex is checked last, after every other field.
    f.push_back(fm::tab(QStringLiteral("Darbuotojas (-a)")));
    // An empty widget whose one purpose is to carry the check. It uses the title of the first tab
    // again, and it has to remain the last field, as the checks are expected in field order.
    f.push_back(fm::control(
        QString(), [](QWidget* page) { return new QWidget(page); }, [] {}, [] { return true; }));
    f.back().check = [this](st::Table& t) { return sexCheck(fm::recordOf<R>(t)); };
}

// Runs once, after w.build(): it looks up the built widgets, connects them and applies the rights.
// afterEvent is set at the end because it uses the unit controls and the dismissal mark found by
// then.
void EmployeeCard::open() {
    fm::FormWindow& w = w_;
    auto& z = z_;
    sexField_ = w.control(&R::L);
    professionField_ = w.control<QLineEdit>(&R::PROF_LPK);
    for (Slot& sl : *positionSlots_) sl.unitControl = w.control(sl.unit);

    const auto lists = lists_;
    // Each list gets the same function, so an action in one of them can have the others read
    // again. An unforced call does nothing.
    for (reg::CardList* l : *lists)
        l->cardRefresh = [lists](bool forced) {
            if (forced)
                for (reg::CardList* x : *lists) x->reload();
        };
    showPhoto();
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), &w);
    QObject::connect(f12, &QShortcut::activated, &w, [this] {
        if (fotoButton_->isEnabled()) fotoButton_->click();
    });
    // The identity code fills the sex and the date of birth as it is typed.
    QLineEdit* asm_ = identityCode_;
    auto* sex = w.control<QComboBox>(&R::L);
    auto* gmd = w.control<QLineEdit>(&R::GMD);
    // textEdited is sent for the user's typing, not for setText, so loading a record does not
    // recompute sex and birth date over stored values.
    QObject::connect(asm_, &QLineEdit::textEdited, &w, [&z, asm_, sex, gmd](const QString& s) {
        const IdentityFacts facts = identityFacts(s);
        // While the code is unfinished nothing is changed here, so sex and date stay as they are
        // until facts.complete.
        if (!facts.complete) return;
        z.rec.ASM_KOD.set(st::Decimal(s.trimmed().toLongLong(), 0));
        applyIdentity(z.rec, facts);
        sex->setCurrentIndex(sex->findData(z.rec.L.str()));
        gmd->setText(dateText(z.rec.GMD));
        asm_->setFocus();
    });
    // Army service sets the social insurance types.
    auto* pob = w.control<QComboBox>(&R::POBUDIS);
    // activated is sent for a choice by the user, even of the same entry, and not when a load sets
    // the box.
    QObject::connect(pob, &QComboBox::activated, &w, [&z, pob](int) {
        // "3" is "karinėje tarnyboje" in the POBUDIS choices. Choosing anything else sets both
        // types to 0.
        const bool inArmy = pob->currentData().toString() == QLatin1String("3");
        z.rec.SOC1_TP = inArmy ? 1058 : 0;
        z.rec.SOC2_TP = inArmy ? 1059 : 0;
    });
    // The calculator follows what is typed.
    for (QLineEdit* e : {d1_.get(), d2_.get()})
        QObject::connect(e, &QLineEdit::textEdited, &w, [this, dd = dd_, from = d1_.get(), to = d2_.get(), shown = d3_.get()] {
            fm::parseDate(from->text(), &(*dd)[0]);
            fm::parseDate(to->text(), &(*dd)[1]);
            shown->setText(difference());
        });
    rights();
    ui::boldSelectedTab(w.tabs()->tabBar());
    // The card fits the screen: its fields lie in columns.
    w.resize(w.sizeHint().boundedTo(QSize(1300, 660)));
    w.afterEvent = [this] { afterEvent(); };
}

// ---- rights
void EmployeeCard::rights() {
    st::Context& ctx = ctx_;
    fm::FormWindow& w = w_;
    const int request = request_;
    QTabWidget* tabs = w.tabs();
    auto tabIndex = [tabs](const char* title) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QString::fromUtf8(title)) return i;
        return -1;
    };
    auto hideTabs = [&](std::initializer_list<const char*> titles) {
        for (const char* t : titles) tabs->setTabVisible(tabIndex(t), false);
    };
    if (request == fm::R_INSERT) {
        // Counting from 1 leaves the first tab open on a new card; of the others just "DSS
        // mokymai" can be entered.
        for (int i = 1; i < tabs->count(); ++i)
            if (tabs->tabText(i) != QLatin1String("DSS mokymai")) tabs->setTabEnabled(i, false);
    }
    // With MVAR blank neither the level nor the flags are asked, and nothing more is hidden or
    // locked here.
    if (!app::mem().MVAR.trimmed().isEmpty()) {
        if (usr::viewOnlyByLevel(request)) {
            w.setGroupEnabled(personal, false);
            fotoButton_->setEnabled(false);
        }
        // Where an area knows both values, 2 hides its tabs and 1 leaves them visible with the
        // card's own fields locked. The list tabs of 129 and 130 react to 2 alone, and 132 acts on
        // 1 alone.
        auto flag = [&](int p) { return userFlag(ctx, p); };
        if (flag(126) == 2) hideTabs({"Darbo sutartys", "Papildoma informacija", "Pasikeitimai"});
        if (flag(126) == 1) w.setGroupEnabled(employment, false);
        if (flag(127) == 2) hideTabs({"Atostogos", "Atost. pr.", "Atost. likučiai", "Atostogų grafikai"});
        if (flag(127) == 1) w.setGroupEnabled(vacation, false);
        if (flag(128) == 2) hideTabs({"Šeima"});
        if (flag(128) == 1) w.setEnabled(w.control(&R::SPD), false);
        if (flag(129) == 2) hideTabs({"Ligos (biuleteniai)"});
        if (flag(130) == 2) hideTabs({"Komandiruotės"});
        if (flag(131) == 2)
            hideTabs({"Išsilavinimas", "Darbo istorija", "Kvalifikacijos kėlimai", "Paskatinimai / nuobaudos", "Karinė tarnyba",
                      "Išduotas inventorius", "Asmens higienos knygelė"});
        if (flag(131) == 1) {
            w.setGroupEnabled(schooling, false);
            w.setGroupEnabled(army, false);
        }
        // The group holds the name, the staff number and the unused mark, so these are locked
        // while the rest of the card can still be edited.
        if (flag(132) == 1) w.setGroupEnabled(identity, false);
    }
}

void EmployeeCard::afterEvent() {
    fm::FormWindow& w = w_;
    auto& z = z_;
    // The dismissal date of the first position decides the mark; 0 means there is none.
    dismissedMark_->setVisible(z.rec.ATDAT != 0);
    // Acts on a change of state alone. Without sl.was each event would write the unit, load the
    // form and move the focus again.
    for (Slot& sl : *positionSlots_) {
        QWidget* unitControl = sl.unitControl;
        if (unitOffered((z.rec.*sl.size).value())) {
            if (!sl.was) {
                // A size that has just become part-time starts with hours, "0". The record is set
                // before w.load(), which shows it; the focus then goes to the unit.
                z.rec.*sl.unit = QStringLiteral("0");
                unitControl->setEnabled(true);
                sl.was = true;
                w.load();
                unitControl->setFocus();
            }
        } else if (sl.was) {
            // A size without a unit keeps none in the record, so going from 0.5 to 1 empties the
            // unit and disables the control.
            z.rec.*sl.unit = QString();
            unitControl->setEnabled(false);
            sl.was = false;
            w.load();
        }
    }
}

}  // namespace

// Shows the card for the request in GLOBALREQUEST. The steps depend on their order: prepare()
// readies the record, its opening values and the other tables' rows are taken, and then the fields
// are built, opened and run. A delete takes its own way without a window.
void ZM01D_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    if (request == fm::R_DELETE) {
        deleteCard(ctx);
        return;
    }
    auto uses = cardTables(ctx);
    // Checked before the form is prepared, for a new card alone: a highest number of 32766 still
    // leaves 32767, the largest 16-bit value.
    if (request == fm::R_INSERT && highestTn(ctx) >= 32767) {
        // The staff number is 16-bit: no number is left above the highest.
        fm::Call call(ctx);
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio");
        m.text = QStringLiteral("Naujo darbuotojo įvesti negalima:|tabelio numeris negali būti didesnis už 32767.");
        ui::messageSeam().ask(m);
        return;
    }
    auto st = std::make_shared<CardState>();
    auto& z = ctx.table<db::ZM01D>();
    const fm::FormDecl d = cardDeclaration(ctx, st, request);
    fm::FormWindow w(ctx, d, windowParent());
    w.setObjectName(QStringLiteral("ZM01D_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    db::ZM01D_Rec& r = z.rec;
    // Taken after prepare(), which settles the record, and before the window lets anyone edit it;
    // taken later, the comparisons on OK would miss changes.
    st->oldTn = r.TN;
    st->oldName = r.PVT.str();
    st->openMMK = r.MMK.str();
    st->openEtatas = r.ETATAS.value();
    st->openPobudis = r.POBUDIS.str();
    st->atokd = calendarDaysMark(r);
    lookUpProfession(ctx, r, &st->lpkName);
    // The additional data and the military service are edited in their own
    // tables' buffers; OK writes them from there.
    auto& pap = ctx.table<db::PAPILD>();
    auto& arm = ctx.table<db::ARMIJA>();
    // On a new card the && stops before the read. In that case, and when the employee has no row,
    // the buffer is cleared, so another employee's data cannot show up on this card.
    if (!(request == fm::R_CHANGE && readByTn<db::PAPILD>(ctx, r.TN))) {
        pap.clear();
        pap.rec.TN = int32_t(r.TN);
    }
    // Copied after either path, so an untouched blank row also compares as equal and is not
    // written on a change.
    st->papildCopy = pap.rec;
    if (!(request == fm::R_CHANGE && readByTn<db::ARMIJA>(ctx, r.TN))) arm.clear();
    if (request == fm::R_CHANGE && readByTn<db::ZM01_COM>(ctx, r.TN)) {
        st->storedComment = ctx.table<db::ZM01_COM>().memo(0);
        st->comment = st->storedComment;
        st->commentStored = true;
    }
    // Made after the number and the other rows are in place, as the builders and loaders of the
    // fields read them once w.build() runs.
    EmployeeCard card(ctx, w, st, request);
    w.build(card.fields());
    card.open();
    w.run();
}

// Checks a profession code and gets its name. The name is cleared first, so a failure leaves no
// name of an earlier code. A code of three characters or fewer, a blank one included, is emptied
// in the caller's field and accepted; a longer one must be in the classifier.
bool PROF_ED(st::Context& ctx, st::Str<6>& profession, QString* name) {
    name->clear();
    const QString code = profession.str().trimmed();
    if (code.size() <= 3) {
        profession = QString();
        return true;
    }
    auto& k = ctx.table<db::PROF_KLA>();
    k.clear();
    k.rec.KODAS = code;
    const bool found = k.get(db::PROF_KLA::KODAS_KEY);
    ctx.error().clear();
    if (!found) {
        app::mem().MESSAGE = dlg::MSGF(ctx, 2008, 1, 0).left(50);
        return false;
    }
    *name = k.rec.PAV.str().left(60);
    return true;
}

}  // namespace hr::emp
