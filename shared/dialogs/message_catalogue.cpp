/*
 * Holds the message texts as a table built into the program and tops up the message file from it.
 * The numbers on file are collected first, then rows are added for the catalogue numbers not among
 * them, so existing rows are never written to.
 */
#include "dialogs/message_catalogue.h"

#include "tables/suite.h"

#include <set>

namespace dlg {

namespace {

// Each text says what is missing or wrong in the field the message is
// shown for (the focus stays there).
constexpr MessageText kCatalogue[] = {
    {1001, "Neįvestas pavadinimas!"},
    {1002, "Neįvesta sąskaita!"},
    {1005, "Privaloma įvesti reikšmę!"},
    {1006, "Neįvestas inventorinis numeris!"},
    {1009, "Neįvesta data!"},
    {1010, "Neįvestas dokumento numeris!"},
    {1022, "Neįvestas tabelio numeris!"},
    {1023, "Neįvestas vardas!"},
    {1027, "Neįvesti metai!"},
    {1036, "Neįvesta darbo apmokėjimo rūšis!"},
    {1047, "Neįvestos dirbtos valandos!"},
    {1059, "Neįvestas koeficientas!"},
    {1075, "Neįvestas reisų skaičius!"},
    {1083, "Neįvestas numeris!"},
    {1101, "Neįvestas darbo sutarties numeris!"},
    {1102, "Neįvesta sutarties sudarymo data!"},
    {1103, "Neįvesta darbų pradžios data!"},
    {2003, "Tokios sąskaitos sąskaitų plane nėra!"},
    {2004, "Tokios inventorinės kortelės nėra!"},
    {2008, "Tokio kodo žinyne nėra!"},
    {2009, "Darbuotojo su tokiu tabelio numeriu nėra!"},
    {2010, "Darbuotojo su tokiu tabelio numeriu nėra!"},
    {2042, "Automobilio su tokiu inventoriniu numeriu nėra!"},
    {3033, "Šio vairuotojo mėnesio lapas jau įvestas!"},
    {4002, "Data vėlesnė už šiandienos datą!"},
    {4009, "Pabaigos data ankstesnė už pradžios datą!"},
    {5001, "Neteisingas vartotojo vardas arba slaptažodis!"},
    {5005, "Neteisinga laikotarpio pabaiga!"},
    {5006, "Neteisingas laikotarpis!"},
    {5009, "Neteisinga diena!"},
    {5010, "Sąskaita ne sąnaudų arba turi subsąskaitų!"},
    {5018, "Data vėlesnė už vaiko 24-ąjį gimtadienį!"},
    {5019, "Nenurodyta laikotarpio pradžia!"},
    {5020, "Neteisingi metai!"},
    {5021, "Neteisingas mėnuo!"},
    {6056, "Pavadinimas ilgesnis nei 3 simboliai!"},
    {6115, "Pavadinimas ilgesnis nei 25 simboliai!"},
    {6162, "Kodas negali būti neigiamas!"},
    {6167, "Jums neleidžiama atlikti šio veiksmo!"},
    {6172, "Programa šiai įmonei jau paleista!"},
    {6174, "Pavadinimas per ilgas!"},
};

}  // namespace

// The span views a constant array that lives as long as the process, so callers may keep it.
std::span<const MessageText> messageCatalogue() { return kCatalogue; }

// Returns false when the file cannot be opened or an add fails for a reason other than a
// duplicate. One failed add does not stop the rest, and errors are cleared here, so the result is
// the only sign of failure.
bool addMissingMessages(st::Context& ctx) {
    auto& m = ctx.table<db::MSG>();
    const bool wasOpen = m.isOpen();
    if (!wasOpen && !m.open(st::M_DEFAULT)) {
        ctx.error().clear();
        return false;
    }
    // One walk over the (small) file, then only the adds it needs.
    std::set<int> present;
    m.set(db::MSG::MSG_KEY);
    while (m.next()) present.insert(m.rec.NR);
    ctx.error().clear();
    bool ok = true;
    for (const MessageText& t : kCatalogue) {
        // Only the number is compared, which is why a reworded text counts as present.
        if (present.count(t.nr)) continue;
        m.clear();
        m.rec.NR = int16_t(t.nr);
        m.rec.PRN = QString::fromUtf8(t.text);
        if (!m.add() && ctx.errorCode() != st::E_DUPLICATE) ok = false;
        // Cleared after each add so that one failure does not stay in the context for the next.
        ctx.error().clear();
    }
    // A table the caller had open stays open, but its position has moved and its record buffer has
    // been overwritten.
    if (!wasOpen) m.close();
    return ok;
}

}  // namespace dlg
