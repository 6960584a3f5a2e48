// Tables over SQL: each declared table is one SQL table holding the record
// image, its memos and blobs, a row version for watching, and one column per
// key component (upper-cased Windows-1257 bytes for keys that ignore case),
// with one index per key.  Walks over a key read pages of rows by keyset
// pagination on those columns, so a walk over a million records never sorts
// or keeps the table in memory.
#include "storage/table.h"

#include "storage/close_batch.h"
#include "storage/context.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace st {

QString errorMessage(int code) {
    switch (code) {
        case E_OK: return QString();
        case E_NOT_FOUND_FILE: return QStringLiteral("File Not Found");
        case E_PATH: return QStringLiteral("Path Not Found");
        case E_TOO_MANY: return QStringLiteral("Too Many Open Files");
        case E_ACCESS: return QStringLiteral("Access Denied");
        case E_LOCKED: return QStringLiteral("File Is Already Locked");
        case E_EOF: return QStringLiteral("Record Not Available");
        case E_NOT_FOUND: return QStringLiteral("Record Not Found");
        case E_NOT_OPEN: return QStringLiteral("File Not Open");
        case E_DUPLICATE: return QStringLiteral("Creates Duplicate Key");
        case E_HELD: return QStringLiteral("Record Is Already Held");
        case E_KEYS: return QStringLiteral("Keys Need Rebuilding");
        case E_LAYOUT: return QStringLiteral("Invalid Record Declaration");
        case E_ALREADY_OPEN: return QStringLiteral("File Already Open");
        case E_TRANSACTION: return QStringLiteral("Transaction Error");
        case E_CHANGED: return QStringLiteral("Record Changed By Another Station");
        case E_FILE_SYSTEM: return QStringLiteral("File System Error");
        case E_BAD_VALUE: return QStringLiteral("Value Does Not Fit Its Field");
        case E_NO_KEY: return QStringLiteral("No Such Key");
        case E_NO_TABLE: return QStringLiteral("No Such Table");
        default: return QStringLiteral("Error %1").arg(code);
    }
}

// ---------------------------------------------------------------- the SQL of one table

struct Col {
    int field, elem;
    bool upper;
    bool isText;
    std::string name;
};

struct Plan {
    std::string t;  // quoted table name
    std::vector<Col> cols;
    std::vector<std::vector<int>> keyCols;  // per key: indexes into cols
    std::vector<std::string> optClause;     // per key: "" or "(...)"
    std::string selectList;
    std::string insertSql, updateSql, deleteSql, byIdSql;
    std::vector<std::string> getSql, dupSql;
    std::map<int, std::string> walkSql;  // ((key+1)*8 + variant)*64 + level+1
};

namespace {

// The column of a key component or stored field: upper-cased for a text
// of a key that ignores case.
std::string columnName(int field, int element, bool upper) {
    return (upper ? "u" : "c") + std::to_string(field) + "_" + std::to_string(element);
}

int colIndex(std::vector<Col>& cols, int field, int elem, bool upper, bool text) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].field == field && cols[i].elem == elem && cols[i].upper == upper) return int(i);
    Col c{field, elem, upper, text, columnName(field, elem, upper)};
    cols.push_back(c);
    return int(cols.size() - 1);
}

std::string join(const std::vector<std::string>& v, const char* sep) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
    return out;
}

std::unique_ptr<Plan> makePlan(const TableDecl& d, const std::string& table) {
    auto p = std::make_unique<Plan>();
    p->t = quoteIdent(table);
    for (const auto& k : d.keys) {
        std::vector<int> kc;
        for (const auto& c : k.comps) {
            bool text = d.fields[size_t(c.field)].type == FType::String;
            kc.push_back(colIndex(p->cols, c.field, c.element, text && k.noCase(), text));
        }
        p->keyCols.push_back(kc);
    }
    for (const auto& c : d.stored)
        colIndex(p->cols, c.field, c.element, false, d.fields[size_t(c.field)].type == FType::String);
    for (size_t k = 0; k < d.keys.size(); ++k) {
        std::string opt;
        if (d.keys[k].optional()) {
            std::vector<std::string> parts;
            for (int ci : p->keyCols[k]) {
                const Col& c = p->cols[size_t(ci)];
                parts.push_back(c.isText ? "length(" + c.name + ")>0" : c.name + "<>0");
            }
            opt = "(" + join(parts, " OR ") + ")";
        }
        p->optClause.push_back(opt);
    }
    std::string sel = "_id,_ver,_img";
    for (size_t m = 0; m < d.memos.size(); ++m) sel += ",m" + std::to_string(m);
    p->selectList = sel;

    std::vector<std::string> names = {"_ver", "_img"}, marks = {"1", "?"}, sets = {"_ver=_ver+1", "_img=?"};
    for (size_t m = 0; m < d.memos.size(); ++m) {
        names.push_back("m" + std::to_string(m));
        marks.push_back("?");
        sets.push_back("m" + std::to_string(m) + "=?");
    }
    for (const auto& c : p->cols) {
        names.push_back(c.name);
        marks.push_back("?");
        sets.push_back(c.name + "=?");
    }
    p->insertSql = "INSERT INTO " + p->t + " (" + join(names, ",") + ") VALUES (" + join(marks, ",") + ")";
    // The conditions of the write (row version, hold test) follow.
    p->updateSql = "UPDATE " + p->t + " SET " + join(sets, ",") + " WHERE _id=?";
    p->deleteSql = "DELETE FROM " + p->t + " WHERE _id=?";
    p->byIdSql = "SELECT " + sel + " FROM " + p->t + " WHERE _id=?";
    for (size_t k = 0; k < d.keys.size(); ++k) {
        std::vector<std::string> eq, order;
        for (int ci : p->keyCols[k]) {
            eq.push_back(p->cols[size_t(ci)].name + "=?");
            order.push_back(p->cols[size_t(ci)].name);
        }
        std::string where = join(eq, " AND ");
        if (!p->optClause[k].empty()) where += " AND " + p->optClause[k];
        p->getSql.push_back("SELECT " + sel + " FROM " + p->t + " WHERE " + where + " ORDER BY " + join(order, ",") +
                            ",_id LIMIT 1");
        p->dupSql.push_back("SELECT _id FROM " + p->t + " WHERE " + where + " AND _id<>? LIMIT 1");
    }
    return p;
}

// variant: dir (+1/-1) x mode (0 from the start, 1 from values, 2 after the last row).
// level (mode 2 only, -1 for all at once): the rows after the last one that
// share its first `level` compared components and follow it in the next.
const std::string& walkSql(Plan& p, const TableDecl& d, int key, int dir, int mode, int level = -1) {
    int id = ((key + 1) * 8 + (dir > 0 ? 0 : 4) + mode) * 64 + level + 1;
    auto it = p.walkSql.find(id);
    if (it != p.walkSql.end()) return it->second;
    std::vector<std::string> cols;
    bool tie = key < 0 || !d.keys[size_t(key)].unique();
    if (key >= 0)
        for (int ci : p.keyCols[size_t(key)]) cols.push_back(p.cols[size_t(ci)].name);
    std::vector<std::string> cmpCols = cols;
    if (mode == 2 && tie) cmpCols.push_back("_id");
    if (mode == 1 && cols.empty()) cmpCols.push_back("_id");
    std::vector<std::string> conds;
    if (level >= 0) {
        for (int i = 0; i < level; ++i) conds.push_back(cmpCols[size_t(i)] + "=?");
        conds.push_back(cmpCols[size_t(level)] + (dir > 0 ? ">?" : "<?"));
    } else if (mode != 0) {
        std::vector<std::string> marks(cmpCols.size(), "?");
        const char* op = dir > 0 ? (mode == 1 ? ">=" : ">") : (mode == 1 ? "<=" : "<");
        conds.push_back("(" + join(cmpCols, ",") + ") " + op + " (" + join(marks, ",") + ")");
    }
    if (key >= 0 && !p.optClause[size_t(key)].empty()) conds.push_back(p.optClause[size_t(key)]);
    std::vector<std::string> order;
    const char* dirWord = dir > 0 ? "" : " DESC";
    for (const auto& c : cols) order.push_back(c + dirWord);
    if (tie) order.push_back(std::string("_id") + dirWord);
    std::string sql = "SELECT " + p.selectList + " FROM " + p.t;
    if (!conds.empty()) sql += " WHERE " + join(conds, " AND ");
    sql += " ORDER BY " + join(order, ",") + " LIMIT ?";
    return p.walkSql.emplace(id, sql).first->second;
}

std::mutex& planMutex() {
    static std::mutex m;
    return m;
}

Plan& planFor(const TableDecl& d, const std::string& table) {
    static std::map<std::pair<const TableDecl*, std::string>, std::unique_ptr<Plan>> plans;
    std::lock_guard<std::mutex> g(planMutex());
    auto& p = plans[{&d.base(), table}];
    if (!p) p = makePlan(d.base(), table);
    return *p;
}

// borrow: a text refers to the buffer instead of copying it, for values
// that are bound at once and not kept.
SqlVal colValue(const TableDecl& d, const Col& c, const uint8_t* buf, bool borrow = false) {
    const FieldDecl& f = d.fields[size_t(c.field)];
    const uint8_t* p = buf + f.offset + size_t(c.elem) * f.elemSize;
    switch (f.type) {
        case FType::Byte: return SqlVal::of(int64_t(p[0]));
        case FType::Short: return SqlVal::of(int64_t(int16_t(uint16_t(p[0] | (p[1] << 8)))));
        case FType::Long:
            return SqlVal::of(int64_t(int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                              (uint32_t(p[3]) << 24))));
        case FType::Date: return SqlVal::of(int64_t(reinterpret_cast<const Date4*>(p)->sortValue()));
        case FType::Time: return SqlVal::of(int64_t(reinterpret_cast<const Time4*>(p)->sortValue()));
        case FType::Decimal: return SqlVal::of(bcd::decode(p, f.elemSize, f.places).units());
        case FType::String: {
            int n = f.elemSize;
            while (n > 0 && p[n - 1] == ' ') --n;
            if (borrow && !c.upper) return SqlVal::of(QByteArray::fromRawData(reinterpret_cast<const char*>(p), n));
            QByteArray b(reinterpret_cast<const char*>(p), n);
            if (c.upper)
                for (auto& ch : b) ch = char(upperCp1257(uint8_t(ch)));
            return SqlVal::of(std::move(b));
        }
    }
    return SqlVal::of(int64_t(0));
}

QByteArray hashPassword(const QString& pw, const QByteArray& salt) {
    return QCryptographicHash::hash(salt + pw.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool passwordMatches(const QString& stored, const QString& given) {
    if (stored.isEmpty()) return given.isEmpty();
    if (given.isEmpty()) return false;
    QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 2) return false;
    return hashPassword(given, parts[0].toUtf8()) == parts[1].toUtf8();
}

QString storedPassword(const QString& given) {
    if (given.isEmpty()) return QString();
    QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return QString::fromUtf8(salt) + QLatin1Char('$') + QString::fromUtf8(hashPassword(given, salt));
}

// Windows sharing rules between an existing open and a new one.
bool denies(int deny, int access) {
    switch (deny) {
        case 1: return true;                     // deny all
        case 2: return access == 1 || access == 2;  // deny write
        case 3: return access == 0 || access == 2;  // deny read
        default: return false;
    }
}
bool sharingConflict(int a, int b) {
    int aa = a & 0x0F, ad = (a >> 4) & 0x0F, ba = b & 0x0F, bd = (b >> 4) & 0x0F;
    return denies(ad, ba) || denies(bd, aa);
}

using Guard = std::unique_lock<std::recursive_mutex>;

}  // namespace

// ---------------------------------------------------------------- conditions

namespace {
bool knownOp(const char* op) {
    for (const char* o : {"=", "<>", "<", "<=", ">", ">="})
        if (std::strcmp(o, op) == 0) return true;
    return false;
}
int fieldOf(const TableDecl& d, std::string_view field) {
    int fi = d.fieldIndex(field);
    if (fi < 0) {
        std::fprintf(stderr, "table %s: no field %.*s for a condition\n", d.label, int(field.size()), field.data());
        std::abort();
    }
    return fi;
}
QByteArray storedText(const QString& v, bool upper) {
    QString t = v;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    QByteArray b = toCp1257(t);
    if (upper)
        for (auto& ch : b) ch = char(upperCp1257(uint8_t(ch)));
    return b;
}
// Marks the fragment test, whose SQL differs between the backends.
constexpr char kContains = '\x01';
}  // namespace


Cond Cond::never() {
    Cond c;
    c.sql_ = "1=0";
    return c;
}

Cond Cond::cmp(std::string col, const char* op, SqlVal v) {
    if (!knownOp(op)) std::abort();
    Cond c;
    c.sql_ = "(" + col + op + "?)";
    c.params_.push_back(std::move(v));
    c.cols_.push_back(col);
    return c;
}

Cond Cond::cmp(const TableDecl& d, std::string_view field, const char* op, int64_t v) {
    return cmp(columnName(fieldOf(d, field), 0, false), op, SqlVal::of(v));
}

Cond Cond::cmp(const TableDecl& d, std::string_view field, const char* op, const QString& v) {
    return cmp(columnName(fieldOf(d, field), 0, false), op, SqlVal::of(storedText(v, false)));
}

Cond Cond::in(const TableDecl& d, std::string_view field, const std::vector<int64_t>& values) {
    if (values.empty()) return never();
    Cond c;
    std::string col = columnName(fieldOf(d, field), 0, false);
    c.sql_ = "(" + col + " IN (";
    for (size_t i = 0; i < values.size(); ++i) {
        c.sql_ += i ? ",?" : "?";
        c.params_.push_back(SqlVal::of(values[i]));
    }
    c.sql_ += "))";
    c.cols_.push_back(col);
    return c;
}

Cond Cond::contains(const TableDecl& d, std::string_view field, const QString& fragment) {
    QByteArray b = storedText(fragment, true);
    if (b.isEmpty()) return Cond();
    Cond c;
    std::string col = columnName(fieldOf(d, field), 0, true);
    c.sql_ = std::string(1, kContains) + col + kContains;
    c.params_.push_back(SqlVal::of(std::move(b)));
    c.cols_.push_back(col);
    return c;
}

Cond Cond::operator&&(const Cond& o) const {
    Cond c;
    c.sql_ = "(" + sql_ + " AND " + o.sql_ + ")";
    c.params_ = params_;
    c.params_.insert(c.params_.end(), o.params_.begin(), o.params_.end());
    c.cols_ = cols_;
    c.cols_.insert(c.cols_.end(), o.cols_.begin(), o.cols_.end());
    return c;
}

Cond Cond::operator||(const Cond& o) const {
    Cond c = *this && o;
    c.sql_ = "(" + sql_ + " OR " + o.sql_ + ")";
    return c;
}

Cond Cond::operator!() const {
    Cond c = *this;
    c.sql_ = "(NOT " + sql_ + ")";
    return c;
}

std::string Cond::sql(Backend b) const {
    std::string out;
    for (size_t i = 0; i < sql_.size(); ++i) {
        if (sql_[i] != kContains) {
            out += sql_[i];
            continue;
        }
        size_t end = sql_.find(kContains, i + 1);
        std::string col = sql_.substr(i + 1, end - i - 1);
        // Byte strings on both: position of the fragment's bytes in the column's.
        out += b == Backend::PostgreSQL ? "(position(? in " + col + ")>0)" : "(instr(" + col + ",?)>0)";
        i = end;
    }
    return out;
}

// ---------------------------------------------------------------- closes

namespace {
thread_local int closeBatches = 0;
thread_local std::vector<Connection*> closesWaiting;

// The row an open leaves in _opens, and how it goes when the table closes.
const char* const kCloseSql = "DELETE FROM _opens WHERE tbl=? AND owner=? AND seq=?";
}  // namespace

CloseBatch::CloseBatch() { ++closeBatches; }
CloseBatch::~CloseBatch() {
    if (--closeBatches) return;
    std::vector<Connection*> waiting;
    waiting.swap(closesWaiting);
    for (Connection* c : waiting) c->flushLater();
}
bool CloseBatch::active() { return closeBatches > 0; }
void CloseBatch::waitingOn(Connection* c) {
    if (std::find(closesWaiting.begin(), closesWaiting.end(), c) == closesWaiting.end()) closesWaiting.push_back(c);
}
void CloseBatch::sent(Connection* c) { std::erase(closesWaiting, c); }

// ---------------------------------------------------------------- TableState

TableState::TableState(const TableDecl& d) : decl(&d), buf(d.recordSize, 0), memos(d.memos.size()) {
    page.shape(buf.size(), memos.size());
    one.shape(buf.size(), memos.size());
    fileName = QString::fromLatin1(d.fileName);
    for (const auto& f : d.fields)
        if (f.type == FType::String) std::memset(buf.data() + f.offset, ' ', f.size());
}

// ---------------------------------------------------------------- Table

Table::Table(Context& ctx, const TableDecl& d, TableState* state) : ctx_(ctx), s_(state) { Q_UNUSED(d); }

Table::~Table() = default;

#define ST_GUARD Guard guard_ = s_->mutex ? Guard(*s_->mutex) : Guard()

bool Table::ok() {
    ctx_.error().clear();
    return true;
}

bool Table::fail(int code, const QString& detail) {
    ErrorState& e = ctx_.error();
    e.code = code;
    e.text = errorMessage(code);
    e.fileCode = 0;
    e.fileText = detail.left(255);
    return false;
}

// The SQL of the open table, made once per table and kept with its state.
Plan& Table::plan() const {
    if (!s_->plan || s_->planFor != s_->loc.table) {
        s_->plan = &planFor(decl(), s_->loc.table);
        s_->planFor = s_->loc.table;
    }
    return *s_->plan;
}

Connection* Table::conn() {
    StoreKind kind = s_->open ? s_->loc.kind : ctx_.store().locate(name()).kind;
    if (s_->mutex) {
        Connection* mine = ctx_.connection(kind);
        if (mine && mine->inTransaction()) return mine;
        ErrorState e;
        Connection* c = ctx_.store().processConnection(kind, e);
        if (!c) ctx_.error() = e;
        return c;
    }
    return ctx_.connection(kind);
}

// The connection that carries the table's open and its holds.  For a
// process-wide table that is the process's own, never a window's: the open
// and the holds outlive the window's transaction, and the window itself.
Connection* Table::bookConn() {
    if (!s_->mutex) return conn();
    StoreKind kind = s_->open ? s_->loc.kind : ctx_.store().locate(name()).kind;
    ErrorState e;
    Connection* c = ctx_.store().processConnection(kind, e);
    if (!c) ctx_.error() = e;
    return c;
}

QString Table::name() const { return s_->fileName; }

void Table::setName(const QString& fileName) {
    ST_GUARD;
    s_->fileName = fileName;
}

// ---- files

bool Table::open(uint8_t mode) {
    ST_GUARD;
    if (s_->open) return fail(E_ALREADY_OPEN);
    if (s_->fileName.trimmed().isEmpty()) return fail(E_NOT_FOUND_FILE, QStringLiteral("no file name"));
    if (int fault = ctx_.store().openFault(decl().label)) return fail(fault, s_->fileName);
    if (isText()) return textOpen(mode);
    FileLocation loc = ctx_.store().locate(s_->fileName);
    Connection* c = conn();
    if (!c) return false;
    if (c->backend() == Backend::SQLite && !QFileInfo(QFileInfo(loc.path).absolutePath()).isDir())
        return fail(E_PATH, QFileInfo(loc.path).absolutePath());
    ErrorState& e = ctx_.error();
    Connection* b = bookConn();
    if (!b) return false;
    // On the server the checks and this open's own row go together, in one
    // round trip, none when the checks were fetched beforehand; an open
    // that is refused takes its row back.  Elsewhere the row is written
    // once the checks have passed.
    const QByteArray name = QByteArray::fromStdString(loc.table);
    const int64_t seq = int64_t(QRandomGenerator::global()->generate() & 0x7FFFFFFF);
    const Params mine = {SqlVal::of(name), SqlVal::of(b->owner().toUtf8()), SqlVal::of(seq), SqlVal::of(int64_t(mode))};
    const std::string opensSql = "INSERT INTO _opens VALUES (?,?,?,?)";
    const bool together = b == c && c->backend() == Backend::PostgreSQL;
    OpenCheck chk;
    if (together && ctx_.takeOpenCheck(loc.table, chk)) {
        // Written with the next statement; an open that denies others is
        // written at once, so that it keeps them out from the start.
        c->later(opensSql, mine);
        if ((mode & 0xF0) != M_DENY_NONE) c->flushLater();
    } else {
        Rows meta, exists, opens;
        std::vector<Connection::Batched> steps = {
            {"SELECT layout, keys, owner FROM _tables WHERE name=?", {SqlVal::of(name)}, &meta},
            {c->tableExistsSql(), {SqlVal::of(name)}, &exists}};
        if (together) {
            steps.push_back({"SELECT owner, mode FROM _opens WHERE tbl=?", {SqlVal::of(name)}, &opens, true});
            steps.push_back({opensSql, mine, nullptr, true});
        }
        if (!c->batch(steps, e)) return false;
        chk.exists = meta.count() && exists.count();
        if (chk.exists) {
            chk.layout = meta.at(0, 0).b;
            chk.keys = meta.at(0, 1).b;
            chk.owner = meta.at(0, 2).b;
        }
        for (size_t i = 0; i < opens.count(); ++i)
            chk.opens.emplace_back(QString::fromUtf8(opens.at(i, 0).b), opens.at(i, 1).i);
    }
    auto refuse = [&](int code, const QString& detail) {
        if (together) {
            c->later(kCloseSql, {mine[0], mine[1], mine[2]});
            c->flushLater();
        }
        return fail(code, detail);
    };
    if (!chk.exists) return refuse(E_NOT_FOUND_FILE, loc.path);
    const TableDecl& d = decl().base();
    if (!passwordMatches(QString::fromUtf8(chk.owner), ctx_.store().ownerPassword(d.owner)))
        return refuse(E_ACCESS, QStringLiteral("Invalid Data File Password: ") + loc.path);
    if (chk.layout != d.layoutSignature()) return refuse(E_LAYOUT, loc.path);
    if (chk.keys != d.keySignature()) return refuse(E_KEYS, loc.path);
    if (!together) {
        Rows o;
        if (!b->execMeta("SELECT owner, mode FROM _opens WHERE tbl=?", {SqlVal::of(name)}, &o, e)) return false;
        for (size_t i = 0; i < o.count(); ++i) chk.opens.emplace_back(QString::fromUtf8(o.at(i, 0).b), o.at(i, 1).i);
    }
    // Sharing: another open that denies what we ask, or that we would deny.
    for (const auto& [owner, theirs] : chk.opens) {
        if (owner == b->owner()) continue;
        if (sharingConflict(int(theirs), mode)) return refuse(E_LOCKED, loc.path);
    }
    if (!together && !b->execMeta(opensSql, mine, nullptr, e)) return false;
    s_->open = true;
    s_->mode = mode;
    s_->loc = loc;
    s_->openedOn = b;
    s_->openSeq = seq;
    s_->curId = 0;
    s_->dropPage();
    s_->key = -1;
    s_->haveLast = false;
    return ok();
}

bool Table::create() {
    ST_GUARD;
    if (s_->fileName.trimmed().isEmpty()) return fail(E_NOT_FOUND_FILE, QStringLiteral("no file name"));
    if (isText()) return textCreate();
    FileLocation loc = ctx_.store().locate(s_->fileName);
    Connection* c = conn();
    if (!c) return false;
    if (!mayReplace(c, loc)) return false;
    bool ownTx = !c->inTransaction();
    if (ownTx && !c->begin(10, ctx_.error())) return false;
    return endOwnTransaction(c, ownTx, makeTable(c, loc));
}

// Replacing a table that another live program has open would pull it from
// under that program.
bool Table::mayReplace(Connection* c, const FileLocation& loc) {
    if (c->backend() == Backend::SQLite && !QFileInfo(QFileInfo(loc.path).absolutePath()).isDir())
        return fail(E_PATH, QFileInfo(loc.path).absolutePath());
    Rows o;
    if (!c->execMeta("SELECT owner FROM _opens WHERE tbl=?", {SqlVal::of(QByteArray::fromStdString(loc.table))}, &o,
                     ctx_.error()))
        return false;
    for (size_t i = 0; i < o.count(); ++i) {
        QString owner = QString::fromUtf8(o.at(i, 0).b);
        if (owner != c->owner() && c->ownerAlive(owner)) return fail(E_LOCKED, loc.path);
    }
    return true;
}

// The table made anew, empty, under the current declaration, inside the
// caller's transaction.
bool Table::makeTable(Connection* c, const FileLocation& loc) {
    ErrorState& e = ctx_.error();
    const TableDecl& d = decl().base();
    Plan& p = planFor(d, loc.table);
    std::vector<std::string> defs = {c->idColumn(), std::string("_ver ") + c->intType() + " NOT NULL",
                                     std::string("_img ") + c->bytesType() + " NOT NULL"};
    for (size_t m = 0; m < d.memos.size(); ++m) defs.push_back("m" + std::to_string(m) + " " + c->bytesType());
    for (const auto& col : p.cols)
        defs.push_back(col.name + " " + (col.isText ? c->bytesType() : c->intType()) + " NOT NULL");
    bool good = c->exec("DROP TABLE IF EXISTS " + p.t, e) &&
                c->exec("DELETE FROM _tables WHERE name=?", {SqlVal::of(QByteArray::fromStdString(loc.table))}, nullptr, e) &&
                c->exec("CREATE TABLE " + p.t + " (" + join(defs, ", ") + ")", e);
    for (size_t k = 0; good && k < d.keys.size(); ++k) {
        std::vector<std::string> cols;
        for (int ci : p.keyCols[k]) cols.push_back(p.cols[size_t(ci)].name);
        if (!d.keys[k].unique() || cols.empty()) cols.push_back("_id");
        std::string idx = "CREATE " + std::string(d.keys[k].unique() ? "UNIQUE " : "") + "INDEX " +
                          quoteIdent(loc.table + "_k" + std::to_string(k)) + " ON " + p.t + " (" + join(cols, ",") + ")";
        if (!p.optClause[k].empty()) idx += " WHERE " + p.optClause[k];
        good = c->exec(idx, e);
    }
    // A table whose fields are stored for counts gets one index over all
    // its columns: the counts then read that index, not the records (whose
    // images fill the table's pages).
    if (good && !d.stored.empty()) {
        std::vector<std::string> cols;
        for (const auto& col : p.cols) cols.push_back(col.name);
        good = c->exec("CREATE INDEX " + quoteIdent(loc.table + "_counts") + " ON " + p.t + " (" + join(cols, ",") + ")", e);
    }
    return good && c->exec("INSERT INTO _tables VALUES (?,?,?,?,?,?)",
                           {SqlVal::of(QByteArray::fromStdString(loc.table)), SqlVal::of(QByteArray(d.label)),
                            SqlVal::of(d.layoutSignature()), SqlVal::of(d.keySignature()),
                            SqlVal::of(storedPassword(ctx_.store().ownerPassword(d.owner)).toUtf8()),
                            SqlVal::of(QDateTime::currentSecsSinceEpoch())},
                           nullptr, e);
}

// Ends a transaction the operation began itself: committed when all went
// well, otherwise rolled back, keeping the error that made it fail.
bool Table::endOwnTransaction(Connection* c, bool ownTx, bool good) {
    ErrorState& e = ctx_.error();
    if (!good) {
        ErrorState saved = e;
        if (ownTx) c->rollback();
        e = saved;
        return false;
    }
    if (ownTx && !c->commit(e)) return false;
    return ok();
}

void Table::close() {
    ST_GUARD;
    if (!s_->open) return;
    flush();
    // The last user closes it: no window's hold stays.
    releaseHolds(nullptr);
    s_->text.reset();
    if (s_->openedOn) {
        const Params row = {SqlVal::of(QByteArray::fromStdString(s_->loc.table)), SqlVal::of(s_->openedOn->owner().toUtf8()),
                            SqlVal::of(s_->openSeq)};
        // A process-wide table's open is on the process's connection, which
        // no window gives back.
        if (CloseBatch::active() && !s_->mutex) {
            s_->openedOn->later(kCloseSql, row);
            CloseBatch::waitingOn(s_->openedOn);
        } else {
            ErrorState e;
            s_->openedOn->execMeta(kCloseSql, row, nullptr, e);
        }
    }
    s_->open = false;
    s_->openedOn = nullptr;
    s_->curId = 0;
    s_->dropPage();
}

bool Table::rebuildKeys() {
    ST_GUARD;
    if (s_->fileName.trimmed().isEmpty()) return fail(E_NOT_FOUND_FILE);
    FileLocation loc = ctx_.store().locate(s_->fileName);
    Connection* c = conn();
    if (!c) return false;
    ErrorState& e = ctx_.error();
    const TableDecl& d = decl().base();
    Plan& p = planFor(d, loc.table);
    Rows meta;
    if (!c->exec("SELECT owner FROM _tables WHERE name=?", {SqlVal::of(QByteArray::fromStdString(loc.table))}, &meta, e))
        return false;
    if (meta.count() == 0) return fail(E_NOT_FOUND_FILE, loc.path);
    QString ownerHash = QString::fromUtf8(meta.at(0, 0).b);
    if (!passwordMatches(ownerHash, ctx_.store().ownerPassword(d.owner))) return fail(E_ACCESS, loc.path);
    if (!mayReplace(c, loc)) return false;
    // One transaction from the read of the old rows to the last row put
    // back: a failure anywhere (a row that breaks a key made unique, a lost
    // connection) leaves the table as it was.
    bool ownTx = !c->inTransaction();
    if (ownTx && !c->begin(30, e)) return false;
    Rows all;
    std::string memoCols;
    for (size_t m = 0; m < d.memos.size(); ++m) memoCols += ",m" + std::to_string(m);
    bool good = c->exec("SELECT _id,_ver,_img" + memoCols + " FROM " + p.t, {}, &all, e) && makeTable(c, loc);
    // Every row back under the current keys, with its own position and version.
    std::vector<std::string> names = {"_id", "_ver", "_img"}, marks = {"?", "?", "?"};
    for (size_t m = 0; m < d.memos.size(); ++m) {
        names.push_back("m" + std::to_string(m));
        marks.push_back("?");
    }
    for (const auto& col : p.cols) {
        names.push_back(col.name);
        marks.push_back("?");
    }
    std::string ins = "INSERT INTO " + p.t + " (" + join(names, ",") + ") VALUES (" + join(marks, ",") + ")";
    std::vector<uint8_t> img(d.recordSize);
    for (size_t i = 0; good && i < all.count(); ++i) {
        Params ps;
        for (int col = 0; col < all.columns; ++col) ps.push_back(all.at(i, col));
        const QByteArray& b = all.at(i, 2).b;
        if (size_t(b.size()) != img.size()) {
            good = fail(E_LAYOUT, loc.path);
            break;
        }
        std::memcpy(img.data(), b.constData(), img.size());
        for (const auto& col : p.cols) ps.push_back(colValue(d, col, img.data()));
        good = c->exec(ins, ps, nullptr, e);
    }
    if (good && c->backend() == Backend::PostgreSQL && all.count())
        good = c->exec("SELECT setval(pg_get_serial_sequence(?, '_id'), (SELECT max(_id) FROM " + p.t + "))",
                       {SqlVal::of(QByteArray::fromStdString(p.t))}, nullptr, e);
    return endOwnTransaction(c, ownTx, good);
}

bool Table::remove() {
    ST_GUARD;
    if (s_->open) close();
    if (isText()) {
        QString path = ctx_.store().path(s_->fileName);
        if (QFileInfo::exists(path) && !QFile::remove(path)) return fail(E_ACCESS, path);
        return ok();
    }
    FileLocation loc = ctx_.store().locate(s_->fileName);
    Connection* c = conn();
    if (!c) return false;
    ErrorState& e = ctx_.error();
    Rows o;
    if (!c->execMeta("SELECT owner FROM _opens WHERE tbl=?", {SqlVal::of(QByteArray::fromStdString(loc.table))}, &o, e))
        return false;
    for (size_t i = 0; i < o.count(); ++i)
        if (c->ownerAlive(QString::fromUtf8(o.at(i, 0).b))) return fail(E_LOCKED, loc.path);
    Plan& p = planFor(decl().base(), loc.table);
    if (!c->exec("DROP TABLE IF EXISTS " + p.t, e) ||
        !c->exec("DELETE FROM _tables WHERE name=?", {SqlVal::of(QByteArray::fromStdString(loc.table))}, nullptr, e))
        return false;
    return ok();
}

bool Table::send(const QString& command) {
    ST_GUARD;
    if (command.trimmed() != QLatin1String(kRecoverCommand)) return ok();
    Connection* c = bookConn();
    if (!c) return false;
    if (!c->forgetDeadOwners(ctx_.error())) return false;
    return ok();
}

void Table::stream() {
    ST_GUARD;
    if (!s_->open || s_->streaming || isText()) return;
    Connection* c = conn();
    ErrorState e;
    if (c && !c->inTransaction() && c->begin(30, e)) {
        s_->streaming = true;
        s_->sliceStart = std::chrono::steady_clock::now();
        s_->sliceRows = 0;
    }
}

// A streamed write commits in slices, so that another writer waits for one
// slice at most; on the embedded store, which has one writer at a time, a
// short pause after each slice lets a waiting writer in.
bool Table::streamSlice(Connection* c) {
    constexpr auto kSliceTime = std::chrono::milliseconds(100);
    constexpr int kSliceRows = 5000;
    if (++s_->sliceRows < kSliceRows && std::chrono::steady_clock::now() - s_->sliceStart < kSliceTime) return true;
    s_->streaming = false;
    if (!c->inTransaction()) return true;
    if (!c->commit(ctx_.error())) return false;
    if (c->backend() == Backend::SQLite) QThread::msleep(5);
    ErrorState e;
    if (c->begin(30, e)) {
        s_->streaming = true;
        s_->sliceStart = std::chrono::steady_clock::now();
        s_->sliceRows = 0;
    }
    return true;
}

void Table::flush() {
    ST_GUARD;
    if (!s_->streaming) return;
    s_->streaming = false;
    Connection* c = conn();
    ErrorState e;
    if (c && c->inTransaction()) c->commit(e);
}

int64_t Table::records() {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN), 0;
    if (isText()) return textRecords();
    Connection* c = conn();
    if (!c) return 0;
    Rows r;
    if (!c->exec("SELECT count(*) FROM " + plan().t, {}, &r, ctx_.error())) return 0;
    ok();
    return r.count() ? r.at(0, 0).i : 0;
}

int64_t Table::bytes() { return records() * decl().recordSize; }

Cond Table::keyPrefix(int key, int n) const {
    Cond c;
    if (key < 0 || size_t(key) >= decl().keys.size()) return c;
    Plan& p = plan();
    for (int i = 0; i < n && size_t(i) < p.keyCols[size_t(key)].size(); ++i) {
        const Col& col = p.cols[size_t(p.keyCols[size_t(key)][size_t(i)])];
        c = c && Cond::cmp(col.name, "=", colValue(decl(), col, s_->buf.data()));
    }
    // A walk over an optional key leaves out the records it leaves out.
    if (!p.optClause[size_t(key)].empty()) {
        Cond opt;
        opt.sql_ = p.optClause[size_t(key)];
        c = c && opt;
    }
    return c;
}

bool Table::counts(const std::vector<Cond>& conds, std::vector<int64_t>& out) {
    ST_GUARD;
    out.assign(conds.size(), 0);
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return fail(E_NO_KEY);
    if (conds.empty()) return ok();
    Connection* c = conn();
    if (!c) return false;
    Plan& p = plan();
    std::string sql = "SELECT ";
    Params ps;
    for (size_t i = 0; i < conds.size(); ++i) {
        for (const auto& name : conds[i].columns()) {
            bool stored = false;
            for (const auto& col : p.cols) stored = stored || col.name == name;
            if (!stored) return fail(E_NO_KEY, QString::fromStdString(name));
        }
        sql += (i ? ",count(CASE WHEN " : "count(CASE WHEN ") + conds[i].sql(c->backend()) + " THEN 1 END)";
        ps.insert(ps.end(), conds[i].params().begin(), conds[i].params().end());
    }
    Rows r;
    if (!c->exec(sql + " FROM " + p.t, ps, &r, ctx_.error())) return false;
    for (size_t i = 0; i < conds.size() && r.count(); ++i) out[i] = r.at(0, int(i)).i;
    return ok();
}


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
    return true;
}

// A read armed by hold(): hold the record first, then read it afresh so the
// buffer is what the holder may change.
bool Table::armedHold(int64_t id) {
    int secs = s_->holdSeconds;
    s_->holdSeconds = -1;
    // Another window of this program holds it on the same connection as we
    // would: the store cannot tell the two apart, so it is refused here.
    if (const Context* by = s_->holderOf(id); by && by != &ctx_) return fail(E_HELD);
    Connection* c = bookConn();
    if (!c) return false;
    if (!c->hold(QString::fromStdString(s_->loc.table), id, secs, ctx_.error())) return false;
    if (!s_->holderOf(id)) s_->held.push_back({id, &ctx_});
    s_->heldOn = c;
    return true;
}

bool Table::get(int key) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return fail(E_NO_KEY);
    if (key < 0 || size_t(key) >= decl().keys.size()) return fail(E_NO_KEY);
    keyValuesInto(key, s_->keyParams);
    if (decl().keys[size_t(key)].optional() && blankValues(s_->keyParams)) return fail(E_NOT_FOUND);
    Connection* c = conn();
    if (!c) return false;
    Plan& p = plan();
    Records& r = s_->one;
    r.clear();
    if (!c->execRecords(p.getSql[size_t(key)], s_->keyParams, r, ctx_.error())) return false;
    if (r.count() == 0) return fail(E_NOT_FOUND);
    if (s_->holdSeconds >= 0) {
        int64_t id = r.id(0);
        if (!armedHold(id)) return false;
        r.clear();
        if (!c->execRecords(p.byIdSql, {SqlVal::of(id)}, r, ctx_.error())) return false;
        if (r.count() == 0) return fail(E_NOT_FOUND);
    }
    if (!readRow(r, 0)) return false;
    return ok();
}

bool Table::getPosition(int64_t pos) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return textGetPosition(pos);
    Connection* c = conn();
    if (!c) return false;
    Plan& p = plan();
    if (s_->holdSeconds >= 0 && !armedHold(pos)) return false;
    Records& r = s_->one;
    r.clear();
    if (!c->execRecords(p.byIdSql, {SqlVal::of(pos)}, r, ctx_.error())) return false;
    if (r.count() == 0) return fail(E_NOT_FOUND);
    if (!readRow(r, 0)) return false;
    return ok();
}

void Table::set(int key) {
    ST_GUARD;
    s_->dropPage();
    s_->textPos = 0;
    s_->key = key;
    s_->fromValues = false;
    s_->haveLast = false;
    eof_ = false;
}

void Table::setFrom(int key) {
    ST_GUARD;
    s_->dropPage();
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
// The values a page's query binds: those of the key it starts after (for a
// group read, the first level + 1 of them; all for level -1), then how many
// rows it may take.
Params pageParams(const Params& after, int level, int limit) {
    Params ps(after.begin(), level >= 0 ? after.begin() + level + 1 : after.end());
    ps.push_back(SqlVal::of(int64_t(limit)));
    return ps;
}
}  // namespace

// Opens the statement of the live page's read under way: one group of the
// rows after the page's start, or the whole page.
bool Table::openLive(Connection* c, bool& opened) {
    Plan& p = plan();
    const Params ps = pageParams(s_->liveAfter, s_->liveLevel, s_->liveLeft);
    ErrorState e;
    TableState* s = s_;
    opened = c->openStream(walkSql(p, decl(), s_->key, s_->dir, s_->liveMode, s_->liveLevel), ps, [s] {
        // Another statement came between two rows: the walk goes on from
        // its last row with stored pages.
        s->liveOn = nullptr;
        s->liveOff = true;
    }, e);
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
        Connection* c = conn();
        if (!c) return false;
        Plan& p = plan();
        s_->settleLast();
        if (s_->pageEnd) {
            eof_ = true;
            return fail(E_EOF);
        }
        int mode = s_->haveLast ? 2 : (s_->fromValues ? 1 : 0);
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
        const int n = s_->dir == dir ? std::min(s_->pageSize * 8, 1024) : 8;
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
                    else
                        s_->keySpans.emplace_back(at, f.elemSize);
                }
            good = openLive(c, opened);
            if (!opened) ps = std::move(s_->liveAfter);
        }
        if (good && !opened && groups) {
            for (int level = int(ps.size()) - 1; good && level >= 0 && int(s_->page.count()) < n; --level)
                good = c->execRecords(walkSql(p, decl(), key, dir, mode, level),
                                      pageParams(ps, level, n - int(s_->page.count())), s_->page, ctx_.error());
        } else if (good && !opened) {
            good = c->execRecords(walkSql(p, decl(), key, dir, mode), pageParams(ps, -1, n), s_->page, ctx_.error());
        }
        if (!good) {
            s_->dropPage();
            return false;
        }
        s_->dir = dir;
        s_->pageSize = n;
        s_->pageAt = 0;
        s_->pageEnd = false;
        if (opened && (streamed = liveRow()) < 0) {
            s_->dropPage();
            return false;
        }
        if (!opened) s_->pageEnd = int(s_->page.count()) < n;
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

Position Table::savePosition() const {
    Position pos;
    pos.key = s_->key;
    pos.id = s_->curId;
    pos.keyValues = keyValues(s_->key);
    return pos;
}

bool Table::restorePosition(const Position& pos) {
    ST_GUARD;
    s_->dropPage();
    s_->key = pos.key;
    s_->fromValues = false;
    s_->haveLast = pos.valid();
    s_->lastValues = pos.keyValues;
    s_->lastId = pos.id;
    eof_ = false;
    if (!pos.valid()) return ok();
    return getPosition(pos.id);
}

// ---- writing

bool Table::validateBuffer() {
    const TableDecl& d = decl();
    for (size_t i = 0; i < d.fields.size(); ++i) {
        const FieldDecl& f = d.fields[i];
        if (f.type != FType::Decimal) continue;
        for (uint32_t e = 0; e < f.elements(); ++e)
            if (!bcd::isValid(s_->buf.data() + f.offset + e * f.elemSize, f.elemSize))
                return fail(E_BAD_VALUE, d.fieldLabel(int(i)));
    }
    for (size_t m = 0; m < d.memos.size(); ++m)
        if (!d.memos[m].blob && d.memos[m].maxChars &&
            QString::fromUtf8(s_->memos[m]).size() > qsizetype(d.memos[m].maxChars))
            return fail(E_BAD_VALUE, QString::fromLatin1(d.prefix) + QLatin1Char(':') + QString::fromLatin1(d.memos[m].name));
    return true;
}

Params Table::writeParams() {
    // The image and the texts refer to the buffer: they are bound at once.
    Plan& p = plan();
    Params ps;
    ps.reserve(1 + s_->memos.size() + p.cols.size() + 2);
    ps.push_back(SqlVal::of(QByteArray::fromRawData(reinterpret_cast<const char*>(s_->buf.data()), int(s_->buf.size()))));
    for (const auto& m : s_->memos) ps.push_back(SqlVal::of(m));
    for (const auto& col : p.cols) ps.push_back(colValue(decl(), col, s_->buf.data(), true));
    return ps;
}

bool Table::add() {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if ((s_->mode & 0x0F) == M_READ) return fail(E_ACCESS);
    if (isText()) return textAdd();
    if (!validateBuffer()) return false;
    Connection* c = conn();
    if (!c) return false;
    int64_t id = 0;
    if (!c->insert(plan().insertSql, writeParams(), id, ctx_.error())) return false;
    s_->curId = id;
    s_->curVer = 1;
    s_->settleLast();
    s_->page.clear();
    s_->pageAt = 0;
    s_->pageEnd = false;
    if (s_->streaming && !streamSlice(c)) return false;
    return ok();
}

bool Table::put() {
    ST_GUARD;
    return writeRow(false);
}

bool Table::del() {
    ST_GUARD;
    return writeRow(true);
}

// Rewrites or deletes the current record.  The hold test is a condition of
// the statement itself.  A watched record, and a record this window holds,
// is written only as it was read: a change stored since then (by a writer
// that came before the hold) fails with 89 instead of being overwritten.
bool Table::writeRow(bool remove) {
    if (!s_->open) return fail(E_NOT_OPEN);
    if ((s_->mode & 0x0F) == M_READ) return fail(E_ACCESS);
    if (isText()) return fail(E_ACCESS, QStringLiteral("lines of a text file are only added"));
    if (s_->curId == 0) return fail(E_NOT_FOUND);
    if (!remove && !validateBuffer()) return false;
    // Another window of this program holds it on the process's connection.
    const Context* holder = s_->holderOf(s_->curId);
    if (holder && holder != &ctx_) return fail(E_HELD);
    const bool mine = holder == &ctx_;
    Connection* c = conn();
    if (!c) return false;
    QString tname = QString::fromStdString(s_->loc.table);
    // An error left by an earlier operation (the end of a walk) must not be
    // taken for a failure of this one.
    ctx_.error().clear();
    Plan& p = plan();
    Params ps;
    if (!remove) ps = writeParams();
    ps.push_back(SqlVal::of(s_->curId));
    std::string sql = remove ? p.deleteSql : p.updateSql;
    const bool asRead = s_->watched || mine;
    if (asRead) {
        sql += " AND _ver=?";
        ps.push_back(SqlVal::of(s_->curVer));
    }
    // Our own hold, whichever of our connections carries it, keeps every
    // other owner out already.
    if (!mine) sql += c->notHeldByOther(tname, s_->curId, ps);
    if (!remove) sql += " RETURNING _ver";
    Rows r;
    if (!c->execGuarded(sql, ps, remove ? nullptr : &r, ctx_.error())) return false;
    if (remove ? c->changes() == 0 : r.count() == 0) {
        // Which condition stopped it: the row is gone, it changed, or
        // another owner holds it.
        Rows v;
        if (!c->exec("SELECT _ver FROM " + p.t + " WHERE _id=?", {SqlVal::of(s_->curId)}, &v, ctx_.error())) return false;
        if (v.count() == 0) return fail(s_->watched ? E_CHANGED : E_NOT_FOUND);
        if (asRead && v.at(0, 0).i != s_->curVer) return fail(E_CHANGED);
        return fail(E_HELD);
    }
    s_->watched = false;
    s_->settleLast();
    s_->page.clear();
    s_->pageAt = 0;
    s_->pageEnd = false;
    if (remove) {
        if (mine) {
            s_->heldOn->release(tname, s_->curId);
            std::erase_if(s_->held, [&](const TableState::Held& h) { return h.id == s_->curId; });
        }
        s_->curId = 0;
        return ok();
    }
    s_->curVer = r.at(0, 0).i;
    if (s_->haveLast && s_->lastId == s_->curId) s_->lastValues = keyValues(s_->key);
    return ok();
}

bool Table::duplicate(int* key) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return ok(), false;
    Connection* c = conn();
    if (!c) return false;
    Plan& p = plan();
    for (size_t k = 0; k < decl().keys.size(); ++k) {
        const KeyDecl& kd = decl().keys[k];
        if (!kd.unique() || (kd.optional() && keyBlank(int(k)))) continue;
        Params ps = keyValues(int(k));
        ps.push_back(SqlVal::of(s_->curId));
        Rows r;
        if (!c->exec(p.dupSql[k], ps, &r, ctx_.error())) return false;
        if (r.count()) {
            if (key) *key = int(k);
            ok();
            return true;
        }
    }
    ok();
    return false;
}

// ---- locking

void Table::hold(int seconds) {
    ST_GUARD;
    s_->holdSeconds = std::max(0, seconds);
}

bool Table::holdCurrent(int seconds) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return ok();
    if (s_->curId == 0) return fail(E_NOT_FOUND);
    s_->holdSeconds = std::max(0, seconds);
    return getPosition(s_->curId);
}

void Table::release() {
    ST_GUARD;
    s_->holdSeconds = -1;
    releaseHolds(&ctx_);
}

// The holds of one window (all of them when `by` is null).
void Table::releaseHolds(const Context* by) {
    if (!s_->heldOn) return;
    QString tname = QString::fromStdString(s_->loc.table);
    std::erase_if(s_->held, [&](const TableState::Held& h) {
        if (by && h.by != by) return false;
        s_->heldOn->release(tname, h.id);
        return true;
    });
    if (s_->held.empty()) s_->heldOn = nullptr;
}

void Table::watch() {
    ST_GUARD;
    s_->watched = true;
}

// ---- memos and blobs

QString Table::memo(int i) const { return QString::fromUtf8(s_->memos.at(size_t(i))); }
void Table::setMemo(int i, const QString& text) { s_->memos.at(size_t(i)) = text.toUtf8(); }
QByteArray Table::blob(int i) const { return s_->memos.at(size_t(i)); }
void Table::setBlob(int i, const QByteArray& bytes) { s_->memos.at(size_t(i)) = bytes; }

// ---- the record buffer

QByteArray Table::image() const { return QByteArray(reinterpret_cast<const char*>(s_->buf.data()), int(s_->buf.size())); }

bool Table::setImage(const QByteArray& img) {
    if (size_t(img.size()) != s_->buf.size()) return fail(E_LAYOUT);
    std::memcpy(s_->buf.data(), img.constData(), s_->buf.size());
    return ok();
}

QVariant Table::field(int fi, int element) const {
    const FieldDecl& f = decl().fields.at(size_t(fi));
    if (element < 0 || uint32_t(element) >= f.elements()) return QVariant();
    const uint8_t* p = s_->buf.data() + f.offset + size_t(element) * f.elemSize;
    switch (f.type) {
        case FType::Byte: return int(p[0]);
        case FType::Short: return int(reinterpret_cast<const Short*>(p)->value());
        case FType::Long: return int(reinterpret_cast<const Long*>(p)->value());
        case FType::Date: return reinterpret_cast<const Date4*>(p)->toQDate();
        case FType::Time: return reinterpret_cast<const Time4*>(p)->toQTime();
        case FType::Decimal: return bcd::decode(p, f.elemSize, f.places).toString();
        case FType::String: {
            int n = f.elemSize;
            while (n > 0 && p[n - 1] == ' ') --n;
            return fromCp1257(reinterpret_cast<const char*>(p), n);
        }
    }
    return QVariant();
}

bool Table::setField(int fi, const QVariant& value, int element) {
    ST_GUARD;
    const FieldDecl& f = decl().fields.at(size_t(fi));
    QString label = decl().fieldLabel(fi);
    if (element < 0 || uint32_t(element) >= f.elements()) return fail(E_BAD_VALUE, label);
    uint8_t* p = s_->buf.data() + f.offset + size_t(element) * f.elemSize;
    bool good = true;
    switch (f.type) {
        case FType::Byte:
        case FType::Short:
        case FType::Long: {
            qlonglong v = value.toString().trimmed().isEmpty() ? 0 : value.toLongLong(&good);
            if (!good) return fail(E_BAD_VALUE, label);
            if (f.type == FType::Byte) {
                if (v < 0 || v > 255) return fail(E_BAD_VALUE, label);
                p[0] = uint8_t(v);
            } else if (f.type == FType::Short) {
                if (!reinterpret_cast<Short*>(p)->set(v)) return fail(E_BAD_VALUE, label);
            } else if (!reinterpret_cast<Long*>(p)->set(v)) {
                return fail(E_BAD_VALUE, label);
            }
            break;
        }
        case FType::Date: {
            QDate d = value.toDate();
            if (!value.isNull() && !d.isValid() && !value.toString().trimmed().isEmpty()) return fail(E_BAD_VALUE, label);
            *reinterpret_cast<Date4*>(p) = Date4::from(d);
            break;
        }
        case FType::Time: {
            QTime t = value.toTime();
            if (!value.isNull() && !t.isValid() && !value.toString().trimmed().isEmpty()) return fail(E_BAD_VALUE, label);
            *reinterpret_cast<Time4*>(p) = Time4::from(t);
            break;
        }
        case FType::Decimal: {
            auto d = Decimal::parse(value.toString());
            if (!d) return fail(E_BAD_VALUE, label);
            std::vector<uint8_t> tmp(f.elemSize);
            if (!bcd::encode(tmp.data(), f.elemSize, f.places, *d)) return fail(E_BAD_VALUE, label);
            std::memcpy(p, tmp.data(), tmp.size());
            break;
        }
        case FType::String: {
            QString s = value.toString();
            while (s.endsWith(QLatin1Char(' '))) s.chop(1);
            if (s.size() > f.elemSize || !fitsCp1257(s)) return fail(E_BAD_VALUE, label);
            QByteArray b = toCp1257(s);
            std::memset(p, ' ', f.elemSize);
            std::memcpy(p, b.constData(), size_t(b.size()));
            break;
        }
    }
    return ok();
}

}  // namespace st
