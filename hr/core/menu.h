// The HR program's main menu as a declaration: captions, status texts, the
// procedure each entry starts, hidden and greyed entries and the rights
// positions; and the rules that grey entries by the user's rights and while
// the employee register is open.  No windows here: the frame builds its menu
// bar from this.
#pragma once

#include "tables/suite.h"

#include <QString>

#include <functional>
#include <vector>

namespace hr {

struct MenuEntry {
    QString text;           // "&" marks the access letter; empty = separator
    QString status;         // help text in status zone 1
    QString procedure;      // what the entry starts ("" for a submenu)
    int rights = 0;         // position of VTK:MTEIS that greys it (0 none)
    bool hidden = false;    // exists but is not shown
    bool adminOnly = false; // shown to administrators only (to everyone while no users are defined)
    bool fixedGrey = false; // shown, never usable
    bool onFrameThread = false;  // a call that the frame waits for
    int stack = 25000;
    int xnr = 0;            // mode handed over through X_NR (0 none)
    QString argument;       // a text argument of the procedure
    QString shortcut;
    std::vector<MenuEntry> children;
    // State
    bool enabled = true;
    bool separator() const { return text.isEmpty() && children.empty(); }
    bool submenu() const { return !children.empty(); }
};

// The whole menu bar, top-level entries in order.
std::vector<MenuEntry> mainMenu();

// Finds an entry by its caption path ("A&taskaitos/Atostogų grafikai").
MenuEntry* findEntry(std::vector<MenuEntry>& menu, const QString& path);

// Greys the entries whose rights position holds 1 in the user's row (never
// makes anything usable again).  Position 46 greys the reports menu as a
// whole and the positions inside it are not looked at then.
void applyRights(std::vector<MenuEntry>& menu, const db::VTEK_Rec& user);
// The employee register opened (1) or closed (0): greys or frees
// "&Asmens kortelės" and "&Darbo laiko apskaita"; on closing the rights are
// applied again.
void registerState(std::vector<MenuEntry>& menu, bool open, const db::VTEK_Rec& user);

// Visits every entry with its path.
void forEachEntry(std::vector<MenuEntry>& menu, const std::function<void(MenuEntry&, const QString&)>& f);

}  // namespace hr
