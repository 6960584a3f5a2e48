#include "fleet/core/menu.h"

#include "users/rights.h"

namespace fleet {

using prog::item;
using prog::MenuEntry;
using prog::sep;
using prog::sub;

namespace {

// A call that the frame waits for, on its own thread.
MenuEntry onFrame(MenuEntry e) {
    e.onFrameThread = true;
    return e;
}

}  // namespace

// The menu tree is laid out as the menu shows it, which clang-format would not keep.
// clang-format off
std::vector<MenuEntry> mainMenu() {
    std::vector<MenuEntry> m;
    MenuEntry baigti = onFrame(item("Baigti (Alt+X)", "EXIT"));
    baigti.shortcut = QStringLiteral("Alt+X");
    m.push_back(sub("&Servisas", {
        onFrame(item("Spausdintuvo nuostatos", "PRINTER_SETUP")),
        sep(),
        item("&Eksportas", "X_EXP_PAR_F"),
        item("Elektroninis paštas", "EMAIL_PDF_S"),
        sep(),
        item("&Vartotojai", "MVART"),
        sep(),
        item("Ži&nutės", "RECE_PRA"),
        sep(),
        baigti,
    }));
    m.push_back(sub("&Dokumentai", {
        item("Kelionės lapai", "f44at"),
        sep(),
        item("&Kelionės lapai  (paprasti)", "F44_AP_T"),
        sep(),
        item("Kuro detalizacija", "kuras_k"),
    }));
    m.push_back(sub("&Ataskaitos", {
        item("Automobilių rodikliai", "zin16_r"),
        item("Laivų rodikliai", "zin16_r2"),
        sep(),
        item("Vairuotojų rodikliai", "zin14_r"),
        sep(),
        item("Padalinių rodikliai *", "ata20_r"),
        item("Padalinių rodikliai (laivai)*", "ata20_r2"),
        sep(),
        item("Kuro kontrolė", "KURO_KONTR"),
        item("Kelionės lapų žurnalas", "kl_zurnal_r"),
    }));
    m.push_back(sub("Ži&nynai", {
        item("Automobiliai", "aut_t"),
        sep(),
        onFrame(item("&Kuro normos tipas", "KNT_F_M")),
        sep(),
        item("Mat. atsakingi - Automobiliai", "mat_aut_t"),
    }, 93));
    m.push_back(sub("&Pagalba", {item("Apie ...", "INFO")}));
    return m;
}
// clang-format on

void applyRights(std::vector<MenuEntry>& menu, const db::VTEK_Rec& user) {
    // Only a user with an id is held to the position.
    if (user.VID == 0) return;
    for (MenuEntry& top : menu)
        if (top.rights && usr::rightsFlag(user, top.rights) == 1) top.enabled = false;
}

}  // namespace fleet
