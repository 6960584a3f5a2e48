// The windows of the records' prints: the incentive order of the list's or
// the card's row, or of the employee's latest order (request 4), and the
// parameter windows of the incentives list and the hygiene booklets list.
#include "dialogs/values.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/orders/orders.h"
#include "hr/staff/hygiene_prints.h"
#include "hr/staff/incentive_prints.h"
#include "hr/staff/inventory_prints.h"
#include "hr/staff/windows.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace hr::staff {

namespace {

// The head who signs: the company record's, kept for the other orders too.
void takeHead(st::Context& ctx) {
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z);
    // Puts the read before the first row in stored order, so the next() below fetches the table's
    // first row.
    z.set(-1);
    // With no row in the table the two texts keep what an earlier order left in them; they are not
    // blanked.
    if (z.next()) {
        orderTexts().DIR_PAV = z.rec.IV_PAV.str();
        orderTexts().DIR_PAR = z.rec.IVP.str();
    }
    // An empty table leaves an error behind after next(). It is cleared so that the print that
    // follows does not start with it.
    ctx.error().clear();
}

// Builds one row of radio buttons and hands the group back through `group`. The box owns both, and
// the box belongs to `parent`. Each button's id is its place in `texts`, so the windows below can
// store checkedId() straight into a parameter: in a three-text list the last button gives 2.
// Reordering the texts therefore changes what a parameter value means.
QWidget* choices(QWidget* parent, QButtonGroup** group, const char* name, std::initializer_list<const char*> texts, int chosen) {
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    *group = new QButtonGroup(box);
    int i = 0;
    for (const char* t : texts) {
        auto* b = new QRadioButton(QString::fromUtf8(t), box);
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
        // A `chosen` outside the list checks no button, and checkedId() then gives -1 until the
        // user picks one.
        b->setChecked(i == chosen);
        (*group)->addButton(b, i);
        l->addWidget(b);
        ++i;
    }
    return box;
}

}  // namespace

// Picks the order to print, then passes it to the overload that does the printing. Every path sets
// GLOBALRESPONSE, which is how the caller learns the outcome.
void PNB_R(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    // The request is read once and reset at once, so that nothing called from here takes it for
    // its own.
    fm::GLOBALREQUEST(ctx) = fm::R_NONE;
    // A copy of the buffer's row, which is what gets printed unless the request is R_SELECT. Being
    // a copy, it stays the same if the table is read again later.
    db::PASKNUOB_Rec row = ctx.table<db::PASKNUOB>().rec;
    if (request == fm::R_SELECT) {
        ui::TableUse use(ctx.table<db::PASKNUOB>());
        // The employee comes from the row in ZM01D's buffer, so the caller must have that employee
        // loaded. Without any order the user gets a message, and nothing is printed.
        if (!latestIncentive(ctx, ctx.table<db::ZM01D>().rec.TN, &row)) {
            ui::MessageRequest m;
            m.caption = QStringLiteral("Trūksta duomenų");
            m.text = QStringLiteral("Neįvestas paskatinimo arba nuobaudos įsakymas");
            m.icon = ui::Icon::Information;
            ui::messageSeam().ask(m);
            fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
            return;
        }
    }
    // Must come before the print, which takes the head's two texts from orderTexts() as arguments.
    takeHead(ctx);
    rpt::WindowHost host(parent);
    const rpt::RunResult r = PNB_R(ctx, host, rpt::sessionFromProgram(), row, orderTexts().DIR_PAR, orderTexts().DIR_PAV);
    // A run that gave no pages counts as cancelled.
    fm::GLOBALRESPONSE(ctx) = r.pages > 0 ? fm::RS_COMPLETED : fm::RS_CANCELLED;
}

// Asks for the list's parameters and returns true only on confirmation. `p` supplies the starting
// values and is written only after that, so a cancelled window leaves it as it was.
static bool PASKNUOB_F(st::Context& ctx, IncentiveListParams& p, QWidget* parent) {
    rpt::ParameterRows parameters(ctx, QStringLiteral("Pasirinkite..."), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return false;
    w.setObjectName(QStringLiteral("PASKNUOB_F"));
    QButtonGroup* kind = nullptr;
    QButtonGroup* sort = nullptr;
    QWidget* kinds =
        choices(&w, &kind, "KIND", {"turi nuobaudas", "turi paskatinimus", "turi paskatinimus ir nuobaudas"}, p.kind);
    QWidget* sorts = choices(&w, &sort, "SORT", {"tab .nr.", "pavardę, vardą"}, p.sort);
    // The date fields work on these locals through their addresses, so both must live until run()
    // has returned. They also keep the edits out of `p` until the window is confirmed.
    int32_t d1 = p.from, d2 = p.to;
    QLineEdit* from = w.placeDate(QStringLiteral("FROM"), &d1);
    QLineEdit* to = w.placeDate(QStringLiteral("TO"), &d2);
    auto* period = new QWidget(&w);
    auto* pl = new QHBoxLayout(period);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(from);
    pl->addWidget(new QLabel(QStringLiteral("iki"), period));
    pl->addWidget(to);
    parameters.rows->addRow(QStringLiteral("Atrinksime darbuotojus, kurie"), kinds);
    parameters.rows->addRow(QStringLiteral("Rūšiuoti pagal:"), sorts);
    parameters.rows->addRow(QStringLiteral("Laikotarpis nuo"), period);
    if (w.run() != fm::RS_COMPLETED) return false;
    // The ids follow the order of the texts above: kind 2 is both penalties and incentives, sort 1
    // is by surname and name.
    p.kind = kind->checkedId();
    p.sort = sort->checkedId();
    p.from = d1;
    p.to = d2;
    return true;
}

void PASKNUOB_R(st::Context& ctx, QWidget* parent) {
    // Every run starts from the defaults.
    IncentiveListParams p = IncentiveListParams::defaults(app::today());
    if (!PASKNUOB_F(ctx, p, parent)) return;
    rpt::WindowHost host(parent);
    PASKNUOB_R(ctx, host, rpt::sessionFromProgram(), p);
}

// Works as PASKNUOB_F does, with one date in place of the period. Selection 0 takes those without
// a valid booklet, 1 those with one, 2 everybody; sort runs from 0 to 3 in the order of its texts.
static bool ZMHIG_F2(st::Context& ctx, HygieneParams& p, QWidget* parent) {
    rpt::ParameterRows parameters(ctx, QStringLiteral("Pasirinkite..."), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return false;
    w.setObjectName(QStringLiteral("ZMHIG_F2"));
    QButtonGroup* selection = nullptr;
    QButtonGroup* sort = nullptr;
    QWidget* selections =
        choices(&w, &selection, "SEL",
                {"neturinčius galiojančių asmens higienos knygelių", "turinčius galiojančias asmens higienos knygeles", "visus"},
                p.selection);
    QWidget* sorts =
        choices(&w, &sort, "SORT", {"tab .nr.", "pavardę, vardą", "padalinį ir pavardę", "kito tikrinimo datą"}, p.sort);
    // Edited in place of p.date, which is set only after confirmation.
    int32_t day = p.date;
    QLineEdit* date = w.placeDate(QStringLiteral("DATE"), &day);
    parameters.rows->addRow(QStringLiteral("Atrinksime:"), selections);
    parameters.rows->addRow(QStringLiteral("Rūšiuoti pagal:"), sorts);
    parameters.rows->addRow(QStringLiteral("Tikrinti datai:"), date);
    if (w.run() != fm::RS_COMPLETED) return false;
    p.selection = selection->checkedId();
    p.sort = sort->checkedId();
    p.date = day;
    return true;
}

void ZMHIG_R(st::Context& ctx, QWidget* parent) {
    // Every run starts from the defaults; the export opens only once they
    // are confirmed.
    HygieneParams p;
    // The only default that has to be worked out at run time; the selection and the sort keep the
    // values HygieneParams starts with.
    p.date = app::today();
    if (!ZMHIG_F2(ctx, p, parent)) return;
    rpt::WindowHost host(parent);
    ZMHIG_R(ctx, host, rpt::sessionFromProgram(), p);
}

// The window of the inventory reports: the filters start at 0 at every
// opening, the variant as it was chosen last in the program's run.
static bool INVENTOR_R2_F(st::Context& ctx, InventoryParams& p, QWidget* parent) {
    ui::TableUse useZm(ctx.table<db::ZM01A>()), usePavad(ctx.table<db::PAVAD>(), uint8_t(0));
    rpt::ParameterRows parameters(ctx, QStringLiteral("Pasirinkite"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return false;
    w.setObjectName(QStringLiteral("INVENTOR_R2_F"));
    auto* collective = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 9, refs::PAV_T_E_9), QStringLiteral("KKL"), 5, 0, &w);
    auto* unit = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 2, refs::PAV_T_E_2), QStringLiteral("ST"), 5, 0, &w);
    auto* department =
        new fm::CodeEntry(ctx, refs::entryLookup(ctx, 170, refs::PAV_T_E_170), QStringLiteral("A05_DEP"), 5, 0, &w);
    department->checked = false;
    department->pickUnknown = true;
    auto* employee = new fm::CodeEntry(ctx, emp::staffLookup(ctx), QStringLiteral("TNA"), 5, 0, &w);
    QButtonGroup* variant = nullptr;
    // The variant is preselected from the remembered choice, while the code entries above all
    // start at 0.
    QWidget* variants = choices(&w, &variant, "ATASK_TIP", {"Detali", "Bendra"}, inventoryVariant());
    parameters.rows->addRow(QStringLiteral("Kolektyvas:"), collective);
    parameters.rows->addRow(QStringLiteral("Padalinys:"), unit);
    parameters.rows->addRow(QStringLiteral("Departamentas:"), department);
    parameters.rows->addRow(QStringLiteral("Darbuotojas:"), employee);
    parameters.rows->addRow(QStringLiteral("Ataskaita:"), variants);
    // Only a department missing from its list stops the run.
    parameters.decl.complete = [department](st::Table&) {
        // Called when the window is being confirmed. A false result keeps it open, and the focus
        // goes to the department so that the user sees which entry to correct.
        if (department->known()) return true;
        department->edit->setFocus();
        return false;
    };
    if (w.run() != fm::RS_COMPLETED) return false;
    p.collective = collective->value();
    p.unit = unit->value();
    p.department = department->value();
    p.tn = employee->value();
    p.variant = variant->checkedId();
    // Remembered only after confirmation, so a cancelled window does not change the variant
    // offered next time.
    setInventoryVariant(p.variant);
    return true;
}

// Shares its name with the window function above and differs by its parameters: this one is the
// entry point, and it runs the window first and then the report.
void INVENTOR_R2_F(st::Context& ctx, QWidget* parent) {
    InventoryParams p;
    if (!INVENTOR_R2_F(ctx, p, parent)) return;
    rpt::WindowHost host(parent);
    // The ids come from the variant texts: 1 is "Bendra" and goes to INVENTOR_R3, 0 is "Detali"
    // and goes to INVENTOR_R2.
    if (p.variant == 1) INVENTOR_R3(ctx, host, rpt::sessionFromProgram(), p);
    else INVENTOR_R2(ctx, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::staff
