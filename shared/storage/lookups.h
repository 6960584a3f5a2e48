// Names a list shows beside its codes come from keyed reads of small tables
// (the reference lists): the same few rows again for every row of every
// page.  While a LookupCache is armed on a context, Table::lookup reads the
// rows that share all but the key's last component with the one asked for
// (one list of the reference lists) in one statement, and answers that
// group's later lookups from memory:
//
//     st::LookupCache names;                 // one per window
//     { st::LookupScope armed(ctx, names);   // while the page's cells are made
//       ... refs::PAVADIN2(ctx, 33, code) ... }
//
// A group of more than kGroupRows rows is not kept: its lookups stay keyed
// reads.  A write of this program to a table (any window's) drops what is
// kept of that table; the owner clears the cache when it reads what it
// shows anew, which brings in what other stations changed.
#pragma once

#include "storage/connection.h"

#include <QByteArray>

#include <cstdint>
#include <map>

namespace st {

class Context;
struct TableDecl;

class LookupCache {
public:
    static constexpr int kGroupRows = 2000;
    void clear() { groups_.clear(); }

private:
    friend class Table;
    struct Group {
        bool read = false;
        uint64_t writes = 0;  // the table's write count when read
        bool big = false;     // more rows than are kept
        Records rows;
        std::map<QByteArray, size_t> at;  // full key values -> row
    };
    struct Where {
        const TableDecl* table;
        int key;
        QByteArray prefix;
        bool operator<(const Where& o) const {
            if (table != o.table) return table < o.table;
            if (key != o.key) return key < o.key;
            return prefix < o.prefix;
        }
    };
    std::map<Where, Group> groups_;
};

// Arms a cache on a context for the scope's length (the one armed before
// comes back at its end).
class LookupScope {
public:
    LookupScope(Context& ctx, LookupCache& cache);
    ~LookupScope();
    LookupScope(const LookupScope&) = delete;
    LookupScope& operator=(const LookupScope&) = delete;

private:
    LookupCache*& slot_;
    LookupCache* before_;
};

// The cache armed on a context, or nullptr.
LookupCache* armedLookups(Context& ctx);

// Writes of this program to a table, counted for the caches that keep its
// rows.
void noteWrite(const TableDecl& d);
uint64_t writesOf(const TableDecl& d);

// Key values as one byte string (for matching a key in memory).
QByteArray keyBytes(const Params& values, size_t count);

}  // namespace st
