/*
 * Builds the plain text of a legend tab from tables of string literals. groupsOf picks the tab's
 * table, and markerLegend walks its groups and rows, chooses between a row's two marker texts by
 * the bracketsFilled flag and joins the result into one string. The marker texts are display text
 * only: nothing here parses them or checks them against the fill, so a marker added to a row is
 * shown but does not thereby get a value.
 */
#include "hr/documents/marker_legend.h"

#include <QStringList>

#include <vector>

namespace hr::docs {

namespace {

// One line of the legend: its label (may be empty) and the markers it
// shows, and where the bracket fill knows other markers, those.
struct Row {
    // UTF-8 bytes, decoded only when the line is built. An empty label makes a row of markers
    // alone, used to continue the row above or to hold a remark.
    const char* label;
    // Shown exactly as written, spacing included; it may also hold a sentence around a marker, as
    // the [varduid] row does.
    const char* markers;
    // Null means that both fills share the text in markers, so a row needs a third string only
    // where the two differ.
    const char* bracketMarkers = nullptr;
};
struct Group {
    const char* heading;
    std::vector<Row> rows;
};

// Both tables are static and are built on the first call, whichever tab it asks for; later calls
// return a reference to the same data, so callers must not expect a fresh copy.
const std::vector<Group>& groupsOf(int tab) {
    static const std::vector<Group> orders = {
        {"Įsakymo informacija",
         {
             {"Darbų pr. data:", "[yyyy.mm.dd] [yyyymmmmdd]"},
             {"Darbuotojo einamos pareigos:", "[pareigos]"},
             {"Atleidimo data:", "[ayyyy.mm.dd] [ayyyymmmmdd]"},
             {"Padalinys:", "[padalinys]"},
             {"Kategorija:", "[kategorija]"},
             {"Įmonės vadovas (direktorius):", "[vadovas] [vpareigos]"},
             {"Atleidimo straipsnis:", "[astraipsnis]"},
             {"", "[vardui] [pavardei]"},
             {"Adresas, telefonai:", "[adresas] [telefonas]"},
             {"Asm. kodas, paso/kortelės inf.:", "[akodas] [doktip] [pasas] [socser] [socnr]",
              "[akodas] [pasas] [socser] [socnr]"},
             {"Gimimo data:", "[gyyyy.mm.dd] [gyyyymmmmdd]"},
             {"Pareigos iš įsakymo:", "[ipareigos]"},
             {"Įsakymo data ir numeris:", "[iyyyy.mm.dd] [iyyyymmmmdd] [iser][inr]", "[iyyyy.mm.dd] [iyyyymmmmdd] [iser] [inr]"},
             {"Atlyginimo dydis ir tipas:", "[adydis] [atipas]"},
             {"Darbuotojo Tn,vardas ir pavardė bei linksniai:", "[tn] [vardas] [pavardė] [vardo] [pavardės] [vardą] [pavardę]"},
             {"", "Jei darbuotojo vardas parašytas su raidele d, programa spausdins didžiosiomis raidėmis. pvz: [varduid]",
              "Jei darbuotojo vardas parašytas su raidele d, programa spausdins didžiosiomis raidėmis. [varduid]"},
             {"", "[pareigos2] [padalinys2] - prieš pasikeitimą"},
             {"El. paštas:", "[epastas]"},
         }},
        {"Atostogų įsakymo informacija",
         {
             {"Atostogų kintamieji", "[atddsk1][atddsk2][atddsk3]"},
             {"", "[atkdsk1][atkdsk2][atkdsk3]"},
             {"Atostogų įsakymo data ir numeris:", "[vyyyy.mm.dd] [vyyyymmmmdd] [viser] [vinr]"},
             {"Atostogų pradžios data:", "[atpryyyy.mm.dd] [atpryyyymmmmdd]"},
             {"Atostogų pabaigos data:", "[atpbyyyy.mm.dd] [atpbyyyymmmmdd]"},
             {"Atostogų darbo d. sk.:", "[atddsk]"},
             {"Atostogų kalendorinių d. sk.:", "[atkdsk]"},
             {"Atostogų tipas:", "[attipas]"},
             {"Atostogų nutraukimo data:", "[atnyyyy.mm.dd] [atnyyyymmmmdd]"},
             {"Atostogos už laikotarpį nuo:", "[atupryyyy.mm.dd] [atupryyyymmmmdd]"},
             {"Atostogos už laikotarpį iki:", "[atupbyyyy.mm.dd] [atupbyyyymmmmdd]"},
             {"Atostogų komentaras:", "[akomentaras]"},
             {"Atostogų padalinys:", "[atpadal]"},
             {"Atostogų eilutės grupės pradžia ir pabaiga:", "[atprad] [atpab]"},
         }},
    };
    static const std::vector<Group> others = {
        {"Darbo sutarties informacija",
         {
             {"Darbo sutarties data ir numeris:", "[dyyyy.mm.dd] [dyyyymmmmdd] [dnr]"},
             {"Darbo sutarties tipas:", "[dstipas]"},
             {"Darbo sutarties punktai:", "[1.1.] [1.2.] [1.3.] [2.] [3.] [4.] [5.] [6.] [7.] [8.] [9.] [10.] [12.] [14.] [15.]"},
             {"Darbdavio atstovas:", "[atstovas][atstovo][atstovės]", "[atstovas]"},
             {"Darbo sutarties vieta:", "[dsvieta]"},
             {"Sutarties pasikeitimai:", "[sutpas]"},
         }},
        {"Komandiruotės įsakymo informacija",
         {
             {"Įsakymo data ir numeris:", "[kyyyy.mm.dd [kyyyymmmmdd] [kser][knr]"},
             {"Pradžios data", "[kpryyyy.mm.dd] [kpryyyymmmmdd]"},
             {"Pabaigos data", "[kpbyyyy.mm.dd] [kpbyyyymmmmdd]"},
             {"Kelionės adresas", "[kadresas]"},
             {"Kelionės tikslas", "[ktikslas]"},
             {"Komandiruotės eilutės grupės pradžia ir pabaiga", "[keprad] [kepab][komtruk]"},
             {"Komentaras:", "[kkom]"},
         }},
        {"Kvalifikacijos kėlimo įsakymo informacija",
         {
             {"Įsakymo data ir numeris:", "[kvyyyy.mm.dd] [kvnr]"},
             {"Pradžios data", "[kvpryyyy.mm.dd]"},
             {"Pabaigos data", "[kvpbyyyy.mm.dd]"},
             {"Kursų vieta", "[kvvieta]"},
             {"Kursų pavadinimas", "[kvpavadinimas]"},
             {"Kvalifikacijos eilutės grupės pradžia ir pabaiga", "[kveprad] [kvepab]"},
             {"Trukmė valandomis", "[val]"},
             {"Trukmė dienomis", "[dien]"},
             {"Pažymėjimo nr.", "[paznr]"},
             {"Kvalifikacijos kėlimo forma", "[kvkf]"},
             {"Galiojimo pabaiga", "[galpb]"},
             {"Komentaras", "[kvkomentaras]"},
         }},
    };
    // There is no range check: 0 gives the first table and every other number, negative ones
    // included, gives the second.
    return tab == 0 ? orders : others;
}

}  // namespace

QString markerLegend(int tab, bool bracketsFilled) {
    QStringList lines;
    for (const Group& g : groupsOf(tab)) {
        // The list is empty only before the first heading, so a blank line separates groups but
        // never opens the text.
        if (!lines.isEmpty()) lines << QString();
        lines << QString::fromUtf8(g.heading);
        for (const Row& r : g.rows) {
            // The row's own bracket text wins only when the flag is set and the text exists. The
            // order number row, for example, ends in "[iser] [inr]" with the flag and in
            // "[iser][inr]" without it, while the "Kategorija:" row reads the same either way.
            const char* markers = bracketsFilled && r.bracketMarkers ? r.bracketMarkers : r.markers;
            const QString label = QString::fromUtf8(r.label);
            // Four spaces set a row off from its heading and two part label from markers, giving "
            // Kategorija:  [kategorija]". With an empty label the two spaces go as well, so the
            // markers start right after the indent.
            lines << QStringLiteral("    ") + (label.isEmpty() ? QString() : label + QStringLiteral("  ")) +
                         QString::fromUtf8(markers);
        }
    }
    // Newlines stand between lines only; the text does not end in one.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace hr::docs
