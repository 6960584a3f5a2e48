// The numbers of the accounting documents the fleet program writes.  The
// counter of a document kind is the row of reference list 4 whose code is
// the kind; its name starts with the last number given, so every
// workstation continues the same sequence.
#pragma once

#include "storage/context.h"

#include <QString>

#include <cstdint>

namespace fleet {

// How long a counter row is waited for when another workstation holds it.
inline constexpr int kCounterHoldSeconds = 5;

// The number after `previous` for a document kind: 1 again after 999999
// for kinds 1002 to 1112, after 9999999 for kinds below 989, and after
// 99999999 for every kind; otherwise previous + 1.
int32_t nextDocumentNumber(int16_t kind, int64_t previous);

// The number at the start of a counter row's name: leading blanks dropped,
// read up to the first character that is not a digit; 0 when there is none.
int64_t counterNumber(const QString& name);

// How a writer words the counter row's name after giving `number`: for a
// row it adds (`added`), after the number started again at 1 (`wrapped`),
// or otherwise.
using CounterName = QString (*)(int32_t number, int16_t kind, bool added, bool wrapped);

// The next number of `kind`, its row worded by `name`.  The row is held
// from its read until it is written back, waiting at most
// kCounterHoldSeconds; a missing row is added with the number 1.  A number
// whose row could not be held, read or written is never handed out: the
// answer is then 0 and the context's error says why.  Inside a transaction
// of the caller's the write is part of it and goes back with it.  PAVAD is
// opened for the call when it is not open.
int32_t takeDocumentNumber(st::Context& ctx, int16_t kind, CounterName name);

// NAUJAS_DOKUMENTO_NR: the next number of a document kind; the row's name
// is the number, 17 blanks and the kind.  0 (the error set) when it could
// not be written.
int32_t NAUJAS_DOKUMENTO_NR(st::Context& ctx, int16_t kind);

}  // namespace fleet
