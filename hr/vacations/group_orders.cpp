/*
 * Keeps the vacation records and their day calendars in step with the lines of a group order:
 * finds which record a line stands for, writes, rewrites or removes it, and deletes a whole order.
 * A line is tied to its record by identifier or, when it has none, by employee, dates and the
 * order's number and date. Rows are first read together with their position and version, and later
 * changes go through these positions. The writing functions return false at the first failed step;
 * deleteOrder is the one that opens and commits a transaction of its own.
 */
#include "hr/vacations/group_orders.h"

#include "hr/vacations/seniority.h"
#include "hr/vacations/vacation_days.h"
#include "storage/add_group.h"
#include "storage/transaction.h"
#include "tables/absence.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace hr::vac {

namespace {

// A walk reads a range of a key in pages: neighbours a few numbers apart
// are read by one walk over the range between them, an employee or a day
// calendar far from the others by a walk of its own.
constexpr int kNearTn = 16;
constexpr int kNearId = 64;

// The gap is measured from the last number of the run, so a run can grow wider than it. With a gap
// of 16, the numbers 40, 5, 9 and 21 give (5, 21) and (40, 40): 9 - 5 = 4 and 21 - 9 = 12 join, 40
// - 21 = 19 doesn't.
template <typename V, typename Gap>
std::vector<std::pair<V, V>> runsOf(std::vector<V> v, Gap near) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    std::vector<std::pair<V, V>> out;
    for (V x : v) {
        if (!out.empty() && int64_t(x) - int64_t(out.back().second) <= near) out.back().second = x;
        else out.emplace_back(x, x);
    }
    return out;
}

bool readFailed(st::Context& ctx) { return ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF; }

bool sameOrder(const db::ATOST_Rec& r, const db::ATOISA_Rec& order) { return r.AN.str() == order.AN.str() && r.AD == order.AD; }

// Where the current record of a walk is, for a rewrite or a delete of it
// in the same transaction.
st::Position here(st::Table& t) {
    // Has to be taken while the record is current, as the next step of the walk moves on from it.
    st::Position p;
    p.id = t.position();
    p.version = t.state().curVer;
    return p;
}

// The records of the employees that `keep` takes, each list in ATO:TN_KEY
// order.
bool readRecords(st::Context& ctx, const std::vector<int>& tns, const std::function<bool(const db::ATOST_Rec&)>& keep,
                 std::map<int, std::vector<OrderRows::Record>>& out) {
    auto& a = ctx.table<db::ATOST>();
    const std::set<int> wanted(tns.begin(), tns.end());
    for (const auto& [from, to] : runsOf(tns, kNearTn)) {
        a.clear();
        a.rec.TN = int16_t(from);
        // The lowest date sets the start ahead of the first employee's records, whatever their
        // start dates.
        a.rec.APR = INT32_MIN;
        a.setFrom(db::ATOST::TN_KEY);
        while (a.next() && a.rec.TN <= to)
            if (wanted.count(a.rec.TN) && (!keep || keep(a.rec))) out[a.rec.TN].push_back({a.rec, here(a)});
        // On failure the error stays in ctx, while on success the end-of-table code is cleared, so
        // callers can still ask readFailed afterwards.
        if (readFailed(ctx)) return false;
    }
    ctx.error().clear();
    return true;
}

// The day rows of the vacation records with these identifiers.
bool readDayRows(st::Context& ctx, const std::vector<int32_t>& ids, std::vector<st::Position>& out) {
    auto& d = ctx.table<db::ATOSTD>();
    const std::set<int32_t> wanted(ids.begin(), ids.end());
    for (const auto& [from, to] : runsOf(ids, kNearId)) {
        d.clear();
        d.rec.ID = from;
        d.rec.DAT = INT32_MIN;
        d.setFrom(db::ATOSTD::ID_KEY);
        while (d.next() && d.rec.ID <= to)
            if (wanted.count(d.rec.ID)) out.push_back(here(d));
        if (readFailed(ctx)) return false;
    }
    ctx.error().clear();
    return true;
}

// The record a line stands for among its employee's: the one with the
// line's identifier, or for a line without one the last that matches its
// dates and the order's number and date; `taken` are records other lines
// stand for already.
int recordOfLine(const db::ATOISB_Rec& line, const db::ATOISA_Rec& order, const std::vector<OrderRows::Record>& records,
                 const std::set<int64_t>& taken) {
    // A line with an identifier that no free record bears isn't matched by its dates instead; the
    // result is then -1.
    int found = -1;
    for (int i = 0; i < int(records.size()); ++i) {
        const db::ATOST_Rec& r = records[size_t(i)].rec;
        if (taken.count(records[size_t(i)].at.id)) continue;
        if (line.ATO_ID != 0) {
            if (r.ID == line.ATO_ID) return i;
            continue;
        }
        if (r.APR == line.APR && r.APB == line.APB && sameOrder(r, order)) found = i;
    }
    return found;
}

// An empty result means either no record or a failed read; writeLineRows and removeLineRows ask
// readFailed to tell which.
std::optional<OrderRows::Record> findRecord(st::Context& ctx, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line) {
    std::map<int, std::vector<OrderRows::Record>> byTn;
    if (!readRecords(ctx, {int(line.TN)}, {}, byTn)) return std::nullopt;
    const std::vector<OrderRows::Record>& mine = byTn[line.TN];
    const int i = recordOfLine(line, order, mine, {});
    if (i < 0) return std::nullopt;
    return mine[size_t(i)];
}

bool fail(st::Context& ctx, int code) {
    ctx.error().code = code;
    ctx.error().text = st::errorMessage(code);
    return false;
}

// The day rows of the identifier replaced by these days.
bool replaceDayRows(st::Context& ctx, int32_t id, const std::vector<int32_t>& days) {
    // The old rows are deleted and sent before the new ones are added, so a day in both lists is
    // written anew. An empty list leaves the identifier without day rows.
    std::vector<st::Position> old;
    if (!readDayRows(ctx, {id}, old)) return false;
    auto& d = ctx.table<db::ATOSTD>();
    st::DelGroup gone;
    for (const st::Position& p : old)
        if (!gone.del(d, p)) return false;
    if (!gone.send()) return false;
    st::AddGroup added;
    for (int32_t day : days) {
        d.clear();
        d.rec.ID = id;
        d.rec.DAT = day;
        d.rec.POZ = 1;
        if (!added.add(d)) return false;
    }
    return added.send();
}

}  // namespace

// AN, AD, TIPAS and KOMENT come from the order, the identifier from the caller and the other
// filled fields from the line. SER is left blank, so code that overwrites a stored record has to
// put its SER back.
db::ATOST_Rec lineRecord(const db::ATOISA_Rec& order, const db::ATOISB_Rec& line, int32_t id) {
    db::ATOST_Rec r{};
    r.TN = line.TN.value();
    r.AN = order.AN.str();
    r.AD = order.AD.value();
    r.LT0 = line.LT0.value();
    r.LT = line.LT.value();
    r.PAG = line.PAG.value();
    r.APR = line.APR.value();
    r.APB = line.APB.value();
    r.ND = line.ND.value();
    r.TIPAS = order.TIPAS.value();
    r.KOMENT = order.KOMENT.str();
    r.ET_NR = uint8_t(line.ET_NR);
    r.ID = id;
    r.SER = QString();
    return r;
}

// Builds the record the line would give and compares the two. The identifier is taken from s and
// SER isn't compared, so neither makes a difference. A field added to lineRecord has to be added
// here too, or a change in it alone wouldn't be written.
bool recordFollowsLine(const db::ATOST_Rec& s, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line) {
    const db::ATOST_Rec w = lineRecord(order, line, s.ID);
    return s.TN == w.TN && s.AN.str() == w.AN.str() && s.AD == w.AD && s.LT0 == w.LT0 && s.LT == w.LT && s.PAG == w.PAG &&
           s.APR == w.APR && s.APB == w.APB && s.ND == w.ND && s.TIPAS == w.TIPAS && s.KOMENT.str() == w.KOMENT.str() &&
           s.ET_NR == w.ET_NR;
}

int lineWeek(const db::ZM01D_Rec& card, const db::ATOISB_Rec& line) {
    db::ATOST_Rec r{};
    r.ET_NR = uint8_t(line.ET_NR);
    return vacationWeek(card, r);
}

std::vector<int32_t> lineDays(int type, const db::ATOISB_Rec& line, int week, const Holidays& h) {
    if (type != 0 && type != 1) return {};
    db::ATOST_Rec r{};
    r.APR = line.APR.value();
    r.APB = line.APB.value();
    r.ND = line.ND.value();
    // A line with no start date, or one that ends before it starts, has no days.
    if (r.APR == 0 || vacationEnd(r) < r.APR) return {};
    return dayCalendar(r, week, h);
}

bool readOrderRows(st::Context& ctx, const db::ATOISA_Rec& order, OrderRows& out, bool withDayRows) {
    out = OrderRows{};
    auto& b = ctx.table<db::ATOISB>();
    b.clear();
    b.rec.ID = order.ID.value();
    b.setFrom(db::ATOISB::ID_KEY);
    while (b.next() && b.rec.ID == order.ID) out.lines.push_back({b.rec, here(b), -1});
    if (readFailed(ctx)) return false;
    ctx.error().clear();
    // Only the records a line can stand for are kept: by its identifier, or
    // for a line without one by its employee and dates.
    std::vector<int> tns;
    std::set<int32_t> ids;
    std::set<std::tuple<int, int32_t, int32_t>> dates;
    for (const OrderRows::Line& l : out.lines) {
        tns.push_back(l.rec.TN);
        if (l.rec.ATO_ID != 0) ids.insert(l.rec.ATO_ID);
        else dates.insert({l.rec.TN, l.rec.APR, l.rec.APB});
    }
    auto candidate = [&](const db::ATOST_Rec& r) {
        // A coarse sieve for the whole order at once; recordOfLine makes the final match line by
        // line.
        return ids.count(r.ID) || (!dates.empty() && dates.count({r.TN, r.APR, r.APB}) && sameOrder(r, order));
    };
    std::map<int, std::vector<OrderRows::Record>> byTn;
    if (!readRecords(ctx, tns, candidate, byTn)) return false;
    // Lines that keep their record's identifier first, so that a line
    // without one never takes another line's record.
    std::set<int64_t> taken;
    std::map<int64_t, int> index;
    for (int pass = 0; pass < 2; ++pass)
        for (OrderRows::Line& l : out.lines) {
            if ((pass == 0) != (l.rec.ATO_ID != 0)) continue;
            const std::vector<OrderRows::Record>& mine = byTn[l.rec.TN];
            const int i = recordOfLine(l.rec, order, mine, taken);
            if (i < 0) continue;
            const OrderRows::Record& r = mine[size_t(i)];
            // Two lines without identifiers but with the same employee and dates thus get
            // different records: the first takes the last match, the second the one before it.
            taken.insert(r.at.id);
            l.record = int(out.records.size());
            out.records.push_back(r);
        }
    if (!withDayRows) return true;
    std::vector<int32_t> recordIds;
    for (const OrderRows::Record& r : out.records)
        if (r.rec.ID != 0) recordIds.push_back(r.rec.ID);
    return readDayRows(ctx, recordIds, out.dayRows);
}

bool removeOrderRows(st::Context& ctx, const db::ATOISA_Rec& order) {
    OrderRows rows;
    if (!readOrderRows(ctx, order, rows, true)) return false;
    // Day rows, records and lines go in one group; the order's own row is left to the caller.
    st::DelGroup gone;
    for (const st::Position& p : rows.dayRows)
        if (!gone.del(ctx.table<db::ATOSTD>(), p)) return false;
    for (const OrderRows::Record& r : rows.records)
        if (!gone.del(ctx.table<db::ATOST>(), r.at)) return false;
    for (const OrderRows::Line& l : rows.lines)
        if (!gone.del(ctx.table<db::ATOISB>(), l.at)) return false;
    return gone.send();
}

bool rewriteOrderRecords(st::Context& ctx, const db::ATOISA_Rec& order) {
    OrderRows rows;
    if (!readOrderRows(ctx, order, rows, false)) return false;
    auto& a = ctx.table<db::ATOST>();
    st::PutGroup put;
    for (const OrderRows::Line& l : rows.lines) {
        // A line without a record is passed over; none is created here.
        if (l.record < 0) continue;
        const OrderRows::Record& r = rows.records[size_t(l.record)];
        if (recordFollowsLine(r.rec, order, l.rec)) continue;
        const QString series = r.rec.SER.str();
        a.rec = lineRecord(order, l.rec, r.rec.ID);
        // lineRecord blanks SER, so the stored one is put back.
        a.rec.SER = series;
        if (!put.put(a, r.at)) return false;
    }
    return put.send();
}

bool deleteOrder(st::Context& ctx, int32_t orderId) {
    auto& h = ctx.table<db::ATOISA>();
    ui::TableUses uses{h, ctx.table<db::ATOISB>(), ctx.table<db::ATOST>(), ctx.table<db::ATOSTD>()};
    if (!uses.ok()) return false;
    st::Transaction tx(ctx, 2, {&h, &ctx.table<db::ATOISB>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTD>()});
    if (!tx) return false;
    h.clear();
    h.rec.ID = orderId;
    if (!h.get(db::ATOISA::ID_KEY)) return false;
    const db::ATOISA_Rec order = h.rec;
    const int64_t at = h.position();
    if (!removeOrderRows(ctx, order)) return false;
    // The order's row is read again by position so that del acts on it. A return before this point
    // leaves the transaction uncommitted.
    if (!h.getPosition(at) || !h.del()) return false;
    return tx.commit();
}

StartClash recordStartingWith(st::Context& ctx, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line) {
    StartClash out;
    if (line.TN == 0 || line.APR == 0) return out;
    std::map<int, std::vector<OrderRows::Record>> byTn;
    readRecords(ctx, {int(line.TN)}, {}, byTn);
    // The records the order's other lines stand for.
    std::set<int32_t> linked;
    auto& b = ctx.table<db::ATOISB>();
    // The caller may hold a line with unsaved values in this buffer, so its contents and position
    // are kept before the walk uses the table.
    const QByteArray image = b.image();
    const int64_t at = b.position();
    b.clear();
    b.rec.ID = order.ID.value();
    b.setFrom(db::ATOISB::ID_KEY);
    while (b.next() && b.rec.ID == order.ID)
        if (b.rec.ATO_ID != 0) linked.insert(b.rec.ATO_ID);
    ctx.error().clear();
    if (at) b.getPosition(at);
    // Goes after getPosition, which loads the stored record and would overwrite the unsaved
    // values.
    b.setImage(image);
    ctx.error().clear();
    // With both number and date blank, sameOrder would also match records of other orders without
    // them, so a record starting that day then counts as Other.
    const bool numbered = !order.AN.isBlank() || order.AD != 0;
    for (const OrderRows::Record& r : byTn[line.TN]) {
        if (r.rec.APR != line.APR || (line.ATO_ID != 0 && r.rec.ID == line.ATO_ID)) continue;
        if (numbered && sameOrder(r.rec, order)) {
            // A leftover is just remembered and the search goes on, because a record of another
            // order starting that day takes precedence. A record linked to another line of this
            // order is no clash.
            if (!linked.count(r.rec.ID) && out.kind == StartClash::None) out = {StartClash::Leftover, r.rec};
            continue;
        }
        return {StartClash::Other, r.rec};
    }
    return out;
}

// 0 stands for no record, a record without an identifier and a failed read alike.
int32_t lineRecordId(st::Context& ctx, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line) {
    const std::optional<OrderRows::Record> found = findRecord(ctx, order, line);
    ctx.error().clear();
    return found ? found->rec.ID.value() : 0;
}

// Opens no transaction itself: the record and its day rows are written in separate steps, so the
// caller has to hold one for them to stand or fall together.
bool writeLineRows(st::Context& ctx, const LineWrite& w) {
    auto& a = ctx.table<db::ATOST>();
    // An edited line is looked up by its former values, since its new dates or employee may not
    // lead to the stored record.
    const db::ATOISB_Rec& stored = w.before ? *w.before : w.line;
    std::optional<OrderRows::Record> found = findRecord(ctx, w.order, stored);
    if (readFailed(ctx)) return false;
    int32_t id = w.line.ATO_ID;
    // The stored record's identifier wins over the line's, as its day rows hang on it.
    if (found && found->rec.ID != 0) id = found->rec.ID;
    if (!w.before) {
        // A new line takes a record only as it was checked: left over by
        // this order; any other record starting that day keeps it out.
        if (found && !sameOrder(found->rec, w.order)) return fail(ctx, st::E_CHANGED);
        if (!found) {
            const StartClash c = recordStartingWith(ctx, w.order, w.line);
            if (c.kind == StartClash::Other) return fail(ctx, st::E_CHANGED);
        }
    }
    if (id == 0) return fail(ctx, st::E_BAD_VALUE);
    if (found) {
        if (!recordFollowsLine(found->rec, w.order, w.line)) {
            const QString series = found->rec.SER.str();
            // The search has walked on from the record, so it has to be made current again before
            // put.
            if (!a.getPosition(found->at.id)) return false;
            a.rec = lineRecord(w.order, w.line, id);
            a.rec.SER = series;
            if (!a.put()) return false;
        }
    } else {
        a.clear();
        a.rec = lineRecord(w.order, w.line, id);
        if (!a.add()) return false;
    }
    // Without w.days the stored day rows stay as they are; an empty list removes them.
    return !w.days || replaceDayRows(ctx, id, *w.days);
}

bool removeLineRows(st::Context& ctx, const db::ATOISA_Rec& order, const db::ATOISB_Rec& line) {
    std::optional<OrderRows::Record> found = findRecord(ctx, order, line);
    if (readFailed(ctx)) return false;
    // Nothing to remove counts as success.
    if (!found) return true;
    std::vector<st::Position> days;
    if (found->rec.ID != 0 && !readDayRows(ctx, {found->rec.ID}, days)) return false;
    st::DelGroup gone;
    for (const st::Position& p : days)
        if (!gone.del(ctx.table<db::ATOSTD>(), p)) return false;
    if (!gone.del(ctx.table<db::ATOST>(), found->at)) return false;
    return gone.send();
}

}  // namespace hr::vac
