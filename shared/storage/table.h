// Table instances: the operations every procedure writes its walks with.
//
// A Table is one instance of a declared table in one window context: its
// record buffer, open state, current record, walk position, holds and use
// counter.  A process-wide table has one state shared by every context; each
// context reaches it through its own Table, which locks the shared state for
// each operation and reports errors to that context.
//
// Every operation sets the context's error state (0 on success) and returns
// whether it succeeded.
#pragma once

#include "storage/connection.h"
#include "storage/decl.h"
#include "storage/errors.h"
#include "storage/store.h"

#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

class QFile;

namespace st {

class Context;
struct Plan;  // the SQL of one table, private to the storage layer

// Open modes: access in the low four bits, sharing in the high four.
enum OpenMode : uint8_t {
    M_READ = 0x00,
    M_WRITE = 0x01,
    M_READWRITE = 0x02,
    M_DENY_ALL = 0x10,
    M_DENY_WRITE = 0x20,
    M_DENY_READ = 0x30,
    M_DENY_NONE = 0x40,
    M_DEFAULT = 0x42,
};

// The storage layer's recovery command for a table another program left
// locked: clears the sharing locks whose owners are gone.
inline constexpr const char* kRecoverCommand = "Biaewnu=89";

// A saved position: the record and its place in the key it was read by.
struct Position {
    int key = -1;
    int64_t id = 0;
    int64_t version = 0;  // the record's, as read
    std::vector<SqlVal> keyValues;
    bool valid() const { return id != 0; }
};

// A condition on the stored columns of a table (its key components and the
// fields it declares stored), for counts the database makes without reading
// a record.  Values are always bound; the default condition holds for every
// record.
class Cond {
public:
    Cond() : sql_("1=1") {}
    static Cond never();
    // field op value, op one of = <> < <= > >=.  A text compares as stored:
    // without its trailing blanks.
    static Cond cmp(const TableDecl& d, std::string_view field, const char* op, int64_t v);
    static Cond cmp(const TableDecl& d, std::string_view field, const char* op, const QString& v);
    static Cond in(const TableDecl& d, std::string_view field, const std::vector<int64_t>& values);
    // The text field (of a key that ignores case) holds the fragment,
    // ignoring case; a blank fragment holds for every record.
    static Cond contains(const TableDecl& d, std::string_view field, const QString& fragment);
    Cond operator&&(const Cond& o) const;
    Cond operator||(const Cond& o) const;
    Cond operator!() const;

    // The SQL of the backend (the fragment test differs) and the columns used.
    std::string sql(Backend b) const;
    const Params& params() const { return params_; }
    const std::vector<std::string>& columns() const { return cols_; }

private:
    friend class Table;
    static Cond cmp(std::string col, const char* op, SqlVal v);
    std::string sql_;
    Params params_;
    std::vector<std::string> cols_;
};

// What opening a table checks: that it exists with its stored layout, keys
// and owner, and the other opens of it (owner, mode).
struct OpenCheck {
    bool exists = false;
    QByteArray layout, keys, owner;
    std::vector<std::pair<QString, int64_t>> opens;
};

// A table whose rows belong to a record of another table by one of their
// fields (an absence row to its employee by the staff number), as the
// integrity rules declare it.  On the server a row added to such a table,
// or moved to another record, locks that record against a change of its key
// and its delete until the write commits, and is refused when the record
// went away at another station (Context::keyGone): so a changed key carried
// to the rows, or a delete taking them along, never leaves one behind.
// Integer fields only.
struct ParentLink {
    const TableDecl* parent;
    int parentField;  // the parent's field ("TN" of the card)
    int linkField;    // the dependant's field that holds it
};
void linkToParent(const TableDecl& dependant, const char* linkField, const TableDecl& parent, const char* parentField);
// The links of a declaration (of its data file's, for an alias); nullptr
// when it has none.
const std::vector<ParentLink>* parentLinksOf(const TableDecl& d);
// One record a row belongs to: the link and the parent field's value.
struct ParentRef {
    const ParentLink* link;
    int64_t value;
    bool operator==(const ParentRef&) const = default;
};
// The value of an integer field in a record image.
int64_t integerField(const TableDecl& d, int field, const uint8_t* image);

class TableState {
public:
    explicit TableState(const TableDecl& d);
    const TableDecl* decl;
    std::vector<uint8_t> buf;
    std::vector<QByteArray> memos;          // text memos as UTF-8, blobs as bytes
    int32_t used = 0;                       // the use counter of the open/close discipline
    std::recursive_mutex* mutex = nullptr;  // set for process-wide tables

    // Open state.
    bool open = false;
    uint8_t mode = M_DEFAULT;
    QString fileName;  // the name the table is opened under (a variable name may be set)
    FileLocation loc;
    Connection* openedOn = nullptr;
    int64_t openSeq = 0;
    // The open's row, which tells other programs the table is open, is not
    // written yet: it was opened while the disk had no room.
    bool openRowOwed = false;
    bool streaming = false;
    // The slice of a streamed write not yet committed.
    std::chrono::steady_clock::time_point sliceStart;
    int sliceRows = 0;

    // Current record.
    int64_t curId = 0, curVer = 0;
    // Where the current record belongs (ParentLink): its link values as
    // stored, for the record linkedId, so that a rewrite that leaves them
    // locks no parent.
    const std::vector<ParentLink>* links = nullptr;
    int64_t linkedId = 0;
    std::vector<int64_t> linkedTo;
    void noteLinks() {
        if (!links) return;
        linkedId = curId;
        linkedTo.resize(links->size());
        for (size_t i = 0; i < links->size(); ++i) linkedTo[i] = integerField(*decl, (*links)[i].linkField, buf.data());
    }
    bool watched = false;
    int holdSeconds = -1;  // armed by hold(): the next read holds its record
    // The records held and the window that holds each: a process-wide
    // table is shared by every window, and one window's hold still keeps
    // the others from writing.
    struct Held {
        int64_t id;
        const Context* by;
    };
    std::vector<Held> held;
    Connection* heldOn = nullptr;
    const Context* holderOf(int64_t id) const {
        for (const Held& h : held)
            if (h.id == id) return h.by;
        return nullptr;
    }

    // Walk.
    int key = -1;
    bool fromValues = false;
    std::vector<SqlVal> startValues;
    bool haveLast = false;
    std::vector<SqlVal> lastValues;
    int64_t lastId = 0;
    int dir = 0;  // +1 next, -1 previous, 0 none fetched
    Records page;
    size_t pageAt = 0;
    bool pageEnd = false;
    int pageSize = 8;
    int expectRows = 0;  // the next page read takes at least this many (0: as it would)
    // The page row whose key values are still to become lastValues: a walk
    // takes them from the row only when the next page is read, or before the
    // page goes, not for every record (-1: lastValues are up to date,
    // kStreamed: the row is lastImage).
    int64_t lastRow = -1;
    static constexpr int64_t kStreamed = -2;
    void settleLast();
    // The walk's next page asked for ahead (Table::readAhead), taken by the
    // walk's next read when that goes on in the same direction from where
    // it was asked; anything else that moves the walk forgets it.
    struct AheadPage {
        uint64_t ticket = 0;  // 0: none
        Connection* on = nullptr;
        int dir = 0, key = -1, rows = 0;
        Params after;  // the key values and id it goes on after
        int64_t afterId = 0;
        uint64_t writes = 0;  // this program's writes of the table when asked
        bool askedTold = false;
    } ahead;
    // Whether the table tells of its changes, so that a page read ahead can
    // be trusted until it does (-1: not known yet).
    int8_t told = -1;
    void dropAhead() { ahead = AheadPage{}; }
    void dropPage() {
        endLive();
        rereadPage();
        dir = 0;
        liveOff = false;
    }
    // The walk reads its next page from its last row, as it would now.
    void rereadPage() {
        settleLast();
        page.clear();
        pageAt = 0;
        pageEnd = false;
        pageOn = nullptr;
        pageWrites = nullptr;
    }
    // A write of the walk's own through this instance keeps its page: the
    // rows still to come are then those a read from the walk's position
    // would give now (Table::keepPage).  The connection the page was read
    // on, and the one whose transaction holds writes the page shows that
    // are not committed yet: once that transaction has ended, committed or
    // rolled back, the walk reads its page again.
    Connection* pageOn = nullptr;
    Connection* pageWrites = nullptr;

    // A long walk reads its pages straight from an open statement, row by
    // row into the buffer, for as long as nothing else runs on the
    // connection; anything that does ends the statement, and the walk reads
    // stored pages from then on.  (On a connection without such reads, and
    // for a process-wide table, every page is stored.)
    Connection* liveOn = nullptr;
    Params liveAfter;      // the key values the page starts after
    int liveMode = 0;      // as the page's query: 0 start, 1 from values, 2 after values
    int liveLevel = -1;    // the group read under way (see fetch); -1: one query
    int liveLeft = 0;      // rows the page may still take
    bool liveOff = false;  // the walk was interrupted: stored pages
    // The key's fields of the row streamed last, at their places in an
    // image (the rest of it is not kept), and where those fields are.
    std::vector<uint8_t> lastImage;
    std::vector<std::pair<uint32_t, uint32_t>> keySpans;  // offset, size
    void endLive() {
        if (!liveOn) return;
        liveOn->closeStream();
        liveOn = nullptr;
    }
    ~TableState() { endLive(); }

    // Storage kept for the reads of one record (its key values and its row),
    // so that a keyed read allocates nothing.
    Params keyParams;
    Records one;

    // The table's SQL (made by the storage layer on first use).
    Plan* plan = nullptr;
    std::string planFor;

    // Text-line tables: the file being read and where the next line starts.
    std::shared_ptr<QFile> text;
    qint64 textPos = 0;
};

class KeyOrder;

class Table {
public:
    Table(Context& ctx, const TableDecl& d, TableState* state);
    virtual ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDecl& decl() const { return *s_->decl; }
    Context& context() const { return ctx_; }
    const char* label() const { return s_->decl->label; }

    // ---- files
    bool open(uint8_t mode = M_DEFAULT);
    bool create();
    void close();
    bool isOpen() const { return s_->open; }
    bool rebuildKeys();
    bool remove();
    bool send(const QString& command);
    void stream();  // buffered sequential writing until flush()
    void flush();
    // The file's current name; a table named at run time takes it here
    // before its first open.
    QString name() const;
    void setName(const QString& fileName);
    int64_t records();
    int64_t bytes();
    // The number of records meeting each condition, counted by one query
    // that reads no record; false (error 1002) when a condition names a field
    // the table does not store as a column.
    bool counts(const std::vector<Cond>& conds, std::vector<int64_t>& out);
    // The records whose first n components of the key equal the buffer's.
    Cond keyPrefix(int key, int n) const;
    int32_t& used() { return s_->used; }

    // ---- reading
    void clear();
    bool get(int key);              // the first record whose key equals the buffer's key values
    bool getPosition(int64_t pos);  // by a saved record position
    // get() for a name shown beside a code: while a lookup cache is armed on
    // the context (storage/lookups.h), answered from the rows of the key's
    // group read once; otherwise, and for a key that is not unique, get().
    bool lookup(int key);
    void set(int key);      // walk from the start (next) or the end (previous)
    void setFrom(int key);  // walk from the buffer's key values
    bool next();
    bool previous();
    // The key's order of this table's records as bytes: with it a run that
    // reads every record as stored can put them in the key's order itself,
    // which costs less than walking the key's index.
    KeyOrder keyOrder(int key) const;
    int64_t position() const { return s_->curId; }
    // The current record's version as it was read (a later write of it
    // only as read compares it).
    int64_t version() const { return s_->curVer; }
    Position savePosition() const;
    bool restorePosition(const Position& p);
    // The walk goes on after (before) a saved position without reading its
    // record again, even when that record is gone.
    void resumeAfter(const Position& p);
    // The walk's next read is for about n records (a list's page): its first
    // page takes that many at once instead of a few.
    void expect(int n);
    // Asks now for the next n records of the walk, in the direction it
    // went last, so that a list's next page is there when its user asks
    // for it: the walk's next read takes them when it goes on from here
    // (resumeAfter the last record read, or next()/previous() at once), as
    // long as neither this program nor, as the server tells, another
    // station has changed the table since.  Only where a read costs a
    // round trip to a server; nothing otherwise.
    void readAhead(int n);
    // How often the server has told of committed changes of the table so
    // far (a count that only grows; see Store::listenForChanges), 0 where
    // nothing is told (the embedded store, the work folder, a process-wide
    // table).  `watch` first makes the table tell of its changes and the
    // program listen for them.
    uint64_t changesTold(bool watch);
    // True after next()/previous() ran past the end (error 33).
    bool eof() const { return eof_; }
    // The records whose first n components of the key equal the buffer's
    // (every record of the key for n = 0), in the key's order, read at
    // once for a run that reads the range it covers once: each in turn is
    // the current record, in the buffer, when `each` is called; `each`
    // returning false ends the read.  One statement, whatever the range's
    // size.  False when the read failed (the error set).
    bool range(int key, int n, const std::function<bool()>& each);
    // The same for several ranges, each given by the key values of a record
    // image in `starts`: in one round trip to the server.  Each range's
    // records come in its turn.
    bool ranges(int key, int n, const std::vector<QByteArray>& starts, const std::function<bool()>& each);
    // The first n components of the key (all of them for n < 0) of the
    // buffer's record as one byte string: two records give the same one
    // exactly when a walk over the key finds those components equal.
    QByteArray keyOf(int key, int n = -1) const;

    // ---- writing
    bool add();
    // The statement that adds the buffer's record, with values of its own,
    // for a run that sends many adds together (Connection::batch: one round
    // trip to the server) inside a transaction of its own.  False, as add()
    // would fail, when a value does not fit its field.  The record's
    // position is not known.
    bool addStatement(Connection::Batched& out);
    bool put();
    // The statement that rewrites the current record with the buffer, with
    // values of its own and put()'s conditions (the hold test, the version
    // of a watched or held record), for a run that sends many rewrites
    // together (st::PutGroup) inside a transaction of its own.  False, as
    // put() would fail, when the record cannot be written; the statement
    // changes no row when the record is gone, changed or held elsewhere,
    // else it returns the record's new version.
    bool putStatement(Connection::Batched& out);
    bool del();
    // Deletes at once the records whose first n components of the key
    // equal the buffer's, as range() reads them: one statement, however
    // many they are.  A record of them another station holds keeps every
    // one (error 43); the rest of the caller's transaction stays.  The
    // number deleted goes to *count when given.
    bool delRange(int key, int n, int64_t* count = nullptr);
    // The statement that deletes the records with these positions at once,
    // each only while no other station holds it, for a run that deletes
    // many (st::DelGroup) inside a transaction of its own.  It returns the
    // id and version of each record it deleted: fewer rows than it was
    // given when one is gone or held elsewhere.
    bool delStatement(const std::vector<int64_t>& ids, Connection::Batched& out);
    // After such a statement: the records deleted are no longer current,
    // held or on the page.
    void deletedRows(const std::vector<int64_t>& ids);
    // Whether the buffer would repeat a unique key of another record; the
    // key's index is stored in *key.
    bool duplicate(int* key = nullptr);

    // ---- locking
    // Arms a hold: the next read holds the record it reads, waiting up to
    // `seconds` for another owner to let go (then error 43).
    void hold(int seconds);
    // Holds the current record now and reads it again.
    bool holdCurrent(int seconds);
    void release();
    // A later put() or del() of the current record fails with 89 when another
    // station changed it since it was read.
    void watch();

    // ---- memos and blobs
    QString memo(int i) const;
    void setMemo(int i, const QString& text);
    QByteArray blob(int i) const;
    void setBlob(int i, const QByteArray& bytes);

    // ---- the record buffer
    uint8_t* buffer() { return s_->buf.data(); }
    const uint8_t* buffer() const { return s_->buf.data(); }
    QByteArray image() const;
    bool setImage(const QByteArray& img);
    // Field values by name, for generic forms, exports and tests.  A text
    // that does not fit the field (too long, not a number, out of range) is
    // refused with error 1001 and the buffer is left unchanged.
    QVariant field(int fieldIndex, int element = 0) const;
    bool setField(int fieldIndex, const QVariant& value, int element = 0);

    TableState& state() { return *s_; }

protected:
    friend class Context;
    Connection* conn();
    // Where a record read goes: the run's snapshot inside a run (storage/run.h).
    Connection* readConn();
    Connection* bookConn();
    Plan& plan() const;
    bool writeRow(bool remove);
    bool writeRowOn(Connection* c, bool remove, bool mine);
    bool streamSlice(Connection* c);
    void releaseHolds(const Context* by);
    bool ok();
    bool fail(int code, const QString& detail = QString());
    bool fetch(int dir);
    bool endOwnTransaction(Connection* c, bool ownTx, bool good);
    // Writes the open's row if it is owed, before the table's first write.
    bool owedOpenRow();
    bool mayReplace(Connection* c, const FileLocation& loc);
    bool makeTable(Connection* c, const FileLocation& loc);
    bool readRow(const Records& r, size_t row);
    bool openLive(Connection* c, bool& opened);
    // The page asked for ahead into the walk's page: 1 taken, 0 none to
    // take (read it now), -1 failed.
    int takeAhead(Connection* c, int dir);
    int liveRow();
    // The rows the live read still has for its page into the stored page,
    // before a statement on its connection would end the read.
    void storeLive();
    enum class Write : uint8_t { Add, Put, Delete };
    // After a write of record `id` through this instance: the walk's page
    // goes on as a read from the walk's position would now (see
    // TableState::pageOn).
    void keepPage(Connection* c, Write w, int64_t id);
    bool armedHold(int64_t id);
    bool isText() const { return s_->decl->format == Format::Text; }
    // Text-line tables: records are the lines of a file.
    bool textOpen(uint8_t mode);
    bool textCreate();
    bool textNext();
    bool textGetPosition(int64_t pos);
    bool textAdd();
    int64_t textRecords();
    std::vector<SqlVal> keyValues(int key) const;
    // The same into v, whose storage is kept.
    void keyValuesInto(int key, Params& v) const;
    bool keyBlank(int key) const;
    bool validateBuffer();
    // The buffer's values; `own` copies them instead of referring to it.
    Params writeParams(bool own = false);
    // The checks of a rewrite (delete) of the current record; *mine tells
    // whether this window holds it.
    bool canWrite(bool remove, bool* mine);
    // The rewrite's (delete's) statement and its parameters.
    bool rowStatement(bool remove, bool mine, bool own, Connection* c, std::string& sql, Params& ps);

    Context& ctx_;
    TableState* s_;
    bool eof_ = false;
};

// A record image's place in a key's order, as bytes that compare (byte by
// byte, a shorter one first) as a walk of the key meets the records: the
// key's fields as the store keeps them, text without trailing blanks and in
// capitals where the key ignores case.  Records the key ties get equal
// bytes; a walk meets those in the order they were stored.
class KeyOrder {
public:
    // Appends the record's bytes to `to` (a run keeps those of all its
    // records in one string); false, appending nothing, when the key leaves
    // the record out (an optional key whose fields are all blank or 0).
    bool append(const void* image, std::string& to) const;

private:
    friend class Table;
    struct Part {
        const FieldDecl* field;
        uint32_t offset;
        bool upper;
    };
    std::vector<Part> parts_;
    bool optional_ = false;
};

// The typed instance: `rec` is the record buffer as the declared struct.
template <typename D>
class Tbl : public Table {
public:
    using Rec = typename D::Rec;
    Tbl(Context& ctx, TableState* state) : Table(ctx, D::decl(), state), rec(*std::launder(reinterpret_cast<Rec*>(buffer()))) {
        static_assert(sizeof(Rec) > 0 && alignof(Rec) == 1);
    }
    Rec& rec;
};

}  // namespace st
