// A long process's data work on a worker thread, under the shared progress
// window, so the window that started it never freezes: the worker has a
// window context of its own (its own connection of the program's pool, its
// own tables), the starting thread's event loop runs meanwhile and draws
// the progress, and what the work asks through the message seam is asked
// on the starting thread, the worker waiting for the answer.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>

namespace dlg {

// What the work reports: done of total, and the progress window's second
// line.  Cheap to call often: the window is drawn at most once per turn of
// the event loop.
using WorkerReport = std::function<void(int done, int total, const QString& line2)>;
using WorkerJob = std::function<void(st::Context& ctx, const WorkerReport& report)>;

// Runs the job on a worker under the progress window titled `text` and
// returns when it has ended.  Without an event loop (no application
// object) the job runs on the calling thread, on a context of its own.
void runOnWorker(st::Store& store, const QString& text, const WorkerJob& job);

}  // namespace dlg
