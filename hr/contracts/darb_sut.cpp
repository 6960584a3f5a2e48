// The two printouts of the contract form approved in 2003 (DARB_SUT and its
// second variant DARB_SUT2): three pages, one band each.  Where the official
// wording runs on beyond the line the form quotes, the line is finished with
// a short wording that says what goes there.
#include "dialogs/values.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/contract_sheet.h"
#include "forms/form_core.h"

namespace contracts {

rpt::Layout contractLayout2017(const ContractPrint& p);

namespace {

using sheet::Sheet;
using sheet::kFixed;

constexpr int kWidth = 7479;

const QString kTermNote = QStringLiteral("(nurodyti, kokia darbo sutartis sudaroma - neterminuota, terminuota, laikinojo darbo, sezoninė, dėl papildomo darbo,");
const QString kTermNote2 = QStringLiteral("patarnavimo darbams ir t.t. - įrašyti reikiamus žodžius; terminuotoje sutartyje nurodyti jos terminą)");
const QString kPayNote = QStringLiteral("(nurodyti valandinį tarifinį atlygį, mėnesinę algą, priedus, priemokas ir jų mokėjimo tvarką)");

// Page 1 down to the identity notes: the heading, the parties and the
// employee.
void partiesOf(Sheet& s, const ContractPrint& p) {
    s.fixed(0, 5240, QStringLiteral("PATVIRTINTA"), sheet::arial(9));
    s.fixed(125, 5240, QStringLiteral("Lietuvos Respublikos Vyriausybės"), sheet::arial(8));
    s.fixed(240, 5240, QStringLiteral("2003 m. sausio 28 d. nutarimu Nr. 115"), sheet::arial(8));
    s.fixed(323, 3042, QStringLiteral("DARBO SUTARTIS"), rpt::font(QStringLiteral("Times New Roman"), 12, true));
    s.value(521, 2396, 2760, p.dateLine, Qt::AlignHCenter, kFixed);
    s.value(833, 365, 6979, p.employer1, Qt::AlignHCenter);
    s.rule(1000, 396, 7313);
    s.small(1000, 1500, QStringLiteral("(įmonės, įstaigos, organizacijos, kitos organizacinės struktūros pavadinimas, kodas, adresas;"));
    s.value(1156, 365, 6979, p.employer2, Qt::AlignHCenter);
    s.rule(1323, 396, 7313);
    s.small(1323, 2052, QStringLiteral("jeigu darbdavys fizinis asmuo - vardas ir pavardė, asmens kodas, adresas)"));
    s.rule(1604, 396, 7313);
    s.fixed(1677, 396, QStringLiteral("Darbdavio atstovas"));
    s.value(1677, 1615, 5729, p.representative, Qt::AlignHCenter);
    s.rule(1844, 1604, 7364);
    s.small(1844, 3240, QStringLiteral("(pareigos, vardas ir pavardė)"));
    s.rule(2156, 396, 7313);
    s.fixed(2240, 396, QStringLiteral("ir priimamas į darbą asmuo (toliau vadinamas - darbuotojas)"));
    s.value(2240, 4156, 2958, p.name, Qt::AlignHCenter);
    s.rule(2396, 3917, 7313);
    s.small(2396, 5396, QStringLiteral("(vardas ir pavardė)"));
    s.fitted(2604, 417, 6875, p.document);
    s.rule(2760, 396, 7313);
    s.small(2760, 1365, QStringLiteral("(paso ar asmens tapatybės kortelės duomenys (jeigu nėra šių - kito asmens tapatybę patvirtinančio"));
    s.value(2906, 417, 0, p.address);
}

// Page 1 from point 4 on, the same in both variants.
void workingTimeOf(Sheet& s, const ContractPrint& p) {
    const db::ZMSUT_Rec& c = p.contract;
    s.number(8292, 604, QStringLiteral("4."));
    s.fixed(8292, 760, QStringLiteral("Nustatomas išbandymo laikotarpis"));
    s.value(8292, 2771, 4635, p.probation);
    s.rule(8437, 2760, 7239);
    s.small(8437, 4323, QStringLiteral("(nurodyti terminą)"));
    s.value(8583, 760, 6396, c.ISBAND_D2.str());
    s.rule(8750, 781, 7260);
    s.number(8823, 604, QStringLiteral("5."));
    s.fixed(8823, 760, QStringLiteral("Nustatoma darbo dienos (pamainos, darbo savaitės) trukmė"));
    s.value(9000, 760, 6396, c.NDDT.str());
    s.rule(9156, 760, 7239);
    s.number(9240, 604, QStringLiteral("6."));
    s.fixed(9240, 760, QStringLiteral("Nustatomas ne visas darbo laikas"));
    s.value(9417, 760, 6396, c.SUTRUP.str());
    s.rule(9583, 760, 7239);
    s.small(9583, 2156, QStringLiteral("(nurodyti, kas ir kiek mažinama, - darbo savaitės dienų skaičius, trumpesnė darbo diena)"));
    s.value(9740, 760, 6396, c.SUTRUP1.str());
    s.rule(9896, 760, 7239);
    s.value(9927, 760, 6396, c.SUTRUP2.str());
    s.rule(10094, 760, 7239);
    s.value(10094, 760, 6604, c.SUTRUP3.str());
    s.rule(10260, 760, 7239);
}

rpt::Band page1(const ContractPrint& p) {
    const db::ZMSUT_Rec& c = p.contract;
    Sheet s(kWidth);
    partiesOf(s, p);
    s.rule(3083, 396, 7313);
    s.small(3083, 1125, QStringLiteral("dokumentų) - asmens kodas arba Darbo sutarčių registravimo taisyklių 6.5 punkte nurodytais atvejais - gimimo data; gyvenamoji vieta)"));
    s.fixed(3281, 417, QStringLiteral("s u d a r ė šią darbo sutartį:"));
    s.number(3521, 604, QStringLiteral("1."));
    s.value(3521, 844, 2677, p.name);
    s.fixed(3521, 3521, QStringLiteral("priimamas dirbti šiomis būtinosiomis darbo sutarties sąlygomis:"));
    s.rule(3698, 760, 3479);
    s.number(3833, 604, QStringLiteral("1.1."));
    s.value(3833, 844, 0, p.workplace);
    s.rule(4010, 760, 7239);
    s.small(4010, 2365, QStringLiteral("(darbovietė - įmonė, įstaiga, organizacija, struktūrinis padalinys ar kt.)"));
    s.number(4250, 604, QStringLiteral("1.2."));
    s.value(4250, 833, 6417, p.position);
    s.rule(4427, 760, 7239);
    s.small(4427, 1667, QStringLiteral("(tikslios darbo funkcijos, t.y. profesija, specialybė, pareigų pavadinimas, kvalifikacija; taip pat nurodyti,"));
    s.rule(4740, 760, 7239);
    s.small(4740, 2698, QStringLiteral("jeigu darbuotojas priimamas mokiniu)"));
    s.number(4927, 604, QStringLiteral("1.3."));
    s.fixed(4927, 844, QStringLiteral("kitos būtinosios darbo sutarties sąlygos (pagal Lietuvos Respublikos darbo kodekso 95 straipsnio 2 dalį)"));
    s.value(5094, 833, 6083, c.SUTA1_31.str());
    s.rule(5260, 760, 7239);
    s.value(5292, 833, 6083, c.SUTA1_32.str());
    s.rule(5469, 760, 7239);
    s.number(5552, 604, QStringLiteral("2."));
    s.fixed(5552, 760, QStringLiteral("Sudaroma"));
    s.value(5552, 1396, 5917, p.kind);
    s.small(5698, 1313, kTermNote);
    s.rule(5698, 1396, 7115);
    s.value(5823, 844, 0, c.TIPAS_DAT3.str());
    s.rule(5990, 781, 7260);
    s.small(5990, 1010, kTermNote2);
    s.value(6135, 875, 0, c.TIPAS_DAT4.str());
    s.rule(6302, 781, 7260);
    s.number(6354, 604, QStringLiteral("3."));
    s.fixed(6354, 760, QStringLiteral("Darbdavys įsipareigoja mokėti darbuotojui šį darbo užmokestį"));
    s.value(6500, 844, 0, c.UZMOK.str());
    s.rule(6667, 781, 7260);
    s.small(6667, 1125, kPayNote);
    s.value(6813, 844, 0, c.UZMOK1.str());
    s.rule(6979, 781, 7260);
    s.value(6979, 844, 0, c.UZMOK2.str());
    s.rule(7135, 781, 7260);
    s.value(7135, 844, 0, c.UZMOK3.str());
    s.rule(7292, 781, 7260);
    s.value(7292, 844, 0, c.UZMOK4.str());
    s.rule(7448, 781, 7260);
    s.fixed(7479, 1083, QStringLiteral("Šiame punkte nurodytas darbo užmokestis ir jo mokėjimo sąlygos gali būti keičiami tik šalių susitarimu"));
    s.fixed(7625, 760, QStringLiteral("(išskyrus atvejus, nurodytus Lietuvos Respublikos darbo kodekso 120 straipsnio 3 dalyje)."));
    s.number(7906, 552, QStringLiteral("3.1"));
    s.fixed(7906, 760, QStringLiteral("Su apmokėjimo už darbą apskaičiavimo tvarka susipažinau"));
    s.rule(8073, 4062, 7239);
    s.small(8073, 5042, QStringLiteral("(darbuotojo parašas)"));
    workingTimeOf(s, p);
    s.band.height = 10354;
    return s.band;
}

rpt::Band page1Second(const ContractPrint& p) {
    const db::ZMSUT_Rec& c = p.contract;
    Sheet s(kWidth);
    partiesOf(s, p);
    s.rule(3083, 396, 7313);
    s.small(3083, 2375, QStringLiteral("dokumentų) - asmens kodas arba jeigu jo nėra - gimimo data;"));
    s.rule(3437, 396, 7313);
    s.small(3437, 3094, QStringLiteral("gyvenamoji vieta)"));
    s.fixed(3573, 417, QStringLiteral("s u d a r ė šią darbo sutartį:"));
    s.number(3823, 604, QStringLiteral("1."));
    s.value(3823, 844, 2677, p.name);
    s.fixed(3823, 3521, QStringLiteral("priimamas dirbti šiomis būtinosiomis darbo sutarties sąlygomis:"));
    s.rule(4010, 760, 3479);
    s.number(4094, 604, QStringLiteral("1.1."));
    s.value(4094, 844, 0, p.workplace);
    s.rule(4260, 760, 7239);
    s.small(4260, 2365, QStringLiteral("(darbovietė - įmonė, įstaiga, organizacija, struktūrinis padalinys ar kt.)"));
    s.number(4438, 604, QStringLiteral("1.2."));
    s.value(4438, 833, 6417, p.position);
    s.rule(4635, 760, 7239);
    s.small(4635, 1667, QStringLiteral("(tikslios darbo funkcijos, t.y. profesija, specialybė, pareigų pavadinimas, kvalifikacija; taip pat nurodyti,"));
    s.value(4745, 833, 3333, p.position2);
    s.rule(4948, 760, 7239);
    s.small(4948, 2698, QStringLiteral("jeigu darbuotojas priimamas mokiniu)"));
    s.number(5177, 604, QStringLiteral("1.3."));
    s.fixed(5177, 844, QStringLiteral("kitos būtinosios darbo sutarties sąlygos (pagal Lietuvos Respublikos darbo kodekso 95 straipsnio 2 dalį)"));
    s.value(5344, 833, 6083, c.SUTA1_31.str());
    s.rule(5521, 760, 7239);
    s.value(5521, 833, 6083, c.SUTA1_32.str());
    s.rule(5687, 760, 7239);
    s.number(5792, 604, QStringLiteral("2."));
    s.fixed(5792, 760, QStringLiteral("Sudaroma"));
    s.value(5792, 1396, 5917, p.kind);
    s.small(5927, 1313, kTermNote);
    s.rule(5927, 1406, 7125);
    s.value(6042, 844, 0, c.TIPAS_DAT3.str());
    s.rule(6198, 781, 7260);
    s.small(6198, 1010, kTermNote2);
    s.value(6344, 875, 0, c.TIPAS_DAT4.str());
    s.rule(6510, 781, 7260);
    s.number(6635, 604, QStringLiteral("3."));
    s.fixed(6635, 760, QStringLiteral("Darbdavys įsipareigoja mokėti darbuotojui šį darbo užmokestį"));
    s.value(6813, 844, 0, c.UZMOK.str());
    s.rule(6979, 781, 7260);
    s.small(6979, 1125, kPayNote);
    s.value(7125, 833, 0, c.UZMOK1.str());
    s.rule(7292, 781, 7260);
    s.value(7292, 844, 0, c.UZMOK2.str());
    s.rule(7448, 781, 7260);
    s.value(7448, 844, 0, c.UZMOK3.str());
    s.rule(7604, 781, 7260);
    s.value(7604, 844, 0, c.UZMOK4.str());
    s.rule(7760, 781, 7260);
    s.fixed(7760, 1083, QStringLiteral("Šiame punkte nurodytas darbo užmokestis ir jo mokėjimo sąlygos gali būti keičiami tik šalių susitarimu"));
    s.fixed(7917, 760, QStringLiteral("(išskyrus atvejus, nurodytus Lietuvos Respublikos darbo kodekso 120 straipsnio 3 dalyje)."));
    workingTimeOf(s, p);
    s.band.height = 10354;
    return s.band;
}

rpt::Band page2(const ContractPrint& p, bool secondCopy) {
    const db::ZMSUT_Rec& c = p.contract;
    Sheet s(kWidth);
    s.number(52, 604, QStringLiteral("7."));
    s.fixed(52, 760, QStringLiteral("Kitos darbo sutarties sąlygos, dėl kurių šalys sulygsta (pagal Lietuvos Respublikos darbo kodekso 95 straipsnio 3,"));
    s.fixed(208, 760, QStringLiteral("4 ir 5 dalis, 119 straipsnį, 158 straipsnio 6 dalį, 168 straipsnį,"));
    s.fixed(365, 760, QStringLiteral("221 straipsnio 2 dalį, kitus straipsnius, taip pat kitus teisės aktus)"));
    s.value(521, 833, 6083, c.SUTA7.str());
    s.rule(677, 781, 7260);
    s.value(677, 833, 6083, c.SUTA7_1.str());
    s.rule(833, 781, 7260);
    s.value(833, 833, 6083, c.SUTA7_2.str());
    s.rule(990, 781, 7260);
    s.number(1042, 604, QStringLiteral("8."));
    s.fixed(1042, 760, QStringLiteral("Kasmetinių atostogų suteikimo tvarka, jų trukmė ir apmokėjimo sąlygos nustatomos pagal Lietuvos Respublikos"));
    s.fixed(1198, 760, QStringLiteral("darbo kodekso 169, 171, 176 straipsnių nuostatas."));
    s.value(1354, 833, 6083, c.SUTA8.str());
    s.rule(1510, 781, 7260);
    s.number(1563, 604, QStringLiteral("9. "));
    s.fixed(1563, 781, QStringLiteral("Kiti darbdavio įsipareigojimai, kurie neprivalomi pagal teisės aktus, bet jiems neprieštarauja, ir kurių "));
    s.fixed(1719, 781, QStringLiteral("nereglamentuoja kolektyvinė sutartis"));
    s.value(1875, 833, 6083, c.DARBD_ISP.str());
    s.rule(2031, 781, 7260);
    s.small(2031, 2865, QStringLiteral("(papildomos garantijos, kompensacijos ir kita)"));
    s.value(2135, 833, 6083, c.DARBD_ISP1.str());
    s.rule(2292, 781, 7260);
    s.value(2292, 833, 6083, c.DARBD_ISP2.str());
    s.rule(2448, 781, 7260);
    s.number(2500, 604, QStringLiteral("10."));
    s.fixed(2500, 781, QStringLiteral("Darbuotojo įsipareigojimai, kurių nereglamentuoja kolektyvinė sutartis ir kurie neprivalomi pagal teisės aktus,"));
    s.fixed(2656, 781, QStringLiteral("bet jiems neprieštarauja"));
    const QString duties[] = {c.DARBU_ISP.str(), c.DARBU_ISP1.str(), c.DARBU_ISP2.str(), c.DARBU_ISP3.str(),
                              c.DARBU_ISP4.str(), c.DARBU_ISP5.str(), c.DARBU_ISP6.str(), c.DARBU_ISP7.str()};
    const int dutyY[] = {2813, 2969, 3125, 3281, 3437, 3594, 3750, 3906};
    for (int i = 0; i < 8; ++i) {
        if (i) s.rule(dutyY[i], 781, 7260);
        s.value(dutyY[i], 833, 6083, duties[i]);
    }
    s.rule(4062, 781, 7260);
    s.fixed(4198, 677, QStringLiteral("11.  Įspėjimo terminai, kai ši darbo sutartis gali būti nutraukta darbuotojo ar darbdavio iniciatyva,"));
    s.fixed(4354, 885, QStringLiteral("nustatomi pagal Lietuvos Respublikos darbo kodekso 130 strapsnio nuostatas."));
    s.fixed(4552, 677, QStringLiteral("12.  Įmonėje galioja kolektyvinė sutartis"));
    s.value(4552, 3031, 2917, c.KSUTNR.str());
    s.rule(4687, 3021, 7261);
    s.small(4687, 4427, QStringLiteral("(nurodyti jos pasirašymo datą ir numerį)"));
    s.fixed(4875, 677, QStringLiteral("13.  Su 12 punkte nurodyta kolektyvine sutartimi susipažinau"));
    s.value(4875, 4198, 2917, p.agreementLine, Qt::AlignHCenter);
    s.rule(5052, 4167, 7250);
    s.small(5052, 4219, QStringLiteral("(darbuotojo parašas, kad jis su kolektyvine sutartimi yra susipažinęs)"));
    s.value(5188, 2552, 0, app::shortDate(c.SUTIS14));
    s.fixed(5229, 677, QStringLiteral("14.  Ši darbo sutartis įsigalioja"));
    s.rule(5365, 2552, 7229);
    s.small(5365, 4583, QStringLiteral("(nurodyti datą)"));
    s.fixed(5510, 677, QStringLiteral("15.  Darbuotojas pradeda dirbti"));
    s.value(5510, 2552, 0, app::shortDate(c.DPDAT));
    s.rule(5677, 2552, 7229);
    s.small(5677, 4583, QStringLiteral("(nurodyti datą)"));
    s.fixed(5813, 677, QStringLiteral("16.  Ginčai dėl šios darbo sutarties nagrinėjami Lietuvos Respublikos darbo kodekso nustatyta tvarka."));
    s.fixed(6094, 677, QStringLiteral("17.  Ši darbo sutartis gali būti nutraukta Lietuvos Respublikos darbo kodekso nustatytais pagrindais."));
    s.fixed(6333, 677, QStringLiteral("18.  Ši darbo sutartis sudaroma dviem egzemplioriais: vienas duodamas darbdaviui, kitas - darbuotojui."));
    if (secondCopy) {
        s.fixed(6656, 677, QStringLiteral("19.  Antrąjį darbo sutarties egzempiorių gavau"));
        s.rule(6823, 3385, 6666);
        s.small(6823, 4063, QStringLiteral("(darbuotojo parašas, gavimo data)"));
    }
    s.fixed(7073, 750, QStringLiteral("Darbdavys - fizinis asmuo,"));
    s.value(7125, 4313, 2958, c.DARBD.str());
    s.fixed(7229, 750, QStringLiteral("arba darbdavio atstovas"));
    s.rule(7292, 2708, 3750);
    s.small(7292, 3073, QStringLiteral("(parašas)"));
    s.rule(7292, 4323, 6406);
    s.small(7292, 4906, QStringLiteral("(vardas ir pavardė)"));
    s.fixed(7438, 833, QStringLiteral("A.V."));
    s.fixed(7667, 750, QStringLiteral("Darbuotojas"));
    s.value(7667, 4313, 0, p.name);
    s.rule(7812, 2708, 3750);
    s.small(7812, 3073, QStringLiteral("(parašas)"));
    s.rule(7812, 4323, 6406);
    s.small(7812, 4906, QStringLiteral("(vardas ir pavardė)"));
    s.rule(10156, 604, 7281);
    s.band.height = 10198;
    return s.band;
}

rpt::Band page3() {
    Sheet s(kWidth);
    auto signLine = [&s](int y, int a, int b, int captionX, int c, int d, int nameX) {
        s.rule(y, a, b);
        s.small(y, captionX, QStringLiteral("(parašas)"));
        s.rule(y, c, d);
        s.small(y, nameX, QStringLiteral("(vardas ir pavardė)"));
    };
    const QString changed = QStringLiteral("Darbo sutartis pakeista (papildyta)");
    const QString what = QStringLiteral("(nurodyti, kurios pirminės šios darbo sutarties sąlygos pakeistos, taip pat datą ir teisinį pagrindą)");
    s.fixed(156, 802, changed);
    s.rule(323, 2760, 7281);
    s.small(323, 3042, what);
    for (int y : {677, 1000, 1323}) s.rule(y, 760, 7239);
    s.fixed(1479, 802, QStringLiteral("Darbdavys - fizinis asmuo,"));
    s.fixed(1635, 802, QStringLiteral("arba darbdavio atstovas"));
    signLine(1677, 2917, 3959, 3240, 4521, 6604, 5000);
    s.fixed(1906, 844, QStringLiteral("A.V."));
    s.fixed(2146, 802, QStringLiteral("Darbuotojas"));
    signLine(2323, 2917, 3959, 3156, 4521, 6604, 4958);
    s.rule(2656, 625, 7240);
    s.fixed(2802, 719, changed);
    s.rule(2917, 2760, 7239);
    s.small(2917, 3073, what);
    s.rule(3333, 781, 7260);
    s.rule(3698, 781, 7260);
    s.rule(4000, 760, 7239);
    s.fixed(4125, 719, QStringLiteral("Darbdavys - fizinis asmuo,"));
    signLine(4240, 2844, 3886, 3156, 4323, 6406, 4917);
    s.fixed(4323, 719, QStringLiteral("arba darbdavio atstovas"));
    s.fixed(4604, 844, QStringLiteral("A.V."));
    s.fixed(4813, 719, QStringLiteral("Darbuotojas"));
    signLine(5000, 2917, 3959, 3156, 4323, 6406, 4917);
    s.rule(5573, 625, 7302);
    s.fixed(5760, 719, QStringLiteral("Darbo sutartis nutraukta"));
    s.rule(5885, 2240, 7313);
    s.small(5885, 4000, QStringLiteral("(nurodyti datą ir teisinį pagrindą)"));
    s.rule(6250, 833, 7312);
    s.rule(6562, 833, 7312);
    s.fixed(6604, 802, QStringLiteral("Darbdavys - fizinis asmuo,"));
    s.fixed(6802, 802, QStringLiteral("arba darbdavio atstovas"));
    signLine(6844, 2760, 3802, 3083, 4240, 6323, 4917);
    s.fixed(7010, 844, QStringLiteral("A.V."));
    s.fixed(7219, 802, QStringLiteral("Darbuotojas"));
    signLine(7396, 2760, 3802, 3083, 4240, 6323, 4917);
    s.band.height = 8000;
    return s.band;
}

}  // namespace

rpt::Layout contractLayout(const ContractPrint& p) {
    if (p.which == ContractPrintout::DARB_SUT3 || p.which == ContractPrintout::DARB_SUT4) return contractLayout2017(p);
    rpt::Layout l;
    l.title = kContractTitle;
    l.marginLeft = 604;
    l.marginTop = 396;
    l.marginRight = 8268 - 604 - kWidth;
    l.marginBottom = 11693 - 396 - 10719;
    const bool first = p.which == ContractPrintout::DARB_SUT;
    rpt::Band b1 = first ? page1(p) : page1Second(p);
    rpt::Band b2 = page2(p, first);
    b1.pageBreakAfter = b2.pageBreakAfter = true;
    l.details[1] = b1;
    l.details[2] = b2;
    l.details[3] = page3();
    return l;
}

}  // namespace contracts
