// The reference lists: every small numbered code list of the suite in one
// table (PAVAD), their titles, and the lookups that turn a stored code into
// its name.  Lookups run on the caller's context and read its PAVAD
// instance (PAVADINA its PAVADA instance, so the caller's PAVAD buffer stays
// as it was).
#pragma once

#include "storage/context.h"

#include <QString>

namespace refs {

// The name of a code of a list; code 0 gives "" and leaves the buffer alone,
// a missing code gives "" and a cleared buffer, a found row stays in it.
QString PAVADIN2(st::Context& ctx, int list, int code, int longName = 0);
// The row of a list and code into the buffer, read afresh for a write that
// follows; false (and the store's error cleared) when there is none.
bool readListRow(st::Table& t, int list, int code);
// A05_F_E1: the check of a code typed into a report's parameter window:
// 0 passes; a code the list lacks gives message 2008, after which the
// caller keeps the focus on the field.  True when the code passes.
bool A05_F_E1(st::Context& ctx, int list, int code);
// The name of a position (list 33): its full name when filled, else the name.
QString PAREIG_PAV(st::Context& ctx, int code);
// A department's name (list 170), else the structural unit's name (list 2).
QString DEPART_PAD(st::Context& ctx, int department, int unit);
// A municipality's name (list 165).
QString SAV_PAV(st::Context& ctx, int code);
// The name of a template group (PAV:PAP1 of list 179); "" for none.
QString groupName(int group);
// The name of a code read through PAVADA.  PAVADA not open is a fault of the
// caller: the message is shown and "" returned.
QString PAVADINA(st::Context& ctx, int list, int code);
// The display picture of prices.
QString KAINA_FORMA();
// The title of the list in the PAVAD buffer ("" for a list without one).
QString PAV_T_P1(st::Context& ctx);
QString listTitle(int list);
// The title the running program gives the list: the fleet program shows
// list 153 without one.
QString programListTitle(int list);

}  // namespace refs
