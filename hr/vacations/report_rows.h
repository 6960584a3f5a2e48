// What the vacation printouts and reports read once for a run: the vacation
// types by identifier, the public holidays of a period, and the texts they
// print dates and names in.
#pragma once

#include "hr/vacations/facts.h"

#include <QString>

#include <map>

namespace hr::vac {

// Every ATOIST row by ATO1:ID.
using TypeRows = std::map<int, db::ATOIST_Rec>;
TypeRows readTypes(st::Context& ctx);
// The row of a type, or a cleared row when the list lacks it.
db::ATOIST_Rec typeRow(const TypeRows& t, int id);

// The public holidays dated from `from` to `to` (both included), read in
// one walk of SVENTINES.
Holidays readHolidays(st::Context& ctx, int32_t from, int32_t to);

// A name's place in name order (the name keys' order): upper case, in the
// Windows-1257 byte order.
QByteArray nameOrder(const QString& name);

// "Puslapio Nr.: 3": the page number of the reports' heads.
QString pageNumber(int page);

// 2024.07.01, blank for 0.
QString dottedDate(int32_t d);
// 2024-07-01, blank for 0.
QString dashedDate(int32_t d);

}  // namespace hr::vac
