// A new data folder's tables, and the demo company: one company record,
// the rows the programs need to start, the message texts, a few employees.
#pragma once

#include "storage/context.h"

namespace hr {

// Creates every table of the dictionary (and the tables of our own) empty;
// the number made, -1 on failure (the context's error says why).
int createTables(st::Context& ctx);
bool writeDemo(st::Context& ctx);

}  // namespace hr
