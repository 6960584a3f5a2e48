// The working-time reports over the monthly timesheets of a period: the
// analysis by working-time code TAB_ANAL ("DARBO LAIKO ŽINIARAŠČIO
// ANALIZĖ", "VIS_darbo_laiko_analize": per code the employees with their
// entries and hours, one line per employee or per employee and day) and the
// detail TAB_DET_R ("Darbo laiko detalizacija", "tabelio_det": per employee
// the entries and hours of each code and unit).  Both read the months of
// the period once, in one walk over the timesheets by year, month and
// name, and add the entries of the period's days from memory.
#pragma once

#include "hr/timesheets/sheet_print_data.h"
#include "report/run.h"

#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace hr {

inline const QString kAnalysisTitle = QStringLiteral("VIS_darbo_laiko_analize");
inline const QString kDetailTitle = QStringLiteral("tabelio_det");

// One entry of a timesheet day within the period: its sheet, the day's
// date, the code and the hours (never 0; a day's entries end at code 0).
struct PeriodEntry {
    const db::DTABEL_Rec* sheet;
    int32_t date;
    int code;
    st::Decimal hours;
};
// Walks the sheets of the months from `from` to `to` (dates) that `keep`
// accepts and hands on every entry of a day from `from` to `to`.  A period
// whose start is after its end reads nothing.
SheetRead walkPeriod(st::Context& ctx, int32_t from, int32_t to, const std::function<bool(const db::DTABEL_Rec&)>& keep,
                     const std::function<void(const PeriodEntry&)>& take);

// ---- TAB_ANAL

// The choices of TAB_ANAL_F: employee, department, collective and code (0:
// all) and the kind, "Bendra" (one line per code and employee) or "Detali"
// (one per code, employee and day).
struct AnalysisChoice {
    int tn = 0, st = 0, kl = 0, code = 0;
    bool summary = true;
    int32_t from = 0, to = 0;
    static AnalysisChoice current();  // ATA.TNA, ATA.ST, ATA.KKL, ATA.ROD, ATA.ATASK_TIP, MEM.LAIK_PR/PAB
};
// One line: code, its name in list 139, the day (0 in the summary),
// the employee, the number of entries and their hours (h.mm).
struct AnalysisLine {
    int code = 0;
    QString codeName;
    int32_t date = 0;
    int tn = 0;
    QString name;
    int entries = 0;
    st::Decimal hours;
};
// The lines of the period in the order of code, staff number and day.
std::vector<AnalysisLine> TAB_ANAL_lines(st::Context& ctx, const AnalysisChoice& c, SheetRead* how = nullptr);
// The export: heading lines after "OPEN" and a line's fields (the mark,
// the staff number, the name, the day yyyy-mm-dd or empty, the count, the
// hours).
std::vector<QStringList> analysisHeading();
QStringList analysisLine(const AnalysisLine& l);

struct PeriodResult {
    rpt::RunResult run;
    bool viewFailed = false;
};
// The report and its export under the host's progress window and preview.
PeriodResult printAnalysis(st::Context& ctx, rpt::Host& host, const AnalysisChoice& c);

// ---- TAB_DET_R

// The choices of TAB_DET_F: employee (else the selection group when not
// empty), department and collective, and the period.
struct DetailChoice {
    SheetChoice who;
    int32_t from = 0, to = 0;
};
// One line: an employee's entries of one code in one unit, with the name,
// collective, position and its share of the first sheet met.
struct DetailLine {
    int tn = 0;
    QString name;
    int st = 0, kl = 0;
    int position = 0;
    st::Decimal share;
    int code = 0;
    int entries = 0;
    st::Decimal hours;
};
// The lines in the order of name, staff number, code and unit.
std::vector<DetailLine> TAB_DET_lines(st::Context& ctx, const DetailChoice& c, SheetRead* how = nullptr);
PeriodResult printDetail(st::Context& ctx, rpt::Host& host, const DetailChoice& c);

}  // namespace hr
