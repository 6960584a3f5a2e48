// The company's average number of employees "Vidutinis darbuotojų skaičius"
// (DARB_SK_R): the count of the cards employed over the three months that
// end on the chosen date, less those on maternity or childcare leave then,
// printed as one figure with two decimals.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kHeadcountTitle = QStringLiteral("VIS_vidutinis_darbuotoju_skaicius");

// The window's first day: the same day number three months before `end`, a
// day beyond that month's last carried into the next (31 May gives 3 March).
int32_t headcountStart(int32_t end);
// DIRBO3: the card's first position is held over the window.  Hired on `to`
// or later it is not; dismissed before `from`, or on `to`, it is not.  A
// dismissal after `to` still counts the card as employed then.
bool DIRBO3(const StaffCard& z, int32_t from, int32_t to);
// VAIK_ATOST: a maternity or childcare leave, or a pregnancy and maternity
// certificate, lying within the window or covering it whole.
bool onChildLeave(const StaffRows& rows, int tn, int32_t from, int32_t to);
// VID_SARAS: the count over every card for the window ending on `end`.
int headcount(const StaffRows& rows, int32_t end);
constexpr unsigned kHeadcountNeeds = N_VACATIONS | N_CERTIFICATES;
rpt::RunResult DARB_SK_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int32_t end);

}  // namespace hr::reports
