// The name of a code in a reference list: PAVADIN (dialogs/helpers.h).
#pragma once

#include "storage/context.h"

namespace dlg {
QString refNameOf(st::Context& ctx, int list, int code);
}
