// The vacation entitlement report "Atostogų priklausymas" (ATA53_R): for
// every employee still working, the yearly vacation days on a date, the
// seniority days and their total, in calendar days or in working days by
// the rules that apply to him then; the same rows as export lines.
#pragma once

#include "hr/vacations/facts.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <vector>

namespace hr::vac {

inline const QString kEntitlementTitle = QStringLiteral("Ataskaita");

struct EntitlementLine {
    int tn = 0;
    QString name;
    int calendarDays = 0, workingDays = 0, seniority = 0, total = 0, totalWorking = 0;
};

// One employee's line on the date: the yearly days of the first position's
// dated changes (ETAT_NR 0 or 1) dated by then, else the card's figure or
// 28; working days from them by the week when no change gives them; the
// pair of columns the rules of that date do not use is 0.
EntitlementLine entitlementLine(const Employee& e, int32_t date);

// Whether a card is listed: not dismissed from the first position and its
// flag ZM0:SD10 holds no non-zero digit.
bool listedForEntitlement(const db::ZM01D_Rec& c);

// The report on the date (MEM.MIN_DATA): the cards in name order, read
// with their rows in one walk a table; the export lines begin when it runs
// and are ended with it (a cancelled run leaves none).
rpt::RunResult ATA53_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int32_t date);

}  // namespace hr::vac
