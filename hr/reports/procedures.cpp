// The employee lists' starts by name: the reports menu's entries, each on a
// context of its own, and the employee list's "Spausdinti [F10] *"; and the
// full list's order window.
#include "dialogs/values.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/reports/ata05.h"
#include "hr/reports/ata06_r.h"
#include "hr/reports/ata15_r.h"
#include "hr/reports/dabs_r.h"
#include "hr/reports/darb_sk_r.h"
#include "hr/reports/expiry_r.h"
#include "hr/reports/mas20_r.h"
#include "hr/reports/vaikai_r.h"
#include "hr/reports/windows.h"
#include "hr/reports/zmihi_r.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "ui/open_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hr::reports {

namespace {

// A day of 17 March gives 1 March, the usual start of a default period here.
int32_t firstOfMonth(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return st::dayNumber(d.year(), d.month(), 1);
}

}  // namespace

// Lets the user rearrange a local ListOrder in a modal dialog and returns it only when accepted;
// cancelling or closing the dialog gives nullopt. The handlers capture locals by reference, which
// works because exec does not return before the dialog has ended.
std::optional<ListOrder> DARB_R_ORDER(QWidget* parent, const std::function<void(QDialog&)>& drive) {
    ListOrder order;
    QDialog d(parent);
    d.setObjectName(QStringLiteral("DARB_R_ORDER"));
    d.setWindowTitle(QStringLiteral("Pasirinkite rūšiavimą"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Rūšiuoti duomenis pagal"), &d));
    auto* list = new QListWidget(&d);
    list->setObjectName(QStringLiteral("SORT_LIST"));
    l->addWidget(list);
    // The list widget is only a picture of order.entries and is rebuilt after each change.
    // Clearing it loses the current row, so the caller says which row to select afterwards.
    auto show = [&](int row) {
        list->clear();
        for (const ListOrder::Entry& e : order.entries)
            list->addItem(QStringLiteral("%1   ").arg(QLatin1Char(e.descending ? '-' : '+')) + ListOrder::lineText(e.field));
        list->setCurrentRow(row);
    };
    show(0);
    auto* moves = new QHBoxLayout;
    auto button = [&](const QString& text, const QString& name, const QString& tip) {
        auto* b = new QPushButton(text, &d);
        b->setObjectName(name);
        b->setToolTip(tip);
        // In a dialog a push button is otherwise auto-default, and Enter would press the focused
        // arrow instead of the default "Tęsti".
        b->setAutoDefault(false);
        moves->addWidget(b);
        return b;
    };
    QPushButton* up = button(QStringLiteral("▲"), QStringLiteral("UP"), QStringLiteral("Perkelti lauką aukštyn"));
    QPushButton* down = button(QStringLiteral("▼"), QStringLiteral("DOWN"), QStringLiteral("Perkelti lauką žemyn"));
    QPushButton* flip = button(QStringLiteral("+/-"), QStringLiteral("FLIP"), QStringLiteral("Keisti rūšiavimo kryptį"));
    l->addLayout(moves);
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Tęsti"), &d);
    auto* no = new QPushButton(QStringLiteral("&Atšaukti"), &d);
    ok->setDefault(true);
    b->addWidget(ok);
    b->addWidget(no);
    l->addLayout(b);
    QObject::connect(up, &QPushButton::clicked, &d, [&] {
        const int r = list->currentRow();
        order.moveUp(r);
        // r is the row before the move, so the selection follows the entry one row up; max holds
        // it at 0 when the entry was already first.
        show(std::max(0, r - 1));
    });
    QObject::connect(down, &QPushButton::clicked, &d, [&] {
        const int r = list->currentRow();
        order.moveDown(r);
        // The selection follows the entry down but stops at the last row: with five entries, row 4
        // stays 4 and does not become 5.
        show(std::min(int(order.entries.size()) - 1, r + 1));
    });
    QObject::connect(flip, &QPushButton::clicked, &d, [&] {
        const int r = list->currentRow();
        order.flip(r);
        show(r);
    });
    // Goes through the button's click, so a double click and the button share one handler.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, [&] { flip->click(); });
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &d, &QDialog::reject);
    // The timer fires only once exec runs its event loop, so drive meets the dialog already
    // running and can press its buttons by their object names.
    if (drive) QTimer::singleShot(0, &d, [&] { drive(d); });
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return order;
}

void startAta05(st::Context& ctx, QWidget* parent) {
    // A true answer ends the start before a print host is made. The parameters are read from
    // A05Params::current() only after this window, so that they include what was chosen in it.
    if (A05_R_S(ctx, parent)) return;
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = ATA05_R(ctx, host, rpt::sessionFromProgram(), A05Params::current()).response;
}

void startPhones(st::Context& ctx, QWidget* parent) {
    const std::optional<int> sort =
        rpt::SORT_CHOICE(QStringLiteral("pavardę, vardą|telefoną"), QStringLiteral("Pasirinkite..."),
                         QStringLiteral("Rūšiuoti pagal:"), QStringLiteral("Tęsti"), QStringLiteral("Atšaukti"), parent);
    if (!sort) {
        // Stored by hand so that the context reports a cancelled run and not the response of
        // something earlier.
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = DARB_TEL_R(ctx, host, rpt::sessionFromProgram(), *sort).response;
}

// Asks for the date first when the list is simple or of kind 1, then for the order: a choice of
// two for the simple list, the full order dialog for the other. Works on a copy of the choice, so
// the caller's date is untouched.
void startList(st::Context& ctx, const ListChoice& choice, bool simple, QWidget* parent) {
    ListChoice c = choice;
    if (simple || c.kind == 1) {
        fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
        // The window has already stored its answer in the context, so nothing is set here; the two
        // order choices below store the cancelled response themselves.
        if (LAIK_F5(ctx, parent) != fm::RS_COMPLETED) return;
        c.date = hr::state().LAIK_PAB;
    }
    rpt::WindowHost host(parent);
    if (simple) {
        const std::optional<int> by = rpt::SORT_CHOICE(QStringLiteral("pagal padalinį|pagal kolektyvą"));
        if (!by) {
            fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
            return;
        }
        fm::GLOBALRESPONSE(ctx) = DARB_R_SIMPLE(ctx, host, rpt::sessionFromProgram(), c, *by == 1).response;
        return;
    }
    const std::optional<ListOrder> order = DARB_R_ORDER(parent);
    if (!order) {
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    fm::GLOBALRESPONSE(ctx) = DARB_R(ctx, host, rpt::sessionFromProgram(), c, *order).response;
}

void startFiles(st::Context& ctx, int mode, QWidget* parent) {
    const int32_t today = app::today();
    // Set for every mode, so that a mode which opens no window takes today as its end date.
    hr::state().LAIK_PAB = today;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (mode == 1 && LAIK_F5(ctx, parent) != fm::RS_COMPLETED) return;
    if (mode == 2) {
        hr::state().LAIK_PR = firstOfMonth(today);
        // The grouping buttons are hidden because only the period is carried into the choice
        // below.
        if (LAIK_F(ctx, true, parent) != fm::RS_COMPLETED) return;
    }
    // Taken after the windows, since they hand their values back through the shared state and not
    // through arguments.
    const HrState m = hr::state();
    FilesChoice c;
    c.mode = mode;
    c.from = m.LAIK_PR;
    c.to = m.LAIK_PAB;
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = DABS_R(ctx, host, rpt::sessionFromProgram(), c).response;
}

void startHired(st::Context& ctx, int mode, QWidget* parent) {
    const int32_t today = app::today();
    hr::state().LAIK_PR = firstOfMonth(today);
    hr::state().LAIK_PAB = today;
    // The shared grouping may still hold another run's choice; resetting it opens the window on
    // the first button, by surname.
    hr::state().RUS_POZ = 0;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (LAIK_F(ctx, mode == 2, parent) != fm::RS_COMPLETED) return;
    const HrState m = hr::state();
    HiredChoice c;
    c.mode = mode;
    c.from = m.LAIK_PR;
    c.to = m.LAIK_PAB;
    // Mode 2 opened the window without the grouping buttons, so the grouping is fixed at 0.
    c.grouping = mode == 2 ? 0 : m.RUS_POZ;
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = ATA06_R(ctx, host, rpt::sessionFromProgram(), c).response;
}

// Serves both the ATA15_R and the ATA16_R entry, which differ only in hired. The default period
// runs from the first of the month to today.
void startArmy(st::Context& ctx, bool hired, QWidget* parent) {
    const int32_t today = app::today();
    hr::state().LAIK_PR = firstOfMonth(today);
    hr::state().LAIK_PAB = today;
    // Clears a birth date left from an earlier run. As the window accepts it empty, bornFrom may
    // reach the report as 0.
    hr::state().A15_GMD = 0;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (LAIK1_F(ctx, parent) != fm::RS_COMPLETED) return;
    const HrState m = hr::state();
    ArmyChoice c;
    c.hired = hired;
    c.from = m.LAIK_PR;
    c.to = m.LAIK_PAB;
    c.bornFrom = m.A15_GMD;
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = ATA15_R(ctx, host, rpt::sessionFromProgram(), c).response;
}

void startHeadcount(st::Context& ctx, QWidget* parent) {
    hr::state().MIN_DATA = app::today();
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (DARB_SK_F(ctx, parent) != fm::RS_COMPLETED) return;
    const int32_t end = hr::state().MIN_DATA;
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = DARB_SK_R(ctx, host, rpt::sessionFromProgram(), end).response;
}

void startChildren(st::Context& ctx, QWidget* parent) {
    // The shared period may still hold another list's dates, and here 0 means no bound, so an
    // unchanged window lists children of any birth date.
    hr::state().LAIK_PR = 0;
    hr::state().LAIK_PAB = 0;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (MAS20_F(ctx, parent) != fm::RS_COMPLETED) return;
    const HrState m = hr::state();
    // Filled by position, so the order must match the from and to of ChildrenChoice.
    const ChildrenChoice c{m.LAIK_PR, m.LAIK_PAB};
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = MAS20_R(ctx, host, rpt::sessionFromProgram(), c).response;
}

void startBirthdays(st::Context& ctx, QWidget* parent) {
    const QDate today = st::dateOfDay(app::today());
    // Filled by position as first year, first month, last year and last month: in March 2024 that
    // is 2024, 3, 2024, 3, a period of one month. The members not named keep their defaults, which
    // are working employees, not only jubilees, and order by name.
    BirthdayChoice c{today.year(), today.month(), today.year(), today.month()};
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    // This window returns its values in c and not through the shared state, so no state is read
    // back here.
    if (GIMT(ctx, c, parent) != fm::RS_COMPLETED) return;
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = GIMTADIEN(ctx, host, rpt::sessionFromProgram(), c).response;
}

// One flag picks both the window and the report. For 12 the limit is fixed and the user chooses
// the count; for 14 the limit itself is edited, starting from 14, and the count stays 0.
void startYoungChildren(st::Context& ctx, bool under12, QWidget* parent) {
    YoungChildrenChoice c;
    c.date = app::today();
    c.limit = under12 ? 12 : 14;
    c.count = 0;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    const int answer = under12 ? VAIKAI12_F(ctx, c.count, c.date, parent) : VAIKAI14_F(ctx, c.limit, c.date, parent);
    if (answer != fm::RS_COMPLETED) return;
    rpt::WindowHost host(parent);
    const rpt::ReportSession s = rpt::sessionFromProgram();
    fm::GLOBALRESPONSE(ctx) = (under12 ? VAIKAI12_R(ctx, host, s, c) : VAIKAI14_R(ctx, host, s, c)).response;
}

void startEducation(st::Context& ctx, QWidget* parent) {
    // Starts on "Visi", the entry with number 0, whatever level the previous run left.
    hr::state().ISSILAV_POZ = 0;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (ISSILAV_F(ctx, parent) != fm::RS_COMPLETED) return;
    const int level = hr::state().ISSILAV_POZ;
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = ZMIHI_R(ctx, host, rpt::sessionFromProgram(), level).response;
}

namespace {

// Takes the month's real length, so a day in February 2024 gives the 29th and one in February 2023
// the 28th.
int32_t lastOfMonth(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return st::dayNumber(d.year(), d.month(), d.daysInMonth());
}

}  // namespace

void startProbations(st::Context& ctx, QWidget* parent) {
    const int32_t today = app::today();
    // The default period starts today and not on the first of the month: on 10 February 2024 it
    // runs from the 10th to the 29th.
    hr::state().DATA = today;
    hr::state().DATA1 = lastOfMonth(today);
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (BAND_LAIK_F(ctx, parent) != fm::RS_COMPLETED) return;
    const HrState m = hr::state();
    const ExpiryPeriod p{m.DATA, m.DATA1};
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = BAND_LAIK_R(ctx, host, rpt::sessionFromProgram(), p).response;
}

// Proposes the whole current month, unlike startProbations. The flag only picks the report,
// SUT_TERM_R or DARBING_R; the window and the period are the same.
void startExpiries(st::Context& ctx, bool contracts, QWidget* parent) {
    const int32_t today = app::today();
    hr::state().LAIK_PR = firstOfMonth(today);
    hr::state().LAIK_PAB = lastOfMonth(today);
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (LAIK_F6(ctx, parent) != fm::RS_COMPLETED) return;
    const HrState m = hr::state();
    const ExpiryPeriod p{m.LAIK_PR, m.LAIK_PAB};
    rpt::WindowHost host(parent);
    const rpt::ReportSession s = rpt::sessionFromProgram();
    fm::GLOBALRESPONSE(ctx) = (contracts ? SUT_TERM_R(ctx, host, s, p) : DARBING_R(ctx, host, s, p)).response;
}

void registerReportProcedures(ui::Procedures& p) {
    // Each run on a context of its own; the mode is the menu entry's.
    auto own = [&p](const char* name, std::function<void(st::Context&, const ui::Launch&)> start) {
        // start is copied into the registered function, which is called long after this function
        // and its local own are gone.
        p.add(QString::fromLatin1(name), [start](const ui::Launch& l) {
            // Built on the launching context's store and destroyed when the start returns, so
            // nothing may keep a reference to it beyond the run.
            st::Context ctx(l.ctx->store());
            start(ctx, l);
        });
    };
    own("ATA05_R", [](st::Context& c, const ui::Launch& l) { startAta05(c, ui::parentOf(l)); });
    own("DARB_TEL_R", [](st::Context& c, const ui::Launch& l) { startPhones(c, ui::parentOf(l)); });
    // The entry's number becomes the mode: 1 asks for one date and 2 for a period, while other
    // numbers print without a window.
    own("DABS_R", [](st::Context& c, const ui::Launch& l) { startFiles(c, l.xnr, ui::parentOf(l)); });
    own("ATA06_R", [](st::Context& c, const ui::Launch& l) { startHired(c, l.xnr, ui::parentOf(l)); });
    own("ATA15_R", [](st::Context& c, const ui::Launch& l) { startArmy(c, true, ui::parentOf(l)); });
    own("ATA16_R", [](st::Context& c, const ui::Launch& l) { startArmy(c, false, ui::parentOf(l)); });
    own("DARB_SK_R", [](st::Context& c, const ui::Launch& l) { startHeadcount(c, ui::parentOf(l)); });
    own("MAS20_R", [](st::Context& c, const ui::Launch& l) { startChildren(c, ui::parentOf(l)); });
    own("GIMTADIEN", [](st::Context& c, const ui::Launch& l) { startBirthdays(c, ui::parentOf(l)); });
    own("VAIKAI12_R", [](st::Context& c, const ui::Launch& l) { startYoungChildren(c, true, ui::parentOf(l)); });
    own("VAIKAI14_R", [](st::Context& c, const ui::Launch& l) { startYoungChildren(c, false, ui::parentOf(l)); });
    own("ZMIHI_R", [](st::Context& c, const ui::Launch& l) { startEducation(c, ui::parentOf(l)); });
    own("BAND_LAIK_R", [](st::Context& c, const ui::Launch& l) { startProbations(c, ui::parentOf(l)); });
    own("SUT_TERM_R", [](st::Context& c, const ui::Launch& l) { startExpiries(c, true, ui::parentOf(l)); });
    own("DARBING_R", [](st::Context& c, const ui::Launch& l) { startExpiries(c, false, ui::parentOf(l)); });
    // The employee list's print: its mode and unit as "kind|unit".
    own("DARB_R",
        [](st::Context& c, const ui::Launch& l) { startList(c, ListChoice::fromArgument(l.argument), false, ui::parentOf(l)); });
    own("DARB_R_SIMPLE",
        [](st::Context& c, const ui::Launch& l) { startList(c, ListChoice::fromArgument(l.argument), true, ui::parentOf(l)); });
}

}  // namespace hr::reports
