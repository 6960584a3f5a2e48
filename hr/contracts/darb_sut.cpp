// The two printouts of the contract form approved in 2003 (DARB_SUT and its
// second variant DARB_SUT2): three pages, one band each, each page one list
// of the form's rows that both variants print, with the rows only one of
// them has.  Where the official wording runs on beyond the line the form
// quotes, the line is finished with a short wording that says what goes
// there.
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/contract_sheet.h"

#include <array>

namespace hr::contracts {

// Builds the DARB_SUT3 and DARB_SUT4 printouts, which contractLayout below passes on to it while
// it builds the other two itself. The definition stands in darb_sut3.cpp, outside the unnamed
// namespace there, so that it can be reached from here. Name, namespace and parameter list have to
// agree in both places: if one side changes alone, the call in contractLayout has nothing to link
// to.
rpt::Layout contractLayout2017(const ContractPrint& p);

namespace {

using sheet::kFixed;
using sheet::Row;
using sheet::Run;
using sheet::Sheet;

// Used for the layout and for the sheet of each band, and measured like the x positions below. The
// rules and the text boxes with a width end short of it: the furthest box, the probation value at
// 2771 with width 4635, ends at 7406, and the furthest rule at 7364. darb_sut3.cpp has its own
// constant of the same name; both are in unnamed namespaces, so they don't clash and have to be
// changed separately.
constexpr int kWidth = 7479;

// One bracketed note cut in two: the bracket opens here and closes in kTermNote2. page1 sets this
// half under the line for the kind of contract and the other under TIPAS_DAT3 in the next row, so
// a change of wording has to keep the halves reading on from one to the other.
const QString kTermNote = QStringLiteral(
    "(nurodyti, kokia darbo sutartis sudaroma - neterminuota, terminuota, laikinojo darbo, sezoninė, dėl papildomo darbo,");
const QString kTermNote2 =
    QStringLiteral("patarnavimo darbams ir t.t. - įrašyti reikiamus žodžius; terminuotoje sutartyje nurodyti jos terminą)");
// Stands under the first pay line of point 3 in both variants, 167 below the UZMOK text and level
// with its rule.
const QString kPayNote =
    QStringLiteral("(nurodyti valandinį tarifinį atlygį, mėnesinę algą, priedus, priemokas ir jų mokėjimo tvarką)");

// A signer's runs: `runs`, then `dy` below them the line to sign on and
// the line for the name, each with its caption under it (xs: the signature
// line's ends and its caption, then the name line's).
std::vector<Run> signing(std::vector<Run> runs, int dy, const std::array<int, 6>& xs) {
    // Works on its own copy of the runs and returns it, so a list that already holds one signer
    // can be passed in again for the next. Both lines and both captions share the offset dy;
    // changing it moves the four together while the runs passed in stay put. With dy 63 and xs
    // {2708, 3750, 3073, 4323, 6406, 4906} the signature rule goes from 2708 to 3750 with its
    // caption at 3073, and the name rule from 4323 to 6406 with its caption at 4906.
    runs.push_back(Run::rule(dy, xs[0], xs[1]));
    runs.push_back(Run::small(dy, xs[2], QStringLiteral("(parašas)")));
    runs.push_back(Run::rule(dy, xs[3], xs[4]));
    runs.push_back(Run::small(dy, xs[5], QStringLiteral("(vardas ir pavardė)")));
    return runs;
}

// Who signs a change or the ending on page 3: the employer, a natural
// person or represented (with the seal), and the employee; the offsets are
// below the first line's.
struct Signers {
    // Left edge of the printed words of both signers. The seal doesn't follow it and stands at
    // 844.
    int x;
    // Filled by position in page3, so two swapped numbers would still compile and print in the
    // wrong place. In the first use, {802, 156, 198, 427, 667, 844, ...}, the representative's
    // words are at 156, the employer's lines at 198, the seal at 427, the employee's heading at
    // 667 and the employee's lines at 844. The employer's heading has no member, since it stands
    // at 0.
    int representative, employerLines, seal, employee, employeeLines;
    // In the order signing() reads them: start, end and caption of the signature line, then the
    // same for the name line. A set of fewer than six numbers would still compile and leave the
    // rest at 0.
    std::array<int, 6> employerXs, employeeXs;
};
std::vector<Run> signers(const Signers& s) {
    // Two passes of signing() over one list: the first adds the employer's lines to the two
    // opening texts, then come the seal and the employee's heading, and the second pass adds the
    // employee's lines. The offsets of both passes count from the same row top, so the employee's
    // are not relative to the employer's.
    std::vector<Run> out = signing({Run::fixed(0, s.x, QStringLiteral("Darbdavys - fizinis asmuo,")),
                                    Run::fixed(s.representative, s.x, QStringLiteral("arba darbdavio atstovas"))},
                                   s.employerLines, s.employerXs);
    out.push_back(Run::fixed(s.seal, 844, QStringLiteral("A.V.")));
    out.push_back(Run::fixed(s.employee, s.x, QStringLiteral("Darbuotojas")));
    // signing() takes the list by value, so it is moved in; a plain argument would copy the runs
    // gathered so far.
    return signing(std::move(out), s.employeeLines, s.employeeXs);
}

// A point's number and the first line of its words.
std::vector<Run> point(int numberX, const QString& number, int x, const QString& words) {
    // Number and words share offset 0 and so stand on one line. The further lines of a point are
    // rows of their own in page1 and page2, and repeat the x of the words to line up with them.
    return {Run::number(0, numberX, number), Run::fixed(0, x, words)};
}

// Lines to fill one under another: value i `w` wide from x at ys[i], its
// rule (a to b) under it at ys[i + 1].
std::vector<Run> lines(int x, int w, int a, int b, const std::vector<QString>& values, const std::vector<int>& ys) {
    std::vector<Run> out;
    // ys must hold one entry more than values, because value i is closed by the rule at ys[i + 1];
    // a shorter list would be read past its end. With three values and ys {0, 156, 312, 469} the
    // texts stand at 0, 156 and 312 and the rules at 156, 312 and 469, so a rule and the next text
    // share an offset. One more value needs one more offset and usually a taller row. An empty
    // list of values gives no runs.
    for (size_t i = 0; i < values.size(); ++i) {
        out.push_back(Run::value(ys[i], x, w, values[i]));
        out.push_back(Run::rule(ys[i + 1], a, b));
    }
    return out;
}

// Page 1: the heading, the parties and the employee, then points 1 to 6.
// The second variant notes the identity in two lines and has a second line
// of the position; the first has the employee sign under point 3, where the
// second leaves the room blank, so point 4 stands where it does in both.
std::vector<Row> page1(const ContractPrint& p, bool first) {
    // The record supplies the free text lines through str(), while the parties, document, kind,
    // position and probation come from p as they stand.
    const db::ZMSUT_Rec& c = p.contract;
    // A row is a height, its runs and, where the variants differ, a flag saying whether it is
    // printed. The heights carry the layout, so rows of one variant have to be balanced by rows of
    // the other. From the identity note to point 4 the first variant has 198 + 386 = 584 of its
    // own and the second 354 + 136 + 94 = 584, the 94 being an empty row that makes up the
    // difference. The position's second line is switched by when() inside a shared row, whose
    // height of 490 therefore holds for both.
    return {
        {125, {Run::fixed(0, 5240, QStringLiteral("PATVIRTINTA"), sheet::arial(9))}},
        {115, {Run::fixed(0, 5240, QStringLiteral("Lietuvos Respublikos Vyriausybės"), sheet::arial(8))}},
        {83, {Run::fixed(0, 5240, QStringLiteral("2003 m. sausio 28 d. nutarimu Nr. 115"), sheet::arial(8))}},
        {198, {Run::fixed(0, 3042, QStringLiteral("DARBO SUTARTIS"), rpt::font(QStringLiteral("Times New Roman"), 12, true))}},
        {312, {Run::value(0, 2396, 2760, p.dateLine, Qt::AlignHCenter, kFixed)}},
        {323,
         {Run::value(0, 365, 6979, p.employer1, Qt::AlignHCenter), Run::rule(167, 396, 7313),
          Run::small(
              167, 1500,
              QStringLiteral("(įmonės, įstaigos, organizacijos, kitos organizacinės struktūros pavadinimas, kodas, adresas;"))}},
        {448,
         {Run::value(0, 365, 6979, p.employer2, Qt::AlignHCenter), Run::rule(167, 396, 7313),
          Run::small(167, 2052, QStringLiteral("jeigu darbdavys fizinis asmuo - vardas ir pavardė, asmens kodas, adresas)"))}},
        {73, {Run::rule(0, 396, 7313)}},
        {479,
         {Run::fixed(0, 396, QStringLiteral("Darbdavio atstovas")), Run::value(0, 1615, 5729, p.representative, Qt::AlignHCenter),
          Run::rule(167, 1604, 7364), Run::small(167, 3240, QStringLiteral("(pareigos, vardas ir pavardė)"))}},
        {84, {Run::rule(0, 396, 7313)}},
        {364,
         {Run::fixed(0, 396, QStringLiteral("ir priimamas į darbą asmuo (toliau vadinamas - darbuotojas)")),
          Run::value(0, 4156, 2958, p.name, Qt::AlignHCenter), Run::rule(156, 3917, 7313),
          Run::small(156, 5396, QStringLiteral("(vardas ir pavardė)"))}},
        {302,
         {Run::fitted(0, 417, 6875, p.document), Run::rule(156, 396, 7313),
          Run::small(156, 1365,
                     QStringLiteral(
                         "(paso ar asmens tapatybės kortelės duomenys (jeigu nėra šių - kito asmens tapatybę patvirtinančio"))}},
        {177, {Run::value(0, 417, 0, p.address)}},
        {198,
         {Run::rule(0, 396, 7313),
          Run::small(0, 1125,
                     QStringLiteral("dokumentų) - asmens kodas arba Darbo sutarčių registravimo taisyklių 6.5 punkte nurodytais "
                                    "atvejais - gimimo data; gyvenamoji vieta)"))},
         first},
        {354,
         {Run::rule(0, 396, 7313),
          Run::small(0, 2375, QStringLiteral("dokumentų) - asmens kodas arba jeigu jo nėra - gimimo data;"))},
         !first},
        {136, {Run::rule(0, 396, 7313), Run::small(0, 3094, QStringLiteral("gyvenamoji vieta)"))}, !first},
        {240, {Run::fixed(0, 417, QStringLiteral("s u d a r ė šią darbo sutartį:"))}},
        {312,
         {Run::number(0, 604, QStringLiteral("1.")), Run::value(0, 844, 2677, p.name),
          Run::fixed(0, 3521, QStringLiteral("priimamas dirbti šiomis būtinosiomis darbo sutarties sąlygomis:")),
          Run::rule(177, 760, 3479)}},
        {417,
         {Run::number(0, 604, QStringLiteral("1.1.")), Run::value(0, 844, 0, p.workplace), Run::rule(177, 760, 7239),
          Run::small(177, 2365, QStringLiteral("(darbovietė - įmonė, įstaiga, organizacija, struktūrinis padalinys ar kt.)"))}},
        {490,
         {Run::number(0, 604, QStringLiteral("1.2.")), Run::value(0, 833, 6417, p.position), Run::rule(177, 760, 7239),
          Run::small(177, 1667,
                     QStringLiteral("(tikslios darbo funkcijos, t.y. profesija, specialybė, pareigų pavadinimas, kvalifikacija; "
                                    "taip pat nurodyti,")),
          Run::value(287, 833, 3333, p.position2).when(!first)}},
        {187, {Run::rule(0, 760, 7239), Run::small(0, 2698, QStringLiteral("jeigu darbuotojas priimamas mokiniu)"))}},
        {167,
         point(604, QStringLiteral("1.3."), 844,
               QStringLiteral(
                   "kitos būtinosios darbo sutarties sąlygos (pagal Lietuvos Respublikos darbo kodekso 95 straipsnio 2 dalį)"))},
        {198, {Run::value(0, 833, 6083, c.SUTA1_31.str()), Run::rule(166, 760, 7239)}},
        {260, {Run::value(0, 833, 6083, c.SUTA1_32.str()), Run::rule(177, 760, 7239)}},
        {271,
         {Run::number(0, 604, QStringLiteral("2.")), Run::fixed(0, 760, QStringLiteral("Sudaroma")),
          Run::value(0, 1396, 5917, p.kind), Run::small(146, 1313, kTermNote), Run::rule(146, 1396, 7115)}},
        {312, {Run::value(0, 844, 0, c.TIPAS_DAT3.str()), Run::rule(167, 781, 7260), Run::small(167, 1010, kTermNote2)}},
        {219, {Run::value(0, 875, 0, c.TIPAS_DAT4.str()), Run::rule(167, 781, 7260)}},
        {146,
         point(604, QStringLiteral("3."), 760, QStringLiteral("Darbdavys įsipareigoja mokėti darbuotojui šį darbo užmokestį"))},
        {313, {Run::value(0, 844, 0, c.UZMOK.str()), Run::rule(167, 781, 7260), Run::small(167, 1125, kPayNote)}},
        {666,
         lines(844, 0, 781, 7260, {c.UZMOK1.str(), c.UZMOK2.str(), c.UZMOK3.str(), c.UZMOK4.str()}, {0, 166, 322, 479, 635})},
        {146,
         {Run::fixed(
             0, 1083,
             QStringLiteral(
                 "Šiame punkte nurodytas darbo užmokestis ir jo mokėjimo sąlygos gali būti keičiami tik šalių susitarimu"))}},
        {281,
         {Run::fixed(
             0, 760,
             QStringLiteral("(išskyrus atvejus, nurodytus Lietuvos Respublikos darbo kodekso 120 straipsnio 3 dalyje)."))}},
        {386,
         {Run::number(0, 552, QStringLiteral("3.1")),
          Run::fixed(0, 760, QStringLiteral("Su apmokėjimo už darbą apskaičiavimo tvarka susipažinau")),
          Run::rule(167, 4062, 7239), Run::small(167, 5042, QStringLiteral("(darbuotojo parašas)"))},
         first},
        {94, {}, !first},
        {291,
         {Run::number(0, 604, QStringLiteral("4.")), Run::fixed(0, 760, QStringLiteral("Nustatomas išbandymo laikotarpis")),
          Run::value(0, 2771, 4635, p.probation), Run::rule(145, 2760, 7239),
          Run::small(145, 4323, QStringLiteral("(nurodyti terminą)"))}},
        {240, {Run::value(0, 760, 6396, c.ISBAND_D2.str()), Run::rule(167, 781, 7260)}},
        {177, point(604, QStringLiteral("5."), 760, QStringLiteral("Nustatoma darbo dienos (pamainos, darbo savaitės) trukmė"))},
        {240, {Run::value(0, 760, 6396, c.NDDT.str()), Run::rule(156, 760, 7239)}},
        {177, point(604, QStringLiteral("6."), 760, QStringLiteral("Nustatomas ne visas darbo laikas"))},
        {323,
         {Run::value(0, 760, 6396, c.SUTRUP.str()), Run::rule(166, 760, 7239),
          Run::small(
              166, 2156,
              QStringLiteral("(nurodyti, kas ir kiek mažinama, - darbo savaitės dienų skaičius, trumpesnė darbo diena)"))}},
        {187, {Run::value(0, 760, 6396, c.SUTRUP1.str()), Run::rule(156, 760, 7239)}},
        {167, {Run::value(0, 760, 6396, c.SUTRUP2.str()), Run::rule(167, 760, 7239)}},
        {166, {Run::value(0, 760, 6604, c.SUTRUP3.str()), Run::rule(166, 760, 7239)}},
    };
}

// Page 2: points 7 to 18, on the first variant 19 (the second copy
// received; the second leaves its room blank), and the signatures.
std::vector<Row> page2(const ContractPrint& p, bool first) {
    // The dates SUTIS14 and DPDAT go through app::shortDate before they are placed, the other
    // fields of the record through str().
    const db::ZMSUT_Rec& c = p.contract;
    // Point 19 and the blank row in its place are both 417 high, so the signatures start level in
    // both variants. Some values have a row above the one with their rule and must move with it:
    // SUTIS14 stands 41 + 136 = 177 above its rule, and DARBD 104 + 63 = 167 above the employer's.
    // The words of point 13 name point 12, so renumbering touches both. The employee's row of 2489
    // carries the closing rule to the foot: the rows add up to 10104, and with the top of 52 that
    // is 10156 in a band of 10198.
    return {
        {156, point(604, QStringLiteral("7."), 760,
                    QStringLiteral("Kitos darbo sutarties sąlygos, dėl kurių šalys sulygsta (pagal Lietuvos Respublikos darbo "
                                   "kodekso 95 straipsnio 3,"))},
        {157, {Run::fixed(0, 760, QStringLiteral("4 ir 5 dalis, 119 straipsnį, 158 straipsnio 6 dalį, 168 straipsnį,"))}},
        {156, {Run::fixed(0, 760, QStringLiteral("221 straipsnio 2 dalį, kitus straipsnius, taip pat kitus teisės aktus)"))}},
        {521, lines(833, 6083, 781, 7260, {c.SUTA7.str(), c.SUTA7_1.str(), c.SUTA7_2.str()}, {0, 156, 312, 469})},
        {156,
         point(
             604, QStringLiteral("8."), 760,
             QStringLiteral(
                 "Kasmetinių atostogų suteikimo tvarka, jų trukmė ir apmokėjimo sąlygos nustatomos pagal Lietuvos Respublikos"))},
        {156, {Run::fixed(0, 760, QStringLiteral("darbo kodekso 169, 171, 176 straipsnių nuostatas."))}},
        {209, {Run::value(0, 833, 6083, c.SUTA8.str()), Run::rule(156, 781, 7260)}},
        {156,
         point(604, QStringLiteral("9. "), 781,
               QStringLiteral(
                   "Kiti darbdavio įsipareigojimai, kurie neprivalomi pagal teisės aktus, bet jiems neprieštarauja, ir kurių "))},
        {156, {Run::fixed(0, 781, QStringLiteral("nereglamentuoja kolektyvinė sutartis"))}},
        {260,
         {Run::value(0, 833, 6083, c.DARBD_ISP.str()), Run::rule(156, 781, 7260),
          Run::small(156, 2865, QStringLiteral("(papildomos garantijos, kompensacijos ir kita)"))}},
        {157, {Run::value(0, 833, 6083, c.DARBD_ISP1.str()), Run::rule(157, 781, 7260)}},
        {208, {Run::value(0, 833, 6083, c.DARBD_ISP2.str()), Run::rule(156, 781, 7260)}},
        {156, point(604, QStringLiteral("10."), 781,
                    QStringLiteral("Darbuotojo įsipareigojimai, kurių nereglamentuoja kolektyvinė sutartis ir kurie neprivalomi "
                                   "pagal teisės aktus,"))},
        {157, {Run::fixed(0, 781, QStringLiteral("bet jiems neprieštarauja"))}},
        {1385, lines(833, 6083, 781, 7260,
                     {c.DARBU_ISP.str(), c.DARBU_ISP1.str(), c.DARBU_ISP2.str(), c.DARBU_ISP3.str(), c.DARBU_ISP4.str(),
                      c.DARBU_ISP5.str(), c.DARBU_ISP6.str(), c.DARBU_ISP7.str()},
                     {0, 156, 312, 468, 624, 781, 937, 1093, 1249})},
        {156,
         {Run::fixed(
             0, 677,
             QStringLiteral(
                 "11.  Įspėjimo terminai, kai ši darbo sutartis gali būti nutraukta darbuotojo ar darbdavio iniciatyva,"))}},
        {198,
         {Run::fixed(0, 885, QStringLiteral("nustatomi pagal Lietuvos Respublikos darbo kodekso 130 strapsnio nuostatas."))}},
        {323,
         {Run::fixed(0, 677, QStringLiteral("12.  Įmonėje galioja kolektyvinė sutartis")),
          Run::value(0, 3031, 2917, c.KSUTNR.str()), Run::rule(135, 3021, 7261),
          Run::small(135, 4427, QStringLiteral("(nurodyti jos pasirašymo datą ir numerį)"))}},
        {313,
         {Run::fixed(0, 677, QStringLiteral("13.  Su 12 punkte nurodyta kolektyvine sutartimi susipažinau")),
          Run::value(0, 4198, 2917, p.agreementLine, Qt::AlignHCenter), Run::rule(177, 4167, 7250),
          Run::small(177, 4219, QStringLiteral("(darbuotojo parašas, kad jis su kolektyvine sutartimi yra susipažinęs)"))}},
        {41, {Run::value(0, 2552, 0, app::shortDate(c.SUTIS14))}},
        {281,
         {Run::fixed(0, 677, QStringLiteral("14.  Ši darbo sutartis įsigalioja")), Run::rule(136, 2552, 7229),
          Run::small(136, 4583, QStringLiteral("(nurodyti datą)"))}},
        {303,
         {Run::fixed(0, 677, QStringLiteral("15.  Darbuotojas pradeda dirbti")), Run::value(0, 2552, 0, app::shortDate(c.DPDAT)),
          Run::rule(167, 2552, 7229), Run::small(167, 4583, QStringLiteral("(nurodyti datą)"))}},
        {281,
         {Run::fixed(
             0, 677,
             QStringLiteral(
                 "16.  Ginčai dėl šios darbo sutarties nagrinėjami Lietuvos Respublikos darbo kodekso nustatyta tvarka."))}},
        {239,
         {Run::fixed(
             0, 677,
             QStringLiteral(
                 "17.  Ši darbo sutartis gali būti nutraukta Lietuvos Respublikos darbo kodekso nustatytais pagrindais."))}},
        {323,
         {Run::fixed(
             0, 677,
             QStringLiteral(
                 "18.  Ši darbo sutartis sudaroma dviem egzemplioriais: vienas duodamas darbdaviui, kitas - darbuotojui."))}},

        {417,
         {Run::fixed(0, 677, QStringLiteral("19.  Antrąjį darbo sutarties egzempiorių gavau")), Run::rule(167, 3385, 6666),
          Run::small(167, 4063, QStringLiteral("(darbuotojo parašas, gavimo data)"))},
         first},
        {417, {}, !first},
        {52, {Run::fixed(0, 750, QStringLiteral("Darbdavys - fizinis asmuo,"))}},
        {104, {Run::value(0, 4313, 2958, c.DARBD.str())}},
        {209, signing({Run::fixed(0, 750, QStringLiteral("arba darbdavio atstovas"))}, 63, {2708, 3750, 3073, 4323, 6406, 4906})},
        {229, {Run::fixed(0, 833, QStringLiteral("A.V."))}},
        {2489, signing({Run::fixed(0, 750, QStringLiteral("Darbuotojas")), Run::value(0, 4313, 0, p.name)}, 145,
                       {2708, 3750, 3073, 4323, 6406, 4906})},
        {0, {Run::rule(0, 604, 7281)}},
    };
}

// Page 3: the changes and the ending, filled in by hand.
std::vector<Row> page3() {
    // The page takes no contract, since nothing from the record is printed on it. The heading and
    // the note are shared by the two blocks for changes, but the offsets of those blocks differ
    // (the first rule is at 167 in one and at 115 in the other), so their rows are written out one
    // by one.
    const QString changed = QStringLiteral("Darbo sutartis pakeista (papildyta)");
    const QString what =
        QStringLiteral("(nurodyti, kurios pirminės šios darbo sutarties sąlygos pakeistos, taip pat datą ir teisinį pagrindą)");
    // Each change and the ending: the heading with its note, the lines to
    // write on, who signs; a rule under each change.
    return {
        {1323,
         {Run::fixed(0, 802, changed), Run::rule(167, 2760, 7281), Run::small(167, 3042, what), Run::rule(521, 760, 7239),
          Run::rule(844, 760, 7239), Run::rule(1167, 760, 7239)}},
        {1177,
         signers({802, 156, 198, 427, 667, 844, {2917, 3959, 3240, 4521, 6604, 5000}, {2917, 3959, 3156, 4521, 6604, 4958}})},
        {146, {Run::rule(0, 625, 7240)}},
        {1323,
         {Run::fixed(0, 719, changed), Run::rule(115, 2760, 7239), Run::small(115, 3073, what), Run::rule(531, 781, 7260),
          Run::rule(896, 781, 7260), Run::rule(1198, 760, 7239)}},
        {1448,
         signers({719, 198, 115, 479, 688, 875, {2844, 3886, 3156, 4323, 6406, 4917}, {2917, 3959, 3156, 4323, 6406, 4917}})},
        {187, {Run::rule(0, 625, 7302)}},
        {844,
         {Run::fixed(0, 719, QStringLiteral("Darbo sutartis nutraukta")), Run::rule(125, 2240, 7313),
          Run::small(125, 4000, QStringLiteral("(nurodyti datą ir teisinį pagrindą)")), Run::rule(490, 833, 7312),
          Run::rule(802, 833, 7312)}},
        {0, signers({802, 198, 240, 406, 615, 792, {2760, 3802, 3083, 4240, 6323, 4917}, {2760, 3802, 3083, 4240, 6323, 4917}})},
    };
}

// Lays the rows downwards from top, then sets the height to the figure given, which is not worked
// out from the rows. A page that grows therefore needs a larger height from the caller as well.
// The rows of page 1 add up to 10260 in either variant against a height of 10354, which leaves 94.
rpt::Band band(int top, const std::vector<Row>& rows, int height) {
    Sheet s(kWidth);
    s.rows(top, rows);
    s.band.height = height;
    return s.band;
}

}  // namespace

// The form is chosen before anything is built. What gets past this line is printed on the 2003
// form, and as the variant hangs on one comparison, a value other than DARB_SUT comes out as the
// second variant. A further printout needs its own branch up here.
rpt::Layout contractLayout(const ContractPrint& p) {
    if (p.which == ContractPrintout::DARB_SUT3 || p.which == ContractPrintout::DARB_SUT4) return contractLayout2017(p);
    // The last figure is larger than the height of each band stored below, the tallest being
    // 10354; keep that in mind when a page is made longer.
    rpt::Layout l = sheet::formLayout(kContractTitle, kWidth, 10719);
    const bool first = p.which == ContractPrintout::DARB_SUT;
    // The first argument shifts a whole page without touching its rows: page 1 starts at 0, page 2
    // at 52 and page 3 at 156. Page 1 and page 2 get the same flag, so that both belong to one
    // variant.
    rpt::Band b1 = band(0, page1(p, first), 10354);
    rpt::Band b2 = band(52, page2(p, first), 10198);
    // The break is set before the bands are stored, and puts the band that follows on a new page.
    // Page 3 gets none, as no band comes after it.
    b1.pageBreakAfter = b2.pageBreakAfter = true;
    l.details[1] = b1;
    l.details[2] = b2;
    l.details[3] = band(156, page3(), 8000);
    return l;
}

}  // namespace hr::contracts
