/*
 * Prints a group vacation order as a letter with one numbered sentence for each of its lines. The
 * texts are asked for first, then the lines and the employees' cards are read and turned into
 * ready sentences. The report walks these sentences, copying each into one shared variable that
 * the letter's layout reads through a pointer when the detail is printed.
 */
#include "hr/vacations/group_order_print.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/contracts/order_texts.h"
#include "hr/orders/order_letter.h"
#include "report/logo.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <map>

namespace hr::vac {

namespace {

using namespace rpt;

struct Sentence {
    QString text;
};

}  // namespace

// The padding to 10 characters doesn't cut a longer number; one of 4 characters gets 6 blanks
// after it.
QString groupOrderDateLine(const db::ATOISA_Rec& order) {
    const contracts::DateWords w = contracts::wordsOf(order.AD);
    return w.year + QStringLiteral(" m. ") + w.month + QStringLiteral("  ") + w.day + QStringLiteral(" d. Nr. ") +
           order.AN.str().leftJustified(10, QLatin1Char(' '));
}

QString groupOrderSentence(int n, const QString& position, const QString& name, int32_t from, int32_t to) {
    return QString(7, QLatin1Char(' ')) + QString::number(n) + QStringLiteral(". ") + app::rclip(position) + QLatin1Char(' ') +
           app::rclip(name) + QStringLiteral(" atostogaus") + QStringLiteral(" nuo ") + app::shortDate(from) +
           QStringLiteral(" iki ") + app::shortDate(to) + QStringLiteral(" .");
}

RunResult ATOIS_R(st::Context& ctx, Host& host, const ReportSession& s, const db::ATOISA_Rec& order,
                  const std::function<OrderTexts()>& askTexts, bool acknowledgeOnce) {
    ui::TableUses uses{ctx.table<db::ATOISB>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    const OrderTexts texts = askTexts ? askTexts() : OrderTexts{};
    std::vector<db::ATOISB_Rec> lines;
    auto& b = ctx.table<db::ATOISB>();
    b.clear();
    b.rec.ID = order.ID.value();
    b.setFrom(db::ATOISB::ID_KEY);
    while (b.next() && b.rec.ID == order.ID) lines.push_back(b.rec);
    // Reaching the end of the table is a normal way out of the loop and gives no warning; after
    // another error the lines already read are still printed.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("ATOISB"));
    ctx.error().clear();
    if (lines.empty()) return {};
    // Each employee's card once.
    std::vector<int> staff;
    for (const db::ATOISB_Rec& l : lines) staff.push_back(l.TN);
    std::map<int, db::ZM01D_Rec> cards = lineCards(ctx, staff);
    std::vector<Sentence> rows;
    int n = 0;
    for (const db::ATOISB_Rec& l : lines) {
        // An employee missing from the map gets an empty card by this lookup, so his line keeps
        // its number and dates.
        const db::ZM01D_Rec& card = cards[l.TN];
        rows.push_back({groupOrderSentence(++n, dlg::PAVADIN(ctx, 33, card.PAR), card.PVT.str(), l.APR, l.APB)});
    }
    // The layout keeps the address of cur.text, so cur has to live until runReport returns.
    Sentence cur;
    ListWalk<Sentence> walk(rows, [&cur](Engine& e, const Sentence& r) {
        cur = r;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    OrderLetter letter;
    letter.report = kGroupOrderTitle;
    letter.titles = {{3083, 1083, QStringLiteral("ATOSTOGŲ ĮSAKYMAS")}};
    letter.dateLine = groupOrderDateLine(order);
    letter.text = texts.text;
    letter.headPosition = texts.headPosition;
    letter.headName = texts.headName;
    letter.logo = rpt::companyLogo(ctx);
    letter.acknowledgeOnce = acknowledgeOnce;
    return runReport(host, walk, orderLetterLayout(s, letter, &cur.text), ro);
}

}  // namespace hr::vac
