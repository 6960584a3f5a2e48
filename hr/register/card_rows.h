// What the card's embedded lists compute for a row: durations without
// holidays, the position mark, order numbers with their series, the texts of
// stored codes and the colour marks of inconsistent dates.  No windows: the
// lists, the printouts and their tests share them.
#pragma once

#include "hr/contracts/order_texts.h"
#include "storage/context.h"
#include "tables/absence.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace hr::reg {

// A vacation's calendar days: first day to its real end (the interruption
// date when set), less the public holidays for the annual and additional
// types.  16-bit, as the list shows it.  SVENTINES must be open.
int16_t TRUKME(st::Context& ctx, const db::ATOST_Rec& r);
// A schedule row's calendar days, less every public holiday whatever the type.
int16_t KAL_DIEN(st::Context& ctx, const db::ATGRAF_Rec& r);
// Days of the period first..last less its public holidays (both included).
int16_t daysWithoutHolidays(st::Context& ctx, int32_t first, int32_t last);
// The same over the holidays a run has read (sorted day numbers).
int16_t daysWithoutHolidays(int32_t first, int32_t last, const std::vector<int32_t>& holidays);
// A schedule row's calendar days over the holidays a run has read.
int16_t KAL_DIEN(const db::ATGRAF_Rec& r, const std::vector<int32_t>& holidays);

// An order number with its series (contracts::numberWithSeries).
using contracts::numberWithSeries;

// How a list marks a row's inconsistent dates.
enum class DateMark { None, Red, Orange };
// Start and end of a vacation: red when it ends before it starts, orange
// when it was interrupted before it started.
DateMark vacationDatesMark(const db::ATOST_Rec& r);
// The working year the vacation is for, when it ends before it starts.
DateMark workingYearMark(const db::ATOST_Rec& r);

// The texts of stored codes the lists show.
QString SUT_T_(int contractType);          // contract type, 13 characters
QString PRI_(const QString& orderKind);    // "+", "P", "-"
QString BL_TIPAS(int certificateType);     // sick-leave certificate type
QString GIM_RYS(const QString& relation);  // relation of a family member
bool isChild(const QString& relation);     // a son or a daughter
// The record card's words for the education level, the marital status and
// the military fitness.
QString KOR_R_F1(const QString& code);
QString KOR_R_F2(const QString& code);
QString KOR_R_F4(const QString& code);

// The view-only mark of the vacation form: 2 while the highlighted vacation
// belongs to a group vacation order, 0 otherwise; one value for the process.
int32_t& TEST2();

}  // namespace hr::reg
