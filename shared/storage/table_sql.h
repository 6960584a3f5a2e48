// Internal to the storage layer: the SQL of one table (its columns, its
// statements, the values of a record's columns) and what the table's files
// share.
#pragma once

#include "storage/table.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace st {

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
    std::vector<std::string> groupSql;  // per key: the rows sharing all but its last component
    // Per key and per n: the rows whose first n components are given (a
    // run's range, read or deleted at once), and their count.
    std::vector<std::vector<std::string>> rangeSql, rangeDeleteSql, rangeCountSql;
    // By ((key+1)*8 + variant)*64 + level+1 and the limit written in (0: a parameter).
    std::map<std::pair<int, int>, std::string> walkSql;
};

namespace sql {

// The column of a key component or stored field: upper-cased for a text
// of a key that ignores case.
std::string columnName(int field, int element, bool upper);
std::string join(const std::vector<std::string>& v, const char* sep);
// The query of a walk's page.  variant: dir (+1/-1) x mode (0 from the
// start, 1 from values, 2 after the last row).  level (mode 2 only, -1 for
// all at once): the rows after the last one that share its first `level`
// compared components and follow it in the next.  limit > 0: the rows it
// takes, written into the text (our own count, never a user's text);
// 0: bound as its last parameter.
const std::string& walkSql(Plan& p, const TableDecl& d, int key, int dir, int mode, int level = -1, int limit = 0);
// The SQL of a table, made once per table name.
Plan& planFor(const TableDecl& d, const std::string& table);
// A column's value of the record image.  borrow: a text refers to the
// buffer instead of copying it, for values that are bound at once and not
// kept.
SqlVal colValue(const TableDecl& d, const Col& c, const uint8_t* buf, bool borrow = false);
// The value of a column that is not text, at p (the field's element).
int64_t colNumber(const FieldDecl& f, const uint8_t* p);

using Guard = std::unique_lock<std::recursive_mutex>;

}  // namespace sql
}  // namespace st

// An operation on a process-wide table locks its shared state.
#define ST_GUARD ::st::sql::Guard guard_ = s_->mutex ? ::st::sql::Guard(*s_->mutex) : ::st::sql::Guard()
