// The HR program's main menu as a declaration, and the rules that grey
// entries by the user's rights and while the employee register is open.  No
// windows here: the frame builds its menu bar from this.
#pragma once

#include "program/menu.h"
#include "tables/suite.h"

#include <QString>

#include <vector>

namespace hr {

// The whole menu bar, top-level entries in order.
std::vector<prog::MenuEntry> mainMenu();

// Greys the entries whose rights position holds 1 in the user's row (never
// makes anything usable again).  Position 46 greys the reports menu as a
// whole and the positions inside it are not looked at then.
void applyRights(std::vector<prog::MenuEntry>& menu, const db::VTEK_Rec& user);
// The employee register opened (1) or closed (0): greys or frees
// "&Asmens kortelės" and "&Darbo laiko apskaita"; on closing the rights are
// applied again.
void registerState(std::vector<prog::MenuEntry>& menu, bool open, const db::VTEK_Rec& user);

}  // namespace hr
