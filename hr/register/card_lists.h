// The lists the employee card embeds, one entry each.  An entry takes the
// card's window context, the widget it is placed in and the employee's staff
// number, and returns the list as a widget: the one browse, limited to that
// employee, run on the card's context (its table instances and buffers,
// its request and response).  The card calls follow() on every refresh of
// its window and reload() when it forces a refresh; the list calls back
// cardRefresh after each of its actions (forced after a contract or an HR
// order, which change the card itself).
#pragma once

#include "forms/card_list.h"
#include "storage/context.h"

#include <QWidget>

namespace fm {
class BrowseWindow;
struct BrowseDecl;
}  // namespace fm

namespace hr::reg {

using fm::CardList;

// The fifteen lists (and the family list) by the names the card knows them
// by.  Each needs the card's context and the employee's staff number.
CardList* BRW21(st::Context& ctx, QWidget* parent, int tn);       // vacations, tab "Atostogos"
CardList* BRW50(st::Context& ctx, QWidget* parent, int tn);       // vacation schedules
CardList* BRW7(st::Context& ctx, QWidget* parent, int tn);        // employment contracts
CardList* BRW29(st::Context& ctx, QWidget* parent, int tn);       // HR orders
CardList* BRW34(st::Context& ctx, QWidget* parent, int tn);       // sick-leave certificates
CardList* BRW42(st::Context& ctx, QWidget* parent, int tn);       // business trips (read-only)
CardList* BRW25(st::Context& ctx, QWidget* parent, int tn);       // incentives and penalties
CardList* BRW40(st::Context& ctx, QWidget* parent, int tn);       // issued inventory
CardList* BRW23(st::Context& ctx, QWidget* parent, int tn);       // qualification upgrades
CardList* BRW43(st::Context& ctx, QWidget* parent, int tn);       // hygiene booklets
CardList* BRW53(st::Context& ctx, QWidget* parent, int tn);       // safety trainings (read-only)
CardList* BRW48(st::Context& ctx, QWidget* parent, int tn);       // education
CardList* BRW46(st::Context& ctx, QWidget* parent, int tn);       // previous employment
CardList* BRW38(st::Context& ctx, QWidget* parent, int tn);       // yearly entitlement, edited in place
CardList* familyList(st::Context& ctx, QWidget* parent, int tn);  // tab "Šeima"

// The entry field of a column of the entitlement row being edited (0 date,
// 1 calendar days, 2 working days, 3 position); nullptr when no row is
// edited.
QWidget* editedCell(int column);

// The count of the employee's vacation rows the vacation list keeps (the
// card enables its print buttons while it is not 0).
int YRA(const CardList& vacations);

}  // namespace hr::reg
