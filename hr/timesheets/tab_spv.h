// The official monthly working-time sheet "DARBO LAIKO APSKAITOS
// ŽINIARAŠTIS" ("VIS_tabelis"): the individual timesheets (TAB_SPV2 the
// standard layout, TAB_SPV3 the detailed one, TAB_SPV4 the detailed one
// with the new overtime) and the sheets of one work group (TAB_SPV2G,
// TAB_SPV3G, TAB_SPV4G), each a walk over the rows of the month read
// once and a band layout, with the per-object summary as export lines.
#pragma once

#include "hr/timesheets/sheet_print_data.h"
#include "report/run.h"

#include <QString>
#include <QStringList>

namespace hr {

inline const QString kSheetPrintTitle = QStringLiteral("VIS_tabelis");

// The orders the sort window offers: the individual prints and the detailed
// group print four, the standard group print two.
QStringList sheetSortChoices(SheetSource src, SheetLayout layout);

// What one print is asked.
struct SheetPrint {
    SheetSource source = SheetSource::Individual;
    SheetLayout layout = SheetLayout::Standard;
    int year = 0, month = 0;
    int32_t group = 0;   // the work group of the group prints
    int sort = 0;        // the chosen line of sheetSortChoices
    SheetChoice choice;  // the employee choice of the options window
    // The signatories' texts (MEM.TEKST1 .. MEM.TEKST4).
    QString position1, name1, position2, name2;
};

// The rows of the print in the chosen order: timesheets or group sheets.
void sortSheets(std::vector<db::DTABEL_Rec>& rows, int sort);
void sortGroupSheets(std::vector<db::DGTABEL_Rec>& rows, SheetLayout layout, int sort);

struct SheetPrintResult {
    rpt::RunResult run;
    bool viewFailed = false;  // warning 36 shown, nothing printed
    QStringList messages;     // the rows' "no schedule" messages
};

// The print under the host's progress window and preview.  The tables are
// opened here (use counters); a sheet table that cannot be opened shows
// standard warning 36 and prints nothing.  Each row without any schedule
// shows the self-closing message of GRAF_VAL.
SheetPrintResult printSheets(st::Context& ctx, rpt::Host& host, const SheetPrint& p);

inline SheetPrintResult TAB_SPV2(st::Context& ctx, rpt::Host& host, SheetPrint p) {
    p.source = SheetSource::Individual, p.layout = SheetLayout::Standard;
    return printSheets(ctx, host, p);
}
inline SheetPrintResult TAB_SPV3(st::Context& ctx, rpt::Host& host, SheetPrint p) {
    p.source = SheetSource::Individual, p.layout = SheetLayout::Detailed;
    return printSheets(ctx, host, p);
}
inline SheetPrintResult TAB_SPV2G(st::Context& ctx, rpt::Host& host, SheetPrint p) {
    p.source = SheetSource::Group, p.layout = SheetLayout::Standard;
    return printSheets(ctx, host, p);
}
inline SheetPrintResult TAB_SPV3G(st::Context& ctx, rpt::Host& host, SheetPrint p) {
    p.source = SheetSource::Group, p.layout = SheetLayout::Detailed;
    return printSheets(ctx, host, p);
}

// The detailed layout with the new overtime (codes 97-99 as totals of
// their own, every other entry of a day in the cell).
inline SheetPrintResult TAB_SPV4(st::Context& ctx, rpt::Host& host, SheetPrint p) {
    p.source = SheetSource::Individual, p.layout = SheetLayout::NewOvertime;
    return printSheets(ctx, host, p);
}
inline SheetPrintResult TAB_SPV4G(st::Context& ctx, rpt::Host& host, SheetPrint p) {
    p.source = SheetSource::Group, p.layout = SheetLayout::NewOvertime;
    return printSheets(ctx, host, p);
}

// ---- the layouts (tab_spv_layout.cpp)

// What the bands print of the current row and its group.
struct SheetPrintState {
    QString company;    // IST_PV
    QString groupName;  // STP_
    QString title;      // TIT_
    std::array<QString, 31> dayMarks;
    QString signatories[4];
    // The current row.
    int number = 0;  // KELINTAS_
    int tn = 0;
    QString name, position, scheduleNumber, scheduleHours;
    SheetLine line;
    // The totals of the group the row belongs to.
    GroupTotals totals;
    int32_t groupKey = 0;  // SKELIMAS
};
rpt::Layout sheetLayout(SheetLayout layout, SheetSource src, bool smallType, const SheetPrintState* cur);

}  // namespace hr
