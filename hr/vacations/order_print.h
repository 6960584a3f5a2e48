// The printouts of one vacation order of one employee: the slip "ATOSTOGŲ
// SUTEIKIMO LAPELIS" (T6_R) and the order "ĮSAKYMAS" (T6_R2), both of the
// employee's latest order as T6_R_S finds it, and the order wording of a
// vacation type (T6_R_F2).
#pragma once

#include "hr/vacations/report_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <QImage>

#include <memory>
#include <optional>
#include <vector>

namespace hr::vac {

inline const QString kSlipTitle = QStringLiteral("VIS_Atostogu_lapelis");
inline const QString kOrderTitle = QStringLiteral("VIS_isakymas_del_atostogu");

// An order: employee, order date, order number.
struct OrderKey {
    int tn = 0;
    int32_t date = 0;
    QString number;
};

// The order totals (MEM.MIN_DD, MEM.MIN_D1, MEM.MIN_D2).
struct OrderTotals {
    int workingDays = 0;
    int32_t first = 0, last = 0;
};

// What T6_R_S finds: the latest order, its totals over the records whose
// number is the order's letter for letter, and every record of the
// employee in the order key's order (employee, date, number ignoring case,
// type).
struct LatestOrder {
    OrderKey key;
    OrderTotals totals;
    std::vector<db::ATOST_Rec> records;
};

// Whether the order numbers match ignoring letter case (the order key's
// comparison).
bool sameNumberIgnoringCase(const QString& a, const QString& b);
// The totals over records.
OrderTotals totalsOf(const std::vector<db::ATOST_Rec>& rows);

// T6_R_S: the employee's latest order by date, then number (ignoring
// case), then type; none when he has no vacation record.  The employee's
// records are read in one walk.  The totals are left as the report
// parameters MEM.MIN_DD, MEM.MIN_D1 and MEM.MIN_D2, which the register's
// window offers next.
std::optional<LatestOrder> T6_R_S(st::Context& ctx, int tn);
// "Neįvestas atostogų įsakymas" ("Trūksta duomenų").
void noOrderMessage();

// What a slip or an order prints of the employee: the card's first
// position and the name as the employee list holds it (PAVARDE).
struct OrderPerson {
    db::ZM01D_Rec card{};
    QString name;
};

// T6_R: the slip of the latest order: its rows are the records of the
// order's number ignoring case, by type; its totals are taken over those
// rows.  The message and no preview for an employee without records.
rpt::RunResult T6_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderPerson& p);

// The free text and the signatory of an order, as "Papildoma informacija"
// left them; copied when the printout starts.
struct OrderTexts {
    QString text, headPosition, headName;
};

// T6_R_F2: the order wording of a type given by its identifier as digits
// (ATO1:PAV2, else ATO1:PAV); blank for a type not in the list.
QString T6_R_F2(const TypeRows& types, const QString& code);
QString T6_R_F2(st::Context& ctx, const QString& code);

// The lines of one order row: EIL1, EIL2, EIL3, and the footer's EIL4_ as
// left by the rows up to this one.
struct OrderLines {
    QString l1, l2, l3, l4;
    int calendarDays = 0;  // KD
};
// `sumBefore` is KD2 before the row.  A working-year date of 0 prints
// blank, and "laikotarpiui" with its dates is left out when both are 0.
OrderLines orderLines(const db::ATOST_Rec& r, const QString& name, const QString& position, const QString& wording,
                      const Holidays& h, int sumBefore, int orderWorkingDays, bool shortWording);

// T6_R2: the order of the latest order: `askTexts` runs before anything is
// composed (the window "Papildoma informacija"); the rows are the records
// of the order's exact number, by first day; its logo the LOGOTIPAS row
// with code 1.
rpt::RunResult T6_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderPerson& p,
                     const std::function<OrderTexts()>& askTexts);

}  // namespace hr::vac
