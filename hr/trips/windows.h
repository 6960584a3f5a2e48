// The business trips' windows: the trip orders list (a window of its own),
// the order form with its numbered blank and its lines, the line form, and
// the order print.
#pragma once

#include "storage/context.h"
#include "tables/staff.h"

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
}

namespace hr::trips {

// The list of every trip order; the copy it makes waits in its context.
fm::BrowseWindow* KOMANDIRUOTES_T(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
// The order entry on the context's request, the order in the KOM_DIRA
// buffer: the delete guard and the rights, the form (which numbers a new
// order from its blank), then the copy emptied.
void KOMAND_BF(st::Context& ctx, QWidget* parent = nullptr);
// The order form; `readOnly` keeps the header from being edited.  A new
// order is numbered from its blank as it is added; `start` gets the blank
// the order opens with, which is kept in step in the order's own
// transaction.
struct OrderStart;
void KOMANDIRUOTES_F(st::Context& ctx, bool readOnly, OrderStart& start, QWidget* parent = nullptr);
// The line form on the context's request; `order` is the order the line
// belongs to (its header as the order form shows it).
void KOM_DIRB_F(st::Context& ctx, const db::KOM_DIRA_Rec& order, QWidget* parent = nullptr);
// The print of the order in the KOM_DIRA buffer.
void KOMANDIRUOTES_R(st::Context& ctx, QWidget* parent = nullptr);

// The trips report from the frame's menu: its parameter window, then the
// list.  KOM_F is true when confirmed, the parameters in `p`.
struct TripParams;
bool KOM_F(st::Context& ctx, TripParams& p, QWidget* parent = nullptr);
void KOMAND_R(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr::trips
