// The vehicle register's two printed lists without their windows, on the
// band engine: the vehicles with their group, write-off account and current
// norms ("VOD_automobiliai"), and the materially responsible employees of
// the vehicles ("VOD_mat_atsakingi_automobiliai").
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/fleet.h"

#include <QString>

#include <vector>

namespace fleet {

inline const QString kVehiclesTitle = QStringLiteral("VOD_automobiliai");
inline const QString kResponsibleTitle = QStringLiteral("VOD_mat_atsakingi_automobiliai");

// The group's text on the printed list; blank for a code outside 1-7.
QString printedGroupText(const QString& code);

// One printed line of a vehicle: the norm family or running mode it shows
// and that family's four norms (liquid summer, winter; gas summer, winter).
struct VehicleLine {
    QString TIPAS;
    st::Decimal NORM_V, NORM_Z, NORM_DV, NORM_DZ;
    // The two-line band: gas norms of the line or per machine hour.
    bool gas = false;
};
// The lines of a vehicle: one for a vehicle, its first non-zero family
// (blank norms and type when it has none); three for a vessel (group 7),
// full run, idle run and manoeuvring, each with its own norms (a mode whose
// norms are all zero prints its text with blank norms).
std::vector<VehicleLine> vehicleLines(const db::AUT_Rec& a);

// Every vehicle, read once in the order of make and state number (ignoring
// case).  A read error other than the end is told (warning 35) and ends the
// reading as at the end.
std::vector<db::AUT_Rec> vehiclesByMake(st::Context& ctx);

// One line of the responsible employees' list.
struct ResponsibleLine {
    int32_t MAT = 0, AUT = 0;
    QString MA_PV, AUT_PV;  // the employee's name; make and state number
};
// Every link in the order of the employee's code, the employee's name from
// reference list 1 and the vehicle's text beside it (blank when missing),
// each table read once.
std::vector<ResponsibleLine> responsibleLines(st::Context& ctx);

// The printed lists; an empty table shows nothing at all.
rpt::RunResult aut_r(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s);
rpt::RunResult mat_aut_r(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s);

}  // namespace fleet
