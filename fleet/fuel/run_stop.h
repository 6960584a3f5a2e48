// How the month's fuel runs stop: a read or write that failed throws the
// text naming its file; at the run's end the transaction goes back, the
// error is kept for the caller, and the user is told, with the run's own
// line on what was left as it was.
#pragma once

#include "storage/context.h"

#include <QString>

namespace fleet {

struct RunStop {
    QString text;
};

// Throws the failed write of `file` with the context's error.
[[noreturn]] void stopRun(st::Context& ctx, const QString& file);
// Throws when the last read of `file` failed (the end of a walk is not a
// failure); clears the context's error otherwise.
void checkRunRead(st::Context& ctx, const char* file);
// Rolls back (when the run had begun its transaction), keeps the error,
// shows the stop with `outcome` as its last line and returns that text.
QString tellRunStop(st::Context& ctx, bool began, const RunStop& s, const QString& outcome);

}  // namespace fleet
