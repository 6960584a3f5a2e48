// The demo company's business trips: a series of trip-order blanks and
// two orders numbered from it, each sending employees on trips.
#pragma once

#include "storage/context.h"

#include <QDate>

namespace hr::trips {

// Writes them for the demo staff (cards written already); the tables are
// created.  False on a failed write.
bool writeTripDemo(st::Context& ctx, const QDate& today);

}  // namespace hr::trips
