// The dismissal orders: the newer form D8_R2 and the older form D8_R.
#include "dialogs/values.h"
#include "hr/contracts/order_sheet.h"
#include "ui/checkopen.h"

namespace hr::contracts {

using namespace order_sheet;

namespace {

// The employee's last order in key order that carries a dismissal date:
// its date and the article's point; none, 0 and 0.
struct DismissalOrder {
    int32_t date = 0;
    int point = 0;
};
// Walks all of the employee's orders and lets later ones overwrite earlier ones. If the second of
// three orders has a dismissal date and the third has none, the second is the result. The date
// kept is PD, the order's own, not the dismissal day that was tested.
DismissalOrder dismissalOrderOf(st::Context& ctx, int tn) {
    auto& o = ctx.table<db::PASKYR>();
    ui::TableUse use(o);
    DismissalOrder d;
    o.clear();
    o.rec.TN = int16_t(tn);
    o.setFrom(db::PASKYR::TN_KEY);
    while (o.next() && o.rec.TN == tn)
        if (o.rec.ATDAT != 0) d = {o.rec.PD, o.rec.ATL_SPD};
    ctx.error().clear();
    return d;
}

// The checks and the window both forms begin with: the answers, or nullopt
// when there is nothing to print.
std::optional<hr::OrderTextState> askDismissal(const OrderEmployee& e, const AskOrder& ask) {
    // The test is on the card's dismissal day, not on the orders, so a card that has the day is
    // printed even if no order carries one; the order's date and point are then 0.
    if (e.card.ATDAT == 0) {
        missingData(QStringLiteral("Neįvestas atleidimo įsakymas"));
        return std::nullopt;
    }
    // "Atšaukti" prints nothing.
    return ask();
}

// Joins two sources: the first two parts of the legal ground are on the card, the point is on the
// order.
LegalGround groundOf(const OrderEmployee& e, int point) { return {e.card.ATL_STR, e.card.ATL_PKT, point}; }

}  // namespace

// The paragraph keeps its three lines in every case, so the dismissal day stays on the third. The
// ground is part of the first line and shares its 140 characters with the name and post.
QString dismissalParagraph(const OrderEmployee& e, int point, st::Decimal unusedMonths, const OrderWords& w) {
    const QString eil1 = (QStringLiteral("      Atleisti ") + app::rclip(e.name).toUpper() + QStringLiteral(" iš ") +
                          w.position.toLower() + QStringLiteral(" pareigų, ") + groundOfNewDismissal(groundOf(e, point)))
                             .left(140);
    const QString eil2 = unusedMonths.isZero()
                             ? QString()
                             : QStringLiteral("Nepanaudota ") + plainNumber(unusedMonths) + QStringLiteral(" atostogų mėnesių.");
    // This is the day the work ends, from the card; the date at the head of the page is that of
    // the order.
    const QString eil3 = QStringLiteral("Atleidimo iš darbo data : ") + dashedDate(e.card.ATDAT);
    // Three lines, the second empty when no months are left.
    return (app::rclip(eil1) + QLatin1Char('\n') + eil2 + QLatin1Char('\n') + eil3).left(400);
}

// The checks and the window come first, and the orders are read only after the user has confirmed.
// Unit, post and profession all come from the card, since the order supplies just its date and the
// point.
rpt::RunResult D8_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e,
                     const AskOrder& ask) {
    const std::optional<hr::OrderTextState> texts = askDismissal(e, ask);
    if (!texts) return {};
    const DismissalOrder d = dismissalOrderOf(ctx, e.card.TN);
    const OrderWords w = namesOf(ctx, e.card.ST, e.card.PAR, e.card.PRF);
    NewOrderPage p;
    p.heading = (QStringLiteral("DĖL ") + app::rclip(e.name).toUpper() + QStringLiteral(" ATLEIDIMO IŠ DARBO")).left(60);
    p.date = wordsOf(d.date);
    // The number whole: the card keeps ten characters.
    p.number = e.card.ATL_ISAK.str();
    // The unused months are those entered in the window, so they are not known before askDismissal
    // returns.
    p.paragraph = dismissalParagraph(e, d.point, texts->ATOST_D, w);
    p.texts = *texts;
    p.name = e.name;
    return printNewOrder(ctx, host, s, OrderForm::Dismissal, p);
}

// Draws the whole older form itself instead of using the shared instruction sheet, because its
// rows differ from those of hiring and transfer. It asks the same questions as D8_R2 but uses only
// the unused months from the answers.
rpt::RunResult D8_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e, const AskOrder& ask) {
    const std::optional<hr::OrderTextState> texts = askDismissal(e, ask);
    if (!texts) return {};
    const DismissalOrder d = dismissalOrderOf(ctx, e.card.TN);
    const OrderWords w = namesOf(ctx, e.card.ST, e.card.PAR, e.card.PRF);
    const rpt::FontSpec body = serif(9);
    sheet::Sheet sh(6917);
    oldFormHead(sh, s, QStringLiteral(" 03010068"), serif(10, true), serif(8, false, true));
    sh.fixed(604, 917, QStringLiteral("ĮSAKYMAS APIE DARBO SUTARTIES NUTRAUKIMĄ Nr."), serif(12, true));
    sh.fixed(604, 5438, e.card.ATL_ISAK.str(), serif(12, true));
    // The order's date; the dismissal day has a row of its own further down.
    dateRow(sh, {875, 1917, 281, 2240, 2438, 719, 3198, 3479, 240, 3719}, wordsOf(d.date), body);
    sh.fixed(1198, 844, QStringLiteral("Pavardė, vardas:"), body);
    sh.fixed(1198, 1844, app::rclip(e.name), body);
    captionBox(sh, {844, 1521, 4677, 760, 2677, 958, 2844},
               {{1604, QStringLiteral("Cechas, skyrius"), w.unit},
                {1760, QStringLiteral("Pareigos"), w.position},
                {1917, QStringLiteral("Profesija"), w.profession},
                {2083, QStringLiteral("Tabelinis numeris"), numberOrBlank(e.card.TN)}},
               body);
    sh.fixed(2438, 844, QStringLiteral("Atleisti nuo:"), body);
    dateRow(sh, {2438, 1604, 281, 1917, 2156, 677, 2917, 3281, 156, 3563}, wordsOf(e.card.ATDAT),
            rpt::font(QStringLiteral("Arial"), 8, true));
    sh.value(2635, 844, 5240, groundOfOldDismissal(groundOf(e, d.point)), Qt::AlignLeft, body);
    sh.fixed(2844, 844, QStringLiteral("Neatostogauta"), body);
    // Zero months leave the place blank, though the caption and "mėn." around it are still
    // printed.
    sh.value(2844, 1615, 406, texts->ATOST_D.isZero() ? QString() : texts->ATOST_D.toString(2), Qt::AlignLeft, body);
    sh.fixed(2844, 2021, QStringLiteral("mėn."), body);
    // The days are written in by hand.
    sh.fixed(3021, 844, QStringLiteral("Priklauso            kalendorinių dienų."), body);
    sh.fixed(3198, 3604, QStringLiteral("Vadovo parašas:"), body);
    // The end of a rule is written as its start plus its width: this one runs from 4562 to 5958.
    sh.rule(3281, 4562, 4562 + 1396);
    sh.fixed(3521, 719, QStringLiteral("Viršininko parašas:"), body);
    sh.fixed(3521, 3396, QStringLiteral("Darbuotojo parašas:"), body);
    sh.rule(3604, 1917, 1917 + 1396);
    sh.rule(3604, 4604, 4604 + 1396);
    // Captions of two dates to be filled in by hand, three for each. Their places go together with
    // the blanks below.
    const struct {
        int x;
        const char* t;
    } hand[] = {{1156, "m."}, {2521, "mėn."}, {3323, "d."}, {4281, "m."}, {5635, "mėn."}, {6438, "d."}};
    for (const auto& h : hand) sh.fixed(4000, h.x, QString::fromUtf8(h.t), body);
    // Start and width of the line in front of each caption, in the same order. The first runs from
    // 677 to 1073 and leaves a gap before "m." at 1156, so moving a caption means moving its line
    // too.
    const int blanks[][2] = {{677, 396}, {1437, 1042}, {2844, 396}, {3802, 396}, {4521, 1042}, {6000, 396}};
    for (const auto& b : blanks) sh.rule(4083, b[0], b[0] + b[1]);
    sh.band.height = 8000;
    // The layout receives only the finished band, so everything drawn on the sheet has to come
    // before this.
    return printOrderPage(ctx, host, oldOrderLayout(kOldDismissalOrderTitle, sh.band));
}

}  // namespace hr::contracts
