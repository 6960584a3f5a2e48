/*
 * Matches the lines of group orders with the employees' own course records by value, and builds
 * the copying, deleting and pasting of whole orders on that match. Results travel through the
 * context's table buffers, so a call may replace what a buffer held. Deleting or copying an order
 * claims records line by line and passes on those already claimed, so that two equal lines get two
 * different records.
 */
#include "hr/staff/qualification.h"

#include "dialogs/mem.h"
#include "storage/errors.h"
#include "storage/transaction.h"
#include "tables/employees.h"
#include "users/status.h"

namespace hr::staff {

QString ZM01_PVT(st::Context& ctx, int tn) {
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.rec.TN = int16_t(tn);
    // Staff number 0 is not looked up and ends like a missing card, which is an ordinary answer
    // and leaves no error behind.
    const bool found = tn != 0 && z.get(db::ZM01D::TN_KEY);
    ctx.error().clear();
    if (!found) {
        z.clear();
        return QString();
    }
    return z.rec.PVT.str();
}

bool inGroupOrder(st::Context& ctx, const db::KVALIF_Rec& r) {
    auto& b = ctx.table<db::KVALISB>();
    // The lookup overwrites the KVALISB buffer, so the caller's line is saved here and put back
    // before returning.
    const QByteArray image = b.image();
    b.clear();
    b.rec.NUO = r.KUR_PR.value();
    b.rec.IKI = r.KUR_PB.value();
    b.rec.TN = r.TN.value();
    const bool found = b.get(db::KVALISB::DATA_KEY);
    ctx.error().clear();
    b.setImage(image);
    return found;
}

int64_t lineRecord(st::Context& ctx, const db::KVALISB_Rec& line, const OwnRecords& own, const OwnRecords& skip) {
    auto& k = ctx.table<db::KVALIF>();
    k.clear();
    k.rec.TN = line.TN.value();
    k.rec.LD = INT32_MIN;
    k.setFrom(db::KVALIF::TN_KEY);
    int64_t first = 0;
    int64_t mine = 0;
    while (k.next() && k.rec.TN == line.TN) {
        // With matches at 10, 20 and 30 and `own` holding 20, `first` becomes 10 and the search
        // ends at 20, which wins. With `own` empty the answer is 10.
        if (k.rec.KUR_PR != line.NUO || k.rec.KUR_PB != line.IKI || skip.count(k.position())) continue;
        if (!first) first = k.position();
        if (own.count(k.position())) {
            mine = k.position();
            break;
        }
    }
    ctx.error().clear();
    const int64_t at = mine ? mine : first;
    // The scan may have moved past the chosen record, so it is read again: callers delete or copy
    // straight from the buffer.
    if (at && !k.getPosition(at)) {
        ctx.error().clear();
        return 0;
    }
    return at;
}

bool removeLineRecord(st::Context& ctx, const db::KVALISB_Rec& line, const OwnRecords& own) {
    if (!lineRecord(ctx, line, own)) return true;
    return ctx.table<db::KVALIF>().del();
}

bool removeOrderRows(st::Context& ctx, int32_t id, const OwnRecords& own) {
    auto& b = ctx.table<db::KVALISB>();
    std::vector<std::pair<int64_t, db::KVALISB_Rec>> lines;
    b.clear();
    b.rec.ID = id;
    b.rec.NUO = INT32_MIN;
    b.setFrom(db::KVALISB::ID_KEY);
    while (b.next() && b.rec.ID == id) lines.emplace_back(b.position(), b.rec);
    // A reading error stops here, before anything is deleted on the strength of an incomplete
    // list.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) return false;
    ctx.error().clear();
    // All records are chosen before the first delete. For two equal lines with records 10 and 20,
    // the first claims 10 and the second skips it and claims 20.
    OwnRecords taken;
    std::vector<int64_t> records;
    for (const auto& [at, line] : lines) {
        const int64_t r = lineRecord(ctx, line, own, taken);
        if (r) {
            taken.insert(r);
            records.push_back(r);
        }
    }
    auto& k = ctx.table<db::KVALIF>();
    for (int64_t r : records)
        if (!k.getPosition(r) || !k.del()) return false;
    for (const auto& [at, line] : lines)
        if (!b.getPosition(at) || !b.del()) return false;
    return true;
}

OrderCopy& KOP_KVAL() {
    static OrderCopy copy;
    return copy;
}

int32_t& KIS_ID() {
    static int32_t id = 0;
    return id;
}

OrderCopy copyOrder(st::Context& ctx, const db::KVALIS_Rec& order) {
    OrderCopy c;
    c.order = order;
    auto& b = ctx.table<db::KVALISB>();
    b.clear();
    b.rec.ID = order.ID.value();
    b.rec.NUO = INT32_MIN;
    b.setFrom(db::KVALISB::ID_KEY);
    while (b.next() && b.rec.ID == order.ID) c.lines.push_back(b.rec);
    ctx.error().clear();
    OwnRecords taken;
    for (const db::KVALISB_Rec& l : c.lines) {
        const int64_t r = lineRecord(ctx, l, {}, taken);
        // A line without a record is still copied, so `records` can be shorter than `lines` and
        // the two must not be paired by index.
        if (!r) continue;
        taken.insert(r);
        c.records.push_back(ctx.table<db::KVALIF>().rec);
    }
    return c;
}

bool pasteOrder(st::Context& ctx, const OrderCopy& copy, int32_t id, OwnRecords* own) {
    auto& h = ctx.table<db::KVALIS>();
    auto& b = ctx.table<db::KVALISB>();
    auto& k = ctx.table<db::KVALIF>();
    st::Transaction tx(ctx, 2, {&b, &k});
    if (!tx) return false;
    OwnRecords written;
    for (const db::KVALISB_Rec& l : copy.lines) {
        b.rec = l;
        b.rec.ID = id;
        if (!b.add()) return false;
    }
    for (const db::KVALIF_Rec& r : copy.records) {
        k.rec = r;
        if (!k.add()) return false;
        written.insert(k.position());
    }
    // Only after the commit do the header buffer and `own` change, so a failed paste leaves both
    // as they were.
    if (!tx.commit()) return false;
    db::KVALIS_Rec header = copy.order;
    // The copy carries its source's number, which would otherwise replace the new order's. The
    // header is only placed in the buffer here, not written to the table.
    header.ID = id;
    h.rec = header;
    own->insert(written.begin(), written.end());
    return true;
}

int refusedLine(st::Context& ctx, int32_t id) {
    // Without a rule set there is nothing to test, so no line is refused.
    if (app::mem().MVAR.trimmed().isEmpty()) return 0;
    auto& b = ctx.table<db::KVALISB>();
    auto& z = ctx.table<db::ZM01D>();
    b.clear();
    b.rec.ID = id;
    b.rec.NUO = INT32_MIN;
    b.setFrom(db::KVALISB::ID_KEY);
    int refused = 0;
    while (!refused && b.next() && b.rec.ID == id) {
        z.clear();
        z.rec.TN = b.rec.TN.value();
        if (!z.get(db::ZM01D::TN_KEY)) continue;
        if (usr::TAIS_RINK(ctx, z.rec) == 0) refused = b.rec.TN;
    }
    ctx.error().clear();
    return refused;
}

}  // namespace hr::staff
