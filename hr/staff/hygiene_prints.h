// The hygiene booklets list (ZMHIG_R): the employees employed on a date
// without a valid booklet, with one, or all, with the valid booklet's
// dates, printed and sent to the export chosen.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/employees.h"

#include <vector>

namespace hr::staff {

inline const QString kHygieneTitle = QStringLiteral("VIS_higienos_knygeles");

// The parameters of one run: the selection (0 without a valid booklet, 1
// with one, 2 all), the order (0 staff number, 1 name, 2 unit and name, 3
// next check) and the date validity is judged on.
struct HygieneParams {
    int selection = 0;
    int sort = 0;
    int32_t date = 0;
};

// One listed employee; the dates of his valid booklet, 0 without one.
struct HygieneLine {
    int tn = 0;
    QString name;
    int32_t next = 0, checked = 0;
    int unit = 0, position = 0;
};

// Whether a booklet checked on `checked` with its next check on `next` is
// valid on `date`: both ends included, never without a next check.
inline bool validOn(int32_t checked, int32_t next, int32_t date) { return next != 0 && checked <= date && date <= next; }

// The lines of the cards in use of employees employed on the date, sorted
// as asked.  ZM01D and ZMHIG open; the insured periods of SODRA2 are read
// once for the run.
std::vector<HygieneLine> hygieneLines(st::Context& ctx, const HygieneParams& p);
// The list; nothing to print (and no export) when no line.
rpt::RunResult ZMHIG_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const HygieneParams& p);

}  // namespace hr::staff
