// The vacation usage information report "Atostogų panaudojimo informacija"
// (ATOST_PAN_R) of one employee: the days used in each working year of his
// first position, annual (less the holidays), special-purpose, of these the
// days of leaves that do not count as time worked, and their total.
#pragma once

#include "hr/vacations/report_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <QDate>

#include <vector>

namespace hr::vac {

inline const QString kUsageTitle = QStringLiteral("Ataskaita");

// The parameters, set to their defaults each time the report starts.
struct UsageParams {
    int firstYear = 0;  // MEM.MET: the year of the hire date, else this year
    int32_t until = 0;  // MEM.LAIK_DAT: today
    static UsageParams defaults(const db::ZM01D_Rec& card, const QDate& today);
    static UsageParams current();
    void store() const;
};

struct UsageYear {
    int32_t from = 0, to = 0;
    int annual = 0, special = 0, unpaid = 0;
    int total() const { return annual + special; }
    QString text() const;  // "2016.03.15 / 2017.03.14"
};

// The working years listed and the days counted in them, from the
// employee's vacations (ATO:TN_KEY order), the types and the holidays of
// those vacations.  A vacation lying inside the one kept before it is
// dropped, one overlapping it counts from the day after; a vacation that
// began before the first listed year counts its days inside the listed
// years.  A type missing from the list counts as an accruing annual one.
std::vector<UsageYear> usageYears(int32_t hire, const std::vector<db::ATOST_Rec>& vacations, const TypeRows& types,
                                  const Holidays& h, const UsageParams& p);

// The report on the card as the caller holds it (unsaved values count);
// an employee without a hire date is told so and gets no preview.
rpt::RunResult ATOST_PAN_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::ZM01D_Rec& card,
                           const UsageParams& p);

}  // namespace hr::vac
