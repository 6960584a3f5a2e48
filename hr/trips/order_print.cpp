/*
 * Builds all the text of a trip order in memory before the report runs: first the order's lines,
 * then the employees' cards, then one sentence for each line. The walk hands these sentences to
 * the layout one at a time through a shared string. The result is empty when the tables are not
 * available or the order has no lines.
 */
#include "hr/trips/order_print.h"

#include "dialogs/helpers.h"
#include "hr/orders/order_letter.h"
#include "hr/trips/trips.h"
#include "report/logo.h"
#include "storage/errors.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <map>

namespace hr::trips {

using namespace rpt;

RunResult KOMANDIRUOTES_R(st::Context& ctx, Host& host, const ReportSession& s, const db::KOM_DIRA_Rec& order,
                          const staff::OrderClosing& closing) {
    ui::TableUses uses{ctx.table<db::KOM_DIRB>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    const std::vector<db::KOM_DIRB_Rec> lines = orderLines(ctx, order.ID);
    // A full read ends with E_EOF; another error is reported, and the lines read before it are
    // still printed.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KOM_DIRB"));
    ctx.error().clear();
    if (lines.empty()) return {};
    std::vector<int> staffNumbers;
    for (const db::KOM_DIRB_Rec& l : lines) staffNumbers.push_back(l.TN);
    std::map<int, db::ZM01D_Rec> cards = lineCards(ctx, staffNumbers);
    std::vector<QString> rows;
    for (const db::KOM_DIRB_Rec& l : lines) {
        // If lineCards has no card for the number, operator[] adds an empty one, so the line is
        // still printed under its own number.
        const db::ZM01D_Rec& card = cards[l.TN];
        rows.push_back(tripSentence(int(rows.size()) + 1, dlg::PAVADIN(ctx, 33, card.PAR), card.PVT.str(), l));
    }
    QString cur;
    // The layout holds the address of cur: it is filled before detail runs and must outlive
    // runReport.
    ListWalk<QString> walk(rows, [&cur](Engine& e, const QString& r) {
        cur = r;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    OrderLetter letter;
    letter.report = staff::kOrderPrintTitle;
    letter.titles = {{3719, 885, QStringLiteral("ĮSAKYMAS")}, {3104, 1094, QStringLiteral("DĖL KOMANDIRUOTĖS")}};
    letter.dateLine = tripDateLine(order);
    letter.text = closing.text;
    letter.headPosition = closing.headPosition;
    letter.headName = closing.headName;
    letter.logo = companyLogo(ctx);
    letter.acknowledgeOnce = closing.acknowledgeOnce;
    letter.sentenceHeight = 312;
    letter.acknowledgeAt = 417;
    return runReport(host, walk, orderLetterLayout(s, letter, &cur), ro);
}

}  // namespace hr::trips
