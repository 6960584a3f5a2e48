/*
 * Brings the fleet's fuel documents and lines of one month into step with the purchases in the
 * accounting. go() works out the month's first and last day and hands runMonth two steps: one that
 * prepares everything in memory and one that writes it. Preparing runs read(), collect() and
 * zeroVanished() in that order, because collect() needs the loaded maps and zeroVanished() needs
 * the `seen` marks that collect() leaves. All three work on lines_, where lineAt_ finds a line by
 * its key; write() then stores just the new and changed entries.
 */
#include "fleet/fuel/collection.h"

#include "fleet/fuel/run_stop.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QHash>

#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fleet {

using st::Decimal;

namespace {

constexpr int16_t kPurchaseKind = 865;
constexpr int16_t kTransferKind = 87;
constexpr uint8_t kNewDocumentState = 3;  // not handed over and not fully split
constexpr int kHoldSeconds = 5;

// The keys ignore the series' case, as the tables' keys do.
using DocKey = std::tuple<int32_t, QString, int32_t>;
using LineKey = std::tuple<int32_t, QString, int32_t, int32_t>;
// The hash takes the series as it is given, so whoever builds a key must upper-case it first;
// otherwise "ks" and "KS" would be two documents.
struct KeyHash {
    size_t operator()(const DocKey& k) const {
        return qHash(std::get<1>(k), size_t(std::get<0>(k)) * 1000003u + size_t(std::get<2>(k)));
    }
    size_t operator()(const LineKey& k) const {
        return qHash(std::get<1>(k), (size_t(std::get<0>(k)) * 1000003u + size_t(std::get<2>(k))) * 31u + size_t(std::get<3>(k)));
    }
};

// A fuel line as the run leaves it: the stored row (or the new one), where
// it is stored, and what the run does with it.
struct Line {
    db::KUR_A_Rec rec{};
    // Set only for stored rows; write() uses it to fetch the row again before changing it.
    int64_t position = 0;
    bool isNew = false;
    bool changed = false;
    // Set when a purchase line of this run matches; a stored line left without it is treated as
    // vanished.
    bool seen = false;
};

// One object serves one run: the containers start empty and no method clears them, so a second
// go() would add to the first one's data.
class Collection {
public:
    Collection(st::Context& ctx, int year, int month, const CollectionProgress& progress)
        : ctx_(ctx), year_(year), month_(month), progress_(progress) {}
    CollectionResult go();

private:
    void read();
    void collect();
    void zeroVanished();
    void write();
    void checkRead(const char* file) { checkRunRead(ctx_, file); }
    // Does not return, so write() goes on to its next row only after a success and needs no error
    // path of its own.
    [[noreturn]] void failed(const QString& file) { stopRun(ctx_, file); }
    bool transferExists(const db::KUR_A_Rec& r) const { return transfers_.count({r.VID_DAT, r.VID_DN}) != 0; }

    st::Context& ctx_;
    const int year_, month_;
    // Held by reference, so the caller's function must outlive the run. It may be empty and is
    // tested before each call.
    const CollectionProgress& progress_;
    int32_t first_ = 0, last_ = 0;
    CollectionResult r_;
    std::set<int32_t> fuel_;                                  // material numbers of fuel
    std::vector<db::F18B_Rec> purchases_;                     // the month's purchase lines of fuel
    std::unordered_map<DocKey, int32_t, KeyHash> suppliers_;  // the month's purchase headers
    std::unordered_set<DocKey, KeyHash> documents_;           // KUR_K rows of the month
    std::vector<db::KUR_K_Rec> newDocuments_;
    // KUR_A rows of the month's days in their order, then the new ones in
    // the purchases' order, and where each key stands.
    std::vector<Line> lines_;
    std::unordered_map<LineKey, size_t, KeyHash> lineAt_;
    std::set<std::pair<int32_t, int32_t>> transfers_;  // transfer documents by date and number
};

DocKey docKey(int32_t date, const QString& series, int32_t number) { return {date, series.toUpper(), number}; }

// Each table once for its range, in one snapshot.
void Collection::read() {
    st::Run run(ctx_);
    auto& m = ctx_.table<db::ZM15M>();
    m.clear();
    m.setFrom(db::ZM15M::NN_KEY);
    while (m.next()) {
        const QString kind = m.rec.VK.str().toUpper();
        if (kind == QLatin1String("KURAS_S") || kind == QLatin1String("KURAS_D")) fuel_.insert(m.rec.NN);
    }
    checkRead("ZM15M");

    auto& b = ctx_.table<db::F18B>();
    b.clear();
    b.rec.DOKNR = kPurchaseKind;
    b.rec.DATA = first_;
    b.setFrom(db::F18B::INV_KEY);
    while (b.next() && b.rec.DOKNR == kPurchaseKind && b.rec.DATA <= last_) {
        // Needs fuel_ filled by the scan above. A line dropped here never reaches collect(), so a
        // stored KUR_A row with its key stays unseen and zeroVanished() deals with it.
        if (b.rec.UZ_KA_MOK.str() == QLatin1String("1") || b.rec.KIEKIS.value().isZero() || !fuel_.count(b.rec.NN)) continue;
        purchases_.push_back(b.rec);
    }
    checkRead("F18B");

    auto& h = ctx_.table<db::FPAGRA>();
    h.clear();
    h.rec.DOKNR = kPurchaseKind;
    h.rec.DATA = first_;
    h.setFrom(db::FPAGRA::INV_KEY);
    while (h.next() && h.rec.DOKNR == kPurchaseKind && h.rec.DATA <= last_)
        suppliers_[docKey(h.rec.DATA, h.rec.SER.str(), h.rec.DN)] = h.rec.TP;
    checkRead("FPAGRA");

    auto& k = ctx_.table<db::KUR_K>();
    k.clear();
    k.rec.METAI = int16_t(year_);
    k.rec.MENUO = uint8_t(month_);
    k.setFrom(db::KUR_K::INV_KEY);
    while (k.next() && k.rec.METAI == year_ && k.rec.MENUO == month_)
        documents_.insert(docKey(k.rec.DAT, k.rec.SER.str(), k.rec.DN));
    checkRead("KUR_K");

    auto& a = ctx_.table<db::KUR_A>();
    a.clear();
    a.rec.DAT = first_;
    a.setFrom(db::KUR_A::INV_KEY);
    int32_t transferFrom = 0, transferTo = 0;
    while (a.next() && a.rec.DAT <= last_) {
        // The size before the append is the index the new line will get, so the map entry must be
        // made first.
        lineAt_.emplace(LineKey{a.rec.DAT, a.rec.SER.str().toUpper(), a.rec.DN, a.rec.EIL_NR}, lines_.size());
        Line& l = lines_.emplace_back();
        l.rec = a.rec;
        l.position = a.position();
        if (a.rec.VID_DN != 0) {
            // 0 stands for no date yet. Lines linked to transfers of days 795 and 800 give the one
            // range 795 to 800, which is then scanned once.
            if (transferFrom == 0 || a.rec.VID_DAT < transferFrom) transferFrom = a.rec.VID_DAT;
            if (a.rec.VID_DAT > transferTo) transferTo = a.rec.VID_DAT;
        }
    }
    checkRead("KUR_A");

    // The transfers that handed the lines over, all in one range of dates.
    if (transferTo == 0) return;
    h.clear();
    h.rec.DOKNR = kTransferKind;
    h.rec.DATA = transferFrom;
    h.setFrom(db::FPAGRA::INV_KEY);
    // Only transfers with a blank series are kept, since a fuel line refers to its transfer by
    // date and number alone.
    while (h.next() && h.rec.DOKNR == kTransferKind && h.rec.DATA <= transferTo)
        if (h.rec.SER.isBlank()) transfers_.insert({h.rec.DATA, h.rec.DN});
    checkRead("FPAGRA");
}

void Collection::collect() {
    const int total = int(purchases_.size());
    int done = 0;
    for (const db::F18B_Rec& p : purchases_) {
        if (progress_) progress_(done, total, p.DATA);
        ++done;
        const QString series = p.SER.str();
        const DocKey doc = docKey(p.DATA, series, p.DN);
        // The insert succeeds just for the first line of a document not yet in KUR_K, so a
        // document with several fuel lines gets one header.
        if (documents_.insert(doc).second) {
            auto& t = ctx_.table<db::KUR_K>();
            t.clear();
            db::KUR_K_Rec k = t.rec;
            k.METAI = int16_t(year_);
            k.MENUO = uint8_t(month_);
            k.DAT = p.DATA;
            k.SER = series;
            k.DN = p.DN;
            const auto s = suppliers_.find(doc);
            // A purchase line whose header was not found still gets its document, with 0 in TP.
            k.TP = s == suppliers_.end() ? 0 : s->second;
            k.PERD_POZ = kNewDocumentState;
            newDocuments_.push_back(k);
        }
        Decimal quantity = p.KIEKIS.value();
        // An SP of "1" turns the sign: a KIEKIS of 40 is collected as -40.
        if (p.SP.str() == QLatin1String("1")) quantity = -quantity;
        // For an unknown key the map stores the next free index, so the append must follow at
        // once. The reference `l` is taken only after it, because growing the vector would
        // invalidate an earlier one.
        auto [at, added] = lineAt_.try_emplace(LineKey{p.DATA, series.toUpper(), p.DN, int32_t(p.EIL_NR)}, lines_.size());
        if (added) lines_.emplace_back();
        Line& l = lines_[at->second];
        l.seen = true;
        if (added) {
            auto& t = ctx_.table<db::KUR_A>();
            t.clear();
            l.rec = t.rec;
            l.rec.DAT = p.DATA;
            l.rec.SER = series;
            l.rec.DN = p.DN;
            l.rec.EIL_NR = p.EIL_NR;
            l.isNew = true;
        }
        // Tests isNew and not `added`, so a further purchase line with the same key replaces the
        // values of the row still waiting to be added. Stored rows skip this and keep their NN and
        // MA.
        if (l.isNew) {
            l.rec.NN = p.NN;
            l.rec.MA = p.G;
            l.rec.K = quantity;
            continue;
        }
        // While its transfer exists the line is left alone, whatever the purchase now says. Once
        // the transfer is gone the link is cleared and the purchase quantity applies again; the
        // row counts as changed even at an equal quantity, because the cleared link must be
        // stored.
        if (l.rec.VID_DN != 0) {
            if (transferExists(l.rec)) continue;
            l.rec.VID_DAT = 0;
            l.rec.VID_DN = 0;
            l.rec.K = quantity;
            l.changed = true;
        } else if (l.rec.K.value() != quantity) {
            l.rec.K = quantity;
            l.changed = true;
        }
    }
    if (progress_) progress_(total, total, last_);
}

// A stored line no purchase line of fuel stands behind any more.
void Collection::zeroVanished() {
    // The row stays in the table with quantity 0. A stored 40 becomes 0 and is marked changed; on
    // the next run it is already 0 and is not written again.
    for (Line& l : lines_) {
        if (l.seen || l.isNew) continue;
        if (l.rec.VID_DN != 0) {
            if (transferExists(l.rec)) continue;
            l.rec.VID_DAT = 0;
            l.rec.VID_DN = 0;
            l.changed = true;
        }
        if (!l.rec.K.value().isZero()) {
            l.rec.K = Decimal(0, 3);
            l.changed = true;
        }
    }
}

void Collection::write() {
    auto& k = ctx_.table<db::KUR_K>();
    auto& a = ctx_.table<db::KUR_A>();
    // A new month is thousands of adds: they go to the server in groups,
    // one round trip a group, not one a row.
    st::AddGroup group;
    for (const db::KUR_K_Rec& d : newDocuments_) {
        k.rec = d;
        if (!group.add(k)) failed(QString::fromLatin1(group.failed()));
        ++r_.documents;
    }
    for (const Line& l : lines_) {
        if (l.isNew) {
            a.rec = l.rec;
            if (!group.add(a)) failed(QString::fromLatin1(group.failed()));
            ++r_.added;
        } else if (l.changed) {
            // Only what the collection owns changes: the split total the
            // detail lines keep stays as it is stored now.
            if (!a.getPosition(l.position)) failed(QStringLiteral("KUR_A"));
            a.rec.K = l.rec.K;
            a.rec.VID_DAT = l.rec.VID_DAT;
            a.rec.VID_DN = l.rec.VID_DN;
            if (!a.put()) failed(QStringLiteral("KUR_A"));
            ++r_.changed;
        }
    }
    // Adds may still be waiting in the group here; without this last send they would not reach the
    // server.
    if (!group.send()) failed(QString::fromLatin1(group.failed()));
}

CollectionResult Collection::go() {
    first_ = st::dayNumber(year_, month_, 1);
    // The day before the first of the next month, so month lengths and leap years need no table.
    // For December 2024 it is 1 January 2025 less one day.
    last_ = st::dayNumber(month_ == 12 ? year_ + 1 : year_, month_ == 12 ? 1 : month_ + 1, 1) - 1;
    auto& kurK = ctx_.table<db::KUR_K>();
    auto& kurA = ctx_.table<db::KUR_A>();
    const ui::TableUses uses{
        kurK, kurA, {ctx_.table<db::F18B>(), 0}, {ctx_.table<db::FPAGRA>(), 0}, {ctx_.table<db::ZM15M>(), 0}};
    const auto prepare = [this] {
        read();
        collect();
        zeroVanished();
        return true;
    };
    const QString stopped = runMonth(ctx_, uses,
                                     {.prepare = prepare,
                                      .lockSeconds = kHoldSeconds,
                                      .written = {&kurK, &kurA},
                                      .writtenFile = QStringLiteral("KUR_A"),
                                      .write = [this] { write(); },
                                      .outcome = QStringLiteral("Surinkimas atšauktas: mėnesio kuro pirkimai nepakeisti.")});
    // The counts in r_ rise during the write, so a failed run returns a fresh result with zero
    // counts and the message.
    if (!stopped.isEmpty()) return CollectionResult{.failure = stopped};
    r_.done = true;
    r_.purchases = int(purchases_.size());
    return r_;
}

}  // namespace

QString collectionSummary(const CollectionResult& r, int year, int month) {
    // All four counts must be 0. If the last purchases vanished and 2 stored lines went to 0,
    // purchases is 0 but changed is 2, and the closing message reports the change.
    if (r.purchases == 0 && r.documents == 0 && r.added == 0 && r.changed == 0)
        return QStringLiteral(
                   "%1 m. %2 mėn. kuro pirkimų nerasta: apskaitoje nėra šio mėnesio pirkimo dokumentų (rūšis 865) "
                   "su kuro medžiagomis (KURAS_S, KURAS_D).")
            .arg(year)
            .arg(month);
    if (r.documents == 0 && r.added == 0 && r.changed == 0)
        return QStringLiteral("Surinkimas baigtas: %1 m. %2 mėn. kuro pirkimai (%3 eil.) jau surinkti, nieko nepakeista.")
            .arg(year)
            .arg(month)
            .arg(r.purchases);
    return QStringLiteral("Surinkimas baigtas: pridėta dokumentų %1, kuro eilučių %2, pakeista eilučių %3.")
        .arg(r.documents)
        .arg(r.added)
        .arg(r.changed);
}

CollectionResult KURO_SURINKIMAS(st::Context& ctx, int year, int month, const CollectionProgress& progress) {
    Collection c(ctx, year, month, progress);
    return c.go();
}

}  // namespace fleet
