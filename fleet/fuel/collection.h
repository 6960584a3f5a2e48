// The collection of a month's fuel purchases: the fuel lines of the
// month's purchase documents of the accounting (kind 865: a header in
// FPAGRA, lines in F18B whose material is of kind "KURAS_S" or "KURAS_D")
// become the fleet's own purchase documents (KUR_K) and fuel lines (KUR_A),
// where they are split by card and receipt and handed over later.  It can
// be run again at any time: rows already there are brought up to date, not
// doubled.
//
// The run reads each table once for its range in one snapshot and writes
// in one transaction with every write checked: a failure rolls the whole
// run back, is shown, and leaves the month as it was.  A fuel line whose
// purchase line is no longer bought (deleted, excluded, zero, another
// material) goes to 0, so the month never shows fuel no longer bought; a
// line handed over keeps its quantity while its transfer document exists.
#pragma once

#include "storage/context.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace fleet {

struct CollectionResult {
    bool done = false;  // committed (or nothing to change)
    int purchases = 0;  // the month's purchase lines of fuel
    int documents = 0;  // KUR_K rows added
    int added = 0;      // KUR_A rows added
    int changed = 0;    // KUR_A rows rewritten
    QString failure;    // the message shown when the run failed
};

// Progress of a run: purchase lines done of all, and the date of the line.
using CollectionProgress = std::function<void(int done, int total, int32_t date)>;

// KURO_SURINKIMAS: the collection of (year, month), from its first to its
// last day.
CollectionResult KURO_SURINKIMAS(st::Context& ctx, int year, int month, const CollectionProgress& progress = {});
// What a committed collection of (year, month) tells the clerk: what it
// added and changed, or why the month shows nothing.
QString collectionSummary(const CollectionResult& r, int year, int month);

}  // namespace fleet
