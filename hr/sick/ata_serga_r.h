// The report "SERGANTYS DARBUOTOJAI" (ATA_SERGA_R): the employees with a
// certificate overlapping a period, each with those certificates, and one
// export line a certificate.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/absence.h"
#include "tables/employees.h"

#include <vector>

namespace hr::sick {

// The report's parameters, copied when it starts.
struct SickReportParams {
    int tn = 0;                // ATA.TNA: one employee, 0 all
    int unit = 0;              // ATA.ST: department, 0 all
    int collective = 0;        // ATA.KKL: collective, 0 all
    int32_t from = 0, to = 0;  // the period, both days included
    int kind = 99;             // 99 every kind, else one kind code
    bool byName = true;        // the order: by name, else by staff number
    // The process-wide values the window shows (the kind is "Visi" again
    // at every run).
    static SickReportParams current();
    void keep() const;
};

// Whether a certificate belongs in the report: it overlaps the period and
// is of the chosen kind.
bool qualifies(const db::BIULDAT_Rec& b, const SickReportParams& p);
// ATA_SERGA_F1: the card is in use, inside the staff counts, the chosen
// employee, department and collective, and has a qualifying certificate
// (`certificates` are the employee's).
bool ATA_SERGA_F1(const db::ZM01D_Rec& z, const SickReportParams& p, const std::vector<db::BIULDAT_Rec>& certificates);

inline const QString kSickReportTitle = QStringLiteral("VIS_serga");

rpt::RunResult ATA_SERGA_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const SickReportParams& p);

}  // namespace hr::sick
