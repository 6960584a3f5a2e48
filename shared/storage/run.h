// A run over many rows (a fill, an import, a report, a posting) asks the
// database as a raw program would.  While a Run lives:
// - the context's record reads of the shared database share one read
//   transaction, one snapshot of the data as it was at the first of them,
//   on a connection of the pool (the context's own transactions read what
//   they write, as before);
// - its writes outside a transaction of the caller's go in slices: a write
//   transaction begun at the first write and committed after a few thousand
//   rows or 100 ms, so another station waits for one slice at most.  A
//   roll-back outside a transaction of the caller's keeps the slice's
//   writes, as each would have been kept on its own.
// Nothing the run shows a person keeps a slice open: the message seam ends
// the slices of the thread's runs before it asks (pauseRuns).
//
// Runs nest: an inner one joins the outer.  A run ends before its context.
// On the server a run takes its snapshot only while the program has a
// connection to spare for it, and gives it up when the program needs it
// for a transaction: the program's connections stay bounded.
#pragma once

#include "storage/context.h"

namespace st {

class Run {
public:
    explicit Run(Context& ctx);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Whether the reads share a snapshot (false when the pool had no
    // connection to spare, or gave it up since: the run then reads as
    // without it).
    bool snapshot() const;

    // The program needs a server connection and has none left: a run of
    // this thread over that store gives up its snapshot to the pool and
    // reads as without one from here on.  False when no run had one.
    static bool yieldReads(const Store& store);

private:
    Context& ctx_;
};

// Commits the open write slice of every run of this thread.
void pauseRuns();

}  // namespace st
