// The fuel-norm type window "Kuro normos tipas": summer or winter norms
// and the date from which they apply, for the new waybill lines of the
// whole company.
#pragma once

#include "storage/context.h"

class QWidget;

namespace fleet {

// The menu entry: knt_f with request 2 on the caller's context.
int KNT_F_M(st::Context& ctx, QWidget* parent = nullptr);
// Request 2 in the context's pair (1 and 3 are refused, the view request only shows);
// leaves the response.
int knt_f(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace fleet
