// The holiday list's fill and printout: the question the fill asks, the
// fill itself over the years the users need, and "VIS_sventines_dienos",
// the holidays of one year.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

#include <QString>

namespace hr {

inline const QString kHolidaysTitle = QStringLiteral("VIS_sventines_dienos");

// "Ar užpildyti šventinių dienų sąrašą? " for an empty table, "Ar
// atnaujinti ..." otherwise.
QString fillQuestion(bool empty);
// The fill from 1995 to the end of the year after `today`'s: only dates
// without a row are added.  SVENTINES is open.  Returns the rows added.
int fillHolidayList(st::Context& ctx, int32_t today);

// The holidays of `year` in date order; nothing is shown when the year has
// none.  SVENTINES is open.
rpt::RunResult SVENTES_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year);

}  // namespace hr
