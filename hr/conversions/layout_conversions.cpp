// Layout conversions.  A table still stored in an older record layout fails
// to open under its current declaration with 47 and opens under the older
// one.  Its records are copied field by field (by name; fields the older
// layout lacks stay zero or blank) into "CONV0001" made under the current
// declaration, and then the data file is made anew in the current layout
// from that copy, in one transaction, so a failure at any point leaves the
// table as it was.  The earlier programs stopped at an intermediate layout
// that the current declaration still refuses; we go straight to the
// current one.
#include "hr/conversions/busy.h"
#include "hr/conversions/conversions.h"
#include "storage/transaction.h"
#include "tables/absence.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"

#include <atomic>
#include <cstring>

namespace hr::conv {

namespace {

std::atomic<int64_t> g_counter{0};

constexpr int kTxSeconds = 30;
constexpr int kRedrawEvery = 50;

// How one record of the older layout becomes one of the current layout.
class FieldMap {
public:
    FieldMap(const st::TableDecl& from, const st::TableDecl& to) : from_(from), to_(to) {
        for (size_t i = 0; i < from.fields.size(); ++i) {
            const st::FieldDecl& f = from.fields[i];
            if (!*f.name) continue;
            int j = to.fieldIndex(f.name);
            if (j >= 0) pairs_.push_back({int(i), j});
        }
    }
    // The current table's buffer must have been cleared.
    void copy(const st::Table& src, st::Table& dst) const {
        const uint8_t* s = src.buffer();
        uint8_t* d = dst.buffer();
        for (auto [i, j] : pairs_) {
            const st::FieldDecl& f = from_.fields[size_t(i)];
            const st::FieldDecl& g = to_.fields[size_t(j)];
            const bool same = f.type == g.type && f.elemSize == g.elemSize && f.places == g.places;
            // Arrays keep their cells: day i, entry k stays day i, entry k
            // when the current layout has more entries per day.
            const int d1 = std::min(f.dim1, g.dim1), d2 = std::min(f.dim2, g.dim2);
            for (int a = 0; a < d1; ++a)
                for (int b = 0; b < d2; ++b) {
                    const int es = a * f.dim2 + b, ed = a * g.dim2 + b;
                    if (same)
                        std::memcpy(d + g.offset + size_t(ed) * g.elemSize, s + f.offset + size_t(es) * f.elemSize, f.elemSize);
                    else dst.setField(j, src.field(i, es), ed);
                }
        }
    }

private:
    const st::TableDecl& from_;
    const st::TableDecl& to_;
    std::vector<std::pair<int, int>> pairs_;
};

// A private instance of a declaration, apart from the window's own
// instances, so their names, buffers and positions stay as they were.
struct Instance {
    Instance(st::Context& ctx, const st::TableDecl& d) : state(d), t(ctx, d, &state) {}
    ~Instance() { t.close(); }
    st::TableState state;
    st::Table t;
};

Konv convert(st::Context& ctx, const st::TableDecl& current, const st::TableDecl& old) {
    const QString dataFile = QString::fromLatin1(current.fileName);
    // 1. Which layout the stored table has.
    {
        Instance probe(ctx, current);
        if (probe.t.open(st::M_READ | st::M_DENY_NONE)) return Konv::Untouched;
        if (ctx.errorCode() != st::E_LAYOUT) return Konv::Untouched;
    }
    Instance src(ctx, old);
    src.t.setName(dataFile);
    if (!src.t.open(st::M_READWRITE | st::M_DENY_WRITE)) return Konv::Untouched;

    // 2. The new-layout copy.
    Instance conv(ctx, current);
    conv.t.setName(QString::fromLatin1(kConvFile));
    if (!conv.t.create()) return Konv::Failed;  // not ours to remove: it may be another program's
    auto dropCopy = [&] {
        conv.t.close();
        conv.t.remove();
        ctx.error().clear();
    };
    if (!conv.t.open(st::M_READWRITE | st::M_DENY_WRITE)) {
        dropCopy();
        return Konv::Failed;
    }

    // 3, 4. Every record in physical order, appended in one stream.
    int64_t copied = 0;
    {
        Busy window(QStringLiteral("Konvertuojama byla"), QStringLiteral("Konvertuojama #:") + QString::number(g_counter));
        const FieldMap map(old, current);
        conv.t.stream();
        src.t.set(-1);
        bool good = true;
        while (src.t.next()) {
            conv.t.clear();
            map.copy(src.t, conv.t);
            if (!conv.t.add()) {
                good = false;
                break;
            }
            ++copied;
            ++g_counter;
            if (copied % kRedrawEvery == 0) window.text(QStringLiteral("Konvertuojama #:") + QString::number(g_counter));
        }
        if (good && !src.t.eof()) good = false;  // a read that failed, not the end
        if (!good) {
            // The copy goes whole, with what its stream wrote.
            dropCopy();
            return Konv::Failed;
        }
        conv.t.flush();
    }
    // 5. The copy must hold every record before it may replace the table.
    if (conv.t.records() != copied || ctx.errorCode()) {
        dropCopy();
        return Konv::Failed;
    }
    src.t.close();

    // 6. The data file anew in the current layout, filled from the copy;
    // the old table goes only when the new one is complete.
    Instance dst(ctx, current);
    bool good;
    {
        st::Transaction tx(ctx, kTxSeconds, {&conv.t, &dst.t});
        good = tx && dst.t.create() && dst.t.open(st::M_READWRITE | st::M_DENY_WRITE);
        if (good) {
            conv.t.set(-1);
            int64_t n = 0;
            while (good && conv.t.next()) {
                std::memcpy(dst.t.buffer(), conv.t.buffer(), current.recordSize);
                good = dst.t.add();
                ++n;
            }
            good = good && conv.t.eof() && n == copied;
        }
        good = good && tx.commit();
    }  // not committed: rolled back here, the old table still in place
    if (!good) {
        dropCopy();
        return Konv::Failed;
    }
    dst.t.close();
    dropCopy();
    return Konv::Converted;
}

std::vector<KonvStep> routine(st::Context& ctx,
                              std::initializer_list<std::pair<const st::TableDecl*, const st::TableDecl*>> tables) {
    std::vector<KonvStep> out;
    for (auto [current, old] : tables) {
        Konv r = convert(ctx, *current, *old);
        out.push_back({QString::fromLatin1(current->label), r});
        if (r == Konv::Failed) break;
    }
    ctx.error().clear();
    return out;
}

}  // namespace

int64_t konvCounter() { return g_counter; }

std::vector<KonvStep> KONV_TAB(st::Context& ctx) {
    return routine(ctx, {{&db::DGTABEL::decl(), &db::OLD_DGTABEL::decl()},
                         {&db::DTABEL::decl(), &db::OLD_DTABEL::decl()},
                         {&db::DTGRAF::decl(), &db::OLD_DTGRAF::decl()}});
}

std::vector<KonvStep> KONV_ATOIST(st::Context& ctx) { return routine(ctx, {{&db::ATOIST::decl(), &db::OLD_ATOIST::decl()}}); }

std::vector<KonvStep> runEarlyConversions(st::Context& ctx) {
    std::vector<KonvStep> out = KONV_TAB(ctx);
    for (auto& s : KONV_ATOIST(ctx)) out.push_back(s);
    return out;
}

}  // namespace hr::conv
