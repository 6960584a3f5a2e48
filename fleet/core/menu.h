// The fleet program's main menu as a declaration, and the rule that greys
// it by the user's rights.  No windows here: the frame builds its menu bar
// from this.
#pragma once

#include "program/menu.h"
#include "tables/suite.h"

#include <vector>

namespace fleet {

// The whole menu bar, top-level entries in order.
std::vector<prog::MenuEntry> mainMenu();

// A user with an id whose rights position 93 holds "1" has the whole
// "Ži&nynai" menu greyed (never makes anything usable again).
void applyRights(std::vector<prog::MenuEntry>& menu, const db::VTEK_Rec& user);

}  // namespace fleet
