// The printout of a group vacation order (ATOIS_R): the company heading,
// "ATOSTOGŲ ĮSAKYMAS", the order's date and number, one numbered sentence a
// line saying who is on vacation from which day to which, the free text and
// the company head who signs it.
#pragma once

#include "hr/vacations/order_print.h"
#include "tables/absence.h"

namespace hr::vac {

inline const QString kGroupOrderTitle = QStringLiteral("VIS_atostogu_isakymas");

// The date line: "2024 m. liepos  1 d. Nr. " and the order number as stored,
// its trailing blanks kept.
QString groupOrderDateLine(const db::ATOISA_Rec& order);
// One line's sentence: "       3. Direktorius Jonaitis Jonas atostogaus nuo
// 2024-07-01 iki 2024-07-14 ." (the dates in the workstation's short form).
QString groupOrderSentence(int n, const QString& position, const QString& name, int32_t from, int32_t to);

// ATOIS_R: `askTexts` runs first (the window "Papildoma informacija"); then
// the order's lines in AIB:ID_KEY order, numbered from 1; an order without
// lines previews nothing.  `acknowledgeOnce`, which the window that asks
// hands on: one "Susipažinau:" under the signature instead of one a line.
rpt::RunResult ATOIS_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::ATOISA_Rec& order,
                       const std::function<OrderTexts()>& askTexts, bool acknowledgeOnce = false);

}  // namespace hr::vac
