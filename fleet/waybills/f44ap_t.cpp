// The simple waybills "Kelionės lapai (paprasti)": the drivers of a period
// and vehicle, and the chosen driver's waybills with their trip days.
#include "fleet/waybills/f44ap_t.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/simple_waybills.h"
#include "fleet/waybills/write_off.h"
#include "forms/browse.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "ui/warnings.h"
#include "users/login.h"
#include "users/rights.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace fleet {

// Runs a window with two linked lists: the drivers of one month, and below them the waybill lines
// of the highlighted driver. Both lists take their ranges from the F44A and F44B record buffers of
// the shared context, so the key fields there are filled before a list is reopened. A new period
// or vehicle reaches the drivers list through setPeriod or setVehicle, and the onCurrent call of
// that list moves the lines along through driverChanged. Copying and printing work from the same
// context, so the highlighted row is synced first.
void openingPeriod(int32_t today, int& year, int& month) {
    const QDate d = st::dateOfDay(today);
    year = d.year();
    month = d.month() - 1;
    // January leaves month 0 here, so a day in January 2024 opens the window on month 12 of 2023.
    if (month < 1) {
        month = 12;
        --year;
    }
}

QString tripDays(int year, int month, int from, int to) {
    if (from == to) return QStringLiteral("%1.%2.%3").arg(year).arg(month).arg(from);
    // The range form leaves out year and month, which is enough in a list already limited to one
    // driver's month.
    return QStringLiteral("%1 - %2").arg(from).arg(to);
}

namespace {

using A = db::F44A_Rec;
using B = db::F44B_Rec;

// The vehicle of a line as the lines list shows it (a cleared record when
// there is none).
db::AUT_Rec vehicleOf(st::Context& ctx, int32_t inv) {
    // The lookup goes through the context's one AUT buffer and overwrites it, so a caller must
    // take what it needs from that buffer first. The result is a copy and stays valid after the
    // next lookup.
    auto& a = ctx.table<db::AUT>();
    a.clear();
    a.rec.INV = inv;
    // Number 0 skips the read. A failed read clears the buffer again, so the number just put in
    // does not come back as if the vehicle existed; callers can test INV for 0.
    if (!inv || !a.get(db::AUT::INV_KEY)) a.clear();
    // A vehicle that is not found is a normal case here, so its error must not linger in the
    // context for later code.
    ctx.error().clear();
    return a.rec;
}

fm::BrowseDecl driversDecl(st::Context& ctx) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Vairuotojai");
    d.insertText = QStringLiteral("Įterpti");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = d.view;
    v.table = &db::F44A::decl();
    v.tableName = QStringLiteral("F44A");
    v.lines = 6;
    v.columns = {fm::col(&A::PVT, QStringLiteral("Vairuotojas"), 280)};
    fm::SortDecl s;
    s.key = db::F44A::PVT_KEY;
    s.range = 2;  // the period's year and month
    // The variable is absent until setVehicle sets it for the first time, and "0" stands in for it
    // until then. The context is captured by reference and has to outlive the list.
    s.filter = [&ctx](st::Table&, const fm::FilterVars& vars) {
        auto it = vars.find(QStringLiteral("vehicle"));
        return F44AT_F1(ctx, it == vars.end() ? QStringLiteral("0") : it->second) == 1;
    };
    s.locator = fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::F44A::decl(), &A::PVT);
    s.thumb = fm::Thumb::KeyStops;
    v.sorts = {s};
    v.update = [](st::Context& c) { F44AP_T_AF(c); };
    return d;
}

fm::BrowseDecl linesDecl(st::Context& ctx) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Pasirinkto vairuotojo kelionės lapai.");
    d.insertText = QStringLiteral("Įterpti");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = d.view;
    v.table = &db::F44B::decl();
    v.tableName = QStringLiteral("F44B");
    v.lines = 8;
    v.columns = {
        fm::col<B>(QStringLiteral("Data"), 90, false, [](const B& r) { return tripDays(r.MT, r.M, r.D, r.D1); }),
        fm::col(&B::INV, QStringLiteral("Inv. Nr."), 80, QStringLiteral("@n_8B"), true),
        fm::col<B>(QStringLiteral("Valst. Nr."), 80, false, [&ctx](const B& r) { return vehicleOf(ctx, r.INV).VALN.str(); }),
        fm::col<B>(QStringLiteral("Markė"), 100, false, [&ctx](const B& r) { return vehicleOf(ctx, r.INV).MAR.str(); }),
        fm::col(&B::MARSRUT, QStringLiteral("Maršrutas"), 300),
        fm::col<B>(QStringLiteral("Strukt. padalinys"), 200, false, [&ctx](const B& r) { return dlg::PAVADIN(ctx, 2, r.ST); }),
    };
    // The numbers are column positions: 1 to 3 put the inventory number, the plate and the make
    // under one heading. Adding or moving a column means changing these too.
    v.groups = {{QString(), 0, 0}, {QStringLiteral("Automobilis"), 1, 3}, {QString(), 4, 5}};
    fm::SortDecl s;
    // The three leading key fields are filled by driverChanged before each reopening of this list.
    s.key = db::F44B::INV_KEY;
    s.range = 3;  // the driver row's year, month and staff number
    v.sorts = {s};
    // The copy request serves one call of the line form only.
    v.update = [](st::Context& c) {
        F44BP_T_AF(c);
        clearCopyRequest();
    };
    return d;
}

}  // namespace

F44_AP_T::F44_AP_T(st::Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Kelionės lapai (paprasti)"));
    setObjectName(QStringLiteral("F44_AP_T"));
    openingPeriod(st::dayNumber(QDate::currentDate()), year_, month_);
    // Held while the window lives: the material-values documents and the
    // lists must be there, the rest are made when missing.
    useAll<db::AUT, db::F44A, db::F44B, db::ISL, db::ISL2, db::MEDKOR, db::MRM1, db::NFIVOD, db::SP_APY, db::VDR, db::ZIM14,
           db::ZM01D>(1);
    useAll<db::F18B, db::FPAGRA, db::PAVAD, db::SP>(0);

    // The drivers list is ranged on these two fields, so they are set before the lists are built
    // below. The lines buffer starts cleared because no driver is highlighted yet.
    auto& a = ctx.table<db::F44A>();
    a.clear();
    a.rec.MT = int16_t(year_);
    a.rec.M = uint8_t(month_);
    auto& b = ctx.table<db::F44B>();
    b.clear();

    auto* top = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    yearEntry_ = new QLineEdit(QString::number(year_), this);
    yearEntry_->setObjectName(QStringLiteral("METAI_"));
    yearEntry_->setValidator(new QIntValidator(0, 9999, yearEntry_));
    yearEntry_->setMaxLength(4);
    yearEntry_->setMaximumWidth(60);
    yearEntry_->setToolTip(QStringLiteral("Laikotarpio data: metai"));
    monthSpin_ = new QSpinBox(this);
    monthSpin_->setObjectName(QStringLiteral("MENUO_"));
    // The positions 0 and 13 let the arrows step over the end of a year: from 12 the spinner
    // reaches 13, and setPeriod turns that into month 1 of the next year.
    monthSpin_->setRange(0, 13);
    monthSpin_->setValue(month_);
    monthSpin_->setToolTip(QStringLiteral("Laikotarpio data: mėnuo"));
    monthName_ = new QLabel(this);
    monthName_->setObjectName(QStringLiteral("MENUO"));
    period->addWidget(yearEntry_);
    period->addWidget(new QLabel(QStringLiteral("m."), this));
    period->addWidget(monthSpin_);
    period->addWidget(new QLabel(QStringLiteral("mėn."), this));
    period->addWidget(monthName_);
    period->addSpacing(20);
    period->addWidget(new QLabel(QStringLiteral("Automobilis:"), this));
    vehicleEntry_ = new QLineEdit(this);
    vehicleEntry_->setObjectName(QStringLiteral("AUT_INV"));
    vehicleEntry_->setValidator(new QIntValidator(0, 99999999, vehicleEntry_));
    vehicleEntry_->setMaximumWidth(90);
    vehiclePick_ = new QToolButton(this);
    vehiclePick_->setText(QStringLiteral("..."));
    // Without focus of its own the button leaves the cursor in the vehicle entry, so a click does
    // not end the editing there before the picker opens.
    vehiclePick_->setFocusPolicy(Qt::NoFocus);
    vehicleName_ = new QLabel(this);
    vehicleName_->setObjectName(QStringLiteral("AUT_PAV"));
    period->addWidget(vehicleEntry_);
    period->addWidget(vehiclePick_);
    period->addWidget(vehicleName_, 1);
    top->addLayout(period);

    auto* sheet = new QTabWidget(this);
    auto* page = new QWidget(sheet);
    auto* pl = new QVBoxLayout(page);
    sheet->addTab(page, QStringLiteral("Vairuotojai"));
    top->addWidget(sheet, 1);
    pl->addWidget(new QLabel(QStringLiteral("Kelionės lapai vedami pasirinktam mėnesiui."), page));

    // The lists run on the window's context; the window's own request and
    // response stay as the caller left them.
    const int request = fm::GLOBALREQUEST(ctx), response = fm::GLOBALRESPONSE(ctx);
    driversD_ = std::make_unique<fm::BrowseDecl>(driversDecl(ctx));
    linesD_ = std::make_unique<fm::BrowseDecl>(linesDecl(ctx));
    // This is the link between the lists. It can fire while the lists are still being built, and
    // driverChanged returns as long as either pointer is null.
    driversD_->onCurrent = [this](fm::BrowseWindow&) { driverChanged(); };
    fm::ButtonDecl copy;
    copy.text = QStringLiteral("Kopijuoti");
    copy.tip = QStringLiteral("Kelionės lapo kopijavimas");
    copy.needsRow = true;
    copy.run = [this](fm::BrowseWindow&) { copyLine(); };
    linesD_->buttons = {copy};
    // Each list is built with request 0, so neither sees the request this window was called with;
    // the saved pair is put back afterwards.
    fm::GLOBALREQUEST(ctx) = 0;
    lines_ = new fm::BrowseWindow(ctx, *linesD_, page);
    fm::GLOBALREQUEST(ctx) = 0;
    drivers_ = new fm::BrowseWindow(ctx, *driversD_, page);
    fm::GLOBALREQUEST(ctx) = request;
    fm::GLOBALRESPONSE(ctx) = response;
    for (fm::BrowseWindow* w : {drivers_, lines_}) {
        // The lists are windows in their own right. Here they become plain children of the page,
        // and their close and select buttons go because the dialog closes through its own button.
        w->setWindowFlags(Qt::Widget);
        w->closeButton()->hide();
        w->selectButton()->hide();
    }
    drivers_->list()->setToolTip(QStringLiteral("Vairuotojų sąrašas"));
    lines_->list()->setToolTip(QStringLiteral("Pasirinkto vairuotojo kelionės lapai."));
    loc_ = new QLabel(page);
    loc_->setObjectName(QStringLiteral("LOC"));
    pl->addWidget(drivers_);
    pl->addWidget(loc_);
    pl->addWidget(new QLabel(QStringLiteral("Pasirinkto vairuotojo kelionės lapų peržiūra."), page));
    pl->addWidget(lines_, 1);

    auto* bottom = new QHBoxLayout;
    writeOff_ = new QPushButton(QStringLiteral("Formuoti nurašymą"), this);
    writeOff_->setToolTip(
        QStringLiteral("Formuoti kuro nurašymo dokumentą už pasirinktą mėnesį.\n"
                       "Bus sukurtas vienas nurašymo dokumentas paskutiniai\n"
                       "mėnesio dienai. Dokumento eilutės  atitiks kelionės lapų eilutes."));
    print_ = new QPushButton(QStringLiteral("Kelionės lapas"), this);
    close_ = new QPushButton(QStringLiteral("Uždaryti"), this);
    // Push buttons in a QDialog are auto-default, so Enter in the year or vehicle entry would
    // otherwise press one of them.
    for (QPushButton* p : {writeOff_, print_, close_}) p->setAutoDefault(false);
    bottom->addWidget(writeOff_);
    bottom->addWidget(print_);
    bottom->addStretch();
    bottom->addWidget(close_);
    top->addLayout(bottom);

    connect(writeOff_, &QPushButton::clicked, this, [this] { writeOffMonth(); });
    connect(print_, &QPushButton::clicked, this, [this] { printWaybill(); });
    connect(close_, &QPushButton::clicked, this, [this] { accept(); });
    // setPeriod writes the spinner itself, which emits this signal again; the flag drops that
    // inner call.
    connect(monthSpin_, &QSpinBox::valueChanged, this, [this](int m) {
        if (!settingPeriod_) setPeriod(yearEntry_->text().toInt(), m);
    });
    connect(yearEntry_, &QLineEdit::editingFinished, this,
            [this] { setPeriod(yearEntry_->text().toInt(), monthSpin_->value()); });
    connect(vehicleEntry_, &QLineEdit::editingFinished, this, [this] { setVehicle(vehicleEntry_->text().toInt()); });
    connect(vehiclePick_, &QToolButton::clicked, this, [this] {
        // The picker gets the current vehicle in the AUT buffer and leaves the chosen one there.
        // With a response other than completed the filter stays as it was.
        ctx_.table<db::AUT>().clear();
        ctx_.table<db::AUT>().rec.INV = vehicle_;
        if (fm::callWith(ctx_, fm::R_SELECT, [&] { aut_t1(ctx_, this); }) == fm::RS_COMPLETED)
            setVehicle(ctx_.table<db::AUT>().rec.INV);
    });
    monthName_->setText(QStringLiteral("(") + dlg::MEN_ZOD(QString::number(month_), 0).trimmed() + QStringLiteral(")"));
    // Calls made while the lists were being built were dropped, so the lines and the locator label
    // are brought in step once here, when the widgets exist.
    driverChanged();
}

// The lists are deleted by hand because, left to the QDialog base, they would go only after the
// members of this class, including the declarations they were built from. kept_ is then emptied
// from the front, so what was added last through keep is released last.
F44_AP_T::~F44_AP_T() {
    // The lists leave their responses first; the caller's stays.
    const int request = fm::GLOBALREQUEST(ctx_), response = fm::GLOBALRESPONSE(ctx_);
    delete drivers_;
    delete lines_;
    fm::GLOBALREQUEST(ctx_) = request;
    fm::GLOBALRESPONSE(ctx_) = response;
    // The tables first, the context they belong to last.
    while (!kept_.empty()) kept_.erase(kept_.begin());
}

void F44_AP_T::setPeriod(int year, int month) {
    // The entries are rewritten with the wrapped values before the comparison below, so they show
    // a real month even when the period turns out unchanged. For example, 13 of 2023 becomes 1 of
    // 2024 in both entries.
    wrapMonth(year, month);
    settingPeriod_ = true;
    yearEntry_->setText(QString::number(year));
    monthSpin_->setValue(month);
    settingPeriod_ = false;
    monthName_->setText(QStringLiteral("(") + dlg::MEN_ZOD(QString::number(month), 0).trimmed() + QStringLiteral(")"));
    // editingFinished also comes when the year entry merely loses focus; stopping here spares the
    // lists a needless reopening.
    if (year == year_ && month == month_) return;
    year_ = year;
    month_ = month;
    // The range is read from this buffer, so the new year and month must be in it before reopen.
    // The lines are not touched here; they follow through onCurrent.
    auto& a = ctx_.table<db::F44A>();
    a.clear();
    a.rec.MT = int16_t(year_);
    a.rec.M = uint8_t(month_);
    drivers_->view().reopen(true);
    drivers_->redisplay();
}

void F44_AP_T::setVehicle(int32_t inv) {
    // The entry is written before the early return, so a number from the picker shows as well, and
    // 0 shows as an empty entry.
    vehicleEntry_->setText(inv ? QString::number(inv) : QString());
    if (inv == vehicle_) return;
    vehicle_ = inv;
    showVehicle();
    // Only the filter changes, not the year and month of the range, so a refresh is enough and the
    // F44A buffer needs no new key. A number with no vehicle behind it still filters, though its
    // name label stays blank.
    drivers_->view().setVar(QStringLiteral("vehicle"), QString::number(inv));
    drivers_->refresh();
}

void F44_AP_T::showVehicle() {
    const db::AUT_Rec v = vehicleOf(ctx_, vehicle_);
    // The make fills its 12 characters, the plate follows.
    vehicleName_->setText(vehicle_ && v.INV ? v.MAR.str().leftJustified(12, QLatin1Char(' ')) + v.VALN.str() : QString());
}

// The lines follow the highlighted driver row; with no driver they show
// nothing, and an insert there reaches the line form with no driver.
void F44_AP_T::driverChanged() {
    if (!drivers_ || !lines_) return;
    const bool any = !drivers_->view().empty();
    const A& a = ctx_.table<db::F44A>().rec;
    auto& b = ctx_.table<db::F44B>();
    b.release();
    b.clear();
    // The key is copied from the driver's own row rather than from year_ and month_, so the lines
    // belong to the row on screen. Zeros in all three fields give the range used when there is no
    // driver.
    b.rec.MT = any ? a.MT.value() : int16_t(0);
    b.rec.M = any ? uint8_t(a.M) : uint8_t(0);
    b.rec.TN = any ? a.TN.value() : int16_t(0);
    lines_->view().reopen(true);
    lines_->redisplay();
    loc_->setText(drivers_->view().locatorText());
}

void F44_AP_T::refresh() {
    // Drivers come first, because the lines depend on which driver is highlighted.
    drivers_->refresh();
    lines_->refresh();
}

void F44_AP_T::copyLine() {
    // The sync brings the highlighted line into the F44B buffer; if there is no line or the sync
    // fails, nothing is copied and no form opens.
    if (lines_->view().empty() || !lines_->view().sync()) return;
    // The copy has to be stored before the insert starts. The update call of the lines list runs
    // the form and then clears the request, so the next ordinary insert does not start from this
    // line.
    fleetState().F44B = ctx_.table<db::F44B>().rec;
    // From the list's own button: the insert runs as the list's would.
    lines_->view().update(fm::R_INSERT);
    lines_->redisplay();
}

void F44_AP_T::writeOffMonth() {
    // A user held to position 40 gets nothing, not even a word.
    if (app::mem().GLO_VID != 0) {
        // The user's record is loaded into the VTEK buffer first, as the flag is read from there.
        // User id 0 skips the whole check.
        usr::loadUser(ctx_, app::mem().userId);
        const int flag = usr::rightsFlag(ctx_.table<db::VTEK>().rec, 40);
        ctx_.error().clear();
        if (flag != 0) return;
    }
    ui::MessageRequest q;
    q.caption = QStringLiteral("Ar tikrai?");
    q.text = QStringLiteral("Ar tikrai norite sukurti kuro nurašymo dokumentą?");
    q.buttons = ui::B_YES | ui::B_NO;
    q.defaultButton = ui::B_YES;
    // An answer other than Yes stops here, before anything is formed.
    if (ui::messageSeam().ask(q) != ui::B_YES) return;
    dlg::LANGAS_P(1, 0);
    // The write-off gets the period alone: neither the vehicle filter nor the highlighted driver
    // is passed on, whatever the lists happen to show.
    FORMUOTI_NURASYMA(ctx_, year_, month_, simpleWaybills());
    dlg::LANGAS_P(0);
}

void F44_AP_T::printWaybill() {
    // The procedure is started by name and receives only the context, so the highlighted driver
    // has to be in the F44A buffer by then. With an empty list it starts without a sync.
    if (!drivers_->view().empty()) drivers_->view().sync();
    ui::procedures().start(ctx_, QStringLiteral("kel_lapas_r"));
}

}  // namespace fleet
