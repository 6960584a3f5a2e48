// What the storage layer's own parts know of the program's pool beyond the
// store's interface: how many server connections a program holds at most,
// and how a run asks for a connection it can do without.
#pragma once

#include "storage/store.h"

#include <chrono>
#include <memory>

namespace st {

// On the server, one program holds at most this many connections of the
// shared database: its own, one for a worker and one spare for the
// transaction under way.  The pool gives out at most two beside the
// program's own.
constexpr int kProgramConnections = 3;

// A connection of the pool for what can do without one (a run's snapshot):
// given only while another is still left for a worker or a transaction;
// nullptr otherwise, with nothing to tell.
std::unique_ptr<Connection> takeSpare(Store& store, StoreKind kind);

// How long a connection of the pool stays idle before the program's event
// loop closes it (tests shorten it).
void setPoolIdleKeep(std::chrono::milliseconds keep);

// A connection taken from the pool that will never be given back (its
// session was lost and it is kept aside): it no longer counts.
void forgetTaken(Store& store, StoreKind kind);

}  // namespace st
