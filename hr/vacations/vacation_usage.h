// The vacation usage report "DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS" (ATA52_R4)
// for the employees working today: each annual and additional vacation
// with its calendar and working days, the working year it was granted for,
// an interruption with the days not taken, and per employee the date the
// vacations are used up to.  A run rebuilds a work table of its own in the
// work directory (the layout ATAP01) and prints it in the order chosen;
// two runs at once do not meet.
#pragma once

#include "hr/vacations/facts.h"
#include "hr/vacations/report_choice.h"
#include "report/pavad_print.h"
#include "report/run.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"

#include <QDate>

#include <functional>
#include <vector>

namespace hr::vac::usage {

inline const QString kUsageTitle = QStringLiteral("VIS_atosotogu_panaudojimas");
// The sort window's entries, in the order of their numbers.
inline const QString kUsageOrders =
    QStringLiteral("Pagal vardą,pavardę|Pagal kolektyvą|Pagal struktūrinį padalinį|Pagal tebelinį Nr.|Pagal departamentą");

// The choices of a run, copied when it starts: the orders looked at are
// those of working years starting from the first year and by the orders'
// date; the employees those working on the date.
struct UsageChoice : ReportChoice {
    bool bySchedules = false;  // MEM.DARB_GRAF_POZ
    int order = 0;             // the sort window's entry
    static UsageChoice current();
    void store() const;
    // What every run sets before its window.
    static void resetForRun(const QDate& today);
};

// DARBO_DIENOS: the days from `from` to `to` that are neither public
// holidays nor Saturdays or Sundays (a holiday on a weekend once).
int DARBO_DIENOS(int32_t from, int32_t to, const Holidays& h);

// The day counts of a vacation's row: its calendar days less the holidays
// and its working days (the days recorded with it; for an interrupted one
// the working days of its whole span), and after an interruption the
// calendar and working days not taken.  All 0 without a first or last day.
struct DayCounts {
    int calendar = 0, working = 0, notTakenCalendar = 0, notTakenWorking = 0;
};
// The working days of a range by the schedules (DARB_GRAF): nullptr counts
// them by the calendar.
using ScheduleDays = std::function<int(int32_t from, int32_t to)>;
DayCounts DIENOS(const db::ATAP01_Rec& row, const Holidays& h, const ScheduleDays& bySchedule = nullptr);

// The days of [from, to] a month's schedule plans hours for, month by
// month; a month without a schedule counts by the calendar.  `scheduleOf`
// gives the schedule of a month (nullptr when there is none).
int scheduledDays(int32_t from, int32_t to, const Holidays& h,
                  const std::function<const db::DTGRAF_Rec*(int year, int month)>& scheduleOf);

// A row of the report: the work table's row and its day counts.
struct UsageRow {
    db::ATAP01_Rec row{};
    DayCounts days;
};
// SURINKIMAS: the work table rebuilt for the choice and read back in the
// order chosen, with the rows' counts.  False (the error set) when the work
// table cannot be made.
bool SURINKIMAS(st::Context& ctx, const UsageChoice& c, std::vector<UsageRow>& rows);

// The report; nothing found ends it without a preview.  The work table
// does not outlive the run.
rpt::RunResult ATA52_R4(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const UsageChoice& c);

}  // namespace hr::vac::usage
