// "Pasirinkite": the options of the working-time sheet prints (the
// individual sheets' TAB_SPV2_F and the work-group sheets' TAB_SPV2G_F) and
// the two dispatchers that open them and run the layout chosen there.
// Every choice is process-wide: the employee, department and collective
// (ATA.TNA, ATA.ST, ATA.KKL, cleared at each opening), the selection group
// of the prints, the two signatories (MEM.KOD_PAR1 .. MEM.KOD_PAV2) and the
// layout (MEM.RUS_POZ, "Standartinis" at each opening).
#include "hr/timesheets/tab_sp_t.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/employees/employees.h"
#include "hr/timesheets/report_fields.h"
#include "hr/timesheets/tab_spv.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "users/groups.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hr {

namespace {

// MEM.RUS_POZ: 0 standard, 1 detailed, 2 detailed with the new overtime.
int& layoutChoice() {
    // One value for the whole process, handed out by reference: the dispatchers set it to 0, a
    // click in the window changes it, and it is still there after the window has closed.
    static int v = 0;
    return v;
}

// The signatory codes: a code the list lacks opens the picker; a chosen
// code that still cannot be read shows message 2008.
fm::Lookup signatory(st::Context& ctx, int list) {
    // List 37 gets its own picker; whatever other number is passed gets the one for list 38.
    fm::Lookup l = refs::listLookup(ctx, list, list == 37 ? refs::PAV_T_E37 : refs::PAV_T_E38);
    return l;
}

// Builds and runs the options window for both kinds of print. The answers are not returned: they
// stay in the process-wide state, where chosenPrint and the dispatchers pick them up. The return
// value tells just how the window ended.
int optionsWindow(st::Context& ctx, bool group, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    // Cleared before the fields are built, so the window opens without a choice. The group window
    // has no department or collective field, so without this a choice made earlier for the
    // individual sheets would stay set behind it.
    hr::state().ATA.TNA = 0;
    hr::state().ATA.ST = 0;
    hr::state().ATA.KKL = 0;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useG(ctx.table<db::GRUPES>(), 1), useP(ctx.table<db::PAVAD>(), 0), useZ(z, 1), useE(ctx.table<db::ZM01D>(), 1);
    dlg::INI_K_P(ctx, 1, 2, 5, 6);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Laikotarpis"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(group ? QStringLiteral("TAB_SPV2G_F") : QStringLiteral("TAB_SPV2_F"));
    // A window that cannot be prepared counts as cancelled, and the three choices above are
    // already cleared by then.
    if (!w.prepare()) return fm::RS_CANCELLED;

    // A reference to the shared state: the signatory fields get pointers into it, so their codes
    // outlast the window and show again at the next opening.
    app::Mem& m = app::mem();
    fm::Lookup employees = employeeChoice(ctx, true);

    std::vector<fm::Field> fields = {
        fm::tab(QStringLiteral("Pasirinkite")),
        fm::codeValue(QStringLiteral("Darbuotojas:"), shownParameter(&hr::state().ATA.TNA), takenParameter(&hr::state().ATA.TNA),
                      employees)
            .named(QStringLiteral("TNA")),
        selectionGroupButton(ctx, w),
    };
    // A lambda because the box has two places: after the collective in the individual window, and
    // after the signatories in the group window.
    auto layoutField = [&] {
        return fm::control(
            QString(),
            [&](QWidget* page) {
                auto* box = new QGroupBox(page);
                box->setObjectName(QStringLiteral("RUS_POZ"));
                auto* v = new QVBoxLayout(box);
                auto* buttons = new QButtonGroup(box);
                const char* names[] = {"Standartinis", "Detalus", "Detalus (+nauj. viršval.)"};
                for (int k = 0; k < 3; ++k) {
                    auto* r = new QRadioButton(QString::fromUtf8(names[k]), box);
                    r->setObjectName(QStringLiteral("RUS_POZ_%1").arg(k));
                    // The mark comes from the stored layout, so a dispatcher has to reset that
                    // value before it opens the window; a reset made later would not show.
                    r->setChecked(layoutChoice() == k);
                    v->addWidget(r);
                    buttons->addButton(r, k);
                }
                // The layout is stored at the click and not at OK, which is why the control's last
                // two callbacks have nothing to do. After a cancel the clicked layout therefore
                // stays, until a dispatcher sets it back to 0. Marking a button from code does not
                // raise idClicked, so opening the window stores nothing.
                QObject::connect(buttons, &QButtonGroup::idClicked, box, [](int k) { layoutChoice() = k; });
                return box;
            },
            [] {}, [] { return true; });
    };
    if (!group) {
        fields.push_back(fm::codeValue(QStringLiteral("Padalinys:"), shownParameter(&hr::state().ATA.ST),
                                       takenParameter(&hr::state().ATA.ST), refs::listLookup(ctx, 2, refs::PAV_T_E_2))
                             .named(QStringLiteral("ST")));
        fields.push_back(fm::codeValue(QStringLiteral("Kolektyvas:"), shownParameter(&hr::state().ATA.KKL),
                                       takenParameter(&hr::state().ATA.KKL), refs::listLookup(ctx, 9, refs::PAV_T_E_9))
                             .named(QStringLiteral("KKL")));
        fields.push_back(layoutField());
    }
    fields.push_back(fm::note(QStringLiteral("Parašai")));
    fields.push_back(fm::note(QStringLiteral("Įmonės vadovas")));
    // The position title comes from list 37 and the surname from list 38; chosenPrint must look
    // the codes up in the same lists.
    fields.push_back(fm::codeValue(QStringLiteral("pareigos"), shownCode(&m.KOD_PAR1), takenCode(&m.KOD_PAR1), signatory(ctx, 37))
                         .named(QStringLiteral("KOD_PAR1")));
    fields.push_back(fm::codeValue(QStringLiteral("pavardė"), shownCode(&m.KOD_PAV1), takenCode(&m.KOD_PAV1), signatory(ctx, 38))
                         .named(QStringLiteral("KOD_PAV1")));
    fields.push_back(fm::note(QStringLiteral("Užpildė")));
    fields.push_back(fm::codeValue(QStringLiteral("pareigos"), shownCode(&m.KOD_PAR2), takenCode(&m.KOD_PAR2), signatory(ctx, 37))
                         .named(QStringLiteral("KOD_PAR2")));
    fields.push_back(fm::codeValue(QStringLiteral("pavardė"), shownCode(&m.KOD_PAV2), takenCode(&m.KOD_PAV2), signatory(ctx, 38))
                         .named(QStringLiteral("KOD_PAV2")));
    if (group) fields.push_back(layoutField());
    // The order of the vector is the order of the fields, so it has to be complete before build;
    // load follows because the fields must exist first.
    w.build(fields);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.afterEvent = [] {};
    w.load();
    return w.run();
}

// The print of the chosen layout with the choices the window left.
SheetPrint chosenPrint(st::Context& ctx, int year, int month) {
    // The source and the layout are left to the caller and the sort to runPrint, so the result is
    // not ready to print as it stands.
    SheetPrint p;
    p.year = year;
    p.month = month;
    // Opened again here, as the options window gave up its own use of these tables when it
    // returned.
    ui::TableUse useG(ctx.table<db::GRUPES>(), 1), useP(ctx.table<db::PAVAD>(), 0);
    p.choice = SheetChoice::current(ctx);
    const app::Mem& m = app::mem();
    // The codes become texts here, so the print needs no further look at the signatory lists.
    p.position1 = dlg::PAVADIN(ctx, 37, m.KOD_PAR1);
    p.name1 = dlg::PAVADIN(ctx, 38, m.KOD_PAV1);
    p.position2 = dlg::PAVADIN(ctx, 37, m.KOD_PAR2);
    p.name2 = dlg::PAVADIN(ctx, 38, m.KOD_PAV2);
    return p;
}

// Asks for the sort order, then prints. The print is taken by value so that the sort can be filled
// in without touching the caller's copy.
void runPrint(st::Context& ctx, SheetPrint p, QWidget* parent) {
    // The answer is a position in this list, so its meaning depends on source and layout: 0 is the
    // department for the individual sheets, but the staff number for the standard group sheets.
    const auto sort = rpt::SORT_CHOICE(sheetSortChoices(p.source, p.layout).join(QLatin1Char('|')));
    // No answer means that the sort window was cancelled, and nothing has been read or printed
    // yet.
    if (!sort) {
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    p.sort = *sort;
    rpt::WindowHost host(parent);
    const SheetPrintResult r = printSheets(ctx, host, p);
    fm::GLOBALRESPONSE(ctx) = r.run.response;
}

}  // namespace

// Opens no options window: it takes the employee, selection and signatories still stored from the
// last one. The layout is fixed here, so layoutChoice is not consulted.
void printNewOvertime(st::Context& ctx, bool group, int year, int month, int32_t groupNumber, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = 0;
    SheetPrint p = chosenPrint(ctx, year, month);
    p.source = group ? SheetSource::Group : SheetSource::Individual;
    p.layout = SheetLayout::NewOvertime;
    p.group = groupNumber;
    runPrint(ctx, p, parent);
}

int TAB_SPV2_F(st::Context& ctx, QWidget* parent) { return optionsWindow(ctx, false, parent); }
int TAB_SPV2G_F(st::Context& ctx, QWidget* parent) { return optionsWindow(ctx, true, parent); }
int sheetLayoutChoice() { return layoutChoice(); }

void TAB_SP_T(st::Context& ctx, int year, int month, int department, int collective, QWidget* parent) {
    // The department and collective of the list are handed on and do not
    // narrow the print: only the window's choices do.
    (void)department;
    (void)collective;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    // Has to come before the window, whose buttons are marked from this value.
    layoutChoice() = 0;
    if (TAB_SPV2_F(ctx, parent) != fm::RS_COMPLETED) {
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    SheetPrint p = chosenPrint(ctx, year, month);
    p.source = SheetSource::Individual;
    // The two older layouts are printed from here. The third is started by name below, and the
    // print prepared above is not used for it.
    if (layoutChoice() == 0 || layoutChoice() == 1) {
        p.layout = layoutChoice() == 0 ? SheetLayout::Standard : SheetLayout::Detailed;
        runPrint(ctx, p, parent);
    } else {
        ui::Launch l;
        l.procedure = QStringLiteral("TAB_SPV4");
        // The numbers travel as one text parted by spaces, so year 2024, month 5, department 3 and
        // collective 0 give "2024 5 3 0". The receiver has to read them in this order.
        l.argument = QStringLiteral("%1 %2 %3 %4").arg(year).arg(month).arg(department).arg(collective);
        l.ctx = &ctx;
        ui::procedures().start(l);
    }
}

// Works like TAB_SP_T, but the work group's number takes the place of department and collective.
// Unlike those two it does narrow the print, being stored in p.group.
void TABG_SP_T(st::Context& ctx, int year, int month, int32_t group, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    layoutChoice() = 0;
    if (TAB_SPV2G_F(ctx, parent) != fm::RS_COMPLETED) {
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    SheetPrint p = chosenPrint(ctx, year, month);
    p.source = SheetSource::Group;
    p.group = group;
    if (layoutChoice() == 0 || layoutChoice() == 1) {
        p.layout = layoutChoice() == 0 ? SheetLayout::Standard : SheetLayout::Detailed;
        runPrint(ctx, p, parent);
    } else {
        ui::Launch l;
        l.procedure = QStringLiteral("TAB_SPV4G");
        // Three numbers here, not four: group 12 in May 2024 gives "2024 5 12".
        l.argument = QStringLiteral("%1 %2 %3").arg(year).arg(month).arg(group);
        l.ctx = &ctx;
        ui::procedures().start(l);
    }
}

}  // namespace hr
