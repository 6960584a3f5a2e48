// The texts of the numbered messages (MSGF) the programs show: a new data
// folder gets them all, and a folder made before a number came into use
// gets the texts it lacks when a program starts.  A text a site has
// reworded stays as it is.
#pragma once

#include "storage/context.h"

#include <span>

namespace dlg {

struct MessageText {
    int nr;
    const char* text;  // UTF-8, at most the 50 characters of MSG:PRN
};

// Every number the programs show, in ascending order.
std::span<const MessageText> messageCatalogue();

// Adds to the message file the catalogue's numbers it has no row for, and
// nothing else; true when every number is there afterwards (another
// station adding the same number at the same time is no failure).
bool addMissingMessages(st::Context& ctx);

}  // namespace dlg
