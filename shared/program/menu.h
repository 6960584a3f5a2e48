// A program's main menu as a declaration: captions, status texts, the
// procedure each entry starts, hidden and greyed entries and the rights
// positions.  No windows here: the frame builds its menu bar from this and
// each program declares its own menu and the rule that greys it.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace prog {

struct MenuEntry {
    QString text;                // "&" marks the access letter; empty = separator
    QString status;              // help text in status zone 1
    QString procedure;           // what the entry starts ("" for a submenu)
    int rights = 0;              // position of VTK:MTEIS that greys it (0 none)
    bool hidden = false;         // exists but is not shown
    bool adminOnly = false;      // shown to administrators only (to everyone while no users are defined)
    bool fixedGrey = false;      // shown, never usable
    bool onFrameThread = false;  // a call that the frame waits for
    int stack = 25000;
    int xnr = 0;       // mode handed over through X_NR (0 none)
    QString argument;  // a text argument of the procedure
    QString shortcut;
    std::vector<MenuEntry> children;
    // State
    bool enabled = true;
    bool separator() const { return text.isEmpty() && children.empty(); }
    bool submenu() const { return !children.empty(); }
};

// Building blocks of a menu declaration.
MenuEntry item(const char* text, const char* proc, int rights = 0, const char* status = "");
MenuEntry sep(bool hidden = false);
MenuEntry sub(const char* text, std::vector<MenuEntry> children, int rights = 0);

// Finds an entry by its caption path ("A&taskaitos/Atostogų grafikai").
MenuEntry* findEntry(std::vector<MenuEntry>& menu, const QString& path);

// Visits every entry with its path.
void forEachEntry(std::vector<MenuEntry>& menu, const std::function<void(MenuEntry&, const QString&)>& f);

// Entries declared never usable start greyed.
void greyFixed(std::vector<MenuEntry>& menu);

}  // namespace prog
