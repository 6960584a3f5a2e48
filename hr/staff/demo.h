// The demo company's staff records: a group qualification order whose
// lines wrote their employees' upgrade records, upgrades and attestations
// of employees' own, and a safety training with its commission and the
// participants entered from it; issued inventory, incentives and penalties
// and hygiene booklets.
#pragma once

#include "storage/context.h"

#include <QDate>

namespace hr::staff {

// Writes them for the demo staff (cards 1 to 200 written already, the
// reference lists filled); the tables are created.  False on a failed write.
bool writeStaffDemo(st::Context& ctx, const QDate& today);

}  // namespace hr::staff
