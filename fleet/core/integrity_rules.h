// The integrity procedures of the fleet program's own tables: each a short
// transaction over its one table, with no dependants.
#pragma once

namespace fleet {

// Adds the fleet tables to the integrity procedures; called once at start.
void registerIntegrityProcedures();

}  // namespace fleet
