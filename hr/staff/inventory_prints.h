// The prints of issued inventory: the items one employee still holds
// (INVENTOR_R) and the handover act of one act number (INVENTOR_R_AKTAS).
// Both read only the rows still issued; neither writes an export.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/employees.h"
#include "tables/staff.h"

#include <vector>

namespace hr::staff {

inline const QString kInventoryTitle = QStringLiteral("VIS_isduotas_inventorius");
inline const QString kActTitle = QStringLiteral("VIS_priemimo_perdavimo_aktas");

// The rows of employee `tn` still issued, by issue date; with `act`, only
// those of that act number (trailing blanks ignored).  INVENTORIUS open.
std::vector<db::INVENTORIUS_Rec> issuedRows(st::Context& ctx, int tn, const QString* act = nullptr);

// The act's date and number line: "2024 m. kovo mėn. 5 d.  Nr.:  " and
// the number as stored, ten characters.
QString actDateLine(int32_t day, const QString& number);
// The act's statement: the company handed over, the employee took, and
// the whole act's value with the currency's first three letters.
QString actStatement(const QString& company1, const QString& company2, const QString& employee, const st::Decimal& total,
                     const QString& currency);

// The employee's items still issued; nothing to print when none.
rpt::RunResult INVENTOR_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::ZM01D_Rec& employee);
// The act of the number and date of `row`: the employee's rows of that
// number still issued, the whole act's value stated on every page.
rpt::RunResult INVENTOR_R_AKTAS(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::ZM01D_Rec& employee,
                                const db::INVENTORIUS_Rec& row);

// The reports over every employee's issued rows: which employees count (a
// code 0 takes any) and the variant, 0 "Detali" (every row by employee), 1
// "Bendra" (one line per item).  A run takes its own copy.
struct InventoryParams {
    int collective = 0, unit = 0, department = 0, tn = 0;
    int variant = 0;
};
// The variant kept for the program's run (its own report parameter).
int inventoryVariant();
void setInventoryVariant(int variant);

// INVENTOR_R2_F1: whether the card passes the filters and counts in the
// staff.
bool inventoryFilter(const InventoryParams& p, const db::ZM01D_Rec& card);
// "Struktūrinis padalinys: 2 Gamyba" and "Kolektyvas: 1 ..." when chosen.
QString inventoryUnitLine(st::Context& ctx, const InventoryParams& p);
QString inventoryCollectiveLine(st::Context& ctx, const InventoryParams& p);

// One employee's issued row with his name from his card, and the totals of
// one item.  A row keeps only the name: the report lists tens of thousands.
struct IssuedRow {
    db::INVENTORIUS_Rec row{};
    QString name;
};
struct ItemTotal {
    int code = 0;
    st::Decimal quantity, value;
};
// The issued rows of the employees the filters take, by staff number and
// issue date, each with its employee's name (blank without a card).
// INVENTORIUS and ZM01D open.
std::vector<IssuedRow> issuedRowsOf(st::Context& ctx, const InventoryParams& p);
// The totals of the same rows by item code: the cards read once, then one
// pass over the rows.
std::vector<ItemTotal> issuedTotals(st::Context& ctx, const InventoryParams& p);

// The detailed and the summary report, printed and sent to the export.
rpt::RunResult INVENTOR_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const InventoryParams& p);
rpt::RunResult INVENTOR_R3(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const InventoryParams& p);

}  // namespace hr::staff
