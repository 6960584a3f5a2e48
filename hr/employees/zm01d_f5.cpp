// ZM01D_F5: the short employee form.  A renumber or rename made here runs
// the same carry as the card, in the same transaction, so the payroll
// program's rows never keep the old number or name.
#include "forms/form.h"
#include "hr/employees/employee_rows.h"
#include "hr/employees/employees.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QPushButton>

namespace hr::emp {

// Builds and runs the change form for the employee whose record is in the context's buffer. Table
// uses are taken first and released on each return path, then the old number and name are copied
// before any editing. The window is constructed, its request checked, and just then prepared,
// filled with fields and run. On saving, the form asks the side hook for its tables and extra
// write, which hands the old and the new values to carryToPayroll.
void ZM01D_F5(st::Context& ctx) {
    std::vector<std::shared_ptr<ui::TableUse>> uses;
    uses.push_back(std::make_shared<ui::TableUse>(ctx.table<db::PAVAD>(), 0));
    uses.push_back(std::make_shared<ui::TableUse>(ctx.table<db::ZM01D>(), 1));
    // ISKM is used with 0, meaning it must already exist, as in useListTables; the other carry
    // tables get 1.
    for (st::Table* t : carryTables(ctx)) uses.push_back(std::make_shared<ui::TableUse>(*t, t == &ctx.table<db::ISKM>() ? 0 : 1));
    // Copied by value, because at saving the record holds the edited values. If 15 becomes 27,
    // oldTn is still 15 while r.TN is 27, and the carry needs both to find and rewrite the rows.
    const int oldTn = ctx.table<db::ZM01D>().rec.TN;
    const QString oldName = ctx.table<db::ZM01D>().rec.PVT.str();
    fm::FormDecl d;
    d.table = &db::ZM01D::decl();
    d.tableName = QStringLiteral("ZM01D");
    d.title = QStringLiteral("Darbuotojas");
    d.confirm = fm::Confirm::Cancel23;
    d.side = [&ctx, oldTn, oldName](st::Table& t) {
        // The record is copied here and captured by value, so the write returned below uses these
        // values even if the buffer changes before it runs.
        const db::ZM01D_Rec r = fm::recordOf<db::ZM01D_Rec>(t);
        return ri::SideWrites{carryTables(ctx),
                              [&ctx, oldTn, oldName, r] { return carryToPayroll(ctx, oldTn, oldName, r.TN, r.PVT.str()); }};
    };
    fm::FormWindow w(ctx, d, windowParent());
    w.setObjectName(QStringLiteral("ZM01D_F5"));
    // The request is read through the window, so the window has to exist first. The list calls
    // this form with R_CHANGE; another request gets warning 19 and no form.
    if (w.request() != fm::R_CHANGE) {
        ui::STANDARDWARNING(ctx, 19);
        return;
    }
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    using R = db::ZM01D_Rec;
    // Ties a code field to its reference list and that list's picker: DEPART goes with list 170
    // and PAV_T_E_170. The two must name the same list.
    auto code = [&ctx](auto member, const char* label, int list, refs::Picker picker) {
        return fm::lookup(member, QString::fromUtf8(label), refs::listLookup(ctx, list, picker));
    };
    auto text = [](auto member, const char* label, int chars, const char* tip = "") {
        return fm::text(member, QString::fromUtf8(label)).chars(chars).tipped(QString::fromUtf8(tip));
    };
    w.build({
        fm::tab(QStringLiteral("Darbuotojas")),
        text(&R::PVT, "Pavardė:", 35, "Pavardė, vardas, tėvo vardas"),
        text(&R::TN, "Tab. Nr.:", 6, "Tabelinis numeris"),
        code(&R::DEPART, "Departamentas:", 170, refs::PAV_T_E_170),
        fm::note(QStringLiteral(" Pirmas etatas ")),
        fm::date(&R::DPDAT, QStringLiteral("Priimtas:")),
        fm::date(&R::ATDAT, QStringLiteral("Atleistas:")),
        text(&R::ATL_STR, "Pagal LR DK straipsnis:", 3),
        text(&R::ATL_PKT, "punktas:", 2),
        text(&R::ATL_SPD, "dalis:", 3),
        text(&R::ATL_ISAK, "Įsak. Nr.:", 10, "Atleidimo įsakymo numeris"),
        code(&R::PAR, "Pareigos:", 33, refs::PAV_T_E_33),
        code(&R::ST, "Padalinys:", 2, refs::PAV_T_E_2),
        fm::column(),
        fm::note(QStringLiteral(" Antras etatas ")),
        fm::date(&R::DPDAT2, QStringLiteral("Priimtas:")),
        fm::date(&R::ATDAT2, QStringLiteral("Atleistas:")),
        text(&R::ATL_STR2, "Pagal LR DK straipsnis:", 3),
        text(&R::ATL_PKT2, "punktas:", 3),
        text(&R::ATL_SPD2, "dalis:", 3),
        text(&R::ATL_ISA, "Įsak. Nr.:", 10),
        code(&R::PAR2, "Pareigos:", 33, refs::PAV_T_E_33),
        code(&R::ST2, "Padalinys:", 2, refs::PAV_T_E_2),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    w.run();
}

}  // namespace hr::emp
