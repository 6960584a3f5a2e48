// The expiry reports of "Galiojimo pabaiga": the probation periods that end
// in a period (BAND_LAIK_R, by end and name, exported), the fixed-term
// contracts whose term ends in it (SUT_TERM_R, grouped by unit) and the
// working-capacity levels set until a day of it (DARBING_R, by name).
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kExpiryTitle = QStringLiteral("Ataskaita");

struct ExpiryPeriod {
    int32_t from = 0, to = 0;  // MEM.DATA, MEM.DATA1 or MEM.LAIK_PR, MEM.LAIK_PAB; to 0: open (probation only)
};

// The end of probation of a contract: before 1 July 2017 its text read as
// yyyy.mm.dd (0 when it does not read so), from then its date.
int32_t probationEnd(const ContractRow& c);
// The contract types' names (1 "terminuota" to 8 "patarnavimo darbams";
// empty for the others) and the working-capacity level's text.
QString contractKind(int code);
QString capacityLevel(const QString& level);
// "[ 2024.06.01, 2024.06.30 ]".
QString expiryPeriodText(const ExpiryPeriod& p);

struct ProbationLine {
    const StaffCard* card = nullptr;
    int32_t end = 0;
};
struct ContractLine {
    const StaffCard* card = nullptr;
    const ContractRow* contract = nullptr;  // the latest of any position
};

// The probations that end from `from` to `to` (open when 0) of the main
// position's latest contract, by end and then name; cards outside the
// staff counts never.
std::vector<ProbationLine> probationLines(st::Context& ctx, const StaffRows& rows, const ExpiryPeriod& p);
// SUT_TERM_F1 with the rules: by unit code and then name.
std::vector<ContractLine> contractLines(st::Context& ctx, const StaffRows& rows, const ExpiryPeriod& p);
// DARBING_F1 with the rules: by name.
std::vector<const StaffCard*> capacityLines(st::Context& ctx, const StaffRows& rows, const ExpiryPeriod& p);
constexpr unsigned kExpiryNeeds = N_CONTRACTS;

rpt::RunResult BAND_LAIK_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ExpiryPeriod& p);
rpt::RunResult SUT_TERM_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ExpiryPeriod& p);
rpt::RunResult DARBING_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ExpiryPeriod& p);

}  // namespace hr::reports
