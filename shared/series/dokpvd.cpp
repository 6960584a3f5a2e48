// Names of the document kinds whose codes the suite's programs write into
// the blanks they issue.
#include "series/series.h"

#include <QHash>

namespace series {

namespace {
// One row of the code-to-name table. Codes are unique and kept in ascending order; the order only
// helps the reader, but uniqueness matters to the lookup built from the rows. Names may repeat, as
// 21 and 22 or 666 and 667 do, so a name cannot be turned back into its code.
struct Kind {
    // Compared as a 32-bit value, though series.h passes document-kind codes as int16_t in
    // SeriesCall::DOKNR; the largest here, 32001, still fits that type, whose limit is 32767.
    int32_t code;
    // UTF-8 bytes of a string literal, which lives as long as the program, so the row owns
    // nothing. The Lithuanian letters survive only while this source is saved and compiled as
    // UTF-8, since the conversion below assumes it.
    const char* name;
};
// clang-format off
const Kind kKinds[] = {
    {0, "Likutis"}, {1, "Materialinės vertybės"}, {2, "Gyvulių žinynas"}, {3, "MEDDOK REC_ID"}, {7, "EAN8"},
    {8, "Važtaraščiai"}, {9, "Ilgalaikio turto nusidėvėjimas"}, {10, "Nurašytos būsimosios sąnaudos"},
    {11, "Užsakymas/pirkimas"}, {12, "Užsakymas/pardavimas"}, {15, "Nukrypimų paskirstymas"},
    {17, "Gyvulių pardavimas"}, {18, "Pardavimas"}, {19, "Perdavimas į gamybą"}, {20, "Nurašymas"},
    {21, "Nurašymas pagal invent. likučius"}, {22, "Nurašymas pagal invent. likučius"},
    {24, "Nurašymas pagal tech. normas"}, {30, "Perdirbimas"}, {36, "Pajamos natūra"}, {37, "Išskaitymai"},
    {38, "SODRA draudėjų"}, {39, "Metinis išlaidų sąsk. uždarymas"}, {40, "Išlaidų sąskaitų uždarymas"},
    {41, "Kalkuliacija"}, {42, "Galutinis sąskaitų uždarymas"}, {43, "Būsimųjų išlaidų uždarymas"},
    {44, "Kelionės lapai"}, {45, "Padalinių išlaidų uždarymas"}, {50, "Atostogų rezervas"},
    {53, "Ilgalaikio turto pajamavimas"}, {55, "Ilgalaikio turto nurašymas"}, {64, "Etatiniai atlyginimai"},
    {65, "Grupinės paskyros"}, {66, "Individualios paskyros"}, {67, "Šventinės, naktinės ir viršvalandžiai"},
    {74, "Atostogų apmokėjimas"}, {82, "Perrūšiavimas-perkainavimas"}, {87, "Medžiagų vidinis perdavimas"},
    {88, "Mažaverčio inv. vidinis perdavimas"}, {97, "Gyvulių vidinis perdavimas"}, {98, "Priesvorio pajamavimas"},
    {99, "Perkėlimas iš grupės į grupę"}, {100, "Skerdimas / kritimas"}, {126, "Mažaverčio inv. nurašymas"},
    {131, "Buhalterinė pažyma"}, {132, "Vienkartinių priskaitymų pažyma"}, {133, "Pažyma balansiniame modulyje"},
    {134, "Barterinė pažyma"}, {135, "Valiutų perkainavimas"}, {136, "Senų laikotarpių paž."},
    {137, "Deb/kred. sudengimo pažyma"}, {138, "Automatinis val. perskaičiavimas"}, {181, "Pardavimo grąžinimas"},
    {188, "Sąskaitos (pard.užsak)"}, {201, "Atsiskaitymas už sėklas"}, {202, "Atsiskaitymas už trąšas"},
    {203, "Atsiskaitymas už chemikalus"}, {204, "Atsiskaitymas už techniką"}, {205, "Skolos likutis"},
    {206, "Sėklos, trąšos, chemikalai"}, {222, "Tranzitinis įrašas"}, {333, "Melasos pardavimas augintojui"},
    {334, "Melasos pardavimas"}, {335, "Kredito grąžinimas"}, {339, "Cukraus restruktūrizacijos mok."},
    {340, "Delspinigiai"}, {368, "Rapsų supirkimo važtaraštis"}, {398, "Rapsų supirkimo kvitas"},
    {444, "Išspaudų pardavimas augintojui"}, {445, "Išspaudų pardavimas"}, {465, "Pardavimas per atskaitingą asmenį"},
    {468, "Javų supirkimo važtaraštis"}, {498, "Javų supirkimo kvitas"}, {555, "Knygutės išspaudoms"},
    {559, "Ilgalaikio turto nurašymo korek."}, {666, "Cukraus pardavimas augintojams"},
    {667, "Cukraus pardavimas augintojams"}, {741, "Nedarbingumo pašalpos"}, {747, "Pensijos"},
    {748, "Vienkartinių išskaitymų pažymos"}, {749, "Įvairios priemokos"}, {764, "Avansinė apyskaita"},
    {765, "Apmokėjimas grynais"}, {800, "Priskaitymai Sodrai"}, {801, "Avansas į banką (atskait. asm.)"},
    {802, "Avanso pervedimas į banką"}, {803, "Pajamų mokestis"}, {804, "Profsąjungos mokestis"},
    {816, "Deponavimas"}, {817, "Dep. sumų nurašymas į pelną"}, {820, "Atlyginimas už praeitą mėnesį"},
    {823, "SODRA apdraustųjų"}, {865, "Pirktų vertybių pajamavimas"}, {866, "Pagamintos produkcijos pajamavimas"},
    {867, "Taros pajamavimas"}, {868, "C. runkelių supirkimo važtaraštis"}, {871, "Ilgalaikio turto vid. perdavimas"},
    {883, "Aut. pajamų mokestis"}, {893, "PSD+VSDM autor., sport."}, {894, "6% PSD (nedarb.)"},
    {895, "SODRA apdraustųjų (1 darb.)"}, {938, "Rapsų supirkimo kvitas"}, {965, "Gyvulių pirkimas"},
    {966, "Prievaisos pajamavimas"}, {968, "C. runkelių supirkimo kvitas"}, {989, "Suvestinis pajamų orderis"},
    {990, "Kasos pajamų orderis iš augintojo"}, {991, "Kasos pajamų orderis"}, {992, "Kasos išlaidų orderis augintojui"},
    {993, "Kasos išlaidų orderis"}, {994, "Atlyginimo išmokėjimas asmeniui"}, {995, "Atlyginimo išmokėjimas kolektyvui"},
    {996, "Suvestinis išlaidų orderis"}, {997, "Suvestinis išmokėjimas darbuotojams"}, {998, "Galutinio atsiskaitymo aktas"},
    {999, "Sumų perskaičiavimas augintojams"}, {1002, "Siunčiamas pavedimas augintojui"},
    {1003, "Siunčiamas pavedimas augintojui"}, {1005, "Mokėjimo reikalavimų rejestras"}, {1012, "Siunčiamas pavedimas"},
    {1013, "Siunčiamas pavedimas"}, {1022, "Gaunamas pavedimas iš augintojo"}, {1032, "Gaunamas pavedimas"},
    {1102, "Siunčiamas augintojui reikalavimas"}, {1112, "Siunčiamas reikalavimas"}, {1113, "Siunčiamas debeto pavedimas"},
    {1122, "Gaunamas reikalavimas iš augintojo"}, {1132, "Gaunamas reikalavimas"}, {1801, "Tėvų įmokų kvitai"},
    {1802, "Specialūs pardavimai"}, {8001, "Avanso išmokėjimas"}, {8002, "Atlyginimas už einamą mėnesį"},
    {8161, "Atlyginimų deponavimas"}, {8651, "Pirktų vertybių grąžinimas"}, {18001, "Kokybės dokumentai"},
    {18011, "Pardavimo grąžinimas augintojui"}, {32001, "Žemės ūkio savikainos perskaičiavimas"},
};
// clang-format on
}  // namespace

// Looks the code up by exact match in a hash built from the table. The result is never empty: an
// unknown code gets a placeholder text, so a caller cannot detect one by testing for an empty
// string.
QString DOKPVD(int32_t code) {
    // Built by the first call and kept for the rest of the run. C++ guarantees that one thread
    // does this while others wait, and the hash is const afterwards, so concurrent lookups need no
    // lock.
    static const QHash<int32_t, QString> names = [] {
        QHash<int32_t, QString> h;
        // Inserting an existing key replaces its value, so if a code were listed twice the later
        // row would silently win.
        for (const Kind& k : kKinds) h.insert(k.code, QString::fromUtf8(k.name));
        return h;
    }();
    auto it = names.constFind(code);
    if (it != names.constEnd()) return *it;
    // The code is appended so that the missing row can be identified from the displayed text: 4,
    // which has no row, gives "Neaprašytas dok. pavadinimas !4".
    return QStringLiteral("Neaprašytas dok. pavadinimas !") + QString::number(code);
}

// Counts table rows, not hash entries, so it does not trigger building the hash. The two numbers
// agree only while no code is repeated; the placeholder for unknown codes is not counted.
int dokpvdCount() { return int(std::size(kKinds)); }

}  // namespace series
