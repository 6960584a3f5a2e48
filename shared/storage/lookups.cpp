// Keyed reads of code tables answered from a group of rows read at once.
#include "storage/lookups.h"

#include "storage/context.h"
#include "storage/table_sql.h"

#include <mutex>

namespace st {

using namespace sql;

namespace {

// LookupScope keeps a reference to this pointer, so the context must outlive every scope opened on
// it.
struct Armed {
    LookupCache* cache = nullptr;
};

std::mutex& writesMutex() {
    static std::mutex m;
    return m;
}

// Keyed by the address of the base declaration; callers hold writesMutex() while they touch the
// map.
std::unordered_map<const TableDecl*, uint64_t>& writeCounts() {
    static std::unordered_map<const TableDecl*, uint64_t> n;
    return n;
}

}  // namespace

// slot_ is declared before before_, so it is bound first and the old pointer is saved before the
// body replaces it. Nested scopes must end in reverse order.
LookupScope::LookupScope(Context& ctx, LookupCache& cache) : slot_(ctx.local<Armed>().cache), before_(slot_) { slot_ = &cache; }

LookupScope::~LookupScope() { slot_ = before_; }

LookupCache* armedLookups(Context& ctx) { return ctx.local<Armed>().cache; }

void noteWrite(const TableDecl& d) {
    std::lock_guard<std::mutex> g(writesMutex());
    ++writeCounts()[&d.base()];
}

uint64_t writesOf(const TableDecl& d) {
    std::lock_guard<std::mutex> g(writesMutex());
    auto it = writeCounts().find(&d.base());
    return it == writeCounts().end() ? 0 : it->second;
}

// The kind byte and the length prefix keep different keys apart: "ab","c" and "a","bc" give
// different bytes. A null adds its kind alone.
QByteArray keyBytes(const Params& values, size_t count) {
    QByteArray out;
    for (size_t i = 0; i < count && i < values.size(); ++i) {
        const SqlVal& v = values[i];
        out.append(char(v.kind));
        if (v.kind == SqlVal::Int) {
            out.append(reinterpret_cast<const char*>(&v.i), sizeof v.i);
        } else if (v.kind == SqlVal::Bytes) {
            const int32_t n = int32_t(v.b.size());
            out.append(reinterpret_cast<const char*>(&n), sizeof n);
            out.append(v.b);
        }
    }
    return out;
}

bool Table::lookup(int key) {
    LookupCache* cache = armedLookups(ctx_);
    // A hold reads its record itself; a process-wide table is shared with
    // windows that keep no such cache.
    if (!cache || !s_->open || isText() || s_->mutex || s_->holdSeconds >= 0 || key < 0 || size_t(key) >= decl().keys.size() ||
        !decl().keys[size_t(key)].unique())
        return get(key);
    keyValuesInto(key, s_->keyParams);
    const Params& values = s_->keyParams;
    // An empty list must leave here: size() - 1 below would wrap around.
    if (values.empty() || (decl().keys[size_t(key)].optional() && keyBlank(key))) return get(key);
    Plan& p = plan();
    // For the key values (33, code) the prefix holds 33 alone, so all codes of list 33 share one
    // group.
    LookupCache::Group& g = cache->groups_[{&decl().base(), key, keyBytes(values, values.size() - 1)}];
    // Counted before the rows are read, so a write noted during the read makes the next lookup
    // read the group again.
    const uint64_t writes = writesOf(decl());
    if (!g.read || g.writes != writes) {
        // The group is read (again): this program wrote to the table since.
        g.read = true;
        g.writes = writes;
        g.big = false;
        g.at.clear();
        g.rows.shape(s_->buf.size(), s_->memos.size());
        Connection* c = conn();
        if (!c) return false;
        Params ps(values.begin(), values.end() - 1);
        // One row more than is kept: 2001 rows back mark the group as big, while exactly 2000 are
        // kept.
        ps.push_back(SqlVal::of(int64_t(LookupCache::kGroupRows + 1)));
        if (!c->execRecords(p.groupSql[size_t(key)], ps, g.rows, ctx_.error())) {
            g.read = false;
            return false;
        }
        if (g.rows.count() > size_t(LookupCache::kGroupRows)) {
            // The mark stays until a write is noted or the cache is cleared, so later lookups go
            // straight to get().
            g.big = true;
            g.rows.clear();
        } else {
            Params kv;
            for (size_t r = 0; r < g.rows.count(); ++r) {
                kv.clear();
                // Built from the row's image through keyBytes(), as the key asked for is, so that
                // the two compare byte for byte.
                for (int ci : p.keyCols[size_t(key)]) kv.push_back(colValue(decl(), p.cols[size_t(ci)], g.rows.image(r)));
                g.at.emplace(keyBytes(kv, kv.size()), r);
            }
        }
    }
    if (g.big) return get(key);
    auto it = g.at.find(keyBytes(values, values.size()));
    // The whole group is in memory, so a missing key is answered without a statement.
    if (it == g.at.end()) return fail(E_NOT_FOUND);
    if (!readRow(g.rows, it->second)) return false;
    return ok();
}

}  // namespace st
