// The work schedule printout "DARBO GRAFIKAS" (VIS_Darbo_grafikas): for
// every employee position of the month the schedule that governs it (the
// employee's own, else the unit's, the collective's, the work object's or
// the company's), day by day the hours or the times, the second work
// period, the lunch break, the further breaks, the absence letters and the
// totals; the footer with the working-day note, the comment and the two
// signatories; and the same content as export lines.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/worktime.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace hr {

inline const QString kGrafTitle = QStringLiteral("VIS_Darbo_grafikas");

// The options of the print options window (process-wide report
// parameters), copied when the printout starts.
struct GrafOptions {
    int collective = 0;                          // ATA.KKL
    int unit = 0;                                // ATA.ST
    int staffNumber = 0;                         // ATA.TNA
    int order = 0;                               // ATA.ATASK_TIP
    int par1 = 0, pav1 = 0, par2 = 0, pav2 = 0;  // MEM.KOD_PAR1 .. MEM.KOD_PAV2
    bool comment = false;                        // MEM.KOM_POZ
    static GrafOptions current();
    void store() const;
};

// One employee position to print.
struct WorkRow {
    int tn = 0;
    QString name;
    int unit = 0, collective = 0;
    int position = 0;  // 1 or 2 from January 2011, 0 before
    st::Decimal size;
    int32_t hired = 0, dismissed = 0;
    int32_t object = 0;
};

// SURINKIMAS: the positions of the month that pass the options, the
// selection group of report family 1 and the user's rule set, sorted by the
// chosen order.  ZM01D and GRUPES are open.
std::vector<WorkRow> SURINKIMAS(st::Context& ctx, int year, int month, const GrafOptions& o);

// The schedule that governs a row, if any (DTGRAF open).
std::optional<db::DTGRAF_Rec> governingSchedule(st::Context& ctx, const WorkRow& w, int year, int month);

// The further breaks of a schedule by their number within a day: break k of
// day d is row k's start[d] and end[d].
struct BreakRow {
    std::array<st::Decimal, 31> start{}, end{};
};
std::vector<BreakRow> breakRows(st::Context& ctx, int32_t schedule);

// What one work row prints.
struct RowCells {
    QString mark;       // "D - 15"
    int days = 0;       // working days
    st::Decimal hours;  // hours.minutes total
    bool secondPeriod = false;
    std::array<bool, 31> working{};
    // Per day: line 1, line 2, second period start and end, lunch start and
    // end.
    std::array<std::array<QString, 6>, 31> cell;
};
RowCells rowCells(st::Context& ctx, const db::DTGRAF_Rec& g, const WorkRow& w);
// A number of a cell: two decimals right-aligned in five characters; a
// start carries "-" as its sixth.
QString cellNumber(st::Decimal v, bool start = false);
// The schedule's letter and its number text, cut to 12 characters.
QString scheduleMark(const db::DTGRAF_Rec& g);
// "2024 m. sausio mėn."
QString grafMonthText(int year, int month);

// The export lines 5 to 9 (fields, before they are joined).
QStringList exportHeading1();
QStringList exportHeading2();
QStringList exportScheduleLine(const db::DTGRAF_Rec& g, const WorkRow& w, const RowCells& c);
QStringList exportLunchLine(const db::DTGRAF_Rec& g);
QStringList exportBreakLine(const db::DTGRAF_Rec& g, const BreakRow& b);
// The hours total as the export writes it: the shortest decimal form.
QString shortestDecimal(st::Decimal v);

// GRAF_SPV after its options: the printout of the month under the host's
// progress window and preview.  A cancelled or empty run writes no export.
rpt::RunResult GRAF_SPV(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month,
                        const GrafOptions& o);

}  // namespace hr
