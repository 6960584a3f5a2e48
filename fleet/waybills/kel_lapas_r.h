// The simple layout of a driver's monthly waybill "VOD_keliones_lapas"
// without its windows: days, route and run of the driver's lines of the
// month, a total and the signatures per vehicle, and the approver kept in
// "vodum.ini".
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/fleet.h"

#include <QString>

#include <vector>

namespace fleet {

inline const QString kWaybillTitle = QStringLiteral("VOD_keliones_lapas");

// The approver printed after "Tvirtinu:": a position of list 37 and a name
// of list 38, kept in "vodum.ini" [lapai] "pareigos1" and "tvirtinu".  A
// missing key or a value that is not a number reads as 0.
struct Approver {
    int16_t PAR_KOD1 = 0;  // position, list 37
    int16_t PAV_KOD1 = 0;  // name, list 38
};
Approver readApprover(st::Context& ctx);
void writeApprover(st::Context& ctx, const Approver& a);

// One printed line.
struct SimpleWaybillLine {
    int32_t INV = 0, NR = 0, AR = 0;
    QString MARSR_LAIK;  // day text: " 3", or " 3 - 15" for a span
    QString MARSRUT;
    QString AUTOMOBILIS;  // make and state number; blank for a missing vehicle
};
// The day text of a line: the first day under "@n2", and when the last day
// is not 0, " - " and the last day under "@n2".
QString dayText(int first, int last);

// The driver's lines of the month (every department), ordered by vehicle,
// then line number, so each vehicle's lines stand together under one total.
// The lines and the vehicles are each read once.
std::vector<SimpleWaybillLine> simpleWaybillLines(st::Context& ctx, const db::F44A_Rec& month);

// "2024 m.  kovo mėn."
QString waybillPeriodText(int year, int month);

// The printout of the driver's month with the approver's position and name
// (blank for 0 or a code the list lacks); nothing for a month without lines.
rpt::RunResult simpleWaybillReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::F44A_Rec& month,
                                   const Approver& approver);

}  // namespace fleet
