// The full waybills' windows: the drivers of a period (f44at), a driver's
// month with its lines (f44af), the line form (f44bf) and its drivers'
// variant (f44bf_vair), chosen by KL_FORMA_PAGAL_TEISES.  The forms take
// the request in the context's pair and leave the response there, the
// driver's month in the context's F44A buffer and the line in its F44B
// buffer.
#pragma once

#include "storage/context.h"

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
}

namespace fleet {

// The drivers' window on its context, built and filled but not shown: the
// tables it reads are open while it lives; `owner` (the context of a window
// of its own) goes last.
fm::BrowseWindow* makeF44at(st::Context& ctx, QWidget* parent = nullptr, std::shared_ptr<void> owner = {});
// The same shown modally; its response.
int f44at(st::Context& ctx, QWidget* parent = nullptr);

void f44af(st::Context& ctx, QWidget* parent = nullptr);
void f44bf(st::Context& ctx, QWidget* parent = nullptr);
void f44bf_vair(st::Context& ctx, QWidget* parent = nullptr);
// Position 95 of the logged user's rights chooses the drivers' variant.
void KL_FORMA_PAGAL_TEISES(st::Context& ctx, QWidget* parent = nullptr);

// Position 95: the drivers' variant of the line form, no department
// names and no norms in the driver windows.
bool driversVariant(st::Context& ctx);

}  // namespace fleet
