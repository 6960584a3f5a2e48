// The station's work list QGRUP: the individuals of the 1-SD / 2-SD notice
// being prepared, and the 14-SD pick list.  One file a workstation (the
// work directory's "qgrupvi.tps", hr::state().QGRUP_), shared by the
// windows that build such a list: each makes it anew, empty, when it opens
// and holds it with writing denied to others, so on one workstation only
// one of them works on it at a time.
#pragma once

#include "storage/context.h"
#include "tables/workfiles.h"

namespace hr::sodra {

// The context's QGRUP under the station's name.
st::Tbl<db::QGRUP>& workList(st::Context& ctx);

// Closes the context's QGRUP, creates it anew (empty) and opens it for
// reading and writing with writing denied to others.  False, with the
// context's error set, when another window or program holds it.  The
// caller's use counter of the table is left as it was.
bool recreateWorkList(st::Context& ctx);

}  // namespace hr::sodra
