// The notices about changes in the military registration of the staff:
// the employees hired (ATA15_R) or dismissed (ATA16_R) on position 1 in a
// period whose military row holds a document number or a rank, by name.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kArmyHiredTitle = QStringLiteral("VIS_karine_iskaita_priimti");
inline const QString kArmyLeftTitle = QStringLiteral("VIS_karine_iskaita_atleisti");

struct ArmyChoice {
    bool hired = true;         // ATA15_R, else ATA16_R
    int32_t from = 0, to = 0;  // MEM.LAIK_PR, MEM.LAIK_PAB, both included
    int32_t bornFrom = 0;      // MEM.A15_GMD: born on or after it, when given
};

// A15_R_F1 / A16_R_F1: the card is listed.
bool armyListed(st::Context& ctx, const StaffCard& z, const db::ARMIJA_Rec* army, const ArmyChoice& c);
// The listed cards by name, each with its military row.
std::vector<std::pair<StaffCard, db::ARMIJA_Rec>> armyLines(st::Context& ctx, const StaffRows& rows, const ArmyChoice& c);
rpt::RunResult ATA15_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ArmyChoice& c);

}  // namespace hr::reports
