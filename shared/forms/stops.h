// Thumb stops of a browse's vertical scroll bar: 100 key values spread over
// the key range of a sort order, so that dragging the thumb to a position
// jumps to the part of the list it stands for.
#pragma once

#include "storage/context.h"

#include <QString>

#include <array>
#include <cstdint>

namespace fm {

// Numeric stops: low + k * (high - low) / 99 for k = 0..98, then high.
void SETUPREALSTOPS(st::Context& ctx, double low, double high);
double NEXTREALSTOP(st::Context& ctx);

// Text stops for a key field of `size` characters.  List type 1 (the only
// one the browses use) spreads the stops over the upper-case letters.
void SETUPSTRINGSTOPS(st::Context& ctx, const QString& low, const QString& high, int32_t size, int32_t listType = 1);
QString NEXTSTRINGSTOP(st::Context& ctx);

// The fixed stops of the reference browse's sort by name: two blanks, then
// per letter the letter followed by a blank, F, N and T ("A " left out, Q and
// Z only with a blank and N).
const std::array<QString, 100>& SORT_ALPHA();

// The upper-case letters of the Windows-1257 code page in byte order: the
// characters text stops are made of.
const QByteArray& sortCharacters();

// Key order of texts: the upper-cased Windows-1257 bytes without trailing
// blanks, compared bytewise (how the keys that ignore case are ordered).
int compareKeyText(const QString& a, const QString& b);

}  // namespace fm
