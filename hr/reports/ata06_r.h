// The hired and the dismissed list (ATA06_R, the menu entry's mode 1 or
// 2): a row for every hiring (dismissal) of positions 1 and 2 within the
// period, from the card's date and from the HR orders of other dates,
// grouped by unit or collective on the hired list, each row exported (the
// employee's last one with his contract, dismissal ground, phones, address
// and passport, 15 fields; the earlier ones 10).
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kHiredTitle = QStringLiteral("VIS_priimti_atleisti");

struct HiredChoice {
    int mode = 1;              // 1 hired, 2 dismissed
    int32_t from = 0, to = 0;  // MEM.LAIK_PR, MEM.LAIK_PAB, both included
    int grouping = 0;          // MEM.RUS_POZ: 0 name, 1 unit and name, 2 collective and name
};

// An event of a position: its date, the hire or dismissal it is, the
// position (1 or 2).
struct StaffEvent {
    int32_t date = 0, hire = 0, dismissal = 0;
    int position = 1;
};
// A06_R_F1: the card's events of the mode in the period, by date and
// position; none for a card not in use or outside the staff ("8").
std::vector<StaffEvent> A06_R_F1(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, const HiredChoice& c);

struct HiredEntry {
    StaffCard card{};
    int64_t group = 0;
    std::vector<StaffEvent> events;
};
std::vector<HiredEntry> hiredEntries(st::Context& ctx, const StaffRows& rows, const HiredChoice& c);
// The contract kind's text of the list (0 "Neterminuota" to 5).
QString contractKindText(int kind);
rpt::RunResult ATA06_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const HiredChoice& c);

}  // namespace hr::reports
