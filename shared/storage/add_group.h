// Many adds (rewrites) of a run sent together: the statements of the
// records added (rewritten) are kept and sent a group at a time, each group
// in one round trip to the server, inside the caller's transaction or the
// run's write slice.  The records that rows of a group belong to
// (ParentLink) are locked, or the group refused, as a single write does.  Inside a transaction a group that fails leaves none of
// its writes and the transaction usable.  A failure names the table of the
// write that failed.
#pragma once

#include "storage/connection.h"
#include "storage/table.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace st {

// Who undoes a group that fails: the group itself, leaving none of its
// writes and the caller's transaction usable, or the caller, by rolling
// its whole transaction back (a run that fails whole): such a group goes
// without a savepoint of its own, which on the embedded store costs as
// much as its writes.
enum class Undo : uint8_t { Group, Caller };

class AddGroup {
public:
    explicit AddGroup(size_t size = 500, Undo undo = Undo::Group) : size_(size), undo_(undo) {}
    // Keeps the add of the table's buffer; sends the group when it is full.
    // False (the context's error set, `failed` the table's label) when the
    // record does not fit or the group could not be written.
    bool add(Table& t);
    // Sends what is kept.  The rows' ids are not learnt: a record added
    // here is found again by its key.
    bool send();
    // The label of the table whose add failed.
    const char* failed() const { return failed_; }

private:
    // The adds kept for one table: its statement of one row and the rows'
    // values one after another.
    struct Rows {
        Table* table = nullptr;
        std::string text;
        Params values;
        size_t count = 0;
    };
    // The insert of n rows out of the insert of one, made once a group.
    const std::string& rowsText(const std::string& one, size_t n);

    size_t size_;
    Undo undo_;
    size_t kept_ = 0;
    Connection::Batched scratch_;  // one add's statement, its room kept
    std::vector<Rows> tables_;     // in the order of each table's first add
    std::map<std::pair<std::string, size_t>, std::string> texts_;
    std::vector<std::pair<Table*, ParentRef>> parents_;  // that the rows belong to (ParentLink)
    const char* failed_ = "";
};

// The rewrites of records read in the caller's transaction.  A rewrite that
// changes no row (the record is gone, changed or held elsewhere) fails its
// group with 89: the caller rolls the transaction back.  A table still on
// a record the group rewrote takes the record's new version, so that its
// next put() of it, held or watched, is not refused as if another station
// had written it.
class PutGroup {
public:
    explicit PutGroup(size_t size = 500, Undo undo = Undo::Group) : size_(size), undo_(undo) {}
    // Keeps the rewrite of the table's current record with its buffer;
    // sends the group when it is full.  False (the context's error set,
    // `failed` the table's label) when the record cannot be written or the
    // group could not be.
    bool put(Table& t);
    // The same for a record read earlier, at `read` (Table::savePosition),
    // with the table's buffer: the table is put back on that record as it
    // was read, unwatched, without reading it again.
    bool put(Table& t, const Position& read);
    // The same, written only as it was read: a change stored since then
    // fails the group as one of another station does.
    bool putAsRead(Table& t, const Position& read);
    // Sends what is kept.
    bool send();
    const char* failed() const { return failed_; }
    // The record whose rewrite failed (0: none).
    int64_t failedId() const { return failedId_; }

private:
    size_t size_;
    Undo undo_;
    std::vector<Connection::Batched> items_;
    std::vector<Table*> tables_;
    std::vector<int64_t> ids_;                           // the record each rewrite is of
    std::vector<std::pair<Table*, ParentRef>> parents_;  // that rows are moved to
    const char* failed_ = "";
    int64_t failedId_ = 0;
};

// The deletes of records read in the caller's transaction, each only as it
// was read: a table's records go as one statement (a delete of their ids,
// the hold test of each part of it), the statements of a group in one
// round trip.  A record gone, changed since it was read or held by another
// station fails its group with 89 and is named (whyNotWritten says which),
// and the records of the group deleted before it stay deleted: the caller
// rolls the transaction back.  A record this window holds is let go once
// deleted.
class DelGroup {
public:
    explicit DelGroup(size_t size = 20000, Undo undo = Undo::Group) : size_(size), undo_(undo) {}
    // Keeps the delete of the table's current record as it was read; sends
    // the group when it is full.
    bool del(Table& t);
    // The same for a record read earlier, at `read` (Table::savePosition).
    bool del(Table& t, const Position& read);
    // Sends what is kept.
    bool send();
    const char* failed() const { return failed_; }
    // The record whose delete failed (0: none).
    int64_t failedId() const { return failedId_; }

private:
    struct Ids {
        Table* table = nullptr;
        std::vector<int64_t> ids, versions;
    };
    size_t size_;
    Undo undo_;
    size_t kept_ = 0;
    std::vector<Ids> tables_;  // in the order of each table's first delete
    const char* failed_ = "";
    int64_t failedId_ = 0;
};

// Why a write of record `id` of `t` changed no row: the record is gone, or
// changed since it was read at `version` (-1: not read so), both 89, or
// else another station holds it (43).  The context's error says which.
void whyNotWritten(Table& t, int64_t id, int64_t version);

}  // namespace st
