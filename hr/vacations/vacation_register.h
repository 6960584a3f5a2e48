// The vacation register "Atostogų žiniaraštis" (ATOST_ZIN_R): every vacation
// that overlaps a period, one line each, by employee name and type, with
// its calendar days (less the holidays, except for childcare leave) and its
// working days; the same lines as export lines.
#pragma once

#include "hr/vacations/report_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <vector>

namespace hr::vac {

// The parameters (process-wide report parameters), copied when the report
// starts.
struct RegisterParams {
    int32_t from = 0, to = 0;  // MEM.MIN_D1, MEM.MIN_D2
    int unit = 0;              // MEM.P_ST, 0 all
    int tn = 0;                // MEM.ZM0_TN, 0 all
    bool allTypes = true;      // MEM.VISI_TIPAI
    int type = 0;              // MEM.AT_TIP
    static RegisterParams current();
    void store() const;
};

struct RegisterRow {
    int tn = 0;
    QString name;      // 32 characters
    QString position;  // "V" or "1" to "4"
    int type = 0;
    int32_t from = 0, to = 0;
    int calendarDays = 0, workingDays = 0;
};

// SURINKIMAS: the vacations of the employees chosen (the unit of the first
// position) whose first day to real end overlaps the period, whenever they
// began; sorted by name, then type.  Cards, vacations and the holidays of
// the listed vacations are each read in one walk.
std::vector<RegisterRow> SURINKIMAS(st::Context& ctx, const RegisterParams& p);

inline const QString kRegisterTitle = QStringLiteral("Ataskaita");

// The report: the export lines begin when it runs and are ended with the
// walk (also when nothing overlaps; a cancelled run leaves none).
rpt::RunResult ATOST_ZIN_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const RegisterParams& p);

}  // namespace hr::vac
