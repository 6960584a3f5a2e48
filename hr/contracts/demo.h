// The demo company's contracts and orders: contracts of both forms with
// their hiring orders, a change order with its points, a dismissal order,
// the HR-order blanks of one series and standard clause texts of every kind.
#pragma once

#include "storage/context.h"

#include <QDate>

namespace hr::contracts {
// Over the demo employees already written; the cards are brought in step.
bool writeDemo(st::Context& ctx);
// A contract for every card at work that has none (the demo's later
// hirings among them), numbered after the others, its number and date on
// the card.  Of those hired this month the first is on probation and the
// second on a contract for a fixed term, both ending with the month.
bool writeDemoContractsOfTheRest(st::Context& ctx, const QDate& today);
}  // namespace hr::contracts
