// The four requests an employee signs: one page each, the employee as
// sender and the company's head as addressee in the page header, the
// document itself in one detail band printed once per company record.
#include "dialogs/helpers.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/contracts/order_texts.h"
#include "hr/documents/employee_prints.h"
#include "hr/documents/print_layout.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <optional>

namespace hr::docs {

namespace {

using rpt::Band;
using rpt::Layout;

// The values a request prints.
struct RequestValues {
    // Fields a request has no use for stay empty: address and phones are filled for the wide
    // header only, companyNo for Salary only, and sentence for Hiring and Dismissal only.
    QString name;       // PAV: the employee in capitals
    QString position;   // PAR_PV
    QString address;    // ADR
    QString phones;     // TELEF
    QString company;    // ZIM:IP
    QString addressee;  // DIREK
    QString date;       // QDT
    // The same source as name, but in the letter case the card holds and without the cut to 35.
    QString signer;     // ZM0:PVT
    QString sentence;   // TXT1
    // Holds the trimmed company name followed by the phrase about not applying the NPD, not a
    // number.
    QString companyNo;  // IMONE
};

// One entry is one printed line, already broken to width, and the comma ends it: neighbouring
// literals without a comma join into a single line. There are 15 entries, and the loop in
// requestLayout picks the bold ones by index, so an added or removed entry shifts them.
const char* const kStatute[] = {
    "20 straipsnis. Neapmokestinamasis pajamų dydis ir papildomas neapmokestinamasis pajamų  dydis",
    "4. NPD mokestiniu laikotarpiu taikomas tik nuolatiniam Lietuvos  gyventojui, kai jis pagal šio straipsnio 2 dalies  "
    "nuostatas",
    "turėdamas teisę į NPD  pateikia laisvos formos prašymą vienoje pajamų, susijusių su darbo santykiais arba jų esmę",
    "atitinkančiais santykiais, gavimo vietoje. Taikant šio straipsnio 2 dalies nuostatas mokestiniu laikotarpiu turi būti "
    "atsižvelgiama ",
    "tik į visas kas mėnesį  mokamas išmokas (pagrindinį darbo užmokestį, priedus ir priemokas), susijusias  su darbo "
    "santykiais",
    "arba jų esmę atitinkančiais santykiais.",
    "5. Gyventojas turi teisę mokestiniu laikotarpiu atsisakyti NPD ar jo dalies taikymo net tuo atveju, kai jis pagal šio "
    "straipsnio 2 ",
    "ar 6 dalį jam gali būti pritaikytas.",
    "27 straipsnis. Pajamų mokesčio nuo mokestiniu laikotarpiu gautų pajamų apskaičiavimas, deklaravimas, ",
    "sumokėjimas, permokos grąžinimas ir metinės pajamų mokesčio deklaracijos pateikimas",
    "1. Nuolatinis Lietuvos gyventojas, per mokestinį laikotarpį gavęs pajamų, pasibaigus mokestiniam laikotarpiui, iki "
    "kalendorinių",
    "metų, einančių po to mokestinio laikotarpio, gegužės 1 dienos (jeigu šio straipsnio 3 dalyje ar šio Įstatymo 28 "
    "straipsnyje",
    "nenustatyta kitaip) privalo pats arba per savo įgaliotą asmenį pateikti mokesčio administratoriui metinę pajamų "
    "mokesčio",
    "deklaraciją už praėjusį mokestinį laikotarpį ir joje deklaruoti visas praėjusio mokestinio laikotarpio pajamas ir už "
    "jas ",
    "apskaičiuotą pajamų mokestį, jeigu šiame straipsnyje nenustatyta kitaip.",
};

// Decides more than the header's height: the wide requests show address and phones in place of the
// position, and printRequest reads PAPILD for them alone.
bool wideHeader(Request r) { return r == Request::Hiring || r == Request::Dismissal; }

// The date under the title, with its line and label where the request has them.
void dateBlock(Band& b, const RequestValues& v, bool ruled) {
    // Hiring and Dismissal take the plain date; Salary and VacationPay take the ruled one, which
    // sits lower on the page.
    if (!ruled) {
        b.elements.push_back(rpt::text(2750, 750, 750, 200, v.date, kDateFont, Qt::AlignHCenter));
        return;
    }
    b.elements.push_back(rpt::text(3167, 917, 750, 170, v.date, kDateFont, Qt::AlignHCenter));
    // The date's box ends at 917 + 170 = 1087, just above the line at 1094. The length is the end
    // less the start, 948.
    b.elements.push_back(rpt::line(3094, 1094, 4042 - 3094, 0));
    b.elements.push_back(rpt::text(3417, 1104, 600, 150, QStringLiteral("(data)"), kSmall));
}

// The employee's name over two lines, "(Vardas, Pavardė)" and "(Parašas)" under them.
void signatureBlock(Band& b, const RequestValues& v, int y, bool shifted) {
    // y is the top of the name, and the rest hangs from it: with y = 3083 the lines lie at 3260
    // and the labels start at 3269. The shifted form moves all five elements to the left, though
    // not by equal amounts, so each has its own pair of positions.
    b.elements.push_back(rpt::text(shifted ? 667 : 1250, y, 2833, 180, v.signer, kText, Qt::AlignHCenter));
    b.elements.push_back(rpt::line(shifted ? 677 : 1281, y + 177, 2792, 0));
    b.elements.push_back(rpt::line(shifted ? 4427 : 4677, y + 177, 1490, 0));
    b.elements.push_back(rpt::text(shifted ? 1583 : 2250, y + 186, 1200, 150, QStringLiteral("(Vardas, Pavardė)"), kSmall));
    b.elements.push_back(rpt::text(shifted ? 4917 : 5167, y + 186, 800, 150, QStringLiteral("(Parašas)"), kSmall));
}

// The texts are all settled when the layout is built and nothing is looked up during the run, so
// each row of the run prints the same content.
Layout requestLayout(Request which, const RequestValues& v) {
    Layout l;
    l.title = kEmployeePrintTitle;
    l.marginLeft = 1000;
    l.marginTop = 250;
    l.marginRight = 8268 - 1000 - kBandWidth;
    const bool wide = wideHeader(which);

    Band h;
    // Gives 2417 for the wide header and 2000 for the other. The last header text ends at companyY
    // + 450, that is 1950 or 1700, so both fit; a further line has to stay within these heights.
    h.height = (wide ? 2667 : 2250) - 250;
    const int companyY = wide ? 1500 : 1250;
    h.elements.push_back(rpt::text(250, 333, 7000, 200, v.name, kText));
    if (wide) {
        h.elements.push_back(rpt::text(250, 583, 7000, 200, v.address, kText));
        h.elements.push_back(rpt::text(250, 833, 7000, 200, v.phones, kText));
    } else {
        h.elements.push_back(rpt::text(250, 583, 7000, 200, v.position, kText));
    }
    h.elements.push_back(rpt::text(250, companyY, 7000, 200, v.company, kText));
    h.elements.push_back(rpt::text(250, companyY + 250, 7000, 200, v.addressee, kText));
    l.pageHeader = h;

    Band d;
    // One height serves all four requests. The salary request reaches lowest: its signature labels
    // end at 6417 + 186 + 150 = 6753.
    d.height = 7375;
    switch (which) {
        case Request::Salary: {
            d.elements.push_back(rpt::text(333, 250, 6667, 230, QStringLiteral("PRAŠYMAS"), kTitle, Qt::AlignHCenter));
            d.elements.push_back(rpt::text(281, 500, 6667, 230, QStringLiteral("DĖL DARBO UŽMOKESČIO MOKĖJIMO IR NPD  NETAIKYMO"),
                                           kTitle, Qt::AlignHCenter));
            dateBlock(d, v, true);
            d.elements.push_back(rpt::text(583, 1500, 2000, 180, QStringLiteral("Prašau"), kText));
            d.elements.push_back(
                rpt::text(1000, 1667, 6250, 180,
                          QStringLiteral("- man priklausantį darbo užmokestį mokėti vieną kartą per mėnesį iki 15 d.;"), kText));
            d.elements.push_back(rpt::text(1000, 1917, 6250, 180,
                                           QStringLiteral("- mano su darbo santykiais susijusioms pajamoms, gaunamoms įmonėje "),
                                           kText));
            // The box is given the space from 2105 to the next text at 2750, a height of 645;
            // boxedText drops words that would run past it.
            d.elements.push_back(boxedText(583, 2105, 6083, 2750 - 2105, v.companyNo, kText));
            d.elements.push_back(rpt::text(583, 2750, 6667, 150,
                                           QStringLiteral("Pareiškiu, kad esu susipažinęs su Lietuvos Respublikos gyventojų "
                                                          "pajamų mokesčio įstatymu (Žin., 2002, Nr. 73-3085)"),
                                           kSmall));
            d.elements.push_back(rpt::text(583, 2917, 6667, 150,
                                           QStringLiteral("ir man yra žinomas 20 str. 4, 5 dalies bei 27 str. 1 dalies turinys:"),
                                           kSmall));
            int y = 3250;
            // The 15 lines start at 3250 and step by 167, so the last starts at 5588 and ends at
            // 5738. The signature begins at 6417, which leaves room for up to 19 lines before the
            // two meet.
            for (size_t i = 0; i < std::size(kStatute); ++i, y += 167) {
                // The headings of the two articles: entry 0 for the first, entries 8 and 9 for the
                // second, whose heading takes two lines.
                const bool bold = i == 0 || i == 8 || i == 9;
                d.elements.push_back(rpt::text(583, y, 6667, 150, QString::fromUtf8(kStatute[i]), bold ? kSmallBold : kSmall));
            }
            signatureBlock(d, v, 6417, false);
            break;
        }
        case Request::VacationPay:
            d.elements.push_back(
                rpt::text(281, 500, 6667, 230, QStringLiteral("PRAŠYMAS DĖL ATOSTOGINIŲ MOKĖJIMO"), kTitle, Qt::AlignHCenter));
            dateBlock(d, v, true);
            d.elements.push_back(rpt::text(917, 1750, 6333, 180,
                                           QStringLiteral("Prašau man priklausančius atostoginius mokėti su darbo užmokesčiu. "),
                                           kText));
            signatureBlock(d, v, 3083, false);
            break;
        case Request::Hiring:
        case Request::Dismissal: {
            // The two requests differ only in the title and the sentence's box; date, signature
            // and positions are shared.
            const bool hiring = which == Request::Hiring;
            d.elements.push_back(rpt::text(281, 500, 5719, 230,
                                           hiring ? QStringLiteral("PRAŠYMAS") : QStringLiteral("PAREIŠKIMAS"), kTitle,
                                           Qt::AlignHCenter));
            dateBlock(d, v, false);
            // Either box ends at 3083, where the signature starts, so a long sentence loses its
            // last words and never runs into the name. The dismissal's box is narrower and starts
            // further right.
            d.elements.push_back(hiring ? boxedText(250, 1750, 6667, 3083 - 1750, v.sentence, kText)
                                        : boxedText(667, 1750, 5833, 3083 - 1750, v.sentence, kText));
            signatureBlock(d, v, 3083, true);
            break;
        }
    }
    l.details[0] = d;
    return l;
}

}  // namespace

// Joins the two numbers with a comma, so "600" and 52 give "600, 52". A blank mobile or a zero
// home number is left out together with the comma, and both missing give an empty string. The
// whole is cut at 30, so after a long mobile the home number is shortened or lost.
QString requestPhones(const QString& mobile, int home) {
    QString t = mobile.trimmed().isEmpty() ? QString() : mobile.left(30);
    if (home != 0) t = t.isEmpty() ? QString::number(home) : t.trimmed() + QStringLiteral(", ") + QString::number(home);
    return t.left(30);
}

// A zero part or point is left out: 10, 1, 0 gives "10 str. 1 dalį.". Each step trims what it has
// before adding to it and cuts the result at 30 characters.
QString dismissalBasis(int article, int part, int point) {
    QString s = (QString::number(article) + QStringLiteral(" str.")).left(30);
    if (part != 0) s = (s.trimmed() + QLatin1Char(' ') + QString::number(part) + QStringLiteral(" dalį")).left(30);
    if (point != 0) s = (s.trimmed() + QLatin1Char(' ') + QString::number(point) + QStringLiteral(" p.")).left(30);
    return (s.trimmed() + QLatin1Char('.')).left(30);
}

// Needs the employee current in the ZM01D buffer. date is the one printed under the title; the day
// of hiring or dismissal comes from the card. position goes into the hiring sentence only, while
// the header's position is looked up from the card.
rpt::RunResult printRequest(st::Context& ctx, rpt::Host& host, Request which, int32_t date, const QString& position) {
    const bool wide = wideHeader(which);
    // The optional lives as long as the function, so the table stays in use until the print is
    // done; a plain TableUse inside the if would end with that statement.
    std::optional<ui::TableUse> papild;
    if (wide) papild.emplace(ctx.table<db::PAPILD>());
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), uint8_t(0)), useZim(ctx.table<db::ZIM14>());
    const db::ZM01D_Rec& card = ctx.table<db::ZM01D>().rec;
    const CompanyRecord company = readCompany(ctx);

    RequestValues v;
    v.name = card.PVT.str().toUpper().left(35);
    v.signer = card.PVT.str();
    v.company = company.rec.IP.str();
    // The head's position and surname, both trimmed, with two blanks between them.
    v.addressee = (company.rec.IVP.str().trimmed() + QStringLiteral("  ") + company.rec.IV_PAV.str().trimmed()).left(70);
    v.date = contracts::dashedDate(date);
    v.position = dlg::PAVADIN(ctx, 33, card.PAR).left(35);
    if (which == Request::Salary)
        v.companyNo = v.company.trimmed() + QStringLiteral("  NETAIKYTI neapmokestinamąjį pajamų dydį (NPD) ");
    if (which == Request::Hiring)
        v.sentence = QStringLiteral("Prašau mane priimti į darbą nuo  ") + contracts::dashedDate(card.DPDAT) +
                     QStringLiteral("  ") + position.trimmed() + QStringLiteral("  pareigoms");
    if (which == Request::Dismissal)
        v.sentence = QStringLiteral("Prašau mane atleisti iš darbo nuo  ") + contracts::dashedDate(card.ATDAT) +
                     QStringLiteral("  pagal LR DK ") + dismissalBasis(card.ATL_STR, card.ATL_PKT, card.ATL_SPD);
    // The sentence is cut by length here and by height later in boxedText; for Salary and
    // VacationPay it is empty.
    v.sentence = v.sentence.left(255);
    if (wide) {
        v.address = card.ADR.str().left(45);
        auto& p = ctx.table<db::PAPILD>();
        p.clear();
        p.rec.TN = card.TN;
        // After a failed read the buffer still holds the key put there for the search, so it is
        // cleared again. An employee without a PAPILD record then has a blank mobile, and the home
        // number alone is printed.
        if (!p.get(db::PAPILD::TN_KEY)) p.clear();
        // A missing record is an ordinary case here, so its error must not stay behind for the
        // code that follows.
        ctx.error().clear();
        v.phones = requestPhones(p.rec.MBTEL.str(), card.NTN);
    }
    // v holds the first company record's data only, so three records print the same page three
    // times.
    return runOncePerCompany(host, company.count, requestLayout(which, v));
}

// The null position leaves the window with the date alone.
int PRAS_F(st::Context& ctx, int32_t* date, QWidget* parent) { return PRAS_F2(ctx, date, nullptr, parent); }

// position may be null, date may not. Both are written back only after a completed answer, so on a
// cancel or a failed prepare the caller's values stay as they were.
int PRAS_F2(st::Context& ctx, int32_t* date, QString* position, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse useZ(ctx.table<db::ZIM14>());
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Prašymai"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(position ? QStringLiteral("PRAS_F2") : QStringLiteral("PRAS_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    // The fields work on these two locals through a pointer and references, so both must exist
    // until the window has finished running.
    int32_t day = *date;
    QString text = position ? *position : QString();
    std::vector<fm::Field> fields{
        fm::tab(QStringLiteral("Prašymai")),
        fm::dateValue(QStringLiteral("Data:"), &day)
            .named(QStringLiteral("LOC_DATA"))
            .calendar(QStringLiteral("Pasirinkite datą")),
    };
    if (position)
        fields.push_back(fm::value(
                             QStringLiteral("Pareigoms:"), [&] { return text; },
                             [&](const QString& t) {
                                 // The cut is made as the value is stored, so what goes back to
                                 // the caller after an edit is at most 35 characters.
                                 text = t.left(35);
                                 return true;
                             })
                             .named(QStringLiteral("LOC_PAR"))
                             .width(35));
    w.build(fields);
    signButtons(w);
    w.load();
    const int r = w.run();
    if (r == fm::RS_COMPLETED) {
        *date = day;
        if (position) *position = text;
    }
    return r;
}

// Asks first, then prints: Hiring asks for the date and the position, the others for the date
// only. Each answer other than a completed one is returned as cancelled and prints nothing;
// otherwise the result is the report's own response.
int requestPrint(st::Context& ctx, Request which, QWidget* parent) {
    // The window opens with the application's current day, which the user may change.
    int32_t date = app::state().SIANDIEN;
    QString position;
    int answer;
    if (which == Request::Hiring) {
        // PAVAD stays in use for the lookup and the window, and is released before the print,
        // where printRequest takes it into use again.
        ui::TableUse usePavad(ctx.table<db::PAVAD>(), uint8_t(0));
        // The position from the card is only a proposal: what the window returns is what the
        // sentence prints.
        position = dlg::PAVADIN(ctx, 33, ctx.table<db::ZM01D>().rec.PAR).trimmed();
        if (position.isEmpty()) position = QStringLiteral("pareigoms");
        answer = PRAS_F2(ctx, &date, &position, parent);
    } else {
        answer = PRAS_F(ctx, &date, parent);
    }
    if (answer != fm::RS_COMPLETED) return fm::RS_CANCELLED;
    rpt::WindowHost host(parent);
    return printRequest(ctx, host, which, date, position).response;
}

}  // namespace hr::docs
