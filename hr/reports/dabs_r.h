// The list of employee files "DARBUOTOJŲ ASMENS BYLŲ SĄRAŠAS" (DABS_R): a
// line for every position held on a date (mode 1) or left within a period
// (mode 2), by name, with its size, the dates of its contract, its start
// and its end and the employee's comment, closed by the signature lines.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kFilesTitle = QStringLiteral("VIS_Darbuotoju_bylos");

struct FilesChoice {
    int mode = 1;      // the menu entry's: 1 held on the date, 2 left in the period
    int32_t from = 0;  // MEM.LAIK_PR (mode 2)
    int32_t to = 0;    // MEM.LAIK_PAB: the date of mode 1, the period's end of mode 2
};

struct FileLine {
    QString name;
    QString post;  // the position's name
    int postCode = 0;
    int32_t contractDate = 0, start = 0, end = 0;
    QString positionMark;  // "(2)" to "(4)", empty for the first
    st::Decimal rate;      // 1 for a card's 0
    QString comment;
};

// Mode 1's check of the employee's orders (every position's, in key order):
// whether a position held on the date is listed.  A position is listed once.
bool ordersList(const std::vector<db::PASKYR_Rec>& orders, int32_t date);
// The lines by name.
std::vector<FileLine> fileLines(st::Context& ctx, const StaffRows& rows, const FilesChoice& c);
constexpr unsigned kFilesNeeds = N_ORDERS | N_CONTRACTS | N_COMMENTS;
// "Dirbantys 2024.06.01" / "Atleisti nuo 2024.01.01 iki 2024.01.31".
QString filesSubtitle(const FilesChoice& c);
rpt::RunResult DABS_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const FilesChoice& c);

}  // namespace hr::reports
