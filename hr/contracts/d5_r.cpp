// The transfer orders: the newer form D5_R2 and the older form D5_R.
#include "dialogs/values.h"
#include "hr/contracts/order_sheet.h"

namespace hr::contracts {

using namespace order_sheet;

namespace {

// Chooses the gender of the Lithuanian verb forms; any value other than "V", a blank one too,
// takes the feminine.
bool male(const OrderEmployee& e) { return e.card.L.str() == QLatin1String("V"); }

// Both transfer forms find their order here, so they print the same one and give the same message
// when there is none.
std::optional<db::PASKYR_Rec> transferOf(st::Context& ctx, const OrderEmployee& e) {
    return latestOfKind(ctx, e.card.TN, QStringLiteral("1"), QStringLiteral("Neįvestas perkėlimo į kitą darbą įsakymas"));
}

}  // namespace

QString transferHeading(const OrderEmployee& e) {
    return (QStringLiteral("DĖL ") + app::rclip(e.name).toUpper() + QStringLiteral(" PERVEDIMO Į KITĄ DARBĄ")).left(60);
}

// Where the sentence ends depends on the unit: without one the first piece closes after the post,
// with one the second piece carries on with the unit's name and then the pay.
QString transferParagraph(const OrderEmployee& e, const db::PASKYR_Rec& o, const OrderWords& w) {
    const bool unit = !w.unit.isEmpty();
    const QString eil1 =
        (QStringLiteral("    ") + app::rclip(e.name).toUpper() +
         (male(e) ? QStringLiteral(" perkeliamas į kitą darbą dirbti ") : QStringLiteral(" perkeliama į kitą darbą dirbti ")) +
         w.position.toLower() + (unit ? QStringLiteral(" pareigose ") : QStringLiteral(" pareigose.")))
            .left(140);
    const QString pay = QStringLiteral("Mokėti ") + app::rclip(o.MA.str()) + QStringLiteral(" Eur darbo užmokestį.");
    const QString eil2 = (unit ? w.unit + QStringLiteral(" grupėje. ") + pay : pay).left(140);
    const QString eil3 = (QStringLiteral("    Darbų pradžios data : ") + dashedDate(o.SUTDATA)).left(140);
    // The last piece brings its own four leading blanks, so no separator is put before it. The
    // whole is cut at 300 characters, which takes from the start date first.
    return (QStringLiteral("   ") + app::rclip(eil1) + QLatin1Char(' ') + app::rclip(eil2) + app::rclip(eil3)).left(300);
}

rpt::RunResult D5_R2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e,
                     const AskOrder& ask) {
    // The order is looked up before the question window opens, so the user is not asked for texts
    // that could not be printed.
    const std::optional<db::PASKYR_Rec> o = transferOf(ctx, e);
    if (!o) return {};
    const std::optional<hr::OrderTextState> texts = ask();
    if (!texts) return {};
    const OrderWords w = namesOf(ctx, o->ST, o->PAR, e.card.PRF);
    return printNewOrder(ctx, host, s, OrderForm::Transfer,
                         pageOf(e.name, *o, *texts, transferHeading(e), transferParagraph(e, *o, w)));
}

// Fills the shared instruction sheet without asking anything. It adds no rows of its own, so the
// sheet's band goes straight to the layout.
rpt::RunResult D5_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const OrderEmployee& e) {
    const std::optional<db::PASKYR_Rec> o = transferOf(ctx, e);
    if (!o) return {};
    InstructionPage p;
    p.number = o->IN_.str();
    p.name = e.name;
    p.action = male(e) ? QStringLiteral("perkeltas į kitą darbą") : QStringLiteral("perkelta į kitą darbą");
    // Beside the name: the day the transfer takes effect.
    p.date = wordsOf(o->SUTDATA);
    // PR_LAIK is turned into text because D1_R_F1 chooses by the first character: 0 gives
    // "pastovus." and 1 "laikinas.".
    p.nature = D1_R_F1(QString::number(o->PR_LAIK));
    p.words = namesOf(ctx, o->ST, o->PAR, e.card.PRF);
    p.category = categoryName(ctx, o->TKA);
    p.payLabel = payLabel(*o);
    p.pay = app::rclip(o->MA.str());
    p.tn = numberOrBlank(e.card.TN);
    return printOrderPage(
        ctx, host, oldOrderLayout(kOldTransferOrderTitle, instructionSheet(instructionFrame(OrderForm::Transfer), s, p).band));
}

}  // namespace hr::contracts
