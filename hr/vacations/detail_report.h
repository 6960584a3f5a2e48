// The detailed vacation-usage reports "DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS":
// for each chosen employee working on the date, a line a working year with
// the days due, used and left, and under it the pieces the entitlement was
// made of.  The new report (ATA52_R3D) counts the current position in
// calendar days up to the new rules and in working days from them, the two
// side by side, and exports its lines; the old one (ATA52_R3) counts every
// position held in calendar days, two positions side by side.
#pragma once

#include "hr/vacations/report_choice.h"
#include "hr/vacations/year_count.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <QDate>

namespace hr::vac::reports {

inline const QString kDetailTitle = QStringLiteral("VIS_atosotogu_panaudojimas_det");

// The choices of a run (the window ATA52_R3_F's), copied when it starts.
struct DetailParams : ReportChoice {
    int order = 0;           // 0 name, 1 collective, 2 unit, 3 staff number, 4 department
    bool wholeDays = false;  // "sveiką"
    static DetailParams current();
    void store() const;
};

// The lines of a run in the order chosen, with the pieces of their years;
// `oldRules` holds the staff numbers of the new report's cards kept on
// calendar days ("K" by their name).
struct DetailRun {
    std::vector<DetailLine> lines;
    std::vector<DayPiece> pieces;  // by staff number, year, position and line
    std::vector<int> oldRules;
};
DetailRun SURINKIMAS(st::Context& ctx, const DetailParams& p, Variant v);

rpt::RunResult ATA52_R3D(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const DetailParams& p);
rpt::RunResult ATA52_R3(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const DetailParams& p);

}  // namespace hr::vac::reports
