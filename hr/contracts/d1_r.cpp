// The hiring orders (newer form D1_R2, older form D1_R), the salary-change
// order D1_R3 and the nature of a post in words.
#include "dialogs/values.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/order_sheet.h"
#include "hr/contracts/order_texts.h"
#include "ui/checkopen.h"

namespace hr::contracts {

using namespace order_sheet;

namespace {

QString upperName(const OrderEmployee& e) { return app::rclip(e.name).toUpper(); }

QString payText(const db::PASKYR_Rec& o) { return app::rclip(o.MA.str()); }

// The pay's unit after the pay as typed, unless the typed text ends in it.
QString euroAfter(const db::PASKYR_Rec& o, const QString& before) {
    // A pay typed as "1200" gets the unit after the given blanks; "1200 EUR", "1200 eur." or a pay
    // ending in the euro sign gets nothing. Only the end of the text is looked at.
    const QString pay = payText(o);
    const bool named = pay.endsWith(QStringLiteral("eur"), Qt::CaseInsensitive) ||
                       pay.endsWith(QStringLiteral("eur."), Qt::CaseInsensitive) || pay.endsWith(QChar(0x20AC));
    return named ? QString() : before + QStringLiteral("Eur");
}

// The checks the hiring and salary-change orders begin with; the order or
// nullopt after the message.
std::optional<db::PASKYR_Rec> orderOf(st::Context& ctx, const OrderEmployee& e, bool hiring, const QString& noHireDate) {
    // The card is checked before any order is read, so a missing hire date is reported first, in
    // the caller's own wording. The caller has nothing to report itself on nullopt.
    if (e.card.DPDAT == 0) {
        missingData(noHireDate);
        return std::nullopt;
    }
    return latestOfKind(ctx, e.card.TN, hiring ? QStringLiteral("0") : QString(), QStringLiteral("Neįvestas pasikeitimas !"));
}

}  // namespace

// Only the first character counts, so "12" reads as 1 and gives "laikinas.". Anything outside 0 to
// 3, a blank included, gives a blank.
QString D1_R_F1(const QString& code) {
    static const char* const words[] = {"pastovus.", "laikinas.", "stebėtojas.", "karinėje tarnyboje."};
    const QString c = code.left(1);
    for (int i = 0; i < 4; ++i)
        if (c == QString::number(i)) return QString::fromUtf8(words[i]);
    return QString();
}

// Builds three pieces, each cut to its own length, and joins them into one paragraph of at most
// 300 characters. At full length the pieces exceed that, so the end of the identity and insurance
// piece is what gets lost.
QString hiringParagraph(const OrderEmployee& e, const db::PASKYR_Rec& o, const OrderWords& w) {
    // A card without the post's size is a full post.
    st::Decimal post = e.card.ETATAS;
    if (post.isZero()) post = 1;
    // Without a unit the sentence ends after the post; with one it goes on to name the group.
    const QString eil1 = (QStringLiteral("   Priimti dirbti ") + upperName(e) + QLatin1Char(' ') + plainNumber(post) +
                          QStringLiteral(" etato ") + w.position.toLower() +
                          (w.unit.isEmpty() ? QStringLiteral(" pareigose .")
                                            : QStringLiteral(" pareigose, ") + w.unit.toLower() + QStringLiteral(" grupėje.")))
                             .left(140);
    // Added to both forms of the pay sentence, so the first day of work is stated whether or not a
    // pay is entered.
    const QString start = QStringLiteral(" Darbų pradžios data : ") + dashedDate(o.SUTDATA) + QLatin1Char('.');
    // A blank pay means piecework at the director's rates. Otherwise MVAP 0 reads as monthly and
    // any other value as hourly pay: "1200" with 0 gives "Mokėti 1200 Eur mėnesinį darbo
    // užmokestį."
    const QString eil2 =
        (o.MA.isBlank()
             ? QStringLiteral("Mokėti atlyginimą, pagal išdirbį, direktoriaus nustatytu įkainiu.") + start
             : QStringLiteral("Mokėti ") + payText(o) + euroAfter(o, QStringLiteral(" ")) +
                   (o.MVAP == 0 ? QStringLiteral(" mėnesinį darbo užmokestį.") : QStringLiteral(" valandinį darbo užmokestį.")) +
                   start)
            .left(140);
    const QString eil3 = (QStringLiteral("Asmens kodas: ") + QString::number(st::Decimal(e.card.ASM_KOD).toInt()) +
                          QStringLiteral(", sodros pažymėjimas: ") + app::rclip(e.card.SOC_SER.str()) + QStringLiteral(" NR. ") +
                          QString::number(e.card.SOC_NR) + QStringLiteral(" ."))
                             .left(150);
    return (QStringLiteral("   ") + app::rclip(eil1) + QLatin1Char(' ') + app::rclip(eil2) + QLatin1Char(' ') + app::rclip(eil3))
        .left(300);
}

// Shares the MVAP rule with salaryParagraph, so heading and text agree on monthly or hourly pay.
QString salaryHeading(const OrderEmployee& e, const db::PASKYR_Rec& o) {
    return (QStringLiteral("DĖL ") + upperName(e) +
            (o.MVAP == 0 ? QStringLiteral(" MĖNESINIO ATLYGINIMO") : QStringLiteral(" VALANDINIO ATLYGINIMO")))
        .left(65);
}

// The name is printed as stored here, not in capitals as in the hiring order. Both pieces are
// clipped before they are joined, and the whole stops at 250 characters, which cuts the pay
// sentence first.
QString salaryParagraph(const OrderEmployee& e, const db::PASKYR_Rec& o, const OrderWords& w) {
    const QString eil1 = (QStringLiteral("  ") + app::rclip(e.name) + QStringLiteral(" ( ") + w.position.toLower() +
                          QStringLiteral(" ) nuo ") + dashedDate(o.SUTDATA))
                             .left(140);
    const QString eil2 =
        (QStringLiteral("mokėti ") + payText(o) + euroAfter(o, QStringLiteral("  ")) +
         (o.MVAP == 0 ? QStringLiteral(" mėnesinį darbo užmokestį.") : QStringLiteral(" valandinį darbo užmokestį.")))
            .left(140);
    return (QStringLiteral("    ") + app::rclip(eil1) + QLatin1Char(' ') + app::rclip(eil2)).left(250);
}

// Type 0 is permanent; the others are worded as temporary up to TIPAS_DAT. A missing or invalid
// end leaves the words without a date. The longest result, 13 characters and a ten-character date,
// fits within the 25.
QString hiringNature(const db::ZMSUT_Rec& c) {
    if (c.SUT_TIPAS == 0) return QStringLiteral("pastovus.");
    const QDate end = st::dateOfDay(c.TIPAS_DAT);
    return (QStringLiteral("laikinas iki ") +
            (c.TIPAS_DAT == 0 || !end.isValid() ? QString() : end.toString(QStringLiteral("yyyy.MM.dd"))))
        .left(25);
}

// Checks the card and the order first and opens the question window only when there is something
// to print. A failed check or a cancelled window returns an empty result, and nothing is printed.
rpt::RunResult D1_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e,
                     const AskOrder& ask) {
    const std::optional<db::PASKYR_Rec> o = orderOf(ctx, e, true, QStringLiteral("Nėra priėmimo į darbą datos"));
    if (!o) return {};
    const std::optional<hr::OrderTextState> texts = ask();
    if (!texts) return {};
    // Unit and post are those of the order, while the profession comes from the card.
    const OrderWords w = namesOf(ctx, o->ST, o->PAR, e.card.PRF);
    const QString heading = (QStringLiteral("DĖL ") + upperName(e) + QStringLiteral(" PRIĖMIMO Į DARBĄ")).left(60);
    return printNewOrder(ctx, host, s, OrderForm::Hiring, pageOf(e.name, *o, *texts, heading, hiringParagraph(e, *o, w)));
}

// Runs the same steps as D1_R2, but with the order picked without the hiring kind and with the
// salary heading and paragraph.
rpt::RunResult D1_R3(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e,
                     const AskOrder& ask) {
    const std::optional<db::PASKYR_Rec> o = orderOf(ctx, e, false, QStringLiteral("Nėra priėmimo į darbą datos !"));
    if (!o) return {};
    const std::optional<hr::OrderTextState> texts = ask();
    if (!texts) return {};
    const OrderWords w = namesOf(ctx, o->ST, o->PAR, e.card.PRF);
    return printNewOrder(ctx, host, s, OrderForm::Salary,
                         pageOf(e.name, *o, *texts, salaryHeading(e, *o), salaryParagraph(e, *o, w)));
}

// The older form asks no questions: it is filled from the order, the card and the last contract
// alone. It starts from the instruction sheet shared with the transfer order and adds the identity
// and insurance rows to it.
rpt::RunResult D1_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e) {
    const std::optional<db::PASKYR_Rec> o = orderOf(ctx, e, true, QStringLiteral("Nėra priėmimo į darbą datos"));
    if (!o) return {};
    db::ZMSUT_Rec contract{};
    {
        ui::TableUse use(ctx.table<db::ZMSUTA>());
        // SUTART leaves its row in the table's buffer, so the contract is copied before the table
        // use ends.
        SUTART(ctx, e.card.TN, -1);
        contract = ctx.table<db::ZMSUTA>().rec;
    }
    InstructionPage p;
    p.number = numberWithSeries(o->SER.str(), app::rclip(o->IN_.str()));
    p.name = e.name;
    p.action = QStringLiteral("priimtas į darbą nuo");
    // The day he starts work, which the order says; its date only when the
    // order has none.
    p.date = wordsOf(o->SUTDATA != 0 ? o->SUTDATA : o->PD);
    // The wording comes from the contract's type and end date, unlike the transfer order, which
    // takes it from the order's PR_LAIK.
    p.nature = hiringNature(contract);
    p.words = namesOf(ctx, o->ST, o->PAR, e.card.PRF);
    p.category = categoryName(ctx, o->TKA);
    p.payLabel = payLabel(*o);
    p.pay = payText(*o);
    p.tn = numberOrBlank(e.card.TN);
    sheet::Sheet page = instructionSheet(instructionFrame(OrderForm::Hiring), s, p);
    const rpt::FontSpec body = serif(9);
    const int64_t code = st::Decimal(e.card.ASM_KOD).toInt();
    page.fixed(1240, 1281, QStringLiteral("Asmens kodas:"), body);
    // Padded to the code's eleven digits, so that leading zeros are not lost; 0 means no code and
    // prints blank.
    page.fixed(1240, 2156, code == 0 ? QString() : QStringLiteral("%1").arg(code, 11, 10, QLatin1Char('0')), body);
    page.fixed(1396, 958, QStringLiteral("Sodros pažymėjimas:"), body);
    page.fixed(1396, 2156, app::rclip(e.card.SOC_SER.str()), body);
    page.fixed(1396, 2396, QStringLiteral("Nr."), body);
    // Seven digits with leading zeros, blank for 0: 12345 prints as 0012345.
    page.fixed(1396, 2635, e.card.SOC_NR == 0 ? QString() : QStringLiteral("%1").arg(int(e.card.SOC_NR), 7, 10, QLatin1Char('0')),
               body);
    // These rows must be on the sheet before this call, because the layout is built from the band
    // as it stands here.
    return printOrderPage(ctx, host, oldOrderLayout(kOldHiringOrderTitle, page.band));
}

}  // namespace hr::contracts
