// The internal transfers of a month's fuel: the fuel bought under one
// materially responsible employee and drawn with the cards of others is
// handed over to them in the material-values accounting by internal-transfer
// documents (kind 87: a header in FPAGRA, lines in F18B), one document per
// receiving employee and one line per detail line, each detail line linked
// to the line that handed it over (KUR_D).  The fleet program only adds
// these documents; deleting one is the accounting's business, after which
// the clean-up and the collection clear what pointed at it.
//
// The questions come first, in the documents' order, before anything is
// written; then the month's rows are read once, in one snapshot, and the
// documents, links and marks are written in one transaction with every
// write checked: a failure rolls the whole run back, is shown, and leaves
// the month and the accounting as they were.  A purchase line without a
// transfer records the header of its own detail line's receiver.
#pragma once

#include "storage/context.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace fleet {

struct TransferResult {
    bool done = false;   // committed, or nothing to write
    bool asked = false;  // "&Taip" was answered
    int headers = 0;     // transfer documents added
    int lines = 0;       // transfer lines (and links) added
    int documents = 0;   // purchase documents handed over
    QString failure;     // the message shown when the run failed
};

// Purchase lines done of those to hand over.
using TransferProgress = std::function<void(int done, int total)>;

// VIDINIS_PERDAVIMAS: the transfers of (year, month).
TransferResult VIDINIS_PERDAVIMAS(st::Context& ctx, int year, int month, const TransferProgress& progress = {});

}  // namespace fleet
