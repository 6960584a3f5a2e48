// The bands of the working-time analysis and of the working-time detail,
// and what they print of the current line and its group.
#pragma once

#include "hr/timesheets/period_reports.h"

#include <map>

namespace hr {

struct AnalysisState {
    AnalysisChoice choice;
    AnalysisLine line;
    // The code's totals so far: its entries and VISO_VAL.
    int entries = -1;
    st::Decimal hours;
};
rpt::Layout analysisLayout(const AnalysisState* cur);

struct DetailState {
    std::map<int, QString> codes, units, collectives;  // lists 139, 2 and 9
    DetailLine line;
    // The employee's totals so far.
    int entries = -1;
    st::Decimal hours;
};
rpt::Layout detailLayout(const DetailState* cur);

}  // namespace hr
