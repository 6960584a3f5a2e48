// A table's reads: keyed reads and walks over a key, page by page (keyset
// pagination on the key's columns), a long walk straight from an open
// statement.
#include "storage/context.h"
#include "storage/lookups.h"
#include "storage/table_sql.h"

#include <cstring>

namespace st {

using namespace sql;

// ---- reading

void Table::clear() {
    ST_GUARD;
    std::memset(s_->buf.data(), 0, s_->buf.size());
    for (const auto& f : decl().fields)
        if (f.type == FType::String) std::memset(s_->buf.data() + f.offset, ' ', f.size());
    for (auto& m : s_->memos) m.clear();
}

std::vector<SqlVal> Table::keyValues(int key) const {
    std::vector<SqlVal> v;
    keyValuesInto(key, v);
    return v;
}

void Table::keyValuesInto(int key, Params& v) const {
    v.clear();
    if (key < 0) return;
    Plan& p = plan();
    for (int ci : p.keyCols[size_t(key)]) v.push_back(colValue(decl(), p.cols[size_t(ci)], s_->buf.data()));
}

namespace {
bool blankValues(const Params& values) {
    for (const auto& v : values)
        if ((v.kind == SqlVal::Int && v.i != 0) || (v.kind == SqlVal::Bytes && !v.b.isEmpty())) return false;
    return true;
}

// Key values written over the ones kept, in place: a long walk makes no
// new values for every record.
void keepKeyValues(const TableDecl& d, const Plan& p, int key, const uint8_t* img, Params& into) {
    if (key < 0) {
        into.clear();
        return;
    }
    const auto& kc = p.keyCols[size_t(key)];
    into.resize(kc.size());
    for (size_t i = 0; i < kc.size(); ++i) {
        SqlVal v = colValue(d, p.cols[size_t(kc[i])], img, true);
        SqlVal& to = into[i];
        to.kind = v.kind;
        to.i = v.i;
        if (v.kind == SqlVal::Bytes) {
            to.b.resize(v.b.size());
            if (v.b.size()) std::memcpy(to.b.data(), v.b.constData(), size_t(v.b.size()));
        } else if (!to.b.isNull()) {
            to.b = QByteArray();
        }
    }
}
}  // namespace

bool Table::keyBlank(int key) const { return blankValues(keyValues(key)); }

KeyOrder Table::keyOrder(int key) const {
    const Plan& p = plan();
    KeyOrder k;
    k.optional_ = decl().keys[size_t(key)].optional();
    for (int ci : p.keyCols[size_t(key)]) {
        const Col& c = p.cols[size_t(ci)];
        const FieldDecl& f = decl().fields[size_t(c.field)];
        k.parts_.push_back({&f, f.offset + uint32_t(c.elem) * f.elemSize, c.upper});
    }
    return k;
}

bool KeyOrder::append(const void* image, std::string& out) const {
    const auto* img = static_cast<const uint8_t*>(image);
    const size_t start = out.size();
    bool blank = true;
    for (const Part& part : parts_) {
        const uint8_t* s = img + part.offset;
        if (part.field->type != FType::String) {
            const int64_t n = colNumber(*part.field, s);
            blank = blank && n == 0;
            // Big-endian with the sign turned over: bytes in the number's order.
            const uint64_t v = uint64_t(n) ^ (uint64_t(1) << 63);
            char b[8];
            for (int i = 0; i < 8; ++i) b[i] = char(uint8_t(v >> (56 - 8 * i)));
            out.append(b, 8);
            continue;
        }
        int n = part.field->elemSize;
        while (n > 0 && s[n - 1] == ' ') --n;
        blank = blank && n == 0;
        // A text ends in two zero bytes and a zero of its own goes as 0 255,
        // so a text sorts before the longer ones it begins, as in the store.
        for (int i = 0; i < n; ++i) {
            const uint8_t ch = part.upper ? upperCp1257(s[i]) : s[i];
            out.push_back(char(ch));
            if (ch == 0) out.push_back(char(0xFF));
        }
        out.append(2, '\0');
    }
    if (optional_ && blank) {
        out.resize(start);
        return false;
    }
    return true;
}

void TableState::settleLast() {
    if (lastRow == -1) return;
    const int64_t row = lastRow;
    lastRow = -1;
    if (key >= int(decl->keys.size())) return;
    // The row was read into the buffer, so its image is whole.
    if (row == kStreamed) keepKeyValues(*decl, *plan, key, lastImage.data(), lastValues);
    else if (size_t(row) < page.count()) keepKeyValues(*decl, *plan, key, page.image(size_t(row)), lastValues);
}

bool Table::readRow(const Records& r, size_t row) {
    if (!r.whole(row)) return fail(E_LAYOUT, s_->loc.path);
    std::memcpy(s_->buf.data(), r.image(row), s_->buf.size());
    for (size_t m = 0; m < s_->memos.size(); ++m) s_->memos[m] = r.memo(row, m);
    s_->curId = r.id(row);
    s_->curVer = r.version(row);
    s_->noteLinks();
    return true;
}

// A record read under the hold just taken, outside a transaction: on the
// server it waits for a write of it under way to commit (the hold came free
// as that write tested it, before its commit), so that it is read as that
// write left it and not as before it, which would make the holder's own
// write fail as changed.
namespace {
const char* heldRead(Connection* c) { return c->backend() == Backend::PostgreSQL && !c->inTransaction() ? " FOR SHARE" : ""; }
}  // namespace

bool Table::get(int key) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return fail(E_NO_KEY);
    if (key < 0 || size_t(key) >= decl().keys.size()) return fail(E_NO_KEY);
    keyValuesInto(key, s_->keyParams);
    if (decl().keys[size_t(key)].optional() && blankValues(s_->keyParams)) return fail(E_NOT_FOUND);
    // A held record is read as it is now.
    Connection* c = s_->holdSeconds >= 0 ? conn() : readConn();
    if (!c) return false;
    Plan& p = plan();
    Records& r = s_->one;
    r.clear();
    // A transaction that locks rows keeps the record it read as it read it.
    const char* locked = ctx_.locksReads(*this) ? " FOR NO KEY UPDATE" : nullptr;
    if (!c->execRecords(locked ? p.getSql[size_t(key)] + locked : p.getSql[size_t(key)], s_->keyParams, r, ctx_.error()))
        return false;
    if (r.count() == 0) return fail(E_NOT_FOUND);
    if (s_->holdSeconds >= 0) {
        int64_t id = r.id(0);
        if (!armedHold(id)) return false;
        r.clear();
        if (!c->execRecords(p.byIdSql + (locked ? locked : heldRead(c)), {SqlVal::of(id)}, r, ctx_.error())) return false;
        if (r.count() == 0) return fail(E_NOT_FOUND);
    }
    if (!readRow(r, 0)) return false;
    return ok();
}

bool Table::getPosition(int64_t pos) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return textGetPosition(pos);
    Connection* c = s_->holdSeconds >= 0 ? conn() : readConn();
    if (!c) return false;
    Plan& p = plan();
    const bool held = s_->holdSeconds >= 0;
    if (held && !armedHold(pos)) return false;
    Records& r = s_->one;
    r.clear();
    const bool locked = ctx_.locksReads(*this);
    if (!c->execRecords(p.byIdSql + (locked ? " FOR NO KEY UPDATE"
                                     : held ? heldRead(c)
                                            : ""),
                        {SqlVal::of(pos)}, r, ctx_.error()))
        return false;
    if (r.count() == 0) return fail(E_NOT_FOUND);
    if (!readRow(r, 0)) return false;
    return ok();
}

bool Table::range(int key, int n, const std::function<bool()>& each) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText() || key < 0 || size_t(key) >= decl().keys.size() || n < 0 || size_t(n) > decl().keys[size_t(key)].comps.size())
        return fail(E_NO_KEY);
    Connection* c = readConn();
    if (!c) return false;
    Plan& p = plan();
    keyValuesInto(key, s_->keyParams);
    const Params ps(s_->keyParams.begin(), s_->keyParams.begin() + n);
    Records rows;
    rows.shape(s_->buf.size(), s_->memos.size());
    if (!c->execRecords(p.rangeSql[size_t(key)][size_t(n)], ps, rows, ctx_.error())) return false;
    for (size_t r = 0; r < rows.count(); ++r) {
        if (!readRow(rows, r)) return false;
        ok();
        if (!each()) return true;
    }
    return ok();
}

bool Table::ranges(int key, int n, const std::vector<QByteArray>& starts, const std::function<bool()>& each) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText() || key < 0 || size_t(key) >= decl().keys.size() || n < 0 || size_t(n) > decl().keys[size_t(key)].comps.size())
        return fail(E_NO_KEY);
    if (starts.empty()) return ok();
    Connection* c = readConn();
    if (!c) return false;
    Plan& p = plan();
    const std::vector<uint8_t> keep = s_->buf;
    std::vector<Rows> rows(starts.size());
    std::vector<Connection::Batched> reads(starts.size());
    Params v;
    for (size_t i = 0; i < starts.size(); ++i) {
        std::memcpy(s_->buf.data(), starts[i].constData(), std::min(s_->buf.size(), size_t(starts[i].size())));
        keyValuesInto(key, v);
        reads[i].sql = p.rangeSql[size_t(key)][size_t(n)];
        reads[i].params.assign(v.begin(), v.begin() + n);
        reads[i].rows = &rows[i];
    }
    s_->buf = keep;
    if (!c->batch(reads, ctx_.error())) return false;
    // Each row as a record read: its id, version, image and memos.
    Records one;
    one.shape(s_->buf.size(), s_->memos.size());
    for (const Rows& r : rows)
        for (size_t row = 0; row < r.count(); ++row) {
            one.clear();
            const SqlVal& img = r.at(row, 2);
            const size_t at = one.add(r.at(row, 0).i, r.at(row, 1).i, img.b.constData(), size_t(img.b.size()));
            for (size_t m = 0; m < s_->memos.size(); ++m) one.memo(at, m) = r.at(row, 3 + int(m)).b;
            if (!readRow(one, 0)) return false;
            ok();
            if (!each()) return true;
        }
    return ok();
}

QByteArray Table::keyOf(int key, int n) const {
    thread_local Params v;
    keyValuesInto(key, v);
    return keyBytes(v, n < 0 ? v.size() : size_t(n));
}

void Table::set(int key) {
    ST_GUARD;
    s_->dropPage();
    s_->dropAhead();
    s_->textPos = 0;
    s_->key = key;
    s_->fromValues = false;
    s_->haveLast = false;
    eof_ = false;
}

void Table::setFrom(int key) {
    ST_GUARD;
    s_->dropPage();
    s_->dropAhead();
    s_->key = key;
    s_->fromValues = true;
    s_->startValues = key >= 0 ? keyValues(key) : std::vector<SqlVal>{SqlVal::of(s_->curId)};
    s_->haveLast = false;
    eof_ = false;
}

bool Table::next() {
    ST_GUARD;
    return fetch(+1);
}

bool Table::previous() {
    ST_GUARD;
    return fetch(-1);
}

namespace {
// The most rows a page reads.
constexpr int kPageMost = 1024;

// A page's query, and into ps the values it binds: those of the key it
// starts after (for a group read, the first level + 1 of them; all for
// level -1), then how many rows it may take.  The server plans a statement
// whose row count is a parameter again on every run, which costs it more
// than reading a page, so there the count is written into the text (it is
// our own integer) and the statement prepared once per count; the key's
// values stay bound.
const std::string& pageQuery(const Connection& c, Plan& p, const TableDecl& d, int key, int dir, int mode, int level, int limit,
                             const Params& after, Params& ps) {
    ps.assign(after.begin(), level >= 0 ? after.begin() + level + 1 : after.end());
    if (c.backend() == Backend::PostgreSQL) return walkSql(p, d, key, dir, mode, level, limit);
    ps.push_back(SqlVal::of(int64_t(limit)));
    return walkSql(p, d, key, dir, mode, level);
}
}  // namespace

// Opens the statement of the live page's read under way: one group of the
// rows after the page's start, or the whole page.
bool Table::openLive(Connection* c, bool& opened) {
    Params ps;
    const std::string& sql =
        pageQuery(*c, plan(), decl(), s_->key, s_->dir, s_->liveMode, s_->liveLevel, s_->liveLeft, s_->liveAfter, ps);
    ErrorState e;
    TableState* s = s_;
    opened = c->openStream(
        sql, ps,
        [s] {
            // Another statement came between two rows: the walk goes on from
            // its last row with stored pages.
            s->liveOn = nullptr;
            s->liveOff = true;
        },
        e);
    if (e.failed()) {
        ctx_.error() = e;
        return false;
    }
    if (opened) s_->liveOn = c;
    return true;
}

// The live page's next row into the buffer: 1 read, 0 the page is over
// (pageEnd set when the rows are), -1 failed.
int Table::liveRow() {
    for (;;) {
        Connection* c = s_->liveOn;
        if (s_->liveLeft <= 0) {
            s_->endLive();
            return 0;
        }
        Connection::StreamRow row{s_->buf.data(), s_->buf.size(), &s_->memos};
        const int got = c->streamRow(row, ctx_.error());
        if (got < 0) {
            s_->liveOn = nullptr;
            return -1;
        }
        if (got > 0) {
            if (!row.whole) {
                s_->endLive();
                fail(E_LAYOUT, s_->loc.path);
                return -1;
            }
            --s_->liveLeft;
            s_->curId = row.id;
            s_->curVer = row.ver;
            s_->noteLinks();
            // Kept for the key values the walk goes on from: the caller may
            // change the buffer before that.
            for (const auto& [at, n] : s_->keySpans) std::memcpy(s_->lastImage.data() + at, s_->buf.data() + at, n);
            s_->lastRow = TableState::kStreamed;
            return 1;
        }
        // This read's rows are over: the next group's, or the page's end.
        s_->liveOn = nullptr;
        if (s_->liveLevel <= 0) {
            s_->pageEnd = true;
            return 0;
        }
        --s_->liveLevel;
        bool opened = false;
        if (!openLive(c, opened)) return -1;
        // A connection that takes one stream takes every one.
        if (!opened) return fail(E_FILE_SYSTEM, QStringLiteral("no stream for the next rows")), -1;
    }
}

void Table::storeLive() {
    TableState& s = *s_;
    Connection* c = s.liveOn;
    if (!c) return;
    std::vector<uint8_t> img(s.buf.size());
    std::vector<QByteArray> memos(s.memos.size());
    ErrorState e;
    s.page.clear();
    s.pageAt = 0;
    s.pageEnd = false;
    bool good = true;
    while (s.liveLeft > 0) {
        Connection::StreamRow row{img.data(), img.size(), &memos};
        const int got = c->streamRow(row, e);
        if (got < 0) good = false;
        if (got <= 0) {
            // This read's rows are over; a group read's next group is read
            // with the next page.
            s.liveOn = nullptr;
            s.pageEnd = got == 0 && s.liveLevel <= 0;
            break;
        }
        --s.liveLeft;
        // An image of another size fails as the record is reached.
        const size_t r = s.page.add(row.id, row.ver, img.data(), row.whole ? img.size() : 0);
        for (size_t m = 0; m < memos.size(); ++m) s.page.memo(r, m) = memos[m];
    }
    s.endLive();
    // Stored pages from here on: a walk that writes would end each read.
    s.liveOff = true;
    if (!good) {
        s.rereadPage();
        return;
    }
    s.pageOn = c;
    s.pageWrites = nullptr;
}

namespace {
// The order of two rows in a walk over a key, going forwards: their key
// values as the databases compare them (numbers by value, byte strings byte
// by byte, the shorter first), then, where the key repeats, their records'
// ids.
int compareRows(const Params& a, int64_t aId, const Params& b, int64_t bId, bool byId) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const SqlVal& x = a[i];
        const SqlVal& y = b[i];
        if (x.kind != y.kind) return x.kind < y.kind ? -1 : 1;
        if (x.kind == SqlVal::Int) {
            if (x.i != y.i) return x.i < y.i ? -1 : 1;
        } else if (x.kind == SqlVal::Bytes) {
            const qsizetype n = std::min(x.b.size(), y.b.size());
            const int c = n ? std::memcmp(x.b.constData(), y.b.constData(), size_t(n)) : 0;
            if (c != 0) return c < 0 ? -1 : 1;
            if (x.b.size() != y.b.size()) return x.b.size() < y.b.size() ? -1 : 1;
        }
    }
    if (!byId || aId == bId) return 0;
    return aId < bId ? -1 : 1;
}
}  // namespace

// The rows of the page still to come were, as read, the table's rows from
// the walk's position up to the page's last row (to the end, for the last
// page).  A write through this instance changes them as a read from the
// walk's position would now see it: a record rewritten or deleted leaves the
// rows to come, a record added or rewritten into their range joins them in
// key order, and where the walk follows its current record to a new place
// (a rewrite of the record it read last) the rows up to that place are
// passed.  Where the page cannot say (the record moved back past rows
// already passed, the page read elsewhere), the walk reads again from its
// position, as it did after every write.
void Table::keepPage(Connection* c, Write w, int64_t id) {
    TableState& s = *s_;
    s.settleLast();
    const int key = s.key;
    const bool inKeys = key < int(decl().keys.size());
    const bool last = s.haveLast && s.lastId == id && w != Write::Add;
    Params before;
    // The walk goes on after its record's new place.
    if (last && w == Write::Put && inKeys) {
        before = s.lastValues;
        keyValuesInto(key, s.lastValues);
    }
    if (s.liveOn || s.dir == 0 || !s.haveLast || !inKeys || (s.pageAt >= s.page.count() && !s.pageEnd) ||
        s.pageOn != readConn()) {
        if (!s.liveOn) s.rereadPage();
        return;
    }
    const Plan& p = plan();
    const bool byId = key < 0 || !decl().keys[size_t(key)].unique();
    const int dir = s.dir;
    Params row;
    // Where page row r comes against the values v of record vId, going the
    // walk's way.
    auto order = [&](size_t r, const Params& v, int64_t vId) {
        keepKeyValues(decl(), p, key, s.page.image(r), row);
        return compareRows(row, s.page.id(r), v, vId, byId) * dir;
    };
    if (last) {
        if (w == Write::Put) {
            if (compareRows(s.lastValues, id, before, id, byId) * dir < 0) {
                s.rereadPage();
                return;
            }
            while (s.pageAt < s.page.count() && order(s.pageAt, s.lastValues, s.lastId) <= 0) ++s.pageAt;
        }
        return;
    }
    Params now;
    bool walked = false;
    if (w != Write::Delete) {
        keyValuesInto(key, now);
        walked = !(key >= 0 && decl().keys[size_t(key)].optional() && blankValues(now)) &&
                 compareRows(now, id, s.lastValues, s.lastId, byId) * dir > 0;
    }
    bool changed = false;
    auto memosOf = [&](size_t r) {
        for (size_t m = 0; m < s.memos.size(); ++m) s.page.memo(r, m) = s.memos[m];
        changed = true;
    };
    bool placed = false;
    if (w != Write::Add)
        for (size_t r = s.pageAt; r < s.page.count(); ++r) {
            if (s.page.id(r) != id) continue;
            // Rewritten where it stands: its new values in its place.
            if (walked && (r == s.pageAt || order(r - 1, now, id) < 0) &&
                (r + 1 == s.page.count() || order(r + 1, now, id) > 0)) {
                s.page.replace(r, id, s.curVer, s.buf.data(), s.buf.size());
                memosOf(r);
                placed = true;
            } else {
                s.page.erase(r);
                changed = true;
            }
            break;
        }
    if (walked && !placed) {
        size_t lo = s.pageAt, hi = s.page.count();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (order(mid, now, id) < 0) lo = mid + 1;
            else hi = mid;
        }
        const size_t n = s.page.count();
        // Past the page's last row it comes with the next page; a full page
        // gives its last row to the next one.
        if (n >= size_t(kPageMost)) {
            s.pageEnd = false;
            if (lo < n) s.page.erase(n - 1);
        }
        if (lo < s.page.count() || s.pageEnd) {
            memosOf(s.page.add(id, s.curVer, s.buf.data(), s.buf.size()));
            s.page.moveLast(lo);
        }
    }
    if (changed && c->inTransaction()) s.pageWrites = c;
}

bool Table::fetch(int dir) {
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) {
        // A text file is read forwards only.
        if (dir < 0) return fail(E_ACCESS, QStringLiteral("a text file is read forwards only"));
        return textNext();
    }
    int key = s_->key;
    if (key >= int(decl().keys.size())) return fail(E_NO_KEY);
    if (s_->dir != dir) s_->dropPage();
    if (s_->pageWrites && !s_->pageWrites->inTransaction()) s_->rereadPage();
    // A hold reads its record again: stored pages from here on.
    if (s_->liveOn && s_->holdSeconds >= 0) {
        s_->endLive();
        s_->liveOff = true;
    }
    int streamed = 0;
    if (s_->liveOn && (streamed = liveRow()) < 0) {
        s_->dropPage();
        return false;
    }
    // A record served from the page read asks the database nothing.
    if (streamed == 0 && s_->pageAt >= s_->page.count()) {
        Connection* c = readConn();
        if (!c) return false;
        Plan& p = plan();
        s_->settleLast();
        if (s_->pageEnd) {
            eof_ = true;
            return fail(E_EOF);
        }
        int mode = s_->haveLast ? 2 : (s_->fromValues ? 1 : 0);
        const int took = s_->ahead.ticket && mode == 2 ? takeAhead(c, dir) : 0;
        s_->dropAhead();
        if (took < 0) {
            s_->dropPage();
            return false;
        }
        if (took > 0) s_->expectRows = 0;
        if (took == 0) {
            Params ps;
            if (mode == 2) {
                ps = s_->lastValues;
                if (key < 0 || !decl().keys[size_t(key)].unique()) ps.push_back(SqlVal::of(s_->lastId));
            } else if (mode == 1) {
                ps = s_->startValues;
            }
            // Small first pages keep an interactive walk close to what is stored;
            // long walks get large pages.  The pages after the first two are read
            // from an open statement where the connection can; the first two are
            // what a window shows before it waits for its user, and an open
            // statement would keep a read of the database open while it waits.
            int n = s_->dir == dir ? std::min(s_->pageSize * 8, kPageMost) : 8;
            if (s_->expectRows > n) n = std::min(s_->expectRows, kPageMost);
            s_->expectRows = 0;
            const bool live = n >= 512 && !s_->liveOff && !s_->mutex && s_->holdSeconds < 0;
            // SQLite seeks a comparison of several columns by its first one and
            // tests the whole on every row it reads; the rows after the last one
            // are read group by group instead, each a plain range of the index:
            // those sharing all but its last component with it, then all but the
            // last two, and so on, in key order.
            const bool groups = mode == 2 && ps.size() > 1 && c->backend() == Backend::SQLite;
            bool good = true, opened = false;
            s_->page.clear();
            if (live) {
                s_->liveAfter = std::move(ps);
                s_->liveMode = mode;
                s_->liveLevel = groups ? int(s_->liveAfter.size()) - 1 : -1;
                s_->liveLeft = n;
                if (s_->lastImage.size() != s_->buf.size()) s_->lastImage.resize(s_->buf.size());
                s_->keySpans.clear();
                if (key >= 0)
                    for (const KeyComp& kc : decl().keys[size_t(key)].comps) {
                        const FieldDecl& f = decl().fields[size_t(kc.field)];
                        const uint32_t at = f.offset + uint32_t(kc.element) * f.elemSize;
                        // Fields side by side are copied as one.
                        if (!s_->keySpans.empty() && s_->keySpans.back().first + s_->keySpans.back().second == at)
                            s_->keySpans.back().second += f.elemSize;
                        else s_->keySpans.emplace_back(at, f.elemSize);
                    }
                good = openLive(c, opened);
                if (!opened) ps = std::move(s_->liveAfter);
            }
            Params bound;
            if (good && !opened && groups) {
                for (int level = int(ps.size()) - 1; good && level >= 0 && int(s_->page.count()) < n; --level) {
                    const std::string& sql =
                        pageQuery(*c, p, decl(), key, dir, mode, level, n - int(s_->page.count()), ps, bound);
                    good = c->execRecords(sql, bound, s_->page, ctx_.error());
                }
            } else if (good && !opened) {
                const std::string& sql = pageQuery(*c, p, decl(), key, dir, mode, -1, n, ps, bound);
                good = c->execRecords(sql, bound, s_->page, ctx_.error());
            }
            if (!good) {
                s_->dropPage();
                return false;
            }
            s_->pageOn = c;
            s_->pageWrites = nullptr;
            s_->dir = dir;
            s_->pageSize = n;
            s_->pageAt = 0;
            s_->pageEnd = false;
            if (opened && (streamed = liveRow()) < 0) {
                s_->dropPage();
                return false;
            }
            if (!opened) s_->pageEnd = int(s_->page.count()) < n;
        }
        if (streamed == 0 && s_->page.count() == 0) {
            eof_ = true;
            return fail(E_EOF);
        }
    }
    if (streamed == 0) {
        size_t row = s_->pageAt++;
        if (s_->holdSeconds >= 0) {
            Connection* c = conn();
            if (!c) return false;
            Plan& p = plan();
            int64_t id = s_->page.id(row);
            if (!armedHold(id)) return false;
            Records& fresh = s_->one;
            fresh.clear();
            if (!c->execRecords(p.byIdSql, {SqlVal::of(id)}, fresh, ctx_.error())) return false;
            if (fresh.count() == 0) return fail(E_NOT_FOUND);
            if (!readRow(fresh, 0)) return false;
            // The record as read again after the hold, not as the page has it.
            keepKeyValues(decl(), p, key, s_->buf.data(), s_->lastValues);
            s_->lastRow = -1;
        } else if (!readRow(s_->page, row)) {
            return false;
        } else {
            s_->lastRow = int64_t(row);
        }
    }
    s_->haveLast = true;
    s_->lastId = s_->curId;
    eof_ = false;
    return ok();
}

int Table::takeAhead(Connection* c, int dir) {
    const TableState::AheadPage a = s_->ahead;
    s_->dropAhead();
    // From where it was asked, and nothing written here since.
    if (a.on != c || a.dir != dir || a.key != s_->key || a.afterId != s_->lastId || a.after != s_->lastValues ||
        a.writes != writesOf(decl()))
        return 0;
    s_->page.clear();
    ErrorState& e = ctx_.error();
    switch (c->takeAhead(a.ticket, s_->page, e)) {
        case Connection::Ahead::Taken:
            if (a.askedTold) s_->told = 1;
            s_->pageOn = c;
            s_->pageWrites = nullptr;
            s_->dir = dir;
            s_->pageSize = a.rows;
            s_->pageAt = 0;
            s_->pageEnd = int(s_->page.count()) < a.rows;
            return 1;
        case Connection::Ahead::Untold: {
            // Made to tell once; a table that cannot be is read as before.
            ErrorState ignored;
            s_->told = c->tellsChanges(s_->loc.table, ignored) ? 1 : 0;
            s_->page.clear();
            return 0;
        }
        case Connection::Ahead::Stale: s_->page.clear(); return 0;
        case Connection::Ahead::Failed: break;
    }
    s_->page.clear();
    return -1;
}

void Table::readAhead(int n) {
    ST_GUARD;
    TableState& s = *s_;
    s.dropAhead();
    if (!s.open || isText() || s.mutex || s.holdSeconds >= 0 || s.liveOn || s.dir == 0 || !s.haveLast || s.told == 0 || n <= 0 ||
        s.key >= int(decl().keys.size()))
        return;
    Connection* c = readConn();
    if (!c || c->inTransaction() || c->inRead()) return;
    s.settleLast();
    Params after = s.lastValues;
    Params ps = after;
    if (s.key < 0 || !decl().keys[size_t(s.key)].unique()) ps.push_back(SqlVal::of(s.lastId));
    n = std::min(n, kPageMost);
    Connection::AheadRead r;
    r.sql = pageQuery(*c, plan(), decl(), s.key, s.dir, 2, -1, n, ps, r.params);
    r.table = s.loc.table;
    r.imageSize = s.buf.size();
    r.memoCount = s.memos.size();
    r.askTold = s.told < 0;
    uint64_t ticket = 0;
    ErrorState ignored;  // a read ahead that cannot go is read when needed
    if (!c->sendAhead(r, ticket, ignored)) return;
    s.ahead.ticket = ticket;
    s.ahead.on = c;
    s.ahead.dir = s.dir;
    s.ahead.key = s.key;
    s.ahead.rows = n;
    s.ahead.after = std::move(after);
    s.ahead.afterId = s.lastId;
    s.ahead.writes = writesOf(decl());
    s.ahead.askedTold = r.askTold;
}

uint64_t Table::changesTold(bool watch) {
    ST_GUARD;
    TableState& s = *s_;
    if (!s.open || isText() || s.mutex || s.loc.kind != StoreKind::Shared) return 0;
    Connection* c = readConn();
    if (!c) return 0;
    if (watch) {
        ErrorState ignored;  // a list that cannot be told is rebuilt when it asks
        if (c->watchChanges(s.loc.table, ignored)) s.told = 1;
    }
    return c->toldOf(s.loc.table);
}

Position Table::savePosition() const {
    Position pos;
    pos.key = s_->key;
    pos.id = s_->curId;
    pos.version = s_->curVer;
    pos.keyValues = keyValues(s_->key);
    return pos;
}

void Table::resumeAfter(const Position& pos) {
    ST_GUARD;
    s_->dropPage();
    // Going on from where the page ahead was asked for keeps it.
    const TableState::AheadPage& a = s_->ahead;
    if (a.ticket && !(a.key == pos.key && a.afterId == pos.id && a.after == pos.keyValues)) s_->dropAhead();
    s_->key = pos.key;
    s_->fromValues = false;
    s_->haveLast = pos.valid();
    s_->lastValues = pos.keyValues;
    s_->lastId = pos.id;
    eof_ = false;
}

void Table::expect(int n) {
    ST_GUARD;
    s_->expectRows = n;
}

bool Table::restorePosition(const Position& pos) {
    ST_GUARD;
    s_->dropPage();
    s_->dropAhead();
    s_->key = pos.key;
    s_->fromValues = false;
    s_->haveLast = pos.valid();
    s_->lastValues = pos.keyValues;
    s_->lastId = pos.id;
    eof_ = false;
    if (!pos.valid()) return ok();
    return getPosition(pos.id);
}

}  // namespace st
