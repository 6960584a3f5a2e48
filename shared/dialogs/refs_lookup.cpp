/*
 * Forwards the list and code to PAVADIN, returning its text.
 */
#include "refs_lookup.h"

#include "dialogs/helpers.h"

namespace dlg {

QString refNameOf(st::Context& ctx, int list, int code) { return PAVADIN(ctx, list, code); }

}  // namespace dlg
