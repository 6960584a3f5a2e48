// The sickness-rate report "Sergamuno skaičiavimas" (NEDARB_R): per
// employee and department and for the company, the set working time of a
// period from the schedules the timesheets follow, the time off sick from
// the timesheets' sickness marks, and the sick share in per cent.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "storage/values.h"

#include <map>
#include <vector>

namespace hr::sick {

// Time of one employee in one department, of a department or of the
// company: days, and hours as h.mm values added with VAL_SUMA.
struct RateTime {
    st::Decimal days, hours, sickDays, sickHours;
    void add(const RateTime& o);
};

struct RateEntry {
    int tn = 0;
    int unit = 0;      // the department of the timesheet rows
    QString name;      // the card's name; the staff number when there is no card
    int position = 0;  // ZM0:PAR
    int32_t born = 0, hired = 0;
    RateTime time;
};

struct SicknessRates {
    std::vector<RateEntry> entries;  // by department, then name
    std::map<int, RateTime> units;
    RateTime company;
};

// The timesheet codes the settings row (list 13, code 101) may change.
struct SicknessCodes {
    int mama = 11, sveik = 9, proj = 41, kompen = 10, komand = 23, kval = 25, ppdam = 0;
};
SicknessCodes PRAD_INIT_ROD(st::Context& ctx);

// SURINKIMAS: the months of the period, each month's timesheet rows read
// once; days covered by a certificate marked not counted are no sick days.
// The caller opens DTABEL, DTGRAF, BIULDAT, ZM01D and PAVAD.
SicknessRates SURINKIMAS(st::Context& ctx, int32_t from, int32_t to);

// part / whole × 100, two places rounded half up, 0 for a whole of 0; for
// hours both are first turned into decimal hours (7.30 is 7.5 hours).
st::Decimal dayShare(st::Decimal part, st::Decimal whole);
st::Decimal hourShare(st::Decimal part, st::Decimal whole);

inline const QString kRateReportTitle = QStringLiteral("Ataskaita");

rpt::RunResult NEDARB_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int32_t from, int32_t to);

}  // namespace hr::sick
