// The notice of working conditions: the employee's latest contract, the
// company record and the company's own rows of the partners register
// (group 9) on one page.
#include "hr/contracts/contract_print.h"
#include "hr/contracts/order_texts.h"
#include "hr/documents/employee_prints.h"
#include "hr/documents/print_layout.h"
#include "refs/pavad.h"
#include "report/printing.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

namespace hr::docs {

namespace {

// Everything on the page that varies, already formatted and cut to length. The layout prints these
// strings as they are, so a value left unset simply leaves its place blank.
struct NoticeValues {
    QString company, date, number, employee, employer, employerAddress, unit, kind, position, start, end, salary, hours,
        employerMail, employeeMail, representative;
};

// The text of a contract kind; a kind outside the list prints blank.
QString noticeKind(int kind) {
    // The codes have a gap: 2 to 8 fall to the default. Mind the order when adding a pair: 0 and 1
    // put the open-ended contract first, while 9/10, 13/14, 15/16 and 17/18 put the fixed-term one
    // first.
    switch (kind) {
        case 0: return QStringLiteral("Neterminuota darbo sutartis");
        case 1: return QStringLiteral("Terminuota darbo sutartis");
        case 9: return QStringLiteral("Terminuota laikinojo darbo sutartis");
        case 10: return QStringLiteral("Neterminuota laikinojo darbo sutartis");
        case 11: return QStringLiteral("Pameistrystės darbo sutartis");
        case 12: return QStringLiteral("Projektinio darbo sutartis");
        case 13: return QStringLiteral("Terminuota darbo vietos dalijimosi darbo sutartis");
        case 14: return QStringLiteral("Neterminuota darbo vietos dalijimosi darbo sutartis");
        case 15: return QStringLiteral("Terminuota darbo keliems darbdaviams sutartis");
        case 16: return QStringLiteral("Neterminuota darbo keliems darbdaviams sutartis");
        case 17: return QStringLiteral("Terminuota sezoninio darbo sutartis");
        case 18: return QStringLiteral("Neterminuota sezoninio darbo sutartis");
        default: return QString();
    }
}

// Places the whole notice in a single detail band at fixed coordinates. No position depends on the
// length of a value, so a long text does not push down the rows under it.
rpt::Layout noticeLayout(const NoticeValues& v) {
    rpt::Layout l;
    l.title = kEmployeePrintTitle;
    l.marginLeft = 583;
    l.marginTop = 500;
    // What remains of the width after the left margin and 7667 units of content: 18.
    l.marginRight = 8268 - 583 - 7667;
    rpt::Band b;
    // The band has to reach below its lowest element, the labels under the second signature, which
    // end at 8927 + 10 + 150 = 9087.
    b.height = 9208;
    auto& e = b.elements;
    // Each text box is 200 high and runs from x to the band's right edge. A caption's box
    // therefore lies under the value placed on the same row, and the caption must be short enough
    // to end before the value's x: "1. Darbuotojas:" has the 1000 units from 500 to 1500.
    auto put = [&e](int x, int y, const QString& t, const rpt::FontSpec& f = kText) {
        e.push_back(rpt::text(x, y, kBandWidth - x, 200, t, f));
    };
    e.push_back(rpt::text(0, 83, 6667, 200, v.company, kBold, Qt::AlignHCenter));
    e.push_back(rpt::text(417, 917, 5719, 230, QStringLiteral("PRANEŠIMAS APIE DARBO SĄLYGAS"), kTitle, Qt::AlignHCenter));
    e.push_back(rpt::text(2083, 1167, 900, 200, v.date, kText));
    e.push_back(rpt::text(3000, 1167, 406, 200, QStringLiteral("Nr."), kBold, Qt::AlignHCenter));
    e.push_back(rpt::text(3417, 1167, 900, 200, v.number, kText));
    put(500, 1667, QStringLiteral("1. Darbuotojas:"));
    put(1500, 1667, v.employee);
    put(500, 1917, QStringLiteral("2. Darbdavys:"));
    put(1417, 1917, v.employer);
    put(167, 2167, v.employerAddress);
    // Sentences longer than a row are split by hand into separate elements, the continuation
    // starting further left at 167 and one row, 250 units, lower. Rewording one means checking
    // where it breaks.
    put(500, 2417,
        QStringLiteral("3. Darbo funkcijos atlikimo vieta:  darbas objektuose visoje Lietuvos teritorijoje, darbovietės "
                       "adresas iš  "));
    put(167, 2667, QStringLiteral("kurios gauna nurodymus – "));
    put(2000, 2667, v.unit);
    put(500, 2917, QStringLiteral("4. Darbo sutarties rūšis:"));
    put(2083, 2917, v.kind);
    put(500, 3167,
        QStringLiteral("5. Darbo funkcijos apibūdinimas ar aprašymas arba darbo (pareigybės arba pareigų, profesijos, "
                       "specialybės) "));
    put(167, 3417,
        QStringLiteral("pavadinimas ir, jeigu nustatyta, – jos hierarchinis ir (arba) kvalifikacijos ar sudėtingumo lygis "
                       "(laipsnis): "));
    put(250, 3667, v.position);
    put(500, 3917, QStringLiteral("6. Darbo pradžia:"));
    put(1750, 3917, v.start);
    put(500, 4167, QStringLiteral("7. Numatoma darbo pabaiga (terminuotos darbo sutarties atveju):"));
    put(4500, 4167, v.end);
    put(500, 4417,
        QStringLiteral("8. Kasmetinių atostogų suteikimo trukmė, suteikimo tvarka ir apmokėjimo sąlygos nustatomos pagal "));
    put(167, 4667, QStringLiteral("Lietuvos Respublikos darbo kodekso 126–130 straipsnių nuostatas. "));
    put(490, 4917,
        QStringLiteral("8.1. Įspėjimo terminas, kai darbo sutartis nutraukiama darbdavio ar darbuotojo iniciatyva arba "
                       "kitais "));
    put(167, 5167,
        QStringLiteral("atvejais, nustatomas pagal Lietuvos Respublikos darbo kodekso 55–57, 59, 61 ir 62 straipsnių "
                       "nuostatas."));
    put(490, 5417,
        QStringLiteral("9. Darbo užmokestis ir jo sudedamosios dalys, užmokesčio už darbą mokėjimo terminai ir tvarka: "));
    // The box is given as top and bottom, 5667 to 5917, so it fills the space exactly up to the
    // row of item 10; the hours box below does the same up to item 11.
    e.push_back(boxedText(250, 5667, 6583, 5917 - 5667, v.salary, kText));
    put(490, 5917, QStringLiteral("10. Nustatyta darbuotojo darbo dienos arba darbo savaitės trukmė: "));
    e.push_back(boxedText(250, 6167, 6583, 6417 - 6167, v.hours, kText));
    put(490, 6417,
        QStringLiteral("11. Informacija apie įmonėje galiojančias kolektyvines sutartis, nurodant susipažinimo su šiomis "
                       "sutartimis "));
    put(167, 6667, QStringLiteral("tvarką: sudarytų kolektyvinių sutarčių įmonėje nėra."));
    put(500, 6917,
        QStringLiteral("12. Elektroninio pašto adresai,  kuriais darbuotojas ir  darbdavys praneša vienas kitam apie "
                       "svarbias "));
    put(167, 7167, QStringLiteral("aplinkybes, galinčias turėti įtakos darbo sutarties vykdymui, pasibaigimui:"));
    put(500, 7417, QStringLiteral("13. Darbdavio elektroninis paštas susirašinėjimui"));
    put(3667, 7417, v.employerMail);
    put(500, 7667, QStringLiteral("14. Darbuotojo elektroninis paštas susirašinėjimui: "));
    put(3667, 7667, v.employeeMail);
    // A signatory's row: the caption, the name over the right-hand line,
    // the two lines and their labels.
    auto signatureRow = [&](int y, int captionX, const QString& caption, int nameX, int nameW, const QString& name, int lineY,
                            int nameLineX, int nameLineEnd) {
        put(captionX, y, caption);
        // Vertical positions hang on lineY: the name's box ends 4 units above the line and the
        // labels start 10 below it, so moving lineY moves all but the caption, which has its own
        // y.
        e.push_back(rpt::text(nameX, lineY - 204, nameW, 200, name, kText, Qt::AlignHCenter));
        e.push_back(rpt::text(2000, lineY + 10, 800, 150, QStringLiteral("(Parašas)"), kSmall));
        e.push_back(rpt::text(4750, lineY + 10, 1200, 150, QStringLiteral("(Vardas, Pavardė)"), kSmall));
        // rpt::line is given a width, not an end point, hence the subtractions: 1510 to 3000 is
        // 1490 wide.
        e.push_back(rpt::line(1510, lineY, 3000 - 1510, 0));
        e.push_back(rpt::line(nameLineX, lineY, nameLineEnd - nameLineX, 0));
    };
    signatureRow(8167, 500, QStringLiteral("Darbdavys"), 3333, 3667, v.representative, 8344, 3385, 7052);
    signatureRow(8750, 417, QStringLiteral("Darbuotojas"), 3917, 2833, v.employee, 8927, 3344, 7011);
    // The band is copied into the layout here, so elements have to be added before this line; put
    // and signatureRow write to the local band.
    l.details[0] = b;
    return l;
}

}  // namespace

// Prints for the employee whose record the caller has current in the ZM01D buffer. Values are
// gathered first from that record, then from the contract and last from the company's rows, and
// only then laid out. Without a contract the page is still printed, with the contract's fields
// blank.
rpt::RunResult printNotice(st::Context& ctx, rpt::Host& host) {
    ui::TableUses uses{ctx.table<db::MRM1>(),  ctx.table<db::PAPILD>(), {ctx.table<db::PAVAD>(), uint8_t(0)},
                       ctx.table<db::ZIM14>(), ctx.table<db::ZMSUT>(),  ctx.table<db::ZMSUTA>()};
    // A reference to the live buffer, not a copy: a read of ZM01D placed before the uses of card
    // would change whose notice is printed.
    const db::ZM01D_Rec& card = ctx.table<db::ZM01D>().rec;
    const CompanyRecord company = readCompany(ctx);
    NoticeValues v;
    v.employee = card.PVT.str();
    v.employeeMail = card.EMAIL.str();
    // The contract that comes last in the order of date, number and position.
    if (contracts::SUTART(ctx, card.TN, -1)) {
        // SUTART leaves the contract it found in the ZMSUTA buffer, and c refers to that buffer,
        // so the fields must be taken before anything reads ZMSUTA again.
        const db::ZMSUT_Rec& c = ctx.table<db::ZMSUTA>().rec;
        v.date = contracts::dashedDate(c.SUTDATA);
        // A zero number prints as blank instead of "0".
        v.number = c.SUTNR == 0 ? QString() : QString::number(c.SUTNR);
        v.unit = refs::PAVADIN2(ctx, 2, c.ST, 1).left(50);
        v.position = refs::PAVADIN2(ctx, 33, c.PAR, 1).left(50);
        v.kind = noticeKind(c.SUT_TIPAS);
        v.start = contracts::dashedDate(c.DPDAT);
        v.end = contracts::dashedDate(c.TIPAS_DAT);
        // The five parts are joined with single spaces even where some are empty, then the whole
        // is cut to 600 characters.
        v.salary = QStringList{c.UZMOK.str(), c.UZMOK1.str(), c.UZMOK2.str(), c.UZMOK3.str(), c.UZMOK4.str()}
                       .join(QLatin1Char(' '))
                       .left(600);
        v.hours = c.NDDT.str();
        v.representative = (c.DARBD_PAR.str().trimmed() + QStringLiteral("  ") + c.DARBD.str().trimmed()).left(80);
    }
    // Kept as a separate string because the scan below compares each row's name with it,
    // untrimmed, while m.rec changes with every step.
    const QString name = company.rec.IP.str();
    v.company = name.trimmed().toUpper();
    // Each of code, e-mail and telephone from the first of the company's
    // rows that has it.
    QString code, phone;
    auto& m = ctx.table<db::MRM1>();
    // Clearing first leaves the remaining fields blank, so the scan is positioned by group and
    // name alone and not by leftovers of an earlier read.
    m.clear();
    m.rec.GR = 9;
    m.rec.IP = company.rec.IP.str();
    m.setFrom(db::MRM1::GR_KEY);
    // Stops at the first row of another group or name, which relies on GR_KEY keeping the
    // company's rows together.
    while (m.next() && m.rec.GR == 9 && m.rec.IP.str() == name) {
        // The isEmpty test makes the first filled row win; later rows only supply what is still
        // lacking. The separator and caption are stored with the value, so a missing code leaves
        // no stray comma in the employer's line.
        if (!m.rec.IP_KOD.isBlank() && code.isEmpty()) code = QStringLiteral(", įm. kodas  ") + m.rec.IP_KOD.str();
        if (!m.rec.EMAIL.isBlank() && v.employerMail.isEmpty()) v.employerMail = m.rec.EMAIL.str().left(45);
        if (!m.rec.TELEF.isBlank() && phone.isEmpty()) phone = QStringLiteral(", tel. ") + m.rec.TELEF.str();
    }
    // Ends the reading part with a clean error state; neither a missing contract nor the end of
    // the scan is reported to the caller.
    ctx.error().clear();
    // The limit of 40 counts the caption too: ", įm. kodas  " takes 13 characters, leaving 27 for
    // the code. The joined line is then cut to 90.
    v.employer = (name.trimmed() + code.left(40).trimmed()).left(90);
    v.employerAddress = (company.rec.ADRESAS.str().trimmed() + phone.left(40).trimmed()).left(90);
    return runOncePerCompany(host, company.count, noticeLayout(v));
}

// Runs the print in a window over parent and passes back only the response from the run's result.
int PRAN_DARB_SAL_R(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    return printNotice(ctx, host).response;
}

}  // namespace hr::docs
