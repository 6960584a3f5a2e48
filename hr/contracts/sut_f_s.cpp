// The entry of the card's contract list.
#include "forms/request.h"
#include "hr/contracts/card_sync.h"
#include "hr/contracts/contract_types.h"
#include "hr/contracts/contracts.h"
#include "hr/register/education.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <cstring>

namespace hr::contracts {

void SUT_F_S(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    if (reg::refusedByRights(ctx, request, db::right::OrdersContracts, &readOnly)) {
        fm::GLOBALREQUEST(ctx) = 0;
        return;
    }
    auto& c = ctx.table<db::ZMSUT>();
    ui::TableUse use(c);
    const db::ZMSUT_Rec before = c.rec;
    const int tn = c.rec.TN;
    if (olderForm(c.rec.DPDAT)) SUT_F(ctx, parent);
    else SUT_F2(ctx, parent);
    const int response = fm::GLOBALRESPONSE(ctx);
    if (response != fm::RS_COMPLETED) return;
    // The hiring order went with the contract; the card follows from all of
    // the employee's documents, unless nothing in the contract changed.
    const bool unchanged = request == fm::R_CHANGE && std::memcmp(&before, &c.rec, sizeof before) == 0;
    if (request >= fm::R_INSERT && request <= fm::R_DELETE && !unchanged && !cardsKeptByHand(ctx)) PASK_SUTART(ctx, tn);
    fm::GLOBALRESPONSE(ctx) = response;
}

}  // namespace hr::contracts
