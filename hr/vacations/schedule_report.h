// The vacation schedules report "Atostogų grafikai" (ATOST_GRAF_R): the
// planned vacations starting in a period, by employee name, with their
// calendar and working days, their working year and a column to sign.
#pragma once

#include "hr/vacations/report_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <QDate>

#include <vector>

namespace hr::vac {

inline const QString kSchedulesTitle = QStringLiteral("VIS_atostogu_grafikai");

// The parameters (process-wide report parameters), set to their defaults
// each time the report starts.
struct ScheduleReportParams {
    int32_t from = 0, to = 0;  // MEM.LAIK_PR, MEM.LAIK_PAB
    int collective = 0;        // ATA.KKL
    int unit = 0;              // ATA.ST
    int tn = 0;                // ATA.TNA
    int position = 9;          // MEM.A05_ET_NR: 0 to 3, 9 all
    // The current month, every employee, every position.
    static ScheduleReportParams defaults(const QDate& today);
    static ScheduleReportParams current();
    void store() const;
};

struct ScheduleReportRow {
    QString name;
    int tn = 0;
    int32_t from = 0, to = 0;
    int position = 0;  // 1 to 4
    int calendarDays = 0, workingDays = 0;
    int32_t yearFrom = 0, yearTo = 0;
};

// The rows: cards of the staff the user's rule set lets through, their
// plans starting in the period that pass the filters (the unit of the
// chosen position, any position's for all), sorted by name.  Cards, plans
// and the period's holidays are each read once.
std::vector<ScheduleReportRow> scheduleRows(st::Context& ctx, const ScheduleReportParams& p);

rpt::RunResult ATOST_GRAF_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ScheduleReportParams& p);

}  // namespace hr::vac
