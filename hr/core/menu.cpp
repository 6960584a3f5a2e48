/*
 * Builds the main menu as a tree of plain entries and decides which of them can be seen and used.
 * mainMenu gives the starting tree, applyRights then greys and hides by the user's row, and
 * registerState greys or frees two top entries as the employee register opens and closes. The
 * state is kept in the tree itself, which both functions change in place. Greying by rights goes
 * one way, so whoever wants entries usable again must free them first and apply the rights
 * afterwards, as registerState does.
 */
#include "hr/core/menu.h"

#include "users/rights.h"

namespace hr {

using prog::findEntry;
using prog::forEachEntry;
using prog::MenuEntry;

namespace {

using prog::item;
using prog::sep;
using prog::sub;

// Takes and returns the entry by value, so it can wrap item() inside the nested lists. The number
// tells apart entries that start the same procedure: "DABS_R" is listed with 1 for those working
// on a date and with 2 for those dismissed in a period.
MenuEntry mode(MenuEntry e, int xnr) {
    e.xnr = xnr;
    return e;
}
// The entry starts hidden and stays so until applyRights finds an administrator, so a menu that
// has not been through applyRights does not show it.
MenuEntry adminOnly(MenuEntry e) {
    e.adminOnly = true;
    e.hidden = true;
    return e;
}

// Unlike adminOnly, this leaves the adminOnly flag alone, so applyRights does not bring the entry
// back, not even for an administrator.
MenuEntry hidden(MenuEntry e) {
    e.hidden = true;
    return e;
}

}  // namespace

// The menu tree is laid out as the menu shows it, which clang-format would not keep.
// clang-format off
std::vector<MenuEntry> mainMenu() {
    std::vector<MenuEntry> m;

    // Entries that need more than item() takes are finished here first. The lists below copy them,
    // so a field set after the push_back would not reach the menu.
    MenuEntry eksportas = item("&Eksportas", "X_EXP_PAR_F");
    eksportas.onFrameThread = true;
    MenuEntry pastas = item("Elektroninis paštas", "EMAIL_PDF_S");
    pastas.onFrameThread = true;
    MenuEntry printer = item("Spausdintuvo nuostatos", "PRINTER_SETUP", 0, "Spausdintuvo nuostatos");
    printer.onFrameThread = true;
    MenuEntry baigti = item("Baigti (Alt+X)", "EXIT", 0, "Exit this application");
    baigti.onFrameThread = true;
    baigti.shortcut = QStringLiteral("Alt+X");
    // The number after a procedure's name, or after a submenu's list, is the position in the
    // user's rights; 0 means that no right is asked for. Here 125 greys the contracts submenu,
    // while its entries have no position of their own.
    m.push_back(sub("&Servisas", {
        sub("Darbo sutartys", {
            item("Darbo sutarties žurnalas", "ZUR_R", 0, "Darbo sutarčių žurnalas pagal pavardę"),
            sep(),
            item("&Darbo sutarčių sąrašas", "DARB_SUT_R"),
        }, 125),
        sep(true),
        // The two DOS-data service actions: for administrators, not behind a
        // service code.
        adminOnly(item("Darbo sutarčių tvarkymas (iš dos)", "D_SUT", 0,
                       "Perkėlus apskaitą iš Dos aplinkos kuriamos darbo sutartys")),
        adminOnly(item("&Darbo sutartčių išbandymo tvarkymas (išbandymo laik.)", "D_SUT2", 0,
                       "Tvarkomas išbandymo laikotarpis iš longo į stringą")),
        sep(),
        item("Biuletenių importas", "IMP_BIUL"),
        sep(),
        eksportas,
        pastas,
        sep(),
        printer,
        sep(true),
        hidden(item("&Vartotojai", "MVART", 0, "Vartotojų valdymas. Vartotojo slaptažodžio keitimas")),
        sep(),
        item("Ži&nutės", "RECE_PRA"),
        sep(),
        baigti,
    }));

    // registerState finds this entry by its exact caption, the & included. If the text changes
    // here but not there, the lookup finds nothing and the entry is no longer greyed while the
    // register is open.
    m.push_back(item("&Asmens kortelės", "ZM01D_S", 41, "Darbuotojų sąrašas"));

    MenuEntry tabnew = item("Darbo laiko apskaitos žiniaraščiai", "TABNEW", 42);
    tabnew.stack = 55000;
    // This caption is also looked up by registerState, in two places: to switch the entry itself
    // and to free its children.
    m.push_back(sub("&Darbo laiko apskaita", {
        tabnew,
        sep(),
        item("Grupių d&arbo laiko apskaitos žiniaraščiai", "TABGRUP", 43),
        sep(),
        item("Importas", "TACHOMAT"),
    }));

    MenuEntry dokum = item("D&okumentų šablonai", "DOKUM_RTF");
    dokum.argument = QStringLiteral("|");  // two empty text arguments
    m.push_back(sub("Ž&inynai", {
        item("Specialybės", "PAVAD_T_31", 0, "Specialiųbių žinynas"),
        item("Kvalifikacijos", "PAVAD_T_35", 0, "Kvalifikacijų žinynas"),
        item("Padaliniai", "PAVAD_T_2", 0, "Padalinių žinynas"),
        item("Departamentai", "PAV_T_E_170"),
        item("Pareigos", "PAVAD_T_33", 0, "Pareigų žinynas"),
        item("Tarifinės kategorijos", "TKAT_T", 0, "Tarifinių kategorijų žinynas"),
        item("Tautybės", "PAVAD_T_34", 0, "Tautybių žinynas"),
        item("Mokymosi įstaigos", "PAVAD_T_36", 0, "Mokymo įstaigų žinynas"),
        item("Kariniai laipsniai", "PAVAD_T_60", 0, "Karinių laipsnių žinynas"),
        item("Pareiginiai laipsniai", "PAVAD_T_61", 0, "Pareigybinių laipsnių žinynas"),
        item("&Atostogų tipai", "ATOIST_T"),
        item("&Šventinės dienos", "SVENTINES_T"),
        item("&Inventorius", "PAV_T_E_155"),
        sep(),
        dokum,
        // Usable: it is the one window that sets the documents folder, without
        // which no Word document can be made.
        item("Dokumentų šablonai (W)", "WSABL_T"),
        sep(),
        item("Profesijos pagal LPK", "PROF_LPK"),
        sep(),
        item("Bendra informacija", "BENDR_ZIN"),
    }, 45));

    MenuEntry f12 = item("Pranešimas Sodrai (Forma 12a_SD)", "F12SD_TARP");
    f12.argument = QStringLiteral("0");
    // Position 46 at the end of this list covers the whole menu; the numbers inside count only
    // while 46 is not forbidden. Entries may share a position, as the qualification and education
    // lists share 49, and are then greyed together. "ATA06_R" is the opposite case: one procedure
    // with positions 55 and 56, so hirings and dismissals can be forbidden separately.
    m.push_back(sub("A&taskaitos", {
        item("Darbuotojų sąrašai *", "ATA05_R", 47, "Darbuotojų sąrašas pagal pavardę su filtru"),
        sub("Darbuotojų asmens bylų sąrašas", {
            mode(item("Dirbantys nurodytai datai *", "DABS_R"), 1),
            sep(),
            mode(item("Atleisti per laikotarpį *", "DABS_R"), 2),
        }, 48),
        item("&Kvalifikacijų kėlimai *", "KVAL_R", 49, "Visų darbuotojų kvalifikacijos kėlimų sąrašas"),
        item("DSS Mokymai *", "DSS_MOKYMAI_R"),
        item("&Išduotas inventorius *", "INVENTOR_R2_F", 50),
        item("Išsilavinimas *", "ZMIHI_R", 49),
        sep(),
        item("Atostogaujančių sąrašas *", "ATA52_R", 51, "Atostogaujančių darbuotojų sąrašas pagal pavardę"),
        item("Atostogaujančių sąrašas (detalus)", "ATA52_R2", 51, "Atostogaujančių darbuotojų sąrašas pagal tabelinį Nr."),
        item("Atostogų priklausymas *", "ATA53_R"),
        sub("Atostogų panaudojimas", {
            sub("Atostogų panaudojimas (detalus)", {
                item("Naujas *", "ATA52_R3D"),
                item("Senas", "ATA52_R3", 0, "Sąrašas darbuotojų ir jų atsotogų panaudojimas"),
            }),
            sep(),
            item("Atostogų panaudojimas", "ATA52_R4", 0, "Ataskaita rodanti iki kada yra išnaudotos atsostogos"),
            sep(),
            item("Atostogų panaudojimas (atlyginimo rezervas) *", "ATA52_R5"),
            sep(),
            item("Atostogų įsakymų tikrinimas", "ATA52_R6"),
        }, 51),
        item("Atostogų grafikai", "ATOST_GRAF_R", 51),
        item("Atostogų žiniaraštis *", "ATOST_ZIN_R"),
        sep(),
        item("Komandiruotės *", "KOMAND_R"),
        sep(),
        item("S&ergantys darbuotojai *", "ATA_SERGA_R", 52),
        item("Sergamumo skaičiavimas *", "NEDARB_R"),
        sep(),
        item("Sveikintini asmenys *", "GIMTADIEN", 53, "Darbuotojų pagal pavardę gimtadienių sąrašas"),
        sub("Vaikų sąrašai", {
            item("Darbuotojų vaikų sąrašas *", "MAS20_R", 54),
            item("Vaikai (iki 12 m.) *", "VAIKAI12_R"),
            item("Vaikai (iki 14 m.)", "VAIKAI14_R"),
        }, 54),
        sub("Galiojimo pabaiga", {
            item("Bandomasis laikotarpis *", "BAND_LAIK_R"),
            item("Sutartys", "SUT_TERM_R"),
            item("Darbingumo lygis", "DARBING_R"),
        }, 133),
        sep(),
        mode(item("Priimta į darbą *", "ATA06_R", 55, "Priimtų į darbą nuo iki ataskaita"), 1),
        mode(item("Atleista iš darbo *", "ATA06_R", 56, "Atleistų darbuotojų nuo iki ataskaita"), 2),
        sep(),
        item("Karinė įskaita (priimti į darbą)", "ATA15_R", 57, "Karinio išsilavinimo informaciją turintys darbuotojai."),
        item("Karinė įskaita (atleisti iš darbo)", "ATA16_R", 57, "Karinio išsilavinimo informaciją turintys darbuotojai"),
        sep(),
        sub("Sodros formos", {
            mode(item("Pranešimas Sodrai (Forma 1_SD)", "SODR_1_2_SD"), 1),
            mode(item("Pranešimas Sodrai (Forma 2_SD)", "SODR_1_2_SD"), 2),
            f12,
            item("Pranešimas dėl pašalpos skyrimo (NP-SD)", "NP_SDA"),
            item("Pranešimas Sodrai (Forma 14-SD)", "SODRA14_T"),
        }, 58),
        sep(),
        item("Darbo sutarties pasikeitimų žiniaraštis *", "PAS_ZIN_R"),
        item("Terminuotų darbo sutarčių žiniaraštis *", "TDS_ZIN"),
        sep(),
        item("Vidutinis darbuotojų skaičius", "DARB_SK_R", 133),
        sep(),
        item("Darbuotojų telefonai", "DARB_TEL_R"),
    }, 46));

    m.push_back(sub("Pa&galba", {item("Apie ...", "INFO")}));
    // Called on the finished tree, after the last push_back, because an entry added later would
    // not be covered.
    prog::greyFixed(m);
    return m;
}
// clang-format on

void applyRights(std::vector<MenuEntry>& menu, const db::VTEK_Rec& user) {
    // Nobody logged in: no users are defined and every right is open.
    const bool admin = user.VA.isBlank() || user.ADM == 1;
    // `hidden` is set in both directions, so these entries appear or vanish correctly when the
    // menu is applied again for another user.
    forEachEntry(menu, [&](MenuEntry& e, const QString&) {
        if (e.adminOnly) e.hidden = !admin;
    });
    // A flag of 1 forbids; any other value leaves the entry as it was. Apart from 45 and 46, a
    // greyed top entry still has its children checked, so they carry the right state if the top
    // entry is freed later.
    for (MenuEntry& top : menu) {
        if (top.rights && usr::rightsFlag(user, top.rights) == 1) {
            top.enabled = false;
            // The whole menu is greyed; the positions inside are not looked at.
            if (top.rights == 46 || top.rights == 45) continue;
        }
        forEachEntry(top.children, [&](MenuEntry& e, const QString&) {
            if (e.rights && usr::rightsFlag(user, e.rights) == 1) e.enabled = false;
        });
    }
}

// Opening greys just the two top entries and leaves their children alone. Closing works in a fixed
// order: free the top entries, free the children of the working-time menu, then apply the rights.
// With the rights applied earlier, the freeing would undo them: for a user whose position 42 holds
// 1, "TABNEW" is made usable for a moment and then greyed again.
void registerState(std::vector<MenuEntry>& menu, bool open, const db::VTEK_Rec& user) {
    // A caption that is not in the menu is passed over without an error.
    for (const char* p : {"&Asmens kortelės", "&Darbo laiko apskaita"}) {
        if (MenuEntry* e = findEntry(menu, QString::fromUtf8(p))) e->enabled = !open;
    }
    if (!open) {
        // Usable again, then greyed again by whatever the flags forbid.
        if (MenuEntry* e = findEntry(menu, QStringLiteral("&Darbo laiko apskaita")))
            forEachEntry(e->children, [](MenuEntry& c, const QString&) { c.enabled = !c.fixedGrey; });
        // Goes over the whole menu, not just the two entries freed above, so `user` must be the
        // row of the user now logged in; a blank one opens every right.
        applyRights(menu, user);
    }
}

}  // namespace hr
