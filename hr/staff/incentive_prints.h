// The prints of incentives and penalties: the order of one row (PNB_R) and
// the list of every employee's orders of a period (PASKNUOB_R).
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/staff.h"

#include <vector>

namespace hr::staff {

inline const QString kIncentiveOrderTitle = QStringLiteral("VIS_isakymas");
inline const QString kIncentiveListTitle = QStringLiteral("VIS_sarasas");

// "DĖL " and the employee's name in capitals, then " DRAUSMINĖS NUOBAUDOS
// SKYRIMO" for a penalty ("1") or " PASKATINIMO SKYRIMO"; at most 70.
QString incentiveTitle(const QString& name, const QString& kind);

// The employee's latest order (his last row by date); false when he has
// none.  PASKNUOB open.
bool latestIncentive(st::Context& ctx, int tn, db::PASKNUOB_Rec* out);

// The order of the staff number and date of `row`: the first of the rows
// with them, titled with that row's own employee; the company head signs.
// Nothing to print when no row has them.
rpt::RunResult PNB_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::PASKNUOB_Rec& row,
                     const QString& headPosition, const QString& headName);

// The list's parameters: the kind (0 penalties, 1 incentives, 2 both),
// the order (0 staff number, 1 name) and the period, both ends included.
struct IncentiveListParams {
    int kind = 0;
    int sort = 0;
    int32_t from = 0, to = 0;
    // The defaults: this month's penalties up to `today`.
    static IncentiveListParams defaults(int32_t today);
};

// One line of the list.
struct IncentiveLine {
    int tn = 0;
    QString name, position, number, kind, text, grounds;
    int32_t date = 0;
};
// The lines of the cards in use, sorted as asked.  ZM01D and PASKNUOB open.
std::vector<IncentiveLine> incentiveLines(st::Context& ctx, const IncentiveListParams& p);
// The list's title by the kind chosen.
QString incentiveListTitle(int kind);
rpt::RunResult PASKNUOB_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const IncentiveListParams& p);

}  // namespace hr::staff
