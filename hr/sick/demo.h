// The demo company's sick-leave certificates: a month of them of every
// kind, registered, with the payroll's accruals 312 that pay the first
// days of the illnesses from the employer's funds; one benefit notice
// collected from them.
#pragma once

#include "storage/context.h"

#include <QDate>

namespace hr::sick {

// Writes them for the demo staff (cards 1 to 200 written already) over the
// month before today's; the tables are created.  False on a failed write.
bool writeSickDemo(st::Context& ctx, const QDate& today);

}  // namespace hr::sick
