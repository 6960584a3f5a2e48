// One-time data conversions at start-up.  Each is guarded by a marker row of
// the reference lists.  The data change and the marker row are written in
// one transaction over the tables it changes, and the marker is read again
// once that transaction holds them: of two workstations starting at the
// same moment, the second waits for the first and then finds the marker,
// and a conversion cut off half-way leaves nothing behind, so the next start
// runs it whole.
#pragma once

#include "storage/context.h"
#include "storage/transaction.h"
#include "tables/suite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace prog {

enum class Migr : uint8_t {
    NotNeeded,  // its marker row was there: nothing changed
    Done,       // data changed and marker written, together
    Failed,     // nothing changed (reference lists missing, lock not had, a write refused); tried again next start
};

// How long a conversion waits for another workstation that runs it.
inline constexpr int kMigrationLockSeconds = 30;

struct Marker {
    int list;
    int code;
    const char* name;
};

// Adds the marker row (PAP1 as given).
bool addMarker(st::Tbl<db::PAVAD>& p, const Marker& m, int32_t pap1 = 0);

struct MigrationPlan {
    Marker marker;
    std::vector<st::Table*> writes;  // changed by the conversion: taken against other writers
    std::vector<st::Table*> reads;   // only read
    // Whether the marker row as found still asks for the conversion (default: never).
    std::function<bool(const db::PAVAD_Rec&)> again;
    // Writes the marker; `found` tells whether the row exists (and is in the buffer).
    std::function<bool(st::Tbl<db::PAVAD>&, bool found)> writeMarker;
};

// Runs `change` once under the plan's marker: NotNeeded when the marker is
// there, Done when the change and the marker were committed together,
// Failed when nothing was changed (tables not to be had, the lock not had,
// the change refused).  The context's error is left clear.
Migr runOnce(st::Context& ctx, const MigrationPlan& plan, const std::function<bool()>& change);

// The one-time conversions of one stage of a start in one transaction, so
// that a first start waits for the disk once a stage, not once a
// conversion.  Nothing is begun while every marker is found (a later start
// takes no write lock): the first conversion with work to do begins it over
// its tables, the others join it and take theirs, and it is committed when
// the stage ends.  A conversion that fails rolls back the whole stage, and
// the conversions after it in the stage do nothing: the next start runs
// them all again.  Only conversions run by runOnce may run inside it.
class Stage {
public:
    explicit Stage(st::Context& ctx);
    ~Stage() { commit(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    // Keeps what the stage's conversions did: false when nothing of it is
    // kept (one of them failed, or the commit did).  The context's error is
    // left clear.
    bool commit();

private:
    friend Migr runOnce(st::Context&, const MigrationPlan&, const std::function<bool()>&);
    st::Context& ctx_;
    Stage* outer_;
    std::optional<st::Transaction> tx_;
    bool failed_ = false;
};

// Every record of an open table in physical order; a table that is not open
// has none.  False when `fn` refuses or a read fails.
template <typename F>
bool walk(st::Table& t, F fn) {
    if (!t.isOpen()) return true;
    t.set(-1);
    while (t.next())
        if (!fn()) return false;
    return t.eof();
}

namespace detail {
// Called by a conversion that found its marker missing, just before it takes
// its lock; tests use it to line two workstations up at that point.
void setBeforeLock(std::function<void()> hook);
}  // namespace detail

}  // namespace prog
