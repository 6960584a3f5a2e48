/*
 * Builds menu entries as plain values that own their children, and walks the resulting tree depth
 * first. Lookup and greying both go through the same walk, so they see the same entries.
 */
#include "program/menu.h"

namespace prog {

MenuEntry item(const char* text, const char* proc, int rights, const char* status) {
    MenuEntry e;
    e.text = QString::fromUtf8(text);
    e.procedure = QString::fromUtf8(proc);
    e.rights = rights;
    e.status = QString::fromUtf8(status);
    return e;
}

MenuEntry sep(bool hidden) {
    MenuEntry e;
    e.hidden = hidden;
    return e;
}

MenuEntry sub(const char* text, std::vector<MenuEntry> children, int rights) {
    MenuEntry e;
    e.text = QString::fromUtf8(text);
    e.children = std::move(children);
    e.rights = rights;
    return e;
}

// A parent is visited before its children. The callback may change an entry's fields but must not
// add or remove entries in the list being walked. A separator adds an empty caption, so its path
// ends in "/" inside a submenu.
void forEachEntry(std::vector<MenuEntry>& menu, const std::function<void(MenuEntry&, const QString&)>& f) {
    std::function<void(std::vector<MenuEntry>&, const QString&)> walk = [&](std::vector<MenuEntry>& list, const QString& at) {
        for (MenuEntry& e : list) {
            const QString path = at.isEmpty() ? e.text : at + QLatin1Char('/') + e.text;
            f(e, path);
            walk(e.children, path);
        }
    };
    walk(menu, QString());
}

// The first match wins when paths repeat; null means none. The pointer lasts only until the vector
// holding the entry is changed.
MenuEntry* findEntry(std::vector<MenuEntry>& menu, const QString& path) {
    MenuEntry* found = nullptr;
    forEachEntry(menu, [&](MenuEntry& e, const QString& p) {
        if (!found && p == path) found = &e;
    });
    return found;
}

void greyFixed(std::vector<MenuEntry>& menu) {
    forEachEntry(menu, [](MenuEntry& e, const QString&) {
        if (e.fixedGrey) e.enabled = false;
    });
}

}  // namespace prog
