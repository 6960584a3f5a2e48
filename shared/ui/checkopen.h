// The checked table opening and the open/close discipline of every
// procedure: a table is opened once however many routines of a window use
// it, and closed when the last of them is done.
#pragma once

#include "storage/context.h"

#include <optional>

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
    ~TableUse() { if (ok_) unuseTable(t_); }
    TableUse(const TableUse&) = delete;
    TableUse& operator=(const TableUse&) = delete;
    bool ok() const { return ok_; }

private:
    st::Table& t_;
    bool ok_;
};

}  // namespace ui
