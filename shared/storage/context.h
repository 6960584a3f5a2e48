// A window context: what a window (or a worker of a long report) owns of the
// storage layer: its connections, its table instances, its error state and
// saved error state, its open transaction.  Two windows never disturb each
// other's current record of the same table; process-wide tables are the
// exception by design.
#pragma once

#include "storage/table.h"

#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace st {

// How a transaction keeps other stations out of what it changes.  On the
// embedded store both are the same: one writer at a time, taken at begin.
enum class Lock : uint8_t {
    // Every listed table against every other writer, from the start, so
    // that nothing it reads changes under it and it never waits for a lock
    // once begun: for runs and postings that read tables and write from what
    // they read.
    Tables,
    // Only the rows it reads by key or position and the rows it writes, each
    // as it comes to it; other stations write other rows of the same tables
    // meanwhile.  For the write of one record and the rows that belong to it
    // (the integrity procedures, the update forms).  The listed tables are
    // still taken against a transaction that locks tables, which waits for
    // it at its own start, and it for them.
    Rows,
};

class Context {
public:
    explicit Context(Store& store);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Store& store() const { return store_; }

    // The instance of a declared table for this context: its own for
    // per-thread and local tables, the process-wide one otherwise.
    // Typed and untyped access reach the same instance (the same state).
    template <typename D>
    Tbl<D>& table() {
        Table*& t = typed_[&D::decl()];
        if (!t) t = adopt(std::make_unique<Tbl<D>>(*this, stateFor(D::decl())));
        return static_cast<Tbl<D>&>(*t);
    }
    // The same instance, open: opened when it is not, and made first when
    // the store lacks it.  For the writers of a new folder's seed and demo
    // rows, which open each table once and keep it open.
    template <typename D>
    Tbl<D>& opened() {
        Tbl<D>& t = table<D>();
        if (!t.isOpen() && !t.open()) t.create();
        return t;
    }
    // An untyped instance by label (tools, generic code); nullptr with error
    // 1003 when the dictionary has no such table (defined with the
    // dictionary: link suite_tables to use it).
    Table* table(std::string_view label);
    Table* table(const TableDecl& d);

    // ---- error state
    const ErrorState& error() const { return err_; }
    ErrorState& error() { return err_; }
    int errorCode() const { return err_.code; }
    QString errorText() const { return err_.text; }
    // The saved error state: an integrity procedure saves the error that
    // made it fail before rolling back, so the warning shown afterwards
    // reports that error and not what the roll-back left.
    ErrorState& saved() { return saved_; }
    void saveError();  // copies the current error into the saved state and rolls back

    // ---- transactions
    // Begins a transaction over the tables' databases, waiting at most
    // timeoutSec for the locks.
    bool begin(int timeoutSec, std::initializer_list<Table*> tables, Lock lock = Lock::Tables) {
        return begin(timeoutSec, std::vector<Table*>(tables), lock);
    }
    // The same over a list made at run time.  A transaction that locks rows
    // takes the tables of `whole` (some of `tables`) whole all the same, as
    // one that locks tables does.
    bool begin(int timeoutSec, const std::vector<Table*>& tables, Lock lock = Lock::Tables,
               const std::vector<Table*>& whole = {});
    bool commit();
    void rollback();
    bool inTransaction() const;
    // Inside a transaction: these tables taken against other writers as
    // well, as begin takes its own (work that joins a transaction begun
    // over other tables).
    bool takeTables(const std::vector<Table*>& tables) { return lockTables(tables, Lock::Tables); }
    // Inside a transaction that locks rows, on the server: the records of
    // the table meeting the condition, locked until it ends against every
    // other writer and every other transaction that locks what it reads;
    // `forKeyChange` also against the rows that other stations add to
    // records of theirs (ParentLink), for a record whose key changes or that
    // is deleted.  Elsewhere (a transaction that locks tables, the embedded
    // store) the transaction has them already: true at once.
    bool lockRows(Table& t, const Cond& c, bool forKeyChange);
    // The same for the table's current record.  Its parent fields (those a
    // ParentLink names) with the buffer's values count as locked by this
    // transaction: its own rows moved to them lock nothing more.
    bool lockCurrent(Table& t, bool forKeyChange);
    // Inside the transaction: records of the table no longer have this
    // value of a parent field (it was changed, or the record deleted); a
    // row that belongs to it is refused from now on (see ParentLink), until
    // a record has the value again.
    bool keyGone(Table& t, int parentField, int64_t value);
    // Before a row of the table is added or rewritten: its parents by the
    // buffer's values locked, or the write refused (error 35) when one went
    // away (keyGone).  ownTx is set when a transaction was begun for the
    // write alone (it was outside one): the caller ends it with
    // afterLinkedWrite.
    bool beforeLinkedWrite(Table& t, bool adding, bool& ownTx);
    bool afterLinkedWrite(Table& t, bool good);
    // The two halves of beforeLinkedWrite, for writes sent later in a group
    // (storage/add_group.h): the parents the buffer's row names that an add
    // (a rewrite) of it locks, put in `out` once each; and, inside the
    // transaction or run slice the group goes in, those parents locked, or
    // false (error 35) when one went away.
    void parentsOf(Table& t, bool adding, std::vector<ParentRef>& out) const;
    bool lockParents(Table& t, const std::vector<ParentRef>& refs);
    // The highest value of the table's field that rows of other tables
    // still name as theirs (ParentLink), 0 when none does: a record given a
    // new number must stay above it, or it takes those rows over.  False
    // (the error state set) when a table could not be read.
    bool highestLinked(Table& t, int parentField, int64_t& out);
    // Whether a record read of the table locks the record (a transaction
    // that locks rows, on the server).
    bool locksReads(Table& t);

    // ---- runs (storage/run.h)
    // The connection a record read of a table of the shared database goes
    // to: the run's read transaction while a run is on, the context is not
    // in a transaction of its own and the run has not written the table
    // (nullptr otherwise: a run reads its own writes).
    Connection* runReads(StoreKind kind, const std::string& table);
    // Before a write of a table outside a transaction of the caller's:
    // inside a run the write joins the run's open slice, begun here when
    // none is open, and the table is read as written from here on.
    bool sliceBefore(StoreKind kind, const std::string& table);
    // After the write: the slice is committed once it is large or old
    // enough; false (the error set) when that commit failed.
    bool sliceAfter();
    // Commits the open slice (true when there is none).
    bool endSlice();

    // ---- connections
    Connection* connection(StoreKind kind);
    // The tables of the work database made under declaration `d` (by its
    // label), by their names in that database: the copies a program keeps
    // of one work file under names of its own, for example.  Empty, with
    // the error set, when the database cannot be read.
    std::vector<std::string> workTablesOf(const TableDecl& d);
    // The checks opening these tables needs, fetched for all of them in one
    // round trip to the server; each table's next open uses its own.
    void prepareOpen(const std::vector<Table*>& tables);
    // The fetched check of a table, taken once and only right after it was
    // fetched (false when none is kept).
    bool takeOpenCheck(const std::string& table, OpenCheck& out);
    // Where a table's file is, as the store locates it: right after
    // prepareOpen the location it found, so a file is located once for its
    // open.  folderIsDir is set when the file's folder was seen to be one.
    FileLocation locateForOpen(const QString& fileName, bool& folderIsDir);

    // State a subsystem keeps per window (key save areas, held positions,
    // the request/response pair, ...): one value of each type per context,
    // made on first use.
    template <typename T>
    T& local() {
        // A place per type, numbered once: a run asks for its state once a
        // day or a row, and hashing the type's name each time was a tenth
        // of the month fill.
        static const size_t slot = nextLocalSlot();
        if (slot >= locals_.size()) locals_.resize(slot + 1);
        auto& p = locals_[slot];
        if (!p) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

private:
    friend class Run;
    Table* adopt(std::unique_ptr<Table> t);
    // Pages read before now may be older than what the next read sees.
    void dropPages();
    TableState* stateFor(const TableDecl& d);

    Store& store_;
    ErrorState err_, saved_;
    std::unique_ptr<Connection> conns_[2];
    std::map<const TableDecl*, std::unique_ptr<TableState>> states_;
    std::map<const TableDecl*, Table*> typed_, untyped_;
    std::vector<std::unique_ptr<Table>> owned_;
    static size_t nextLocalSlot();
    std::vector<std::shared_ptr<void>> locals_;  // by the type's place
    std::unordered_map<std::string, OpenCheck> openChecks_;
    struct Located {
        FileLocation loc;
        bool folderIsDir = false;
    };
    std::unordered_map<QString, Located> openLocs_;  // by file name, fetched with the checks
    std::chrono::steady_clock::time_point checksAt_;
    // The run under way: its read transaction and its open write slice.
    int runs_ = 0;
    std::unique_ptr<Connection> runReads_;
    std::set<std::string> runWrote_;
    bool slicing_ = false;
    std::chrono::steady_clock::time_point sliceStart_;
    int sliceRows_ = 0;
    // The transaction begun by begin(): whether it locks rows, and the
    // parent records it has locked.
    bool begun_ = false;
    bool lockingRows_ = false;
    std::set<std::pair<const TableDecl*, int64_t>> parentsLocked_;
    // Parent and dependant tables seen to exist in the shared database.
    std::set<std::string> parentTables_;
    void endTransaction();
    bool lockTables(const std::vector<Table*>& tables, Lock lock);
    Connection* transactionOf(Table& t);
};

}  // namespace st
