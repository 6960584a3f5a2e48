// The vacation-pay reserve report: its parameter window ATA52_R5_F
// "Pasirinkite darbuotoją" (employee, unit, department, dates, the months
// whose earnings feed the average, the balance, order and rounding
// choices, use by the order date and the signatories) and the run it
// starts.
#include "dialogs/values.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/vacations/report_fields.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/reserve_report.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::vac {

namespace {

// The months of the payroll calendar (KAL), year and month, ascending.
QTableWidget* calendarList(st::Context& ctx, QWidget* parent) {
    auto* t = new QTableWidget(0, 2, parent);
    t->setObjectName(QStringLiteral("KAL"));
    t->setHorizontalHeaderLabels({QStringLiteral("Metai"), QStringLiteral("Mėnesis")});
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The calendar is read in M_KEY order from a cleared record, so the rows come out in the order
    // of the key. The selection of the last row below relies on that.
    auto& k = ctx.table<db::KAL>();
    k.clear();
    k.set(db::KAL::M_KEY);
    while (k.next()) {
        const int row = t->rowCount();
        t->insertRow(row);
        auto* y = new QTableWidgetItem(QString::number(k.rec.MET));
        // The year cell carries the day number of the first of its month under UserRole, and the
        // "->" button reads it back from there, not from the text. A month below 1 is taken as
        // January, so year 2024 with month 0 gives 2024-01-01 and still makes a real date.
        y->setData(Qt::UserRole, st::dayNumber(k.rec.MET, std::max(1, int(k.rec.M)), 1));
        t->setItem(row, 0, y);
        t->setItem(row, 1, new QTableWidgetItem(QStringLiteral("%1").arg(int(k.rec.M), 2, 10, QLatin1Char('0'))));
    }
    ctx.error().clear();
    t->resizeColumnsToContents();
    t->setMinimumWidth(t->horizontalHeader()->length() + 40);
    // The last row, the latest month of the ascending list, becomes the current one. "->"
    // therefore has a month to start from even when the clerk has marked nothing.
    if (t->rowCount() > 0) t->selectRow(t->rowCount() - 1);
    return t;
}

}  // namespace

// The answer comes back in three ways: the months as the returned text, the order and the rounding
// through the two pointers, and the remaining choices in the stored ReserveParams. A cancelled
// window fills the text and the pointers too, so the caller must look at the response before using
// them.
QString ATA52_R5_F(st::Context& ctx, int* order, bool* wholeDays, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::KAL>(), 1), ui::TableUses::Use(ctx.table<db::ZM01A>(), 0),
                       ui::TableUses::Use(ctx.table<db::PAVAD>(), 0)};
    // The chosen months are kept here as day numbers. The list in the window only shows them as
    // "yyyy.MM", and it is this vector that is turned into the returned text.
    std::vector<int32_t> months;
    int sortOrder = 0;
    bool whole = false;
    rpt::ParameterRows parameters(ctx, QStringLiteral("Pasirinkite darbuotoją"), parent);
    fm::FormWindow& w = parameters.window;
    // The locals are captured by reference, so the lambda gives their values at the moment of the
    // return: no months, order 0 and no rounding when the window has no rows, the clerk's choices
    // at the end.
    auto result = [&] {
        *order = sortOrder;
        *wholeDays = whole;
        return reserve::periodText(months);
    };
    if (!parameters.rows) return result();
    // Every opening: the company's first year, orders up to today, the
    // signatories of the settings file.
    reserve::ReserveParams p = reserve::ReserveParams::current();
    p.openWindow(ctx.table<db::ZIM14>().rec, app::today());
    const QString ini = reserve::signatoriesFile(ctx);
    reserve::readSignatories(ini, p);
    // Stored before the window runs, so these opening values become the current parameters even if
    // the clerk then cancels.
    p.store();
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATA52_R5_F"));

    // The choice of employees and dates on the left, the months on the right.
    auto* top = new QWidget(&w);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* left = new QFormLayout;
    const ChoiceRows c = choiceRows(ctx, w, top, left, p, true, true);
    topRow->addLayout(left);
    auto* calendarBox = new QGroupBox(QStringLiteral("Kalendorius"), top);
    auto* cb = new QVBoxLayout(calendarBox);
    QTableWidget* calendar = calendarList(ctx, calendarBox);
    calendar->setMaximumHeight(180);
    cb->addWidget(calendar);
    topRow->addWidget(calendarBox);
    auto* buttons = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral("->"), top);
    add->setObjectName(QStringLiteral("papildyti"));
    add->setToolTip(QStringLiteral("Papildyti sąrašą pažymėta data"));
    // In a dialog an auto-default button is pressed by Enter while it has the focus; switching
    // that off keeps Enter from changing the list of months. The same holds for the button below.
    add->setAutoDefault(false);
    auto* drop = new QPushButton(QStringLiteral("Šalinti"), top);
    drop->setObjectName(QStringLiteral("salinti"));
    drop->setToolTip(QStringLiteral("Šalinti pažymėtą laikotarpį"));
    drop->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(drop);
    buttons->addStretch();
    topRow->addLayout(buttons);
    auto* periodBox = new QGroupBox(QStringLiteral("Rinkti atlyginimų informaciją\niš laikotarpių"), top);
    auto* pb = new QVBoxLayout(periodBox);
    auto* periods = new QListWidget(periodBox);
    periods->setObjectName(QStringLiteral("Laikotarpiai"));
    periods->setMaximumHeight(180);
    pb->addWidget(new QLabel(QStringLiteral("Laikotarpiai"), periodBox));
    pb->addWidget(periods);
    topRow->addWidget(periodBox);
    rows->addRow(top);

    const Choices kind = choiceBox(&w, QString(), QStringLiteral("ATASK_TIP"),
                                   {{QStringLiteral("Ketvirtinis"), 0}, {QStringLiteral("Metai"), 1}}, p.periodKind);
    const Choices balance = choiceBox(
        &w, QStringLiteral("Darbo dienu likutis yra "), QStringLiteral("A05_SKAIC"),
        {{QStringLiteral("Neperskaičiuojamas"), 0}, {QStringLiteral("Perskaičiuojamas iš kalendorinių dienų likučio"), 1}},
        p.recount ? 1 : 0);
    balance.group->button(0)->setToolTip(QStringLiteral("Darbo dienu likutis = viso darbo dienu - panaudota darbo dienų"));
    balance.group->button(1)->setToolTip(QStringLiteral("Darbo dienu likutis perskaičiuojamas iš kalendorinių\ndienų likučio."));
    const Choices sort = orderChoices(&w, QStringLiteral("pavardę"));
    const Choices rounding = roundingChoices(&w);
    rows->addRow(sideBySide(&w, {kind.box, balance.box, sort.box, rounding.box}));
    c.byOrder->setParent(&w);
    rows->addRow(c.byOrder);

    // The signatories: each text goes to the settings file as it is accepted.
    QLineEdit* texts[4];
    // Positions 0 and 1 belong to the head of the company, 2 and 3 to the accountant. The settings
    // keys, the text fields and the completion below use the same numbering, so the four must be
    // reordered together.
    const QString values[4] = {p.headPosition, p.headName, p.bookPosition, p.bookName};
    auto signer = [&](const QString& title, int first) {
        auto* box = new QGroupBox(title, &w);
        auto* g = new QFormLayout(box);
        for (int i = first; i < first + 2; ++i) {
            texts[i] = new QLineEdit(values[i], box);
            texts[i]->setObjectName(QString::fromLatin1(reserve::kSignatoryKeys[i]));
            texts[i]->setMaxLength(35);
            texts[i]->setMinimumWidth(texts[i]->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20);
            // The text is written when the field is left or Enter is pressed, without waiting for
            // the window to be completed, so a later cancel does not take it back. The path, the
            // index and the field are captured by value because the loop variable is gone when the
            // signal comes.
            QObject::connect(texts[i], &QLineEdit::editingFinished, box,
                             [ini, i, e = texts[i]] { reserve::writeSignatory(ini, reserve::kSignatoryKeys[i], e->text()); });
            // An even index is the position, an odd one the surname: the second box starts at 2,
            // so field 2 is labelled "pareigos:" and field 3 "pavardė:".
            g->addRow(i % 2 == 0 ? QStringLiteral("pareigos:") : QStringLiteral("pavardė:"), texts[i]);
        }
        return box;
    };
    rows->addRow(sideBySide(&w, {signer(QStringLiteral("Įmonės vadovas"), 0), signer(QStringLiteral("Buhalteris"), 2)}));

    auto showMonths = [&] {
        periods->clear();
        for (int32_t m : months) periods->addItem(st::dateOfDay(m).toString(QStringLiteral("yyyy.MM")));
    };
    // "->" fills the list from the marked month; the kind of period chosen
    // again fills it again.
    auto fill = [&] {
        const int row = calendar->currentRow();
        // With an empty calendar there is no current row (-1), and the months already in the list
        // stay as they are.
        if (row < 0) return;
        // An assignment, not an addition: the months found for the marked month and the chosen
        // kind of period take the place of the earlier ones.
        months = reserve::periodMonths(calendar->item(row, 0)->data(Qt::UserRole).toInt(), kind.value());
        showMonths();
    };
    QObject::connect(add, &QPushButton::clicked, &w, fill);
    // idClicked comes from a click and not from a button checked by the program, so setting the
    // opening choice does not fill the list.
    QObject::connect(kind.group, &QButtonGroup::idClicked, &w, [&](int) { fill(); });
    QObject::connect(drop, &QPushButton::clicked, &w, [&] {
        months.clear();
        showMonths();
    });

    // The choices are taken over only when c.take() accepts them; a refusal returns before p is
    // touched or stored. The order and the rounding are not put into p here, since they go back
    // through the pointers.
    parameters.decl.complete = [&](st::Table&) {
        if (!c.take()) return false;
        c.into(p);
        p.periodKind = kind.value();
        p.recount = balance.value() == 1;
        p.headPosition = texts[0]->text();
        p.headName = texts[1]->text();
        p.bookPosition = texts[2]->text();
        p.bookName = texts[3]->text();
        p.store();
        return true;
    };
    call.response = w.run();
    // Read after the run but before the return, while the window and its buttons still exist.
    sortOrder = sort.value();
    whole = rounding.value() == 1;
    return result();
}

// Resets the parameters, runs the window as a change and, if it was completed, hands the report a
// parameter set put together from two sources: what the window stored and what it returned.
void startReserveReport(st::Context& ctx, QWidget* parent) {
    reserve::ReserveParams::resetForRun(st::dateOfDay(app::today()));
    int order = 0;
    bool whole = false;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    const QString months = ATA52_R5_F(ctx, &order, &whole, parent);
    if (fm::GLOBALRESPONSE(ctx) != fm::RS_COMPLETED) return;
    // Taken only now, after the window has stored the clerk's choices; a copy made before the call
    // would hold the values of the reset.
    reserve::ReserveParams p = reserve::ReserveParams::current();
    // These three are set on the local copy alone and are not stored, so they serve this run. The
    // months are turned back from the text that periodText made.
    p.order = order;
    p.wholeDays = whole;
    p.months = reserve::periodFromText(months);
    rpt::WindowHost host(parent);
    reserve::ATA52_R5(ctx, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::vac
