// The demo's full waybills as the accounting has taken them: the current
// month's lines posted into the drivers' payroll rows, the month's ledger
// lines with the account and partner turnovers, and the vehicles' mileage,
// so that deleting a line or a driver's month has postings to take back.
#pragma once

#include "storage/context.h"

namespace fleet {

// Posts every line of the current month's drivers in one run, in the open
// accounting period the programs find at start; false when the run fails
// (nothing of it is kept) or the accounts check finds no insurer.  Run it
// after writeDemo.
bool writeDemoPostings(st::Context& ctx);

// The whole fleet demo, as a new demo folder gets it: the program's rows
// (writeDemo), the postings and the month's fuel purchases.
bool writeFleetDemo(st::Context& ctx);

}  // namespace fleet
