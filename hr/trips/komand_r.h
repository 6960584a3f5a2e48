// The business trips report KOMAND_R: every trip line that overlaps a
// period, optionally of one employee or of the selection group, with its
// order, printed on a landscape list and written to the export.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

#include <QString>

#include <set>
#include <vector>

namespace hr::trips {

inline const QString kTripsReportTitle = QStringLiteral("Ataskaita");

// The report's parameters: the period (kept for the program run), one
// employee (emptied at every opening) or else the selection group.
struct TripParams {
    int32_t from = 0, to = 0;  // both ends included
    int tn = 0;
    std::set<int> group;  // staff numbers of the selection group (empty: none)
};
// The period as the program keeps it.
TripParams& tripPeriod();

// One listed trip.
struct TripRow {
    int16_t TN = 0;
    QString PVT;           // empty when the card is missing
    int32_t ISAK_DAT = 0;  // 0 when the order is missing
    QString ISAK_NR;       // "KM-15", or the number alone
    int32_t NUO = 0, IKI = 0;
    QString KOM_ADR, KOM_TIKSL;  // 100 characters each
};

// The trips of the period in start, end, staff number order: a trip that
// began however long before the period and still runs in it is listed; one
// employee chosen overrides the group; the user's rule set applies.
// KOM_DIRB, KOM_DIRA, ZM01D and TAISEIL open.
std::vector<TripRow> tripRows(st::Context& ctx, const TripParams& p);

rpt::RunResult KOMAND_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const TripParams& p);

}  // namespace hr::trips
