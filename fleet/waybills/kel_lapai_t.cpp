// The issued waybills of a month: the search "Kelionės  lapų paieška" in
// four orders, which corrects, deletes and prints again; and the pick list
// "Kelionės lapai" of one driver's month for the waybill line forms.
#include "fleet/waybills/issue_flow.h"
#include "fleet/waybills/issued_waybills.h"
#include "fleet/waybills/waybill_numbers.h"
#include "forms/browse.h"
#include "forms/request.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/bold_tab.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace fleet {

namespace {

using K = db::KLAPAI_Rec;

// Builds the five columns that both windows share. Their order matters to the callers: the column
// groups are given by index, vehicle at 0 and 1, period at 3 and 4. The computed cells keep a
// pointer to the context, which must outlive the window.
std::vector<fm::ColumnDecl> vehicleAndWaybill(st::Context& ctx, const QString& waybillTitle) {
    st::Context* c = &ctx;
    return {
        fm::col(&K::INV, QStringLiteral("Kodas"), 70, QStringLiteral("@n_8B"), true),
        fm::col<K>(QStringLiteral("Pavadinimas"), 170, false, [c](const K& r) { return AUT_PV(*c, r.INV); }),
        fm::col<K>(waybillTitle, 150, false, [c](const K& r) { return KL_NUMERIO_TEKSTAS(*c, r.NR, r.SER.str()); }),
        fm::col(&K::NUO, QStringLiteral("Nuo"), 85, QStringLiteral("@d10.b")),
        fm::col(&K::IKI, QStringLiteral("Iki"), 85, QStringLiteral("@d10.b")),
    };
}

// One tab of the search. The locator works on the field that follows the period in that order,
// given as its index in the table declaration.
fm::SortDecl order(const QString& tab, int key, fm::LocatorKind kind, int field) {
    fm::SortDecl s;
    s.tab = tab;
    s.key = key;
    s.range = 2;  // the period's year and month
    s.locator = kind;
    s.locatorField = field;
    s.locatorEntry = true;
    return s;
}

// The search's period and its window.
struct Period {
    int year = 0, month = 0;
    QPointer<fm::BrowseWindow> window;
    QSpinBox* yearSpin = nullptr;
    QSpinBox* monthSpin = nullptr;

    // The view's range is taken from the record buffer, so the buffer is cleared and given the new
    // year and month before the view is reopened. The clear drops what the last shown row left
    // there.
    void show(st::Context& ctx) {
        auto& t = ctx.table<db::KLAPAI>();
        t.clear();
        t.rec.MT = int16_t(year);
        t.rec.M = uint8_t(month);
        // The window is unset until kel_lapai_t2 has constructed it; until then the buffer alone
        // is filled.
        if (!window) return;
        window->view().reopen(true);
        window->redisplay();
    }
};

// Puts the year and month above the list. The handlers hold the shared period, and the window is
// their context object, so they are disconnected when it goes.
void periodRow(st::Context& ctx, std::shared_ptr<Period> p, fm::BrowseWindow& w, QVBoxLayout* top) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Metai:"), &w));
    p->yearSpin = new QSpinBox(&w);
    p->yearSpin->setObjectName(QStringLiteral("METAI"));
    p->yearSpin->setRange(0, 9999);
    // Set before the handlers are connected, so the starting value does not reopen the list.
    p->yearSpin->setValue(p->year);
    row->addWidget(p->yearSpin);
    row->addWidget(new QLabel(QStringLiteral("Mėnuo:"), &w));
    p->monthSpin = new QSpinBox(&w);
    p->monthSpin->setObjectName(QStringLiteral("MENUO"));
    // One step beyond either end turns the year.
    p->monthSpin->setRange(0, 13);
    p->monthSpin->setValue(p->month);
    p->monthSpin->setSpecialValueText(QString());
    row->addWidget(p->monthSpin);
    row->addStretch(1);
    top->insertLayout(0, row);
    st::Context* c = &ctx;
    QObject::connect(p->yearSpin, &QSpinBox::valueChanged, &w, [c, p](int y) {
        if (y == p->year) return;
        p->year = y;
        p->show(*c);
    });
    QObject::connect(p->monthSpin, &QSpinBox::valueChanged, &w, [c, p](int m) {
        if (m == p->month) return;
        // From December 2023 a step up gives 13, which becomes month 1 of 2024; from January 2023
        // a step down gives 0, which becomes month 12 of 2022.
        int y = p->year;
        if (m > 12) m = 1, ++y;
        if (m < 1) m = 12, --y;
        p->month = m;
        p->year = y;
        {
            // Signals are blocked while the turned values are written back, so neither handler
            // runs again and the list is reopened once, by the show() below.
            QSignalBlocker b1(p->monthSpin), b2(p->yearSpin);
            p->monthSpin->setValue(m);
            p->yearSpin->setValue(y);
        }
        p->show(*c);
    });
    ui::boldSelectedTab(w.tabBar());
}

}  // namespace

int kel_lapai_t2(st::Context& ctx, QWidget* parent) {
    ui::TableUse useK(ctx.table<db::KLAPAI>(), 1), useA(ctx.table<db::AUT>(), 1), useF(ctx.table<db::F44A>(), 1),
        useB(ctx.table<db::F44B>(), 1), useP(ctx.table<db::PAVAD>(), 0);
    // Shared, because the period row's handlers and the build callback keep it as well as this
    // function.
    auto p = std::make_shared<Period>();
    const db::F44A_Rec& month = ctx.table<db::F44A>().rec;
    if (month.MT != 0) {
        p->year = month.MT;
        p->month = month.M;
    } else {
        p->year = QDate::currentDate().year();
        p->month = QDate::currentDate().month();
    }
    st::Context* c = &ctx;
    const st::TableDecl& kd = db::KLAPAI::decl();
    fm::BrowseDecl b;
    b.title = QStringLiteral("Kelionės  lapų paieška");
    b.insertText = QStringLiteral("&Įterpti");
    b.changeText = QStringLiteral("Redaguoti");
    b.deleteText = QStringLiteral("Šalinti");
    b.popup = QStringLiteral("&Įterpti|Redaguoti|Šalinti");
    b.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = b.view;
    v.table = &kd;
    v.tableName = QStringLiteral("klapai");
    v.lines = 15;
    v.columns = {
        fm::col(&K::PVT, QStringLiteral("Vairuotojas"), 190),
        fm::col(&K::TN, QStringLiteral("Tab."), 50, QStringLiteral("@n_5b"), true),
        fm::col(&K::ST, QStringLiteral("Pad."), 45, QString(), true),
    };
    // The shared columns follow the three driver columns, so their indices move up by three: the
    // vehicle's 0 and 1 become 3 and 4, the period's 3 and 4 become 6 and 7 in the groups below.
    for (fm::ColumnDecl& col : vehicleAndWaybill(ctx, QStringLiteral("Lapo Nr."))) v.columns.push_back(std::move(col));
    v.groups = {
        {QStringLiteral("Vairuotojas"), 0, 1}, {QStringLiteral("Automobilis"), 3, 4}, {QStringLiteral("Laikotarpis"), 6, 7}};
    v.sorts = {
        order(QStringLiteral("Pagal pavardę"), db::KLAPAI::PVT_KEY, fm::LocatorKind::Text, fm::fieldIndex(kd, &K::PVT)),
        order(QStringLiteral("Pagal kel. lapą"), db::KLAPAI::SER_KEY, fm::LocatorKind::Text, fm::fieldIndex(kd, &K::SER)),
        order(QStringLiteral("Pagal tab."), db::KLAPAI::TN_KEY, fm::LocatorKind::Number, fm::fieldIndex(kd, &K::TN)),
        order(QStringLiteral("Pagal automobilį"), db::KLAPAI::INV_KEY, fm::LocatorKind::Number, fm::fieldIndex(kd, &K::INV)),
    };
    // Updates go through KL_ATNAUJINIMAS and not straight to the form, or a delete would skip the
    // check for lines and the release of the blank.
    v.update = [](st::Context& x) { KL_ATNAUJINIMAS(x); };
    b.buttons = {
        {QStringLiteral("Spausdinti"), QStringLiteral("Išduoto kelionės lapo spausdinimas iš naujo"),
         [c](fm::BrowseWindow& w) {
             if (w.view().empty()) return;
             // The buffer must hold the selected row before it is copied. The copy then stands
             // apart from the buffer, which the print flow uses too.
             w.view().sync();
             const K r = c->table<db::KLAPAI>().rec;
             WaybillPrintJob& job = printJob(*c);
             job.TN = r.TN;
             job.ST = r.ST;
             job.INV = r.INV;
             job.KL_METAI = r.MT;
             job.KL_MENUO = r.M;
             job.SER = r.SER.str();
             job.NR = r.NR;
             job.DT = r.NUO;
             job.DT2 = r.IKI;
             // Marks the job as a reprint. Without it KL_SPAUSDINIMAS would clear the vehicle,
             // series, number and period just filled in.
             job.KL_PAIESKA = 1;
             KL_SPAUSDINIMAS(*c, &w);
             w.refresh();
         },
         true},
    };
    b.build = [c, p](fm::BrowseWindow& w, QVBoxLayout* top) { periodRow(*c, p, w, top); };
    auto& t = ctx.table<db::KLAPAI>();
    // The first range comes from the buffer too, so the period is set there before the window is
    // constructed, just as show() does for later changes.
    t.clear();
    t.rec.MT = int16_t(p->year);
    t.rec.M = uint8_t(p->month);
    fm::BrowseWindow w(ctx, b, parent);
    w.setObjectName(QStringLiteral("kel_lapai_t2"));
    p->window = &w;
    w.redisplay();
    return w.run();
}

// Lists one driver's waybills of one month in the order of TN_KEY. Choosing is the one popup
// action, and the search's update entry is not wired in.
int kel_lapai_t(st::Context& ctx, int16_t year, uint8_t month, QWidget* parent) {
    ui::TableUse useK(ctx.table<db::KLAPAI>(), 1), useA(ctx.table<db::AUT>(), 1), useP(ctx.table<db::PAVAD>(), 0);
    fm::BrowseDecl b;
    b.title = QStringLiteral("Kelionės lapai");
    // The issued waybills are corrected from the search, not here.
    b.updateButtons = false;
    b.popup = QStringLiteral("&Išrinkti");
    b.popupActions = {fm::Action::Select};
    fm::ViewDecl& v = b.view;
    v.table = &db::KLAPAI::decl();
    v.tableName = QStringLiteral("klapai");
    v.lines = 12;
    v.columns = vehicleAndWaybill(ctx, QStringLiteral("Kelionės lapo Nr."));
    v.groups = {{QStringLiteral("Automobilis"), 0, 1}, {QStringLiteral("Laikotarpis"), 3, 4}};
    fm::SortDecl byDriver;
    byDriver.tab = QStringLiteral("Pagal kelionės lapo Nr.");
    byDriver.key = db::KLAPAI::TN_KEY;
    byDriver.range = 3;  // year, month, driver
    v.sorts = {byDriver};
    // Year, month and driver are the three key parts of the range, so all three must be in the
    // cleared buffer before the window is constructed.
    auto& t = ctx.table<db::KLAPAI>();
    t.clear();
    t.rec.MT = year;
    t.rec.M = month;
    t.rec.TN = ctx.table<db::F44A>().rec.TN;
    fm::BrowseWindow w(ctx, b, parent);
    w.setObjectName(QStringLiteral("kel_lapai_t"));
    w.redisplay();
    return w.run();
}

}  // namespace fleet
