/*
 * Turns the month's split fuel purchases into transfer documents, one for each receiving employee,
 * with a line and a link for each detail handed over. Transfers keeps the run's whole state: go()
 * asks, then hands runMonth a planning step and write(). Planning goes in a fixed order, as each
 * step uses what the last one left: documents found, narrowed by the user, their rows read,
 * receivers and line numbers worked out in memory. write() adds the new rows first, then updates
 * the purchase lines and documents they came from.
 */
#include "fleet/fuel/transfers.h"

#include "dialogs/mem.h"
#include "fleet/core/doc_number.h"
#include "fleet/fuel/run_stop.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fleet {

using st::Decimal;

namespace {

constexpr int16_t kPurchaseKind = 865;
constexpr int16_t kTransferKind = 87;
constexpr uint8_t kNotHandedOver = 1, kNotSplit = 2;
constexpr int kHoldSeconds = 5;

// The keys ignore the series' case, as the tables' keys do.
using DocKey = std::tuple<int32_t, QString, int32_t>;
using LineKey = std::tuple<int32_t, QString, int32_t, int32_t>;
// One hasher serves both key types; the series is expected in upper case already, as docKey and
// lineKey make it.
struct KeyHash {
    size_t operator()(const DocKey& k) const {
        return qHash(std::get<1>(k), size_t(std::get<0>(k)) * 1000003u + size_t(std::get<2>(k)));
    }
    size_t operator()(const LineKey& k) const {
        return qHash(std::get<1>(k), (size_t(std::get<0>(k)) * 1000003u + size_t(std::get<2>(k))) * 31u + size_t(std::get<3>(k)));
    }
};
DocKey docKey(int32_t date, const QString& series, int32_t number) { return {date, series.toUpper(), number}; }
LineKey lineKey(int32_t date, const QString& series, int32_t number, int32_t line) {
    return {date, series.toUpper(), number, line};
}

struct Document {
    db::KUR_K_Rec rec{};
    int64_t position = 0;
};

// A purchase line as the run leaves it.
struct Line {
    db::KUR_A_Rec rec{};
    int64_t position = 0;
    bool changed = false;
    // An index into receivers_, -1 while there is none; it stays valid as that vector grows, where
    // a pointer would not.
    int receiver = -1;  // whose header becomes the line's first transfer
};

struct Purchase {
    Decimal quantity;  // negated for a reversing line
    QString account;
};

// A receiver's transfer document of this run.
struct Receiver {
    int16_t employee = 0;
    int32_t date = 0;
    int32_t number = 0;  // taken when the run writes
    // Counts the lines given out and so numbers the latest one, from 1.
    int16_t lines = 0;
};

// A detail line handed over: its transfer line and its link.
struct Handed {
    // Points into details_, as line does into lines_; neither container may gain or lose entries
    // once plan() has begun.
    const db::KUR_B_Rec* detail = nullptr;
    const Line* line = nullptr;
    QString account;
    int receiver = 0;
    int16_t lineNumber = 0;
    int16_t link = 0;
};

// A purchase of 2024-02-10 gives 2024-02-29.
int32_t lastDayOfMonth(int32_t date) {
    const QDate d = st::dateOfDay(date);
    return st::dayNumber(d.year(), d.month(), d.daysInMonth());
}

class Transfers {
public:
    Transfers(st::Context& ctx, int year, int month, const TransferProgress& progress)
        : ctx_(ctx), year_(year), month_(month), progress_(progress) {}
    TransferResult go();

private:
    bool confirmed();
    void readDocuments();
    void choose();
    void read();
    void plan();
    void write();
    void checkRead(const char* file) { checkRunRead(ctx_, file); }
    [[noreturn]] void failed(const QString& file) { stopRun(ctx_, file); }

    st::Context& ctx_;
    const int year_, month_;
    // Held by reference, so the caller's callback must outlive go(); it may be empty.
    const TransferProgress& progress_;
    TransferResult r_;
    int16_t currency_ = 0;
    std::vector<Document> documents_;  // the month's, in key order; then those chosen
    std::vector<Line> lines_;          // of the chosen documents' dates, in key order
    std::unordered_map<DocKey, std::vector<size_t>, KeyHash> linesOf_;
    std::unordered_map<LineKey, std::vector<db::KUR_B_Rec>, KeyHash> details_;
    std::unordered_map<LineKey, int16_t, KeyHash> lastLink_;
    std::unordered_map<LineKey, Purchase, KeyHash> purchases_;
    std::vector<Receiver> receivers_;
    std::map<int16_t, int> receiverOf_;
    std::vector<Handed> handed_;
    int32_t first_ = 0, last_ = 0;  // the chosen documents' dates
};

int ask(const QString& text, const QStringList& labels) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dokumentų kūrimas");
    m.text = text;
    m.labels = labels;
    m.defaultButton = 1;
    return ui::messageSeam().ask(m);
}

bool Transfers::confirmed() {
    return ask(QStringLiteral("Ar kurti vidinio perdavimo dokumentus?"), {QStringLiteral("&Taip"), QStringLiteral("&Ne")}) == 1;
}

// The snapshot ends with this method, so it is not open while choose() waits for the user.
void Transfers::readDocuments() {
    st::Run run(ctx_);
    auto& k = ctx_.table<db::KUR_K>();
    k.clear();
    k.rec.METAI = int16_t(year_);
    k.rec.MENUO = uint8_t(month_);
    k.setFrom(db::KUR_K::INV_KEY);
    while (k.next() && k.rec.METAI == year_ && k.rec.MENUO == month_) documents_.push_back({k.rec, k.position()});
    checkRead("KUR_K");
}

// The question for every document already handed over, in the documents'
// order, before anything is written: nothing the user is asked keeps the
// run's transaction open.  "&Baigti" leaves the rest as they are.
void Transfers::choose() {
    std::vector<Document> chosen;
    for (const Document& d : documents_) {
        // With the bit set some line still lacks a transfer, and no question is needed.
        if (!(d.rec.PERD_POZ & kNotHandedOver)) {
            const int a = ask(QStringLiteral("Vidinis perdavimas jau sukurtas. Ką daryti?"),
                              {QStringLiteral("&Kurti"), QStringLiteral("&Praleisti"), QStringLiteral("&Baigti")});
            if (a == 2) continue;
            // An answer other than the first two ends the choice: documents chosen so far stay,
            // this one and those after it are left out.
            if (a != 1) break;
        }
        // Asked or not, a document not fully split is passed over, so answering to create does not
        // force it through.
        if (d.rec.PERD_POZ & kNotSplit) continue;
        chosen.push_back(d);
    }
    documents_ = std::move(chosen);
}

// The chosen documents' lines, details, links and purchase lines, each
// table once over the documents' dates, in one snapshot.
void Transfers::read() {
    st::Run run(ctx_);
    auto& z = ctx_.table<db::ZIM14>();
    z.set(-1);
    if (z.next()) currency_ = z.rec.VAL_KOD;
    ctx_.error().clear();
    if (documents_.empty()) return;
    int32_t first = documents_.front().rec.DAT, last = first;
    std::unordered_map<DocKey, bool, KeyHash> chosen;
    for (const Document& d : documents_) {
        first = std::min<int32_t>(first, d.rec.DAT);
        last = std::max<int32_t>(last, d.rec.DAT);
        chosen.emplace(docKey(d.rec.DAT, d.rec.SER.str(), d.rec.DN), true);
    }
    first_ = first;
    last_ = last;
    auto& a = ctx_.table<db::KUR_A>();
    a.clear();
    a.rec.DAT = first;
    a.setFrom(db::KUR_A::INV_KEY);
    while (a.next() && a.rec.DAT <= last) {
        const DocKey doc = docKey(a.rec.DAT, a.rec.SER.str(), a.rec.DN);
        if (!chosen.count(doc)) continue;
        linesOf_[doc].push_back(lines_.size());
        lines_.push_back({a.rec, a.position()});
    }
    checkRead("KUR_A");
    auto& b = ctx_.table<db::KUR_B>();
    b.clear();
    b.rec.DAT = first;
    b.setFrom(db::KUR_B::INV_KEY);
    while (b.next() && b.rec.DAT <= last) details_[lineKey(b.rec.DAT, b.rec.SER.str(), b.rec.DN, b.rec.EIL_NRA)].push_back(b.rec);
    checkRead("KUR_B");
    auto& d = ctx_.table<db::KUR_D>();
    d.clear();
    d.rec.DAT = first;
    d.setFrom(db::KUR_D::INV_KEY);
    while (d.next() && d.rec.DAT <= last)
        lastLink_[lineKey(d.rec.DAT, d.rec.SER.str(), d.rec.DN, d.rec.EIL_NRA)] = d.rec.PERD_NR;  // the last in key order
    checkRead("KUR_D");
    auto& p = ctx_.table<db::F18B>();
    p.clear();
    p.rec.DOKNR = kPurchaseKind;
    p.rec.DATA = first;
    p.setFrom(db::F18B::INV_KEY);
    while (p.next() && p.rec.DOKNR == kPurchaseKind && p.rec.DATA <= last) {
        Decimal q = p.rec.KIEKIS.value();
        // A reversing line counts against the purchase: 50 with SP "1" is kept as -50.
        if (p.rec.SP.str() == QLatin1String("1")) q = -q;
        // The first row of a key is kept; a later one with the same key is ignored.
        purchases_.try_emplace(lineKey(p.rec.DATA, p.rec.SER.str(), p.rec.DN, p.rec.EIL_NR), Purchase{q, p.rec.SSAD.str()});
    }
    checkRead("F18B");
}

void Transfers::plan() {
    int total = 0;
    // total counts the chosen documents' lines, done only those that pass the split check, so the
    // closing call reports total of total.
    for (const Document& d : documents_) total += int(linesOf_[docKey(d.rec.DAT, d.rec.SER.str(), d.rec.DN)].size());
    int done = 0;
    for (const Document& d : documents_) {
        for (size_t i : linesOf_[docKey(d.rec.DAT, d.rec.SER.str(), d.rec.DN)]) {
            Line& l = lines_[i];
            const LineKey key = lineKey(l.rec.DAT, l.rec.SER.str(), l.rec.DN, l.rec.EIL_NR);
            // The quantity as the accounting has it now; 0 when the purchase
            // line is gone.
            const auto p = purchases_.find(key);
            const Decimal quantity = p == purchases_.end() ? Decimal(0, 3) : p->second.quantity;
            // The accounting quantity wins and is written back even when the line goes no further:
            // with 100 bought and split and the accounting now at 120, K becomes 120, the split no
            // longer matches, and the line is passed over with changed set.
            if (l.rec.K.value() != quantity) {
                l.rec.K = quantity;
                l.changed = true;
            }
            if (l.rec.K.value() != l.rec.K_PASK.value()) continue;
            if (progress_) progress_(done, total);
            ++done;
            const QString account = p == purchases_.end() ? QString() : p->second.account;
            const int32_t date = lastDayOfMonth(l.rec.DAT);
            const auto link = lastLink_.find(key);
            // The details of a line share one number in this run: after links 1 and 2 the next is
            // 3.
            const int16_t number = int16_t(link == lastLink_.end() ? 1 : link->second + 1);
            const auto details = details_.find(key);
            if (details == details_.end()) continue;
            for (const db::KUR_B_Rec& b : details->second) {
                // A new receiver gets the next index and takes the transfer date from the line
                // that brought it in; later details of the same employee join that document.
                auto [at, added] = receiverOf_.try_emplace(b.MA, int(receivers_.size()));
                if (added) receivers_.push_back({b.MA, date, 0, 0});
                Receiver& r = receivers_[size_t(at->second)];
                // Line numbers run 1, 2, 3 within a receiver, across purchase documents.
                handed_.push_back({&b, &l, account, at->second, ++r.lines, number});
                // A line that already names a transfer keeps it; otherwise the first detail's
                // receiver is noted and later ones do not replace it.
                if (l.rec.VID_DAT == 0 && l.receiver < 0) {
                    l.receiver = at->second;
                    l.changed = true;
                }
            }
        }
    }
    if (progress_) progress_(total, total);
}

// Runs inside runMonth's transaction; failed() throws, so a failure at whatever point takes back
// the rows already added. A buffer is reused from row to row, hence the clear() before a new one
// is filled.
void Transfers::write() {
    auto& h = ctx_.table<db::FPAGRA>();
    auto& f = ctx_.table<db::F18B>();
    auto& d = ctx_.table<db::KUR_D>();
    auto& a = ctx_.table<db::KUR_A>();
    auto& k = ctx_.table<db::KUR_K>();
    st::AddGroup group;
    const int16_t user = app::mem().GLO_VID;
    for (Receiver& r : receivers_) {
        // The number is taken now, not in plan(), so a run that ends before writing uses up none;
        // 0 means it could not be had.
        r.number = NAUJAS_DOKUMENTO_NR(ctx_, kTransferKind);
        if (r.number == 0) failed(QStringLiteral("PAVAD"));
        h.clear();
        h.rec.DOKNR = kTransferKind;
        h.rec.DN = r.number;
        h.rec.DATA = r.date;
        h.rec.G = r.employee;
        h.rec.VAL_KOD = currency_;
        h.rec.VAL_KUR = Decimal(1);
        h.rec.VID = user;
        if (!group.add(h)) failed(QString::fromLatin1(group.failed()));
        ++r_.headers;
    }
    for (const Handed& x : handed_) {
        const Receiver& r = receivers_[size_t(x.receiver)];
        f.clear();
        f.rec.DOKNR = kTransferKind;
        f.rec.DATA = r.date;
        f.rec.APM_DATA = r.date;
        f.rec.DN = r.number;
        f.rec.EIL_NR = x.lineNumber;
        f.rec.UZ_KA_MOK = QStringLiteral("0");
        f.rec.SP = QStringLiteral("0");
        f.rec.G = x.line->rec.MA;
        f.rec.SSAD = x.account;
        // Both accounts are the purchase's, so the transfer moves a quantity within one account;
        // they are blank when the purchase line is gone.
        f.rec.SSAK = x.account;
        f.rec.KIEKIS = x.detail->K.value();
        f.rec.NN = x.line->rec.NN;
        f.rec.FIFO_POZ = 1;
        f.rec.VID = user;
        if (!group.add(f)) failed(QString::fromLatin1(group.failed()));
        d.clear();
        d.rec.DAT = x.detail->DAT;
        d.rec.SER = x.detail->SER;
        d.rec.DN = x.detail->DN;
        d.rec.EIL_NRA = x.detail->EIL_NRA;
        d.rec.EIL_NRB = x.detail->EIL_NR;
        d.rec.PERD_NR = x.link;
        d.rec.VID_DAT = r.date;
        d.rec.VID_DN = r.number;
        d.rec.VID_EIL_NR = x.lineNumber;
        // The link's quantity is cut to two decimals, while the transfer line keeps the detail's
        // full one.
        d.rec.VID_KIEK = x.detail->K.value().rounded(2);
        if (!group.add(d)) failed(QString::fromLatin1(group.failed()));
        ++r_.lines;
    }
    // An add may fail only here, once the group goes out, so this result is checked like the
    // others.
    if (!group.send()) failed(QString::fromLatin1(group.failed()));
    // The rows as stored now take only what the run changes: a split total
    // written meanwhile stays.  They are read again once, each table over
    // the run's range, and rewritten a group at a time.
    st::PutGroup puts;
    // Keyed by position, so a walk over the range can tell which of the rows it meets need
    // rewriting.
    std::unordered_map<int64_t, const Line*> lineAt;
    for (const Line& l : lines_)
        if (l.changed) lineAt.emplace(l.position, &l);
    // Expects the table's buffer to hold the stored row of l, freshly read; only K and the first
    // transfer are laid over it.
    const auto putLine = [&](const Line& l) {
        a.rec.K = l.rec.K;
        if (l.receiver >= 0) {
            a.rec.VID_DAT = receivers_[size_t(l.receiver)].date;
            a.rec.VID_DN = receivers_[size_t(l.receiver)].number;
        }
        if (!puts.put(a)) failed(QString::fromLatin1(puts.failed()));
    };
    if (!lineAt.empty()) {
        a.clear();
        a.rec.DAT = first_;
        a.setFrom(db::KUR_A::INV_KEY);
        while (a.next() && a.rec.DAT <= last_) {
            const auto it = lineAt.find(a.position());
            if (it == lineAt.end()) continue;
            const Line& l = *it->second;
            // What stays in the map after the walk is what the walk missed. l refers to an element
            // of lines_, not to the map's entry, so it outlives the erase.
            lineAt.erase(it);
            putLine(l);
        }
        checkRead("KUR_A");
    }
    // A line no longer in the range is fetched by itself; one gone fails.
    for (const auto& [position, l] : lineAt) {
        if (!a.getPosition(position)) failed(QStringLiteral("KUR_A"));
        putLine(*l);
    }
    std::unordered_set<int64_t> documentAt;
    for (const Document& doc : documents_) {
        ++r_.documents;
        // A document whose marks are already 0 is counted but needs no write.
        if (doc.rec.PERD_POZ != 0) documentAt.insert(doc.position);
    }
    if (!documentAt.empty()) {
        k.clear();
        k.rec.METAI = int16_t(year_);
        k.rec.MENUO = uint8_t(month_);
        k.setFrom(db::KUR_K::INV_KEY);
        while (k.next() && k.rec.METAI == year_ && k.rec.MENUO == month_) {
            // erase() gives 0 for a document with nothing to write; a found one is struck off,
            // leaving the rest for the loop below.
            if (!documentAt.erase(k.position())) continue;
            k.rec.PERD_POZ = 0;
            if (!puts.put(k)) failed(QString::fromLatin1(puts.failed()));
        }
        checkRead("KUR_K");
    }
    for (const int64_t position : documentAt) {
        if (!k.getPosition(position)) failed(QStringLiteral("KUR_K"));
        k.rec.PERD_POZ = 0;
        if (!puts.put(k)) failed(QString::fromLatin1(puts.failed()));
    }
    if (!puts.send()) failed(QString::fromLatin1(puts.failed()));
}

TransferResult Transfers::go() {
    // Declined: asked stays false, which the caller can tell from a run that failed.
    if (!confirmed()) return r_;
    r_.asked = true;
    auto& kurK = ctx_.table<db::KUR_K>();
    auto& kurA = ctx_.table<db::KUR_A>();
    auto& kurD = ctx_.table<db::KUR_D>();
    auto& f18b = ctx_.table<db::F18B>();
    auto& fpagra = ctx_.table<db::FPAGRA>();
    auto& pavad = ctx_.table<db::PAVAD>();
    // In use for the whole run; an open that failed is reported by runMonth, not here.
    const ui::TableUses uses{kurK,        kurA,       ctx_.table<db::KUR_B>(),     kurD, {f18b, 0},
                             {fpagra, 0}, {pavad, 0}, {ctx_.table<db::ZIM14>(), 0}};
    const auto prepare = [this] {
        readDocuments();
        choose();
        read();
        plan();
        // True even with nothing chosen: write() then finds empty lists and the run ends as done.
        return true;
    };
    const QString stopped =
        runMonth(ctx_, uses,
                 {.prepare = prepare,
                  .lockSeconds = kHoldSeconds,
                  .written = {&kurK, &kurA, &kurD, &f18b, &fpagra, &pavad},
                  .writtenFile = QStringLiteral("KUR_K"),
                  .write = [this] { write(); },
                  .outcome = QStringLiteral("Vidinis perdavimas atšauktas: dokumentai nesukurti, mėnuo nepakeistas.")});
    // r_ may hold counts from a write that was taken back, so a new result is returned.
    if (!stopped.isEmpty()) return TransferResult{.asked = true, .failure = stopped};
    r_.done = true;
    return r_;
}

}  // namespace

TransferResult VIDINIS_PERDAVIMAS(st::Context& ctx, int year, int month, const TransferProgress& progress) {
    Transfers t(ctx, year, month, progress);
    return t.go();
}

}  // namespace fleet
