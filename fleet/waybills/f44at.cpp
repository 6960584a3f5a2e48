// The drivers' months list f44at with its period row: the year, month and
// vehicle above the drivers, and the month opened from it.
#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/vehicles/mat_aut.h"
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/driver_months.h"
#include "fleet/waybills/issued_waybills.h"
#include "fleet/waybills/waybill_print_job.h"
#include "fleet/waybills/waybill_state.h"
#include "fleet/waybills/waybills.h"
#include "fleet/waybills/write_off.h"
#include "forms/browse.h"
#include "refs/pavad.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace fleet {

// Builds the list of drivers for one month, with a row above it for period, vehicle and waybill
// search, and starts the month form, the write-off and the printing from it. One shared Drivers
// record carries the period and the filter; the row, the filter, the update call and the buttons
// hold the same record, so a change in one place is seen by the others. A new period passes
// through periodChanged, which works out the lock before the list is reopened. The lock is kept in
// waybillState, where callMonth and the list's onCurrent read it. makeF44at sets this up in a
// fixed order, and f44at runs the result.
bool driversVariant(st::Context& ctx) { return userRight(ctx, 95) == 1; }

namespace {

using R = db::F44A_Rec;

// The window's own values: the period, the vehicle filter, the window.
struct Drivers {
    // The month here stays within 1 to 12, even while the spinner briefly shows 0 or 13.
    int year = 0, month = 0;
    int32_t inv = 0;
    // Null until makeF44at has built the window, and null again once the window is destroyed, so
    // code that may run outside that time tests it first. The widgets below are children of the
    // window and are not deleted through these pointers.
    QPointer<fm::BrowseWindow> window;
    QSpinBox* yearSpin = nullptr;
    QSpinBox* monthSpin = nullptr;
    QLabel* monthName = nullptr;
    QLineEdit* vehicle = nullptr;
    QLabel* vehicleName = nullptr;
};

// The write-off and the waybill search are for a user without an id or
// one whose position 40 is 0.
bool othersAllowed(st::Context& ctx) { return userRight(ctx, 40) == 0; }

// The period chosen anew: the lock, the accounts check, the list.
void periodChanged(st::Context& ctx, Drivers& d) {
    // The lock is worked out before the list is redrawn, because the buttons and callMonth go by
    // this value and not by the period itself.
    waybillState().PERIODO_UZRAKTAS = periodLocked(ctx, d.year, d.month) ? 1 : 0;
    SASK_TIKRINIMAS(ctx);
    // The first call comes from makeF44at before there is a label or a window; it then does only
    // the lock and the accounts check.
    if (d.monthName)
        d.monthName->setText(QStringLiteral("(") + dlg::MEN_ZOD(QString::number(d.month), 0).trimmed() + QStringLiteral(")"));
    if (!d.window) return;
    // The list is ranged on year and month from this buffer. They are filled in after the checks
    // above, right before the reopening, so nothing comes between.
    auto& t = ctx.table<db::F44A>();
    t.clear();
    t.rec.MT = int16_t(d.year);
    t.rec.M = uint8_t(d.month);
    d.window->view().reopen(true);
    d.window->redisplay();
}

// The filter reads d.inv when the list is reopened, so the new number is stored first. An
// unchanged number leaves the name alone but still reopens the list. The range stays the same, so
// the F44A buffer is not filled again.
void vehicleChanged(st::Context& ctx, Drivers& d, int32_t inv) {
    if (inv != d.inv) {
        d.inv = inv;
        d.vehicleName->setText(inv ? vehicleText(ctx, inv) : QString());
    }
    if (!d.window) return;
    d.window->view().reopen(false);
    d.window->redisplay();
}

// F44AF_KVIESTI: the driver's month for the action; a delete takes the
// month's lines and their postings back.
void callMonth(st::Context& ctx, Drivers& d) {
    const int request = fm::GLOBALREQUEST(ctx);
    const bool locked = waybillState().PERIODO_UZRAKTAS == 1;
    // Only insert and delete are refused in a locked period; a change still opens the month. The
    // test is repeated here although the buttons are disabled, since the popup offers the same
    // actions. The caller finds request 0 and a cancelled response, as if the form had been given
    // up.
    if (locked && (request == fm::R_INSERT || request == fm::R_DELETE)) {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    f44af(ctx, d.window);
}

void buildPeriodRow(st::Context& ctx, std::shared_ptr<Drivers> d, fm::BrowseWindow& w, QVBoxLayout* top) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Laikotarpio data: metai"), &w));
    d->yearSpin = new QSpinBox(&w);
    d->yearSpin->setObjectName(QStringLiteral("METAI_"));
    d->yearSpin->setRange(1900, 2999);
    // The starting values are set before the signals are connected, so building the row does not
    // trigger periodChanged.
    d->yearSpin->setValue(d->year);
    row->addWidget(d->yearSpin);
    row->addWidget(new QLabel(QStringLiteral("mėn."), &w));
    d->monthSpin = new QSpinBox(&w);
    d->monthSpin->setObjectName(QStringLiteral("MENUO_"));
    // One step beyond either end turns the year.
    d->monthSpin->setRange(0, 13);
    d->monthSpin->setValue(d->month);
    row->addWidget(d->monthSpin);
    d->monthName = new QLabel(&w);
    d->monthName->setObjectName(QStringLiteral("monthName"));
    // Room is kept for a long month name, so the fields to the right do not shift when the month
    // changes.
    d->monthName->setMinimumWidth(d->monthName->fontMetrics().horizontalAdvance(QStringLiteral("(rugsėjo)")) + 8);
    row->addWidget(d->monthName);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Automobilis:"), &w));
    d->vehicle = new QLineEdit(&w);
    d->vehicle->setObjectName(QStringLiteral("AUT_INV"));
    // Eight digits at most give 99999999, which fits the 32-bit number the text is turned into.
    d->vehicle->setMaxLength(8);
    d->vehicle->setMaximumWidth(d->vehicle->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    row->addWidget(d->vehicle);
    auto* pick = new QToolButton(&w);
    pick->setObjectName(QStringLiteral("AUT_INV_pick"));
    pick->setText(QStringLiteral("..."));
    // The button takes no focus, so clicking it does not end the editing in the vehicle entry
    // before the picker opens.
    pick->setFocusPolicy(Qt::NoFocus);
    row->addWidget(pick);
    d->vehicleName = new QLabel(&w);
    d->vehicleName->setObjectName(QStringLiteral("AUT_PAV"));
    d->vehicleName->setMinimumWidth(d->vehicleName->fontMetrics().averageCharWidth() * 24);
    row->addWidget(d->vehicleName, 1);
    auto* search = new QPushButton(QStringLiteral("Lapų paieška"), &w);
    search->setObjectName(QStringLiteral("search"));
    search->setAutoDefault(false);
    row->addWidget(search);
    top->insertLayout(0, row);

    // The handlers outlive this function, so they hold the context by pointer and a share of the
    // Drivers record instead of references to the parameters.
    st::Context* c = &ctx;
    QObject::connect(d->yearSpin, &QSpinBox::valueChanged, &w, [c, d](int y) {
        if (y == d->year) return;
        d->year = y;
        periodChanged(*c, *d);
    });
    QObject::connect(d->monthSpin, &QSpinBox::valueChanged, &w, [c, d](int m) {
        if (m == d->month) return;
        int y = d->year;
        // Stepping up from 12 of 2023 gives 13, which becomes 1 of 2024; stepping down from 1 of
        // 2023 gives 0, which becomes 12 of 2022.
        if (m > 12) m = 1, ++y;
        if (m < 1) m = 12, --y;
        d->month = m;
        d->year = y;
        {
            // Both spinners are corrected silently, and the blockers end with this block. The list
            // is thus rebuilt once, by the call below, when month and year already agree.
            QSignalBlocker b1(d->monthSpin), b2(d->yearSpin);
            d->monthSpin->setValue(m);
            d->yearSpin->setValue(y);
        }
        periodChanged(*c, *d);
    });
    auto pickVehicle = [c, d] {
        auto& a = c->table<db::AUT>();
        a.clear();
        if (fm::callWith(*c, fm::R_SELECT, [&] { aut_t1(*c, d->window); }) != fm::RS_COMPLETED) return;
        // Setting the text from code does not emit editingFinished, so vehicleChanged is called
        // directly. A cancelled pick has returned above and keeps the old filter.
        d->vehicle->setText(a.rec.INV ? QString::number(a.rec.INV) : QString());
        vehicleChanged(*c, *d, a.rec.INV);
    };
    QObject::connect(pick, &QToolButton::clicked, &w, pickVehicle);
    // The shortcut belongs to the entry alone: F2 opens the picker only while the cursor is in
    // that field.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), d->vehicle, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f2, &QShortcut::activated, &w, pickVehicle);
    // Text that is not a number counts as 0, so "12a" gives 0 while " 123 " gives 123.
    QObject::connect(d->vehicle, &QLineEdit::editingFinished, &w,
                     [c, d] { vehicleChanged(*c, *d, d->vehicle->text().trimmed().toInt()); });
    QObject::connect(search, &QPushButton::clicked, &w, [c, d] {
        // A user without the right gets no message; the button simply does nothing.
        if (!othersAllowed(*c)) return;
        // The print job is shared with the printing button below, which sets this mark back to 0.
        printJob(*c).KL_PAIESKA = 1;
        if (d->window) d->window->view().sync();
        fm::GLOBALREQUEST(*c) = 0;
        kel_lapai_t2(*c, d->window);
        // The pointer is tested again because the window could have been destroyed while the
        // search was open.
        if (d->window) d->window->refresh();
    });
}

fm::BrowseDecl f44at_decl(st::Context& ctx, std::shared_ptr<Drivers> d) {
    st::Context* c = &ctx;
    // The right is read once, when the list is declared, and not for each row drawn. With the
    // variant on, the department column stays but is blank.
    const bool variant = driversVariant(ctx);
    fm::BrowseDecl b;
    b.title = QStringLiteral("Vairuotojai");
    b.insertText = QStringLiteral("&Įterpti");
    b.changeText = QStringLiteral("&Redaguoti");
    b.deleteText = QStringLiteral("&Šalinti");
    b.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    b.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = b.view;
    v.table = &db::F44A::decl();
    v.tableName = QStringLiteral("F44A");
    v.lines = 15;
    v.columns = {
        fm::col(&R::PVT, QStringLiteral("Pavardė, vardas"), 260),
        fm::col<R>(QStringLiteral("Padalinys"), 230, false,
                   [c, variant](const R& r) { return variant ? QString() : refs::PAVADIN2(*c, 2, r.ST).left(30); }),
    };
    fm::SortDecl byName;
    byName.tab = QStringLiteral("Vairuotojai");
    byName.key = db::F44A::PVT_KEY;
    byName.range = 2;  // the period's year and month
    // The vehicle is taken from the shared record at each call, so a reopening is enough to apply
    // a new one.
    byName.filter = [c, d](st::Table&, const fm::FilterVars&) { return F44AT_F1(*c, QString::number(d->inv)) == 1; };
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::F44A::decl(), &R::PVT);
    byName.locatorEntry = true;
    byName.entryLength = 31;
    byName.entryTip = QStringLiteral("Vairuotojo pavardė");
    v.sorts = {byName};
    v.update = [d](st::Context& x) { callMonth(x, *d); };
    b.buttons = {
        {QStringLiteral("Formuoti nurašymą"), QStringLiteral("Kuro nurašymo dokumento formavimas"),
         [c, d](fm::BrowseWindow&) {
             if (!othersAllowed(*c)) return;
             ui::MessageRequest q;
             q.caption = QStringLiteral("Ar tikrai?");
             q.text = QStringLiteral("Ar tikrai norite sukurti kuro nurašymo dokumentą?");
             q.icon = ui::Icon::Exclamation;
             q.buttons = ui::B_YES | ui::B_NO;
             q.defaultButton = ui::B_NO;
             // No is the default here, so a hasty Enter does not start the write-off.
             if (ui::messageSeam().ask(q) != ui::B_YES) return;
             dlg::LANGAS_P(1, 0);
             FORMUOTI_NURASYMA(*c, d->year, d->month, fullWaybills(),
                               [](int done, int total) { dlg::LANGAS_P(3, 0, done, total, 50); });
             dlg::LANGAS_P(0);
         },
         false},
        {QStringLiteral("Kelionės lapai"), QStringLiteral("Išduotų kelionės lapų spausdinimas"),
         [c, d](fm::BrowseWindow& w) {
             WaybillPrintJob& s = printJob(*c);
             s.KL_METAI = int16_t(d->year);
             s.KL_MENUO = uint8_t(d->month);
             // An empty list gives staff number 0, because the buffer then holds no driver of this
             // list.
             s.TN = w.view().empty() ? int16_t(0) : c->table<db::F44A>().rec.TN.value();
             // The job outlives this call, so the values a former search or print left in it are
             // reset before printing.
             s.ST = 0;
             s.KL_PAIESKA = 0;
             if (!w.view().empty()) w.view().sync();
             KL_SPAUSDINIMAS(*c, &w);
         },
         false},
    };
    b.build = [c, d](fm::BrowseWindow& w, QVBoxLayout* top) { buildPeriodRow(*c, d, w, top); };
    // The period lock keeps Insert and Delete off.
    b.onCurrent = [](fm::BrowseWindow& w) {
        const bool locked = waybillState().PERIODO_UZRAKTAS == 1;
        // Insert is switched both ways, so it comes back when an open period is chosen. Delete is
        // only switched off here; enabling it is left to the list.
        if (w.insertButton()) w.insertButton()->setEnabled(!locked);
        if (locked && w.deleteButton()) w.deleteButton()->setEnabled(false);
    };
    return b;
}

}  // namespace

fm::BrowseWindow* makeF44at(st::Context& ctx, QWidget* parent, std::shared_ptr<void> owner) {
    // Each use is held by a shared pointer and handed to the window below, so the tables stay in
    // use as long as the window lives and not just for this function.
    std::vector<std::shared_ptr<ui::TableUse>> uses;
    for (st::Table* t : {static_cast<st::Table*>(&ctx.table<db::AUT>()), static_cast<st::Table*>(&ctx.table<db::AUT_NORM>()),
                         static_cast<st::Table*>(&ctx.table<db::F44A>()), static_cast<st::Table*>(&ctx.table<db::F44B>()),
                         static_cast<st::Table*>(&ctx.table<db::SUMDRK>()), static_cast<st::Table*>(&ctx.table<db::ZM01D>()),
                         static_cast<st::Table*>(&ctx.table<db::KLAPAI>()), static_cast<st::Table*>(&ctx.table<db::DRKM>()),
                         static_cast<st::Table*>(&ctx.table<db::MRM1>()), static_cast<st::Table*>(&ctx.table<db::ZIM14>())})
        uses.push_back(std::make_shared<ui::TableUse>(*t, 1));
    for (st::Table* t : {static_cast<st::Table*>(&ctx.table<db::PAVAD>()), static_cast<st::Table*>(&ctx.table<db::SP>())})
        uses.push_back(std::make_shared<ui::TableUse>(*t, 0));
    auto d = std::make_shared<Drivers>();
    const QDate today = QDate::currentDate();
    d->year = today.year();
    d->month = today.month();
    waybillState().PERIODO_UZRAKTAS = 0;
    auto& t = ctx.table<db::F44A>();
    t.clear();
    t.rec.MT = int16_t(d->year);
    t.rec.M = uint8_t(d->month);
    fm::GLOBALREQUEST(ctx) = 0;
    // The lock and the accounts check of the first period run before the
    // list is filled, so its first take-backs have their partner.
    periodChanged(ctx, *d);
    // The call above returned before filling the buffer, as there was no window yet, and its
    // checks ran on the same context; the range is therefore set once more just before the list is
    // built.
    t.clear();
    t.rec.MT = int16_t(d->year);
    t.rec.M = uint8_t(d->month);
    auto* w = new fm::BrowseWindow(ctx, f44at_decl(ctx, d), parent);
    // The handlers find the window through this pointer, so it is set before the list is first
    // drawn.
    d->window = w;
    if (owner) w->keep(owner);
    w->keep(d);
    for (auto& u : uses) w->keep(u);
    w->redisplay();
    return w;
}

int f44at(st::Context& ctx, QWidget* parent) {
    // makeF44at hands back a raw pointer that the caller must delete. Here the window goes when
    // the run ends, and the table uses it keeps go with it.
    std::unique_ptr<fm::BrowseWindow> w(makeF44at(ctx, parent));
    return w->run();
}

}  // namespace fleet
