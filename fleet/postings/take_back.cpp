// What the waybill windows call when a line or a driver's month is
// deleted: its postings taken back and its rows deleted, in one run.
#include "dialogs/mem.h"
#include "fleet/fuel/period_mark.h"
#include "fleet/postings/posting_steps.h"
#include "fleet/postings/postings.h"

#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace fleet {

namespace {

using namespace steps;

// The run stops because the row it is to take back is gone, or is no
// longer as the caller read it: another station took it back or changed it
// meanwhile, and nothing may be taken back twice.  The row named is the
// caller's copy: the buffer may hold whatever a search for it read last.
template <typename R>
bool changedElsewhere(PostingRun& run, st::Table& t, const R& asRead, const QString& place, const QString& file) {
    t.setImage(QByteArray(reinterpret_cast<const char*>(&asRead), int(sizeof asRead)));
    run.ctx().error().code = st::E_CHANGED;
    run.ctx().error().text = st::errorMessage(st::E_CHANGED);
    return run.fail(t, place, file, kGet);
}

enum class Row : uint8_t { Taken, Gone, Failed };

// The row `id` of `t` held, read as it is stored now and deleted, before
// anything is taken back for it: a second station taking back the same row
// waits for the hold and then finds it gone (on a server its delete waits
// for ours to commit, then deletes nothing).  `still` says whether the row
// read is still the one to take back; gone or not: nothing is deleted.  A
// change stored meanwhile by a writer that came before the hold is read
// again and asked about.  The buffer keeps the row as it was stored.
template <typename Still>
Row takeRow(PostingRun& run, st::Table& t, int64_t id, Still still, const QString& place, const QString& file) {
    st::Context& ctx = run.ctx();
    for (int attempt = 0; attempt < 3; ++attempt) {
        t.hold(run.lockSeconds());
        if (!t.getPosition(id)) {
            if (ctx.errorCode() != st::E_NOT_FOUND) return run.fail(t, place, file, kGet), Row::Failed;
            ctx.error().clear();
            return Row::Gone;
        }
        if (!still()) return Row::Gone;
        if (t.del()) return Row::Taken;
        if (ctx.errorCode() == st::E_NOT_FOUND) {
            ctx.error().clear();
            return Row::Gone;
        }
        if (ctx.errorCode() != st::E_CHANGED) return run.fail(t, place, file, kDelete), Row::Failed;
    }
    return run.fail(t, place, file, kDelete), Row::Failed;
}

// The postings and pay lines of a line whose row is taken, from the line as
// it was stored: the pay lines go with the run's deletes, each as the run
// read it.
bool reverseLine(PostingRun& run, const db::F44A_Rec& month, const db::F44B_Rec& line) {
    if (!NURASYMO_ANTR(run, month, line) || !KURO_NURASYMAS(run, month, line)) return false;
    auto& s = run.ctx().table<db::SUMDRK>();
    for (const PostingRun::PayLine& pay : run.payLines(line)) {
        s.rec = pay.rec;
        if (!run.remove(s, pay.at, QStringLiteral("SUMDRK:2"), QStringLiteral("SUMDRK"))) return false;
    }
    return !run.failed();
}

// The stored row a caller's copy is of: the first, from the copy's values
// of `key` on while `sameKey` holds, that is the copy field for field; 0
// when none is (taken back or changed at another station since).
template <typename SameKey>
int64_t storedRow(st::Table& t, int key, const void* copy, SameKey sameKey) {
    const int size = int(t.decl().recordSize);
    t.setImage(QByteArray(static_cast<const char*>(copy), size));
    t.setFrom(key);
    int64_t id = 0;
    while (!id && t.next() && sameKey())
        if (std::memcmp(t.buffer(), copy, size_t(size)) == 0) id = t.position();
    t.context().error().clear();
    return id;
}

TakeBack ended(PostingRun& run, bool ok) {
    ok = run.finish() && ok;
    return TakeBack{ok, ok ? QString() : run.failure()};
}

// A record as the run read it, and where.
template <typename R>
struct Read {
    R rec;
    st::Position at;
};

// The records of the ranges `key` gives for each period (year, month) of
// the months: all of a period's when it has several of them, else those
// of its one month, whose key values `one` sets.  *ok false when the read
// failed.
template <typename D, typename One>
std::vector<Read<typename D::Rec>> periodRows(st::Tbl<D>& t, int key, int range, const std::vector<db::F44A_Rec>& months, One one,
                                              bool* ok) {
    std::map<std::pair<int, int>, std::vector<const db::F44A_Rec*>> periods;
    for (const db::F44A_Rec& m : months) periods[{m.MT, m.M}].push_back(&m);
    std::vector<Read<typename D::Rec>> out;
    std::vector<QByteArray> wide, narrow;
    for (const auto& [period, of] : periods) {
        t.clear();
        t.rec.MT = int16_t(period.first);
        t.rec.M = uint8_t(period.second);
        if (of.size() > 1) {
            wide.push_back(t.image());
            continue;
        }
        one(t.rec, *of.front());
        narrow.push_back(t.image());
    }
    const auto take = [&] {
        st::Position at;
        at.id = t.position();
        at.version = t.version();
        out.push_back({t.rec, at});
        return true;
    };
    *ok = t.ranges(key, 2, wide, take) && t.ranges(key, range, narrow, take);
    return out;
}

}  // namespace

TakeBack takeBackLine(st::Context& ctx, const db::F44A_Rec& month, const db::F44B_Rec& line, int32_t insurer, int lockSeconds) {
    PostingRun run(ctx, Direction::TakeBack, insurer, app::mem().GLO_VID, lockSeconds);
    run.covers({month});
    if (!run.begin()) return TakeBack{false, run.failure()};
    // The line as the caller read it, or nothing: one gone or changed since
    // was taken back or changed at another station.
    auto& b = ctx.table<db::F44B>();
    const int64_t id = storedRow(b, db::F44B::INV_KEY, &line, [&] {
        return b.rec.MT == line.MT && b.rec.M == line.M && b.rec.TN == line.TN && b.rec.ST == line.ST && b.rec.INV == line.INV &&
               b.rec.D == line.D && b.rec.NR == line.NR;
    });
    const Row taken = id ? takeRow(
                               run, b, id, [&] { return std::memcmp(&b.rec, &line, sizeof line) == 0; }, QStringLiteral("F44B:1"),
                               QStringLiteral("F44B"))
                         : Row::Gone;
    if (taken == Row::Failed) return ended(run, false);
    if (taken == Row::Gone) return ended(run, changedElsewhere(run, b, line, QStringLiteral("F44B:1"), QStringLiteral("F44B")));
    NAUJAS_DOK_NR(ctx, month.MT, month.M);
    ctx.error().clear();
    return ended(run, reverseLine(run, month, line));
}

TakeBack takeBackMonth(st::Context& ctx, const db::F44A_Rec& month, int32_t insurer, int lockSeconds) {
    return takeBackMonths(ctx, {month}, insurer, lockSeconds);
}

TakeBack takeBackMonths(st::Context& ctx, const std::vector<db::F44A_Rec>& months, int32_t insurer, int lockSeconds) {
    PostingRun run(ctx, Direction::TakeBack, insurer, app::mem().GLO_VID, lockSeconds);
    run.covers(months);
    if (!run.begin()) return TakeBack{false, run.failure()};
    auto& a = ctx.table<db::F44A>();
    auto& b = ctx.table<db::F44B>();
    const QString monthFile = QStringLiteral("F44A"), lineFile = QStringLiteral("F44B");
    // The months' rows as they are stored, each as the caller read it: a
    // second station taking back the same month finds it gone and takes
    // nothing back.
    bool ok = true;
    const auto stored = periodRows(
        a, db::F44A::PVT_KEY, 4, months,
        [](db::F44A_Rec& r, const db::F44A_Rec& m) {
            r.PVT = m.PVT.str();
            r.ST = m.ST;
        },
        &ok);
    if (!ok) return ended(run, run.fail(a, QStringLiteral("F44A:1"), monthFile, kGet));
    std::vector<const Read<db::F44A_Rec>*> rows;
    std::set<int64_t> used;
    for (const db::F44A_Rec& m : months) {
        const Read<db::F44A_Rec>* found = nullptr;
        for (const auto& r : stored)
            if (!used.count(r.at.id) && std::memcmp(&r.rec, &m, sizeof m) == 0) {
                found = &r;
                break;
            }
        if (!found) return ended(run, changedElsewhere(run, a, m, QStringLiteral("F44A:1"), monthFile));
        used.insert(found->at.id);
        rows.push_back(found);
    }
    std::set<std::pair<int, int>> periods;
    for (const db::F44A_Rec& m : months) periods.insert({m.MT, m.M});
    for (const auto& [year, month] : periods) NAUJAS_DOK_NR(ctx, year, month);
    ctx.error().clear();
    // Their lines, read once, by month.
    const auto lines = periodRows(
        b, db::F44B::INV_KEY, 4, months,
        [](db::F44B_Rec& r, const db::F44A_Rec& m) {
            r.TN = m.TN;
            r.ST = m.ST;
        },
        &ok);
    if (!ok) return ended(run, run.fail(b, QStringLiteral("F44B:1"), lineFile, kGet));
    std::map<std::tuple<int, int, int, int>, std::vector<const Read<db::F44B_Rec>*>> ofMonth;
    for (const auto& l : lines) ofMonth[{l.rec.MT, l.rec.M, l.rec.TN, l.rec.ST}].push_back(&l);
    for (size_t i = 0; i < months.size(); ++i) {
        const db::F44A_Rec& m = months[i];
        for (const Read<db::F44B_Rec>* l : ofMonth[{m.MT, m.M, m.TN, m.ST}]) {
            if (!reverseLine(run, m, l->rec)) return ended(run, false);
            b.rec = l->rec;
            if (!run.remove(b, l->at, QStringLiteral("F44B:1"), lineFile)) return ended(run, false);
        }
        a.rec = rows[i]->rec;
        if (!run.remove(a, rows[i]->at, QStringLiteral("F44A:2"), monthFile)) return ended(run, false);
    }
    return ended(run, true);
}

}  // namespace fleet
