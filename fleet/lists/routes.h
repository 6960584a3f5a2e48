// The routes register's computation without windows: the routes read once
// in a chosen order, and their printed list "VOD_marsrutai" on the band
// engine.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/fleet.h"

#include <QString>

#include <vector>

namespace fleet {

inline const QString kRoutesTitle = QStringLiteral("VOD_marsrutai");

// One entry of the sort window: its sign ("+" ascending, "-" descending),
// its title and the field it orders by.
struct SortEntry {
    QChar sign = QLatin1Char('+');
    QString title;
    QString field;  // "WEM:KOD" or "WEM:PAV"
};
// The sort window's entries as it opens: by code, then by name, ascending.
std::vector<SortEntry> routeSortEntries();
// The order text of the entries in their order: "+WEM:KOD,+WEM:PAV".
QString orderText(const std::vector<SortEntry>& entries);

// Every route, read in one walk, in the order of an order text (names
// compared ignoring case); fields the text does not name leave the code
// order.  A read error other than the end is reported (warning 35) and ends
// the reading as at the end.
std::vector<db::WEMARS_Rec> routesInOrder(st::Context& ctx, const QString& order);

// The printed list of the routes in that order; an empty register shows the
// notice that there is nothing to print.
rpt::RunResult routesReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const QString& order);

}  // namespace fleet
