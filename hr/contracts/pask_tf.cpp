// The entry of the card's order list and the bracket around the order
// form: the order's blank, the key its points are kept under, the card
// kept in step.
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "forms/request.h"
#include "hr/contracts/card_sync.h"
#include "hr/contracts/contracts.h"
#include "hr/contracts/order_steps.h"
#include "hr/register/education.h"
#include "lists/blnk_t.h"
#include "series/series.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>

#include <cstring>

namespace hr::contracts {

// Runs the order form for one request and settles what its answer means for the card and the
// numbered blank. PASK_F_S checks the rights and zeroes the request on refusal; otherwise PASK_TF
// prepares the record and the points' key, opens PASKYR_F and acts on its response. Request and
// response travel in the context's globals, so PASK_TF saves both around the calls it makes.
void PASK_F_S(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    if (reg::refusedByRights(ctx, request, db::right::OrdersContracts, &readOnly)) {
        fm::GLOBALREQUEST(ctx) = 0;
        return;
    }
    PASK_TF(ctx, parent);
}

void PASK_TF(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    auto& o = ctx.table<db::PASKYR>();
    ui::TableUse use(o);
    ui::TableUse blanks(ctx.table<db::BLNK>(), 1);
    const db::PASKYR_Rec before = o.rec;
    const int tn = o.rec.TN;
    const int32_t day = app::today();
    series::SeriesMemory& given = series::memoryOf(ctx);
    // Emptied for each order, so that a number remembered from an earlier one is not given back at
    // the end of this.
    given = series::SeriesMemory{};
    if (request == fm::R_INSERT) {
        const series::FirstFree numbered = series::firstFreeBlank(ctx, series::HrOrders, day, 0);
        if (numbered.outcome == series::Outcome::Issued) {
            const db::BLNK_Rec& b = ctx.table<db::BLNK>().rec;
            o.rec.SER = b.SER.str();
            o.rec.IN_ = QString::number(b.NR.value());
            o.rec.PD = day;
            given.SER = b.SER.str();
            given.DOK_DN = b.NR.value();
            given.DATA = day;
        }
        // A new order without a number says why before its form opens.
        lists::tellOutcome(ctx, numbered.outcome, numbered.series);
        // A new order has no stored key yet, so its points are kept under a private one until the
        // form moves them on saving.
        PAS_GRUP(ctx).key = privateKey(o.rec.TN);
    } else {
        PAS_GRUP(ctx).key = OrderKey::of(o.rec);
    }
    // The blank and date as the form opens, for comparison with what it leaves.
    const QString ser0 = o.rec.SER.str(), in0 = o.rec.IN_.str().trimmed();
    const int32_t pd0 = o.rec.PD;
    fm::GLOBALREQUEST(ctx) = request;
    PASKYR_F(ctx, parent);
    const int response = fm::GLOBALRESPONSE(ctx);
    if (response == fm::RS_COMPLETED) {
        // Only a change that leaves every byte of the record as it was skips the card; an
        // insertion or deletion always counts.
        const bool changed = request != fm::R_CHANGE || std::memcmp(&before, &o.rec, sizeof before) != 0;
        if (changed && !cardsKeptByHand(ctx)) {
            // Bringing the card in step may move the order table, so its place is noted and
            // restored.
            const int64_t at = o.position();
            PASK_PASKYR(ctx, tn);
            if (at) o.getPosition(at);
            ctx.error().clear();
        }
        if (request == fm::R_INSERT || request == fm::R_CHANGE) {
            const QString ser = o.rec.SER.str(), in = o.rec.IN_.str().trimmed();
            // If number 15 was replaced by 17, 15 is given back. Only with the same blank does a
            // new date matter.
            if (ser != ser0 || in != in0) series::blankStep(ctx, series::HrOrders, series::BlankStep::GiveBack, ser0, in0);
            else if (o.rec.PD != pd0) series::blankStep(ctx, series::HrOrders, series::BlankStep::Redate, ser0, in0, o.rec.PD);
        } else if (request == fm::R_DELETE) {
            // A deleted order's blank is marked spoiled, not given back.
            series::blankStep(ctx, series::HrOrders, series::BlankStep::Spoil, ser0, in0);
        }
    } else if (request == fm::R_INSERT) {
        // An abandoned new order leaves no points and no number taken: the
        // blank drawn for it and one drawn through the series list.
        deletePoints(ctx, PAS_GRUP(ctx).key);
        series::blankStep(ctx, series::HrOrders, series::BlankStep::GiveBack, ser0, in0);
        // Compared with the blank just returned, so that one is not given back twice.
        if (given.DOK_DN != 0 && (given.SER != ser0 || QString::number(given.DOK_DN) != in0))
            series::blankStep(ctx, series::HrOrders, series::BlankStep::GiveBack, given.SER, QString::number(given.DOK_DN));
    }
    // The steps above may have changed the response.
    fm::GLOBALRESPONSE(ctx) = response;
}

}  // namespace hr::contracts
