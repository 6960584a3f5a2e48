/*
 * Re-derives what the fuel purchase tables store from the rows under them. The clean-up first
 * plans: it loads the month's documents, the accounting documents of their dates and the rows of
 * the three lower tables, and notes the positions to delete; then it deletes them in one
 * transaction through runMonth. The other two writers each update one row: one turns a document's
 * lines into its status bits, the other sums detail lines into the purchase line's split total.
 * They share the context's table buffers with their callers, and recountSplit puts the detail
 * buffer back.
 */
#include "fleet/fuel/purchases.h"

#include "fleet/fuel/run_stop.h"
#include "storage/run.h"
#include "tables/fleet_suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QHash>

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace fleet {

using st::Decimal;

namespace {

constexpr int16_t kPurchaseKind = 865;
constexpr int16_t kTransferKind = 87;
constexpr int kHoldSeconds = 5;

using DocKey = std::tuple<int32_t, QString, int32_t>;
struct DocHash {
    size_t operator()(const DocKey& k) const {
        return qHash(std::get<1>(k), size_t(std::get<0>(k)) * 1000003u + size_t(std::get<2>(k)));
    }
};
// Upper case makes "ab" and "AB" one series, so rows from different tables meet under one key
// whatever case each was stored in.
DocKey docKey(int32_t date, const QString& series, int32_t number) { return {date, series.toUpper(), number}; }

// The rows of one table from the first date to the last, with where each
// stands, grouped by document.
template <typename D>
std::unordered_map<DocKey, std::vector<std::pair<typename D::Rec, int64_t>>, DocHash> rowsByDocument(st::Context& ctx,
                                                                                                     int32_t first, int32_t last,
                                                                                                     const char* name) {
    std::unordered_map<DocKey, std::vector<std::pair<typename D::Rec, int64_t>>, DocHash> out;
    auto& t = ctx.table<D>();
    t.clear();
    // With the rest of the buffer cleared, the walk starts at the first row of the first date. It
    // may gather rows of documents outside the month, which are simply not looked up.
    t.rec.DAT = first;
    t.setFrom(D::INV_KEY);
    while (t.next() && t.rec.DAT <= last) out[docKey(t.rec.DAT, t.rec.SER.str(), t.rec.DN)].push_back({t.rec, t.position()});
    checkRunRead(ctx, name);
    return out;
}

}  // namespace

// The marks add up over the lines: one line without a transfer and another with 10 bought and 8
// split give 1 + 2 = 3. No lines give 0.
uint8_t purchaseState(const std::vector<db::KUR_A_Rec>& lines) {
    uint8_t s = 0;
    for (const db::KUR_A_Rec& a : lines) {
        if (!handedOver(a)) s |= kPurchaseNotHandedOver;
        if (a.K.value() != a.K_PASK.value()) s |= kPurchaseNotSplit;
    }
    return s;
}

bool documentState(st::Context& ctx, int64_t position) {
    auto& k = ctx.table<db::KUR_K>();
    auto& a = ctx.table<db::KUR_A>();
    ui::TableUse useK(k), useA(a);
    if (!useK.ok() || !useA.ok()) return false;
    k.hold(1);
    if (!k.getPosition(position)) return false;
    std::vector<db::KUR_A_Rec> lines;
    a.clear();
    a.rec.DAT = k.rec.DAT;
    a.rec.SER = k.rec.SER;
    a.rec.DN = k.rec.DN;
    a.setFrom(db::KUR_A::INV_KEY);
    while (a.next() && a.rec.DAT == k.rec.DAT && a.rec.SER.str().toUpper() == k.rec.SER.str().toUpper() && a.rec.DN == k.rec.DN)
        lines.push_back(a.rec);
    // Running off the end is the usual way out when the document is the last one, so E_EOF counts
    // as read.
    bool ok = ctx.errorCode() == 0 || ctx.errorCode() == st::E_EOF;
    ctx.error().clear();
    const uint8_t state = purchaseState(lines);
    if (ok && state != k.rec.PERD_POZ) {
        k.rec.PERD_POZ = state;
        ok = k.put();
    }
    // release() may change the context's error, so the outcome is saved across it for the caller.
    const st::ErrorState e = ctx.error();
    k.release();
    ctx.error() = e;
    return ok;
}

CleanupResult cleanMonth(st::Context& ctx, int year, int month) {
    CleanupResult r;
    auto& k = ctx.table<db::KUR_K>();
    auto& a = ctx.table<db::KUR_A>();
    auto& b = ctx.table<db::KUR_B>();
    auto& d = ctx.table<db::KUR_D>();
    auto& h = ctx.table<db::FPAGRA>();
    const ui::TableUses uses{k, a, b, d, {h, 0}};
    // What goes, found in one snapshot.
    std::vector<int64_t> goneK, goneA, goneB, goneD;
    const auto prepare = [&] {
        st::Run run(ctx);
        std::vector<std::pair<db::KUR_K_Rec, int64_t>> documents;
        k.clear();
        k.rec.METAI = int16_t(year);
        k.rec.MENUO = uint8_t(month);
        k.setFrom(db::KUR_K::INV_KEY);
        while (k.next() && k.rec.METAI == year && k.rec.MENUO == month) documents.push_back({k.rec, k.position()});
        checkRunRead(ctx, "KUR_K");
        if (documents.empty()) return false;
        // The lower tables are walked by date, while the documents were found by year and month,
        // so their earliest and latest dates give the range to read.
        int32_t first = documents.front().first.DAT, last = first;
        for (const auto& [doc, pos] : documents) {
            first = std::min<int32_t>(first, doc.DAT);
            last = std::max<int32_t>(last, doc.DAT);
        }
        std::unordered_set<DocKey, DocHash> bought;
        h.clear();
        h.rec.DOKNR = kPurchaseKind;
        h.rec.DATA = first;
        h.setFrom(db::FPAGRA::INV_KEY);
        while (h.next() && h.rec.DOKNR == kPurchaseKind && h.rec.DATA <= last)
            bought.insert(docKey(h.rec.DATA, h.rec.SER.str(), h.rec.DN));
        checkRunRead(ctx, "FPAGRA");
        auto lines = rowsByDocument<db::KUR_A>(ctx, first, last, "KUR_A");
        auto details = rowsByDocument<db::KUR_B>(ctx, first, last, "KUR_B");
        auto links = rowsByDocument<db::KUR_D>(ctx, first, last, "KUR_D");
        int32_t from = 0, to = 0;
        for (const auto& [key, rows] : links)
            for (const auto& [l, pos] : rows) {
                if (from == 0 || l.VID_DAT < from) from = l.VID_DAT;
                to = std::max<int32_t>(to, l.VID_DAT);
            }
        std::set<std::pair<int32_t, int32_t>> transfers;
        h.clear();
        h.rec.DOKNR = kTransferKind;
        h.rec.DATA = from;
        h.setFrom(db::FPAGRA::INV_KEY);
        // With no dated link, to stays 0 and the walk is skipped. Just transfers without a series
        // are gathered, as a link names its transfer by date and number alone.
        while (to != 0 && h.next() && h.rec.DOKNR == kTransferKind && h.rec.DATA <= to)
            if (h.rec.SER.isBlank()) transfers.insert({h.rec.DATA, h.rec.DN});
        checkRunRead(ctx, "FPAGRA");
        for (const auto& [doc, pos] : documents) {
            const DocKey key = docKey(doc.DAT, doc.SER.str(), doc.DN);
            if (!bought.count(key)) {
                ++r.documents;
                for (const auto& x : lines[key]) goneA.push_back(x.second);
                for (const auto& x : details[key]) goneB.push_back(x.second);
                for (const auto& x : links[key]) goneD.push_back(x.second);
                goneK.push_back(pos);
                // The document's links are already listed; going on could list some a second time,
                // and the second delete of a row would stop the run.
                continue;
            }
            for (const auto& [l, at] : links[key])
                if (!transfers.count({l.VID_DAT, l.VID_DN})) {
                    goneD.push_back(at);
                    ++r.links;
                }
        }
        // Lines and details are listed only along with their document, so these two lists tell
        // whether there is work.
        return !goneK.empty() || !goneD.empty();
    };
    const auto write = [&] {
        // The lowest rows go first and the document last. A row that cannot be fetched or deleted
        // stops the run, and the transaction takes the others back.
        const std::pair<st::Table*, const std::vector<int64_t>*> order[] = {
            {&d, &goneD}, {&b, &goneB}, {&a, &goneA}, {&k, &goneK}};
        for (const auto& [t, positions] : order)
            for (int64_t p : *positions)
                if (!t->getPosition(p) || !t->del()) stopRun(ctx, QString::fromLatin1(t->label()));
    };
    const QString stopped = runMonth(ctx, uses,
                                     {.prepare = prepare,
                                      .lockSeconds = kHoldSeconds,
                                      .written = {&k, &a, &b, &d},
                                      .writtenFile = QStringLiteral("KUR_K"),
                                      .write = write,
                                      .outcome = QStringLiteral("Valymas atšauktas: mėnesio kuro pirkimai nepakeisti.")});
    // A new result, since r already carries the counts planned in prepare for deletions that did
    // not hold.
    if (!stopped.isEmpty()) return CleanupResult{.failure = stopped};
    r.done = true;
    return r;
}

bool recountSplit(st::Context& ctx, int32_t date, const QString& series, int32_t number, int32_t line, int32_t leaving) {
    auto& a = ctx.table<db::KUR_A>();
    ui::TableUse useA(a);
    if (!useA.ok()) return false;
    a.clear();
    a.rec.DAT = date;
    a.rec.SER = series;
    a.rec.DN = number;
    a.rec.EIL_NR = line;
    if (!a.get(db::KUR_A::INV_KEY)) {
        // A detail line whose purchase line is gone has no total to keep.
        if (ctx.errorCode() != st::E_NOT_FOUND) return false;
        ctx.error().clear();
        return true;
    }
    // Written first: another station's write of the same line waits here.
    if (!a.put() || !a.get(db::KUR_A::INV_KEY)) return false;
    auto& b = ctx.table<db::KUR_B>();
    ui::TableUse useB(b);
    if (!useB.ok()) return false;
    // The form's own detail line stays in the buffer.
    const db::KUR_B_Rec keep = b.rec;
    const int64_t at = b.position();
    Decimal sum(0, 3);
    b.clear();
    b.rec.DAT = date;
    b.rec.SER = series;
    b.rec.DN = number;
    b.rec.EIL_NRA = line;
    b.setFrom(db::KUR_B::INV_KEY);
    while (b.next() && b.rec.DAT == date && b.rec.SER.str().toUpper() == series.toUpper() && b.rec.DN == number &&
           b.rec.EIL_NRA == line)
        if (leaving == 0 || b.rec.EIL_NR != leaving) sum += b.rec.K.value();
    const bool read = ctx.errorCode() == 0 || ctx.errorCode() == st::E_EOF;
    ctx.error().clear();
    // Fetching the old position overwrites the buffer with the stored row, so the caller's unsaved
    // values go back after it. A failed fetch is not counted as an error of the recount.
    if (at != 0) b.getPosition(at);
    b.rec = keep;
    ctx.error().clear();
    if (!read) return false;
    a.rec.K_PASK = sum.rounded(3);
    return a.put();
}

// With 100 bought, 80 split and 30 of that on this line, the others hold 50 and this line may hold
// up to 50.
Decimal detailLimit(const db::KUR_A_Rec& a, Decimal current) { return a.K.value() - (a.K_PASK.value() - current); }

}  // namespace fleet
