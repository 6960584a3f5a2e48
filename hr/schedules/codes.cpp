/*
 * Classifies working-time codes, tests schedules against the list filters, and keeps reference
 * names with their codes written into them. The schedule functions read the record the caller has
 * left in the DTGRAF buffer, where POZ tells what NN refers to: a unit, an employee, a collective
 * or an entry of list 153. For an employee's schedule they also overwrite the employee buffers, so
 * a caller must not count on what those held before.
 */
#include "hr/schedules/codes.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <algorithm>
#include <array>

namespace hr {

int PAV_TAB_TIK(int cls, int code) {
    // Every day of every sheet asks: the class of each code, found once.
    static constexpr auto classOf = [] {
        // The three lists share no code and together cover 1 to 40. A code put in two lists would
        // take the class of the later one, and a code above 40 needs a larger array.
        constexpr int class1[] = {1, 2, 3, 6, 7, 23, 36, 37, 38, 40};
        constexpr int class2[] = {4, 5, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 26, 30, 31};
        constexpr int class3[] = {9, 10, 11, 24, 25, 27, 28, 29, 32, 33, 34, 35, 39};
        std::array<uint8_t, 41> c{};
        for (int k : class1) c[size_t(k)] = 1;
        for (int k : class2) c[size_t(k)] = 2;
        for (int k : class3) c[size_t(k)] = 3;
        return c;
    }();
    // Class 0 must be refused here, since code 0 has 0 in the table and would otherwise match it.
    // Codes 41 and 97 to 99 lie past its end and so belong to no class.
    if (cls < 1 || cls > 3 || code < 0 || code >= int(classOf.size())) return 0;
    return classOf[size_t(code)] == cls ? 1 : 0;
}

int GRA_FILT(st::Context& ctx, const QString& unit, const QString& collective) {
    // Text that is not a number also becomes 0 and therefore filters nothing.
    const int u = unit.trimmed().toInt(), k = collective.trimmed().toInt();
    const auto& g = ctx.table<db::DTGRAF>().rec;
    switch (g.POZ) {
        // The collective filter is not asked here: with unit 0 and collective 7, a unit schedule
        // still passes.
        case 1: return u == 0 || g.NN == u ? 1 : 0;
        case 3: return k == 0 || g.NN == k ? 1 : 0;
        case 2: {
            auto& z = ctx.table<db::ZM01D>();
            z.clear();
            z.rec.TN = g.NN;
            // When the employee is not found the record is emptied, so the schedule passes only if
            // neither filter is set.
            if (!z.get(db::ZM01D::TN_KEY)) z.clear();
            ctx.table<db::ZM01A>().clear();
            return (u == 0 || z.rec.ST == u) && (k == 0 || z.rec.KKL == k) ? 1 : 0;
        }
        default: return 1;
    }
}

QString scheduleOwnerName(st::Context& ctx) {
    const auto& g = ctx.table<db::DTGRAF>().rec;
    switch (g.POZ) {
        case 1: return dlg::PAVADIN(ctx, 2, g.NN);
        case 3: return dlg::PAVADIN(ctx, 9, g.NN);
        case 4: return dlg::PAVADIN(ctx, 153, g.NN);
        case 2: {
            auto& a = ctx.table<db::ZM01A>();
            a.clear();
            a.rec.TN = g.NN;
            // Emptied on failure so that a missing employee gives a blank name and not one left in
            // the buffer.
            if (!a.get(db::ZM01A::TN_KEY)) a.clear();
            return a.rec.PVT.str();
        }
        default: return g.KOM.str();
    }
}

int GRAF_F1(st::Context& ctx) {
    QString frag = hr::state().GRAF_FRAG;
    while (frag.endsWith(QLatin1Char(' '))) frag.chop(1);
    // Leaves before the owner is looked up, so a blank fragment costs no read and does not touch
    // the ZM01A buffer. Only trailing blanks were cut; leading ones take part in the search.
    if (frag.isEmpty()) return 1;
    const QString name = dlg::upper1257(scheduleOwnerName(ctx));
    // indexOf counts from 0 and gives -1 when nothing is found, so adding 1 yields the place or 0.
    // The fragment "ona" in "Jonas" is found at index 1 and returns 2.
    return int(name.indexOf(dlg::upper1257(frag))) + 1;
}

QString seededName(int code, const QString& name) {
    QString n = name;
    while (n.endsWith(QLatin1Char(' '))) n.chop(1);
    // leftJustified pads but does not shorten. A 10-character name with code 41 gets 23 blanks and
    // then the digits, 35 in all; a name of 35 characters or more leaves no room for them.
    return (n.leftJustified(33, QLatin1Char(' ')) + QString::number(code)).left(35);
}

void ATN_PAVAD(st::Context& ctx, int list, int code, const QString& name) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    if (!p.get(db::PAVAD::NR_KEY)) {
        // The buffer is emptied again after the failed read, so the key has to be set anew before
        // the entry is added.
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        p.rec.PAV = seededName(code, name);
        p.add();
        return;
    }
    // Tested only after the missing case, so a blank name still adds a missing entry, holding
    // blanks and the code, but never wipes out an existing name.
    if (name.trimmed().isEmpty()) return;
    p.rec.PAV = seededName(code, name);
    p.put();
}

// The array is static, so the pointer stays valid and the caller must not free it; count must not
// be null.
const WorkCode* workCodes(int* count) {
    static const WorkCode codes[] = {
        {1, "DN-Darbas naktį."},
        {2, "VD-Viršvalandinis darbas."},
        {3, "FD-Faktiškai dirbtos laikas."},
        {4, "KS-Darbas kenksmingomis sąlygomis."},
        {5, "DP-Darbas poilsio ir šv. dienomis."},
        {6, "BN-Budėjimas namuose."},
        {7, "B?-Budėjimas darbe."},
        {8, "ID-Laikas naujo darbo paieškoms."},
        {9, "MD-Privalomų medicininių apž.laikas"},
        {10, "V -Papild. poil. d.,už darbą p.š.d."},
        {11, "M -Papild. poil. laikas motinoms."},
        {12, "D -Kraujo davimo dienos donorams."},
        {13, "L -Nedarb. dėl ligos ar traumų."},
        {14, "N -Neapmokamas nedarbingumas."},
        {15, "NS-Nedarb. ligoniams slaugyti, t.p."},
        {16, "A -Kasmetinės atostogos."},
        {17, "MA-Mokymosi atostogos."},
        {18, "NA-Nemokamos atostogos."},
        {19, "KA-Kūrybinės atostogos."},
        {20, "G -Nėštumo ir gimdymo atostogos."},
        {21, "PV-Atost.vaikui prižiūr. nuo 1-3."},
        {22, "KR-Kitų rūšių atostogos."},
        {23, "K -Tarnybinės komandiruotės."},
        {24, "SŽ-Stažuotės."},
        {25, "KV-Kvalifikacijos kėlimas."},
        {26, "PR-Pertraukos darbe įsk. į darbo l."},
        {27, "VV-Valst. visuom. pareigų vykdymas."},
        {28, "KT-Karinė tarnyba."},
        {29, "KM-Mokomosios karinės pratybos."},
        {30, "PK-Prastovos dėl darbuotojo kaltės."},
        {31, "PN-Prastovos ne dėl darb. kaltės."},
        {32, "PB-Pravaikštos be svarbios priež."},
        {33, "ND-Neatvyk.į darbą admin. leidus."},
        {34, "NP-Neatvyk. į darbą dėl pateis. pr."},
        {35, "NN-Nušalinimas nuo darbo."},
        {36, "P -Poilsio dienos."},
        {37, "S -Švenčių dienos."},
        {38, "ST-Streikas."},
        {39, "TA-Tėvystės atostogos vaikui gim."},
        {40, "LP-Kilnojamo pob?džio darbas."},
        {41, "DA-Darbas su projektais."},
        {97, "VP-Viršvalandžiai poilsio dienomis"},
        {98, "VN-Viršvalandžiai naktį"},
        {99, "VŠ-Viršvalandžiai švenčių dienomis"},
    };
    *count = int(std::size(codes));
    return codes;
}

QString workCodeText(int code) {
    int n = 0;
    const WorkCode* codes = workCodes(&n);
    // Searched by code because the numbering has a gap: the entry after code 41 is 97, so the
    // place in the array does not give the code.
    for (int i = 0; i < n; ++i)
        if (codes[i].code == code) return QString::fromUtf8(codes[i].name);
    return QString();
}

}  // namespace hr
