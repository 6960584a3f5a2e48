// The two printouts of the contract form approved in 2017 (DARB_SUT3 and
// DARB_SUT4, which adds the points the employee signs and the collective
// agreement): two pages, one band each.  Where the official wording runs on
// beyond the line the form quotes, the line is finished with a short
// wording that says what goes there.
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/contract_sheet.h"

namespace hr::contracts {

namespace {

using sheet::kFixed;
using sheet::Sheet;

// Unlike darb_sut.cpp, which stacks rows by their heights, the functions here give an item its y
// from the top of the page's band, followed by its x. Moving one line thus moves nothing else, and
// making room means changing the numbers of what stands below. The rules end at 7334 at the
// furthest, within this width.
constexpr int kWidth = 7479;

// Page 1 down to the pay lines, the same in both.
void headOf(Sheet& s, const ContractPrint& p) {
    // The calls don't strictly follow the page downwards: the title at 385 falls between two lines
    // of the approval text further right, at 302 and 437. The last thing drawn is UZMOK4 at 6000,
    // still without its rule, because there the printouts part: page1 draws that rule at 6135 in
    // one and at 6156 in the other.
    const db::ZMSUT_Rec& c = p.contract;
    s.fixed(0, 5250, QStringLiteral("PATVIRTINTA"), sheet::arial(9));
    s.fixed(167, 5250, QStringLiteral("Lietuvos Respublikos"), sheet::arial(8));
    s.fixed(302, 5250, QStringLiteral("socialinės apsaugos ir darbo ministro"), sheet::arial(8));
    s.fixed(385, 3042, QStringLiteral("DARBO SUTARTIS"), rpt::font(QStringLiteral("Times New Roman"), 12, true));
    s.fixed(437, 5250, QStringLiteral("2017 m. birželio 29 d. įsakymu Nr.A1-343"), sheet::arial(8));
    s.value(583, 2396, 2760, p.dateLine, Qt::AlignHCenter, kFixed);
    s.value(781, 2833, 1917, c.DS_VIETA.str(), Qt::AlignHCenter, kFixed);
    s.rule(958, 2802, 4852);
    s.small(1000, 3167, QStringLiteral("(darbo sutarties sudarymo vieta)"));
    s.value(1281, 1583, 5667, p.employer1, Qt::AlignHCenter, sheet::valueFont(10));
    s.fixed(1323, 917, QStringLiteral("Darbdavys"));
    s.rule(1448, 1625, 7300);
    s.value(1500, 417, 6917, p.employer2, Qt::AlignHCenter, sheet::valueFont(10));
    s.rule(1698, 437, 7297);
    s.small(1729, 417,
            QStringLiteral("(darbdavio pavadinimas, kodas, registruotos buveinės adresas; jeigu darbdavys fizinis asmuo - "
                           "vardas, pavardė, asmens kodas"));
    s.small(1854, 417,
            QStringLiteral("(jeigu jo nėra - gimimo data), nuolatinės gyvenamosios vietos adresas; jeigu sudaroma darbo keliems "
                           "darbdaviams sutartis,"));
    s.small(1979, 417, QStringLiteral("nurodoma pirmojo ir kitų darbdavių pavadinimai, kodai, buveinių adresai)"));
    s.fixed(2240, 396, QStringLiteral("atstovaujamas"));
    s.value(2240, 1250, 5729, p.representative, Qt::AlignHCenter);
    s.rule(2396, 1219, 7239);
    s.small(2396, 2417, QStringLiteral("(darbdaviui atstovaujančio asmens vardas ir pavardė, pareigos, atstovavimo pagrindas)"));
    s.fixed(2583, 417, QStringLiteral("ir Darbuotojas"));
    s.value(2583, 1333, 5865, p.name);
    s.rule(2760, 1292, 7309);
    s.fitted(2833, 417, 6917, p.document);
    // The caption covers both lines above it, the name at 2583 and the identity data at 2833. Its
    // first line is level with the rule at 3000.
    s.small(3000, 417,
            QStringLiteral("(vardas ir pavardė; paso ar asmens tapatybės kortelės ar kito asmens tapatybę patvirtinančio "
                           "dokumento duomenys; asmens kodas,"));
    s.rule(3000, 417, 7334);
    s.small(3125, 417,
            QStringLiteral("jeigu jo nėra - gimimo data; gyvenamoji vieta; telefono numeris ir elektroninio pašto adresas)"));
    s.fixed(3281, 417, QStringLiteral("s u d a r ė šią darbo sutartį:"));
    s.number(3521, 604, QStringLiteral("1."));
    s.fixed(3521, 750, QStringLiteral("Darbuotojas priimamas dirbti šiomis būtinosiomis darbo sutarties sąlygomis:"));
    s.number(3750, 604, QStringLiteral("1.1."));
    s.value(3750, 844, 6406, c.DS_SALYG.str());
    s.rule(3906, 781, 7260);
    s.small(3906, 3750, QStringLiteral("(darbovietė)"));
    // This second line of the workplace has no value; DS_SALYG goes on the first, at 3750.
    s.small(4250, 667, QStringLiteral("(darbdavio veiklą vykdantis struktūrinis organizacijos padalinys ar kita darbo vieta)"));
    s.rule(4250, 698, 7258);
    s.number(4521, 604, QStringLiteral("1.2."));
    s.value(4521, 833, 6417, p.position);
    s.rule(4656, 802, 7281);
    s.small(4698, 833,
            QStringLiteral("(darbo funkcijos apibūdinimas ar aprašymas arba darbo funkcijų pavadinimas, profesija, specialybė,"));
    s.small(4833, 833, QStringLiteral(" kvalifikacijos ar sudėtingumo lygis (laipsnis))"));
    s.number(5104, 604, QStringLiteral("1.3."));
    s.value(5104, 844, 6406, c.UZMOK.str());
    s.rule(5240, 823, 7302);
    s.small(5240, 833, QStringLiteral("(darbo užmokestis (mėnesio alga, valandinis atlygis ar kita forma), jo mokėjimo"));
    s.small(5380, 833, QStringLiteral("tvarka ir terminai)"));
    // From here a rule and the next text share a y: UZMOK1 at 5552 is closed at 5687, where UZMOK2
    // begins, and the next two follow at 5844 and 6000. UZMOK stands apart at 5104, as its caption
    // takes two lines, at 5240 and 5380, before this run starts.
    s.value(5552, 885, 6365, c.UZMOK1.str());
    s.rule(5687, 865, 7265);
    s.value(5687, 885, 6365, c.UZMOK2.str());
    s.rule(5844, 865, 7265);
    s.value(5844, 885, 6365, c.UZMOK3.str());
    s.rule(6000, 865, 7265);
    s.value(6000, 885, 6365, c.UZMOK4.str());
}

// Points 2 to 5 of page 1, from `y` (the rows of the two printouts differ
// only a little in height).
struct Rows {
    // Heights from the top of the band. page1 fills them by position, so the order of the names
    // here is the order of the numbers there, and two swapped numbers would still compile. The
    // arrays hold one height for each line of a note: in the first set 6750 is kind, 6896 is
    // kindRule and {6896, 7021, 7177, 7281} are the lines of the note under it.
    int kind, kindRule, notes[4], noteRule1, noteRule2, text3, text4, text4Rule, term, termValue, termRule, isband, isbandRule,
        termNotes, norm, normRule, normNotes[4], extra, extra1, extra2, extraRule1, extraRule2, extraRule3, extraNotes[4];
};

void pointsOf(Sheet& s, const ContractPrint& p, const Rows& r) {
    // Words and x positions are kept here once for both printouts, and the heights come from r.
    // Exceptions are the closing line of the note to point 3, at 8417, and the first line of point
    // 5, at 9417, which are fixed and stay put when the numbers in r are moved.
    const db::ZMSUT_Rec& c = p.contract;
    s.number(r.kind, 604, QStringLiteral("2."));
    s.fixed(r.kind, 760, QStringLiteral("Sudaroma"));
    s.value(r.kind, 1396, 5917, p.kind);
    s.rule(r.kindRule, 1406, 7256);
    s.small(r.notes[0], 750,
            QStringLiteral(
                "(nurodoma darbo sutarties rūšis - neterminuota darbo sutartis, terminuota darbo sutartis, laikinojo darbo"));
    s.small(r.notes[1], 750,
            QStringLiteral(
                "sutartis, darbo vietos dalijimosi darbo sutartis; darbo keliems darbdaviams sutartis ir kt.; sudarant darbo"));
    s.rule(r.noteRule1, 729, 7259);
    s.small(
        r.notes[2], 750,
        QStringLiteral("vietos dalijimosi darbo sutartis, nurodoma kito darbuotojo vardas, pavardė, asmens kodas ar duomenys"));
    s.small(r.notes[3], 750,
            QStringLiteral("iš kitų asmens tapatybę patvirtinančių dokumentų) - asmens kodas arba gimimo data)"));
    s.value(r.text3, 844, 6406, c.TIPAS_DAT3.str());
    s.value(r.text4, 833, 6417, c.TIPAS_DAT4.str());
    s.rule(r.text4Rule, 750, 7280);
    s.number(r.term, 604, QStringLiteral("3."));
    s.fixed(r.term, 760, QStringLiteral("Nustatomas darbo sutarties terminas"));
    // The value has a height apart from its heading: both are at 7865 in one printout, while the
    // one with the employee's points sets the value at 7814, 51 higher than the words.
    s.value(r.termValue, 2833, 4417, p.probation);
    s.rule(r.termRule, 2844, 7323);
    s.value(r.isband, 833, 6417, c.ISBAND_D2.str());
    s.rule(r.isbandRule, 844, 7281);
    s.small(r.termNotes, 750,
            QStringLiteral("(jei taikoma, nustatomas darbo sutarties terminas, nurodant datą ar įvykį, su kuriuo siejamas jo"));
    s.small(8417, 750, QStringLiteral("pasikeitimą ar pasibaigimą)"));
    s.number(r.norm, 604, QStringLiteral("4."));
    s.fixed(r.norm, 760, QStringLiteral("Nustatoma darbo laiko norma"));
    s.value(r.norm, 2500, 4657, c.NDDT.str());
    s.rule(r.normRule, 2417, 7227);
    s.small(r.normNotes[0], 750,
            QStringLiteral("(nustatomas darbo valandų skaičius per dieną ar savaitę; jei sudaroma sutartis dėl ne visos darbo "
                           "laiko normos, nurodoma"));
    s.small(r.normNotes[1], 750,
            QStringLiteral(
                "darbo laiko normos dalis; jei sudaroma darbo vietos dalijimosi sutartis, nurodomas darbo valandų skaičius"));
    s.small(
        r.normNotes[2], 750,
        QStringLiteral("per dieną ar savaitę). Jei sutrumpinta darbo laiko norma - nurodoma jos trukmė (ne daugiau kaip 36 ar"));
    s.small(r.normNotes[3], 750, QStringLiteral("40 valandų per savaitę darbo laiko normos)"));
    s.number(9417, 594, QStringLiteral("5."));
    s.fixed(9417, 750, QStringLiteral("Nustatomos papildomos darbo sutarties sąlygos:"));
    s.value(9417, 3500, 3417, c.SUTA7.str());
    s.value(r.extra1, 823, 6083, c.SUTA7_1.str());
    // extra1 serves twice: as the height of SUTA7_1 and of this rule, which closes SUTA7 on the
    // line above and starts at 3531 to leave the heading clear. With 9583 the rule is 166 below
    // SUTA7 at 9417. Changing extra1 moves both.
    s.rule(r.extra1, 3531, 7268);
    s.value(r.extra2, 823, 6083, c.SUTA7_2.str());
    // This rule closes SUTA7_1 and is level with SUTA7_2, since extraRule2 equals extra2 in both
    // sets (9750 and 9711). extraRule3 then closes SUTA7_2, at 9906 or 9865.
    s.rule(r.extraRule2, 854, 7291);
    s.rule(r.extraRule3, 854, 7291);
    s.small(r.extraNotes[0], 750,
            QStringLiteral("(nurodomos kitos papildomos darbo sutarties sąlygos - išbandymas, susitarimas"));
    s.small(r.extraNotes[1], 750,
            QStringLiteral("dėl mokymo išlaidų atlyginimo, susitarimas dėl nekonkuravimo ir kitos sąlygos, kurias šalys gali"));
    s.small(
        r.extraNotes[2], 750,
        QStringLiteral(
            "sulygti pagal Lietuvos Respublikos darbo kodeksą ir kitus teisės aktus; jos gali būti įforminamos kaip priedai"));
    s.small(r.extraNotes[3], 750, QStringLiteral("prie darbo sutarties)"));
}

// signs decides what stands between the shared head and point 2. Without it the pay runs on for
// two more lines, UZMOK5 and UZMOK6, closed at 6479. With it that room goes to point 1.3.1, which
// the employee signs at 6531, and those two fields are not printed. Point 2 then starts at nearly
// the same height either way, 6750 or 6719, which is why pointsOf needs its own set of heights for
// each.
rpt::Band page1(const ContractPrint& p, bool signs) {
    const db::ZMSUT_Rec& c = p.contract;
    Sheet s(kWidth);
    headOf(s, p);
    if (!signs) {
        s.rule(6135, 865, 7265);
        s.value(6167, 885, 6365, c.UZMOK5.str());
        s.rule(6323, 865, 7265);
        s.value(6323, 885, 6365, c.UZMOK6.str());
        s.rule(6479, 865, 7265);
        pointsOf(s, p,
                 Rows{6750,
                      6896,
                      {6896, 7021, 7177, 7281},
                      7177,
                      0,
                      7406,
                      7573,
                      7698,
                      7865,
                      7865,
                      7990,
                      8062,
                      8240,
                      8281,
                      8646,
                      8844,
                      {8844, 9000, 9115, 9250},
                      9417,
                      9583,
                      9750,
                      9583,
                      9750,
                      9906,
                      {10000, 10135, 10271, 10406}});
        // The last line of the note to point 5 is at 10406, which leaves 302 under it; the other
        // branch leaves 292 below 10333. If a set of heights is moved down, the height of its
        // branch has to follow.
        s.band.height = 10708;
    } else {
        // Closes UZMOK4, 21 lower than in the other branch.
        s.rule(6156, 865, 7265);
        s.number(6333, 583, QStringLiteral("1.3.1"));
        s.fixed(6333, 917, QStringLiteral("Su apmokėjimo už darbą apskaičiavimo tvarka susipažinau"));
        s.rule(6531, 4594, 6729);
        s.small(6583, 5167, QStringLiteral("(darbuotojo parašas)"));
        pointsOf(s, p,
                 Rows{6719,
                      6823,
                      {6865, 6990, 7125, 7250},
                      7177,
                      0,
                      7375,
                      7542,
                      7667,
                      7865,
                      7814,
                      7948,
                      8042,
                      8208,
                      8281,
                      8615,
                      8740,
                      {8812, 8948, 9083, 9219},
                      9417,
                      9555,
                      9711,
                      9555,
                      9711,
                      9865,
                      {9927, 10062, 10198, 10333}});
        s.band.height = 10625;
    }
    return s.band;
}

// The wording up to point 12 is common to both printouts. signs changes how many lines the duties
// get, where point 7 stands and what follows point 12, so the numbers from 13 on differ. The three
// lambdas hold shared words and take positions; the branch at the end calls them and adds what
// belongs to its printout alone.
rpt::Band page2(const ContractPrint& p, bool signs) {
    const db::ZMSUT_Rec& c = p.contract;
    Sheet s(kWidth);
    s.number(10, 604, QStringLiteral("6. "));
    s.fixed(10, 781, QStringLiteral("Kiti darbuotojo ir darbdavio tarpusavio įsipareigojimai"));
    s.value(168, 833, 6083, c.DARBD_ISP.str());
    s.rule(323, 823, 7302);
    s.small(381, 833,
            QStringLiteral("(papildomos garantijos, kompensacijos ir kiti darbdavio ir darbuotojo įsipareigojimai, kurie "
                           "neprivalomi pagal teisės aktus,"));
    s.small(
        500, 833,
        QStringLiteral("bet jiems neprieštarauja. Tokie susitarimai gali būti įforminami kaip priedai prie darbo sutarties)"));
    // The lines for DARBD_ISP1 and DARBD_ISP2 come after the caption. The rule at 833 closes the
    // first and is level with the text of the second, which is closed at 990.
    s.value(635, 833, 6083, c.DARBD_ISP1.str());
    s.value(833, 833, 6083, c.DARBD_ISP2.str());
    s.rule(833, 844, 7323);
    s.rule(990, 823, 7302);
    const QString duties[] = {c.DARBU_ISP.str(),  c.DARBU_ISP1.str(), c.DARBU_ISP2.str(), c.DARBU_ISP3.str(),
                              c.DARBU_ISP4.str(), c.DARBU_ISP5.str(), c.DARBU_ISP6.str(), c.DARBU_ISP7.str()};
    // Heights are listed because the step is not even: 156 or 157 between most lines, but 198 from
    // the fourth (1532) to the fifth (1730). The entries pair with duties one to one, and the
    // loop's count of 8 has to match both.
    const int dutyY[] = {1063, 1219, 1375, 1532, 1730, 1886, 2042, 2198};
    // One entry fewer than the texts. The rule at 1187 closes the text at 1063, and so on to 2167
    // for the seventh at 2042. The eighth, at 2198, is closed by the rule at 2323 that both
    // branches draw first.
    const int ruleY[] = {1187, 1344, 1500, 1656, 1854, 2010, 2167};
    for (int i = 0; i < 8; ++i) s.value(dutyY[i], 833, 6083, duties[i]);
    for (int y : ruleY) s.rule(y, 823, 7302);
    // Takes the height of the first line of points 8 to 12; second lines follow at 156 to 167
    // below, and point 12 has none. SUTA8 is left to the caller, which sets it between points 8
    // and 9: for vacation 3625 the second line is at 3781 and SUTA8 at 3937, for 2896 they are at
    // 3052 and 3208. Moving point 8 therefore means moving SUTA8 and its rule in the same branch.
    auto rest = [&s](int vacation, int insured, int notice, int change, int ends) {
        s.number(vacation, 604, QStringLiteral("8."));
        s.fixed(vacation, 760,
                QStringLiteral(
                    "Kasmetinių atostogų suteikimo trukmė, suteikimo tvarka ir apmokėjimo sąlygos nustatomos pagal Lietuvos"));
        s.fixed(vacation + 156, 760, QStringLiteral("Respublikos darbo kodekso 126-130 straipsnių nuostatas."));
        s.fixed(insured, 583,
                QStringLiteral("9.   Darbuotojas draudžiamas valstybiniu socialiniu draudimu; draudžiamųjų draudimo rūšis"));
        s.fixed(insured + 166, 760,
                QStringLiteral("nustato atitinkamas valstybinio socialinio draudimo rūšis reglamentuojantys teisės aktai."));
        s.fixed(notice, 583,
                QStringLiteral(
                    "10.  Įspėjimo terminas, kai darbo sutartis nutraukiama darbuotojo ar darbdavio iniciatyva, nustatomas"));
        s.fixed(notice + 167, 760,
                QStringLiteral("pagal Lietuvos Respublikos darbo kodekso 55-57, 59, 61 ir 62 straipsnių nuostatas."));
        s.fixed(change, 583,
                QStringLiteral("11.  Ši darbo sutartis gali būti pakeista ar papildyta tik šalių susitarimu, išskyrus Lietuvos "
                               "Respublikos darbo"));
        s.fixed(change + 167, 750, QStringLiteral("kodekse numatytus atvejus."));
        s.fixed(ends, 583,
                QStringLiteral(
                    "12.  Ši darbo sutartis gali būti nutraukta Lietuvos Respublikos darbo kodekso nustatytais pagrindais."));
    };
    // Seven heights and, last, an x: rep1 is the left end of the rule for the employer's name,
    // which is 2083 long. With 4385 it ends at 6468, like the employee's, whose ends are fixed;
    // with 4281 it ends at 6364. line1 places the representative's words and both of the
    // employer's rules. Captions hang 73 below their rules, so line1 at 6656 gives captions at
    // 6729. The names have heights of their own to stand above the rules, as 7000 over line2 at
    // 7156.
    auto signatures = [&s, &p, &c](int employer, int line1, int seal, int name, int employee, int line2, int employerName,
                                   int rep1) {
        s.value(employerName, 4312, 2104, c.DARBD.str(), Qt::AlignHCenter);
        s.fixed(employer, 750, QStringLiteral("Darbdavys - fizinis asmuo,"));
        s.fixed(line1, 750, QStringLiteral("arba darbdavio atstovas"));
        s.rule(line1, 2792, 3834);
        s.rule(line1, rep1, rep1 + 2083);
        s.small(line1 + 73, 3073, QStringLiteral("(parašas)"));
        s.small(line1 + 73, 4906, QStringLiteral("(vardas ir pavardė)"));
        s.fixed(seal, 833, QStringLiteral("A.V."));
        s.value(name, 4312, 2104, p.name, Qt::AlignHCenter);
        s.fixed(employee, 750, QStringLiteral("Darbuotojas"));
        s.rule(line2, 2792, 3834);
        s.rule(line2, 4385, 6468);
        s.small(line2 + 73, 3073, QStringLiteral("(parašas)"));
        s.small(line2 + 73, 4906, QStringLiteral("(vardas ir pavardė)"));
    };
    // Places no values, as this part is left to be written in. The last argument is again an x:
    // the first rule starts 21 to the right of it, so 2208 gives 2229. The two caption lines hang
    // 62 and 260 below lineB, at 8031 and 8229 when lineB is 7969.
    auto ended = [&s](int y, int lineA, int basis, int lineB, int x) {
        s.fixed(y, 750, QStringLiteral("Darbo sutartis pasibaigė"));
        s.rule(lineA, x + 21, 7249);
        s.fixed(basis, 750, QStringLiteral("Pagrindas"));
        s.rule(lineB, 1469, 7249);
        s.small(lineB + 62, 1417,
                QStringLiteral("(nurodoma darbuotojo pareiškimo data, susitarimo dėl darbo sutarties nutraukimo data, darbdavio "
                               "įsakymo ar kito dokumento,"));
        s.small(lineB + 260, 1417, QStringLiteral("ar konstatuoti darbo sutarties pasibaigimų data ir (jei taikoma) numeris)"));
    };
    if (!signs) {
        // Closes the eighth duty and is level with the first of four more lines, DARBU_ISP8 to
        // DARBU_ISPB, which this printout alone has. They reach down to 2948, so point 7 stands at
        // 3250 here against 2521 in the other branch.
        s.rule(2323, 823, 7302);
        s.value(2323, 833, 6083, c.DARBU_ISP8.str());
        s.rule(2479, 823, 7302);
        s.value(2479, 833, 6083, c.DARBU_ISP9.str());
        s.rule(2635, 823, 7302);
        s.value(2635, 833, 6083, c.DARBU_ISPA.str());
        s.rule(2792, 823, 7302);
        s.value(2823, 833, 6083, c.DARBU_ISPB.str());
        s.rule(2948, 823, 7302);
        // The date is set 83 above the words of its point and 166 above its rule; in the other
        // branch date and words share one height.
        s.value(3167, 4000, 0, app::shortDate(c.DPDAT));
        s.fixed(3250, 583, QStringLiteral("7.   Darbo sutartis įsigalioja ir darbuotojas pradeda dirbti"));
        s.rule(3333, 3844, 7304);
        s.small(3417, 4667, QStringLiteral("(nurodoma darbuotojo darbo pradžia)"));
        rest(3625, 4167, 4552, 4979, 5396);
        s.value(3937, 833, 6083, c.SUTA8.str());
        s.rule(4083, 865, 7302);
        s.fixed(5646, 583,
                QStringLiteral(
                    "13.  Ginčai dėl šios darbo sutarties nagrinėjami Lietuvos Respublikos darbo kodekso nustatyta tvarka."));
        s.fixed(5896, 583,
                QStringLiteral(
                    "14.  Ši darbo sutartis sudaroma dviem egzemplioriais: vienas duodamas darbdaviui, kitas - darbuotojui."));
        s.fixed(6146, 583, QStringLiteral("15.  Sutarties šalių parašai:"));
        signatures(6500, 6656, 6865, 7000, 7094, 7156, 6500, 4385);
        ended(7562, 7656, 7896, 7969, 2208);
        s.band.height = 8708;
    } else {
        // Here the rule just closes the eighth duty. DARBU_ISP8 to DARBU_ISPB are not printed in
        // this branch, so text held in them doesn't appear.
        s.rule(2323, 823, 7302);
        s.fixed(2521, 583, QStringLiteral("7.   Darbo sutartis įsigalioja ir darbuotojas pradeda dirbti"));
        s.value(2521, 3833, 0, app::shortDate(c.DPDAT));
        s.rule(2646, 3802, 7262);
        s.small(2687, 4667, QStringLiteral("(nurodoma darbuotojo darbo pradžia)"));
        rest(2896, 3437, 3823, 4250, 4667);
        s.value(3208, 833, 6083, c.SUTA8.str());
        s.rule(3396, 823, 7260);
        // Points 13 and 14 belong to this printout and push the shared ones on by two: disputes
        // are 15 here and 13 above, the two copies 16 and 14. Point 17, the receipt of the second
        // copy, is extra too, which makes the signatures 18 instead of 15. The numbers are part of
        // the texts, and point 14 names point 13 in its words, so renumbering has to be done by
        // hand in both.
        s.fixed(4917, 583, QStringLiteral("13. Įmonėje galioja kolektyvinė sutartis"));
        s.value(4917, 2833, 2104, c.KSUTNR.str(), Qt::AlignHCenter);
        s.fixed(5250, 583, QStringLiteral("14. Su 13 punkte nurodyta kolektyvine sutartimi susipažinau"));
        s.rule(5427, 4177, 6312);
        s.small(5500, 4750, QStringLiteral("(darbuotojo parašas)"));
        s.fixed(5667, 583,
                QStringLiteral(
                    "15.  Ginčai dėl šios darbo sutarties nagrinėjami Lietuvos Respublikos darbo kodekso nustatyta tvarka."));
        s.fixed(5917, 583,
                QStringLiteral(
                    "16.  Ši darbo sutartis sudaroma dviem egzemplioriais: vienas duodamas darbdaviui, kitas - darbuotojui."));
        s.fixed(6250, 583, QStringLiteral("17.  Antrąjį darbo sutarties egzempliorių gavau"));
        s.rule(6385, 3469, 6886);
        s.small(6417, 4250, QStringLiteral("(darbuotojo parašas, gavimo data)"));
        s.fixed(6583, 583, QStringLiteral("18.  Sutarties šalių parašai:"));
        signatures(6937, 7094, 7302, 7417, 7531, 7615, 6833, 4281);
        ended(8000, 8115, 8333, 8427, 2187);
        // The lowest line is the second caption of ended(), at 8427 + 260 = 8687, so the rest of
        // the band stays blank.
        s.band.height = 10198;
    }
    return s.band;
}

}  // namespace

// contractLayout in darb_sut.cpp calls this for DARB_SUT3 and DARB_SUT4. One flag goes to both
// pages, so that the points the employee signs appear on both or on neither; a value other than
// DARB_SUT4 is built without them.
rpt::Layout contractLayout2017(const ContractPrint& p) {
    const bool signs = p.which == ContractPrintout::DARB_SUT4;
    rpt::Layout l = sheet::formLayout(kContractTitle, kWidth, 10854);
    // Page 1 is held in a local so that the break can be set before it is stored. Page 2 goes in
    // directly: no band follows it, so it needs no break.
    rpt::Band b1 = page1(p, signs);
    b1.pageBreakAfter = true;
    l.details[1] = b1;
    l.details[2] = page2(p, signs);
    return l;
}

}  // namespace hr::contracts
