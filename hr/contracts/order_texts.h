// What the order printouts and the register of contract changes share of an
// HR order: the employee's latest order, the legal ground of a dismissal in
// each form's wording, and a date in the words of the orders.
#pragma once

#include "storage/context.h"
#include "tables/staff.h"

#include <QString>

namespace contracts {

// The employee's latest HR order: the one with the greatest key (order
// date, position, kind), read through the context's PASKYR.  False, and a
// cleared record, when he has none.
bool latestOrder(st::Context& ctx, int tn, db::PASKYR_Rec* out);

// The legal ground of a dismissal: article, part and point of the Labour
// Code, each printed only when it is given.
struct LegalGround {
    int article = 0, part = 0, point = 0;
    static LegalGround of(const db::PASKYR_Rec& o) { return {o.ATL_STR, o.ATL_PKT, o.ATL_SPD}; }
};
// The termination line of a contract-change printout:
// " pagal LR DK 55 str. 1 dalies 2 p.", " … 1 dalį ", " … str. 2 p.".
QString groundOfChange(const LegalGround& g);
// The notes of the register of contract changes:
// "pagal LR DK 55 str.  1 dal.  2 p."
QString groundOfRegister(const LegalGround& g);

}  // namespace contracts
