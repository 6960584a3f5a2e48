// How the month's fuel runs go: their tables taken in use, their reads and
// plans, then their writes in one transaction.  A read or write that fails
// throws the text naming its file; the throw leaves the transaction, which
// goes back with the error kept for the caller, and the user is told, with
// the run's own line on what was left as it was.
#pragma once

#include "storage/context.h"
#include "ui/checkopen.h"

#include <QString>

#include <functional>
#include <vector>

namespace fleet {

struct RunStop {
    QString text;
};

// Throws the failed write of `file` with the context's error.
[[noreturn]] void stopRun(st::Context& ctx, const QString& file);
// Throws when the last read of `file` failed (the end of a walk is not a
// failure); clears the context's error otherwise.
void checkRunRead(st::Context& ctx, const char* file);

// One month's run.  `prepare` reads and plans, false when there is nothing
// to write; `write` writes, in one transaction over `written` begun with
// `lockSeconds` (a begin or commit that fails stops the run naming
// `writtenFile`).  Either may stop the run.
struct MonthRun {
    std::function<bool()> prepare;
    int lockSeconds = 5;
    std::vector<st::Table*> written;
    QString writtenFile;
    std::function<void()> write;
    QString outcome;  // the stop's last line: what was left as it was
    // What the run lets go of (holds, its own files) once its transaction
    // is over, whether it stopped or not, before the user is told.
    std::function<void()> release;
};

// Runs it over the tables in `uses` (one that could not be opened stops the
// run, named).  The text the user was told when the run stopped; empty when
// it ran to its end, the context's error then cleared.
QString runMonth(st::Context& ctx, const ui::TableUses& uses, const MonthRun& run);

}  // namespace fleet
