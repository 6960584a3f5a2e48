// Table instances over SQL (see table_sql.cpp for the layout): their state,
// files (open, create, close, rebuild, remove), counts and record buffer.
// The walk, the writes and the holds have files of their own.
#include "storage/close_batch.h"
#include "storage/conn_impl.h"
#include "storage/context.h"
#include "storage/lookups.h"
#include "storage/table_sql.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace st {

using namespace sql;

// The storage layer's own texts, in the words the messages that quote
// them are written in.
QString errorMessage(int code) {
    switch (code) {
        case E_OK: return QString();
        case E_NOT_FOUND_FILE: return QStringLiteral("Byla nerasta");
        case E_PATH: return QStringLiteral("Nerastas katalogas");
        case E_TOO_MANY: return QStringLiteral("Per daug atidarytų bylų");
        case E_ACCESS: return QStringLiteral("Prieiga uždrausta");
        case E_LOCKED: return QStringLiteral("Byla užrakinta");
        case E_EOF: return QStringLiteral("Daugiau įrašų nėra");
        case E_NOT_FOUND: return QStringLiteral("Įrašas nerastas");
        case E_NOT_OPEN: return QStringLiteral("Byla neatidaryta");
        case E_DUPLICATE: return QStringLiteral("Toks raktas jau yra");
        case E_HELD: return QStringLiteral("Įrašas užimtas kitoje darbo vietoje");
        case E_KEYS: return QStringLiteral("Reikia perkurti raktus");
        case E_LAYOUT: return QStringLiteral("Nesutampa įrašo struktūra");
        case E_ALREADY_OPEN: return QStringLiteral("Byla jau atidaryta");
        case E_TRANSACTION: return QStringLiteral("Transakcijos klaida");
        case E_CHANGED: return QStringLiteral("Įrašas pakeistas kitoje darbo vietoje");
        case E_FILE_SYSTEM: return QStringLiteral("Duomenų bazės klaida");
        case E_BAD_VALUE: return QStringLiteral("Reikšmė netelpa lauke");
        case E_NO_KEY: return QStringLiteral("Tokio rakto nėra");
        case E_NO_TABLE: return QStringLiteral("Tokios lentelės nėra");
        default: return QStringLiteral("Klaida %1").arg(code);
    }
}

namespace {

QByteArray hashPassword(const QString& pw, const QByteArray& salt) {
    return QCryptographicHash::hash(salt + pw.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool passwordMatches(const QString& stored, const QString& given) {
    if (stored.isEmpty()) return given.isEmpty();
    if (given.isEmpty()) return false;
    // A window opens tens of tables, each salted apart: a table's stored
    // password that matched is not hashed again for the same given one.
    // (The program holds the given password anyway.)
    thread_local QHash<QString, QString> matched;
    if (auto it = matched.constFind(stored); it != matched.cend() && *it == given) return true;
    QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 2) return false;
    if (hashPassword(given, parts[0].toUtf8()) != parts[1].toUtf8()) return false;
    if (matched.size() >= 1024) matched.clear();
    matched.insert(stored, given);
    return true;
}

QString storedPassword(const QString& given) {
    if (given.isEmpty()) return QString();
    QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return QString::fromUtf8(salt) + QLatin1Char('$') + QString::fromUtf8(hashPassword(given, salt));
}

// Windows sharing rules between an existing open and a new one.
bool denies(int deny, int access) {
    switch (deny) {
        case 1: return true;                        // deny all
        case 2: return access == 1 || access == 2;  // deny write
        case 3: return access == 0 || access == 2;  // deny read
        default: return false;
    }
}
bool sharingConflict(int a, int b) {
    int aa = a & 0x0F, ad = (a >> 4) & 0x0F, ba = b & 0x0F, bd = (b >> 4) & 0x0F;
    return denies(ad, ba) || denies(bd, aa);
}

// A table made, removed or rebuilt here has its open checked again: what
// was fetched for its open beforehand no longer holds.
void forgetOpenCheck(Context& ctx, const std::string& table) {
    OpenCheck ignored;
    ctx.takeOpenCheck(table, ignored);
}

}  // namespace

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
    links = parentLinksOf(d);
    for (const auto& f : d.fields)
        if (f.type == FType::String) std::memset(buf.data() + f.offset, ' ', f.size());
}

// ---------------------------------------------------------------- Table

Table::Table(Context& ctx, const TableDecl& d, TableState* state) : ctx_(ctx), s_(state) { Q_UNUSED(d); }

Table::~Table() = default;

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

namespace {

// The connections of a table of that kind of store (Table::bookConn and
// Table::conn): an open that has located its file asks with the kind it
// found, since locating a file looks at the folders on disk.
Connection* bookConnectionFor(Context& ctx, const TableState& s, StoreKind kind) {
    if (!s.mutex) return ctx.connection(kind);
    ErrorState e;
    Connection* c = ctx.store().processConnection(kind, e);
    if (!c) ctx.error() = e;
    return c;
}

Connection* connectionFor(Context& ctx, const TableState& s, StoreKind kind) {
    if (s.mutex) {
        Connection* mine = ctx.connection(kind);
        if (mine && mine->inTransaction()) return mine;
    }
    return bookConnectionFor(ctx, s, kind);
}

}  // namespace

Connection* Table::conn() { return connectionFor(ctx_, *s_, s_->open ? s_->loc.kind : ctx_.store().locate(name()).kind); }

Connection* Table::readConn() {
    if (!s_->mutex && s_->open)
        if (Connection* r = ctx_.runReads(s_->loc.kind, s_->loc.table)) return r;
    return conn();
}

// The connection that carries the table's open and its holds.  For a
// process-wide table that is the process's own, never a window's: the open
// and the holds outlive the window's transaction, and the window itself.
Connection* Table::bookConn() {
    if (!s_->mutex) return conn();
    return bookConnectionFor(ctx_, *s_, s_->open ? s_->loc.kind : ctx_.store().locate(name()).kind);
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
    bool folderIsDir = false;
    const FileLocation loc = ctx_.locateForOpen(s_->fileName, folderIsDir);
    Connection* c = connectionFor(ctx_, *s_, loc.kind);
    if (!c) return false;
    if (c->backend() == Backend::SQLite && !folderIsDir && !QFileInfo(QFileInfo(loc.path).absolutePath()).isDir())
        return fail(E_PATH, QFileInfo(loc.path).absolutePath());
    ErrorState& e = ctx_.error();
    Connection* b = bookConnectionFor(ctx_, *s_, loc.kind);
    if (!b) return false;
    // On the server the checks and this open's own row go together, in one
    // round trip, none when the checks were fetched beforehand; an open
    // that is refused takes its row back.  Elsewhere the row is written
    // once the checks, read now or fetched beforehand, have passed.
    const QByteArray name = QByteArray::fromStdString(loc.table);
    const int64_t seq = int64_t(QRandomGenerator::global()->generate() & 0x7FFFFFFF);
    const Params mine = {SqlVal::of(name), SqlVal::of(b->owner().toUtf8()), SqlVal::of(seq), SqlVal::of(int64_t(mode))};
    const std::string opensSql = "INSERT INTO _opens VALUES (?,?,?,?)";
    const bool together = b == c && c->backend() == Backend::PostgreSQL;
    OpenCheck chk;
    const bool fetched = b == c && ctx_.takeOpenCheck(loc.table, chk);
    if (together && fetched) {
        // Written with the next statement; an open that denies others is
        // written at once, so that it keeps them out from the start.
        c->later(opensSql, mine);
        if ((mode & 0xF0) != M_DENY_NONE) c->flushLater();
    } else if (!fetched) {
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
        for (size_t i = 0; i < opens.count(); ++i) chk.opens.emplace_back(QString::fromUtf8(opens.at(i, 0).b), opens.at(i, 1).i);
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
    if (!together && !fetched) {
        Rows o;
        if (!b->execMeta("SELECT owner, mode FROM _opens WHERE tbl=?", {SqlVal::of(name)}, &o, e)) return false;
        for (size_t i = 0; i < o.count(); ++i) chk.opens.emplace_back(QString::fromUtf8(o.at(i, 0).b), o.at(i, 1).i);
    }
    // Sharing: another open that denies what we ask, or that we would deny.
    for (const auto& [owner, theirs] : chk.opens) {
        if (owner == b->owner()) continue;
        if (sharingConflict(int(theirs), mode)) return refuse(E_LOCKED, loc.path);
    }
    // With no room on the disk a table is still read: the row is written
    // before its first write, or never when it only reads.  An open that
    // keeps others out cannot wait for it.
    bool owed = false;
    if (!together && !b->execMeta(opensSql, mine, nullptr, e)) {
        const int deny = (mode >> 4) & 0x0F;
        if (!impl::diskFull(e) || (deny >= 1 && deny <= 3)) return false;
        e.clear();
        owed = true;
    }
    s_->open = true;
    s_->openRowOwed = owed;
    s_->mode = mode;
    s_->loc = loc;
    s_->openedOn = b;
    s_->openSeq = seq;
    s_->curId = 0;
    s_->dropPage();
    s_->dropAhead();
    // A table made anew since it was last open tells of nothing until it
    // is made to again.
    s_->told = -1;
    s_->key = -1;
    s_->haveLast = false;
    return ok();
}

bool Table::owedOpenRow() {
    if (!s_->openRowOwed) return true;
    // Another program may have opened it since, keeping writers out.
    ErrorState& e = ctx_.error();
    Connection* b = s_->openedOn;
    const QByteArray name = QByteArray::fromStdString(s_->loc.table);
    Rows o;
    if (!b->execMeta("SELECT owner, mode FROM _opens WHERE tbl=?", {SqlVal::of(name)}, &o, e)) return false;
    for (size_t i = 0; i < o.count(); ++i)
        if (QString::fromUtf8(o.at(i, 0).b) != b->owner() && sharingConflict(int(o.at(i, 1).i), s_->mode))
            return fail(E_LOCKED, s_->loc.path);
    if (!b->execMeta("INSERT INTO _opens VALUES (?,?,?,?)",
                     {SqlVal::of(name), SqlVal::of(b->owner().toUtf8()), SqlVal::of(s_->openSeq), SqlVal::of(int64_t(s_->mode))},
                     nullptr, e))
        return false;
    s_->openRowOwed = false;
    return true;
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
    forgetOpenCheck(ctx_, loc.table);
    const TableDecl& d = decl().base();
    noteWrite(d);
    Plan& p = planFor(d, loc.table);
    std::vector<std::string> defs = {c->idColumn(), std::string("_ver ") + c->intType() + " NOT NULL",
                                     std::string("_img ") + c->bytesType() + " NOT NULL"};
    for (size_t m = 0; m < d.memos.size(); ++m) defs.push_back("m" + std::to_string(m) + " " + c->bytesType());
    for (const auto& col : p.cols) defs.push_back(col.name + " " + (col.isText ? c->bytesType() : c->intType()) + " NOT NULL");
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
    if (s_->openedOn && !s_->openRowOwed) {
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
    s_->dropAhead();
}

bool Table::rebuildKeys() {
    ST_GUARD;
    if (s_->fileName.trimmed().isEmpty()) return fail(E_NOT_FOUND_FILE);
    FileLocation loc = ctx_.store().locate(s_->fileName);
    forgetOpenCheck(ctx_, loc.table);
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
    forgetOpenCheck(ctx_, loc.table);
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
    noteWrite(decl());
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
