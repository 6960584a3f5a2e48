// The checked table opening and the open/close discipline of every
// procedure: a table is opened once however many routines of a window use
// it, and closed when the last of them is done.
#pragma once

#include "storage/context.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// Opens the table in `mode` (default read/write, deny none).  Recovers a
// table left locked, creates a missing one when `create` is 1, offers to
// rebuild damaged keys, and otherwise ends the program with the numbered
// warning; it returns only with the table open.  (When a test's message
// seam lets endProgram return, the result is false.)
bool CHECKOPEN(st::Table& t, std::optional<uint8_t> create = std::nullopt, std::optional<uint8_t> mode = std::nullopt);

// The discipline: open through CHECKOPEN when the use counter is 0, then
// count the use; closing counts down and closes at 0.  For process-wide
// tables each step is one step for all windows.
bool useTable(st::Table& t, uint8_t create);
void unuseTable(st::Table& t);
// Create permission of the callers: 1 for tables declared with the create
// attribute.
inline uint8_t createPermission(const st::Table& t) { return t.decl().create() ? 1 : 0; }

// A procedure's use of a table for its whole run.
class TableUse {
public:
    explicit TableUse(st::Table& t) : t_(t), ok_(useTable(t, createPermission(t))) {}
    TableUse(st::Table& t, uint8_t create) : t_(t), ok_(useTable(t, create)) {}
    ~TableUse() {
        if (ok_) unuseTable(t_);
    }
    TableUse(const TableUse&) = delete;
    TableUse& operator=(const TableUse&) = delete;
    bool ok() const { return ok_; }

private:
    st::Table& t_;
    bool ok_;
};

// The uses of several tables for a procedure's run, taken in the order
// given and given back when the list goes (also when the end of the
// program unwinds through it).  The opening stops at the first table that
// cannot be opened, and the list names it: the tables after it are not
// touched.
//
//     ui::TableUses uses{documents, lines, {prices, 0}};  // create: declared, or as given
//     if (!uses.ok()) return refuse(uses.failedName());
class TableUses {
public:
    struct Use {
        Use(st::Table& t) : table(&t), create(createPermission(t)) {}
        Use(st::Table& t, uint8_t c) : table(&t), create(c) {}
        st::Table* table;
        uint8_t create;
    };
    TableUses(std::initializer_list<Use> uses);
    // Each table with the create permission it is declared with.
    explicit TableUses(const std::vector<st::Table*>& tables);
    TableUses(const TableUses&) = delete;
    TableUses& operator=(const TableUses&) = delete;

    bool ok() const { return failed_ == nullptr; }
    // The table that could not be opened (nullptr when every one was), and
    // its label, as a run's message names it ("" when none failed).
    st::Table* failed() const { return failed_; }
    QString failedName() const;

private:
    void take(st::Table& t, uint8_t create);
    std::vector<std::unique_ptr<TableUse>> uses_;
    st::Table* failed_ = nullptr;
};

}  // namespace ui
