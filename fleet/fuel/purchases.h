// The fleet's copy of the month's fuel purchase documents, what its windows
// compute without a window: the month's clean-up, a document's status marks
// and a purchase line's split total.
//
// The four tables (KUR_K documents, KUR_A their lines, KUR_B the lines'
// detail by card and receipt, KUR_D the details' links to the transfer
// lines) share the document's date, series and number; nothing in the
// integrity layer ties them, so their writers cascade by hand.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/fleet.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace fleet {

// Status bits of a purchase document (KRK:PERD_POZ).
inline constexpr uint8_t kPurchaseNotHandedOver = 1;  // a line without a transfer
inline constexpr uint8_t kPurchaseNotSplit = 2;       // a line whose split differs from its quantity

// A purchase line is handed over once a transfer names it.
inline bool handedOver(const db::KUR_A_Rec& a) { return a.VID_DN != 0 || a.VID_DAT != 0; }

// The marks of a document from its lines.
uint8_t purchaseState(const std::vector<db::KUR_A_Rec>& lines);

// The marks of the document at `position` recomputed from its lines, the
// document held for at most a second and written only when they changed.
// False (the context's error set) when it could not be read or written.
bool documentState(st::Context& ctx, int64_t position);

struct CleanupResult {
    bool done = false;
    int documents = 0;  // documents gone from the accounting, removed with their rows
    int links = 0;      // links whose transfer is gone, removed
    QString failure;    // the message shown when it failed
};

// The month's clean-up: a document whose accounting document (kind 865) is
// gone leaves with its lines, details and links; a link whose transfer
// document (kind 87) is gone leaves.  The month's rows are read once, in
// one snapshot, and the deletions run in one transaction with every one
// checked: a failure rolls back, is shown, and leaves the month as it was.
CleanupResult cleanMonth(st::Context& ctx, int year, int month);

// The split total of a purchase line: the sum of its detail lines, written
// into KRA:K_PASK.  Runs inside the caller's transaction (the detail line's
// write): the purchase line is written first, so a second station writing
// a detail line of the same purchase line waits for this one and counts
// its line.  A detail line being deleted in the same transaction is left
// out by its number (`leaving`; 0: none).  False (the context's error set)
// when a read or write failed.
bool recountSplit(st::Context& ctx, int32_t date, const QString& series, int32_t number, int32_t line, int32_t leaving = 0);

// How much a detail line may hold: the purchase line's quantity less what
// its other detail lines hold (`current` is the line's own quantity as the
// form opened, 0 for a new one).
st::Decimal detailLimit(const db::KUR_A_Rec& a, st::Decimal current);

}  // namespace fleet
