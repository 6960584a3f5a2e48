/*
 * Turns one group order into a printed letter. The order's lines are read, sorted by employee and
 * course start, joined with the employees' cards and worded as one sentence each; the shared
 * letter layout then prints them under the heading and above the closing text. The caller supplies
 * the order header and the closing texts.
 */
#include "hr/staff/order_print.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/contracts/order_texts.h"
#include "hr/orders/order_letter.h"
#include "report/logo.h"
#include "storage/errors.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <map>

namespace hr::staff {

using namespace rpt;

QString orderDateLine(int32_t date, const QString& number) {
    const contracts::DateWords w = contracts::wordsOf(date);
    return w.year + QStringLiteral(" m. ") + w.month + QStringLiteral("  ") + w.day + QStringLiteral(" d. Nr. ") + number;
}

RunResult KVALIFIKACIJOS_R(st::Context& ctx, Host& host, const ReportSession& s, const db::KVALIS_Rec& order,
                           const OrderClosing& closing) {
    ui::TableUses uses{ctx.table<db::KVALISB>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    std::vector<db::KVALISB_Rec> lines;
    auto& b = ctx.table<db::KVALISB>();
    b.clear();
    b.rec.ID = order.ID.value();
    // The lowest possible course start places the search before the order's first line, so the
    // loop meets them all and stops at the next order's number.
    b.rec.NUO = INT32_MIN;
    b.setFrom(db::KVALISB::ID_KEY);
    while (b.next() && b.rec.ID == order.ID) lines.push_back(b.rec);
    // Running off the end of the table is the normal finish when this order is last in the key, so
    // only another error warns.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KVALISB"));
    ctx.error().clear();
    if (lines.empty()) return {};
    // By staff number, then course start: the order of KIB:TN_KEY.
    std::stable_sort(lines.begin(), lines.end(), [](const db::KVALISB_Rec& a, const db::KVALISB_Rec& c) {
        return a.TN != c.TN ? a.TN < c.TN : a.NUO < c.NUO;
    });
    std::vector<int> staff;
    for (const db::KVALISB_Rec& l : lines) staff.push_back(l.TN);
    std::map<int, db::ZM01D_Rec> cards = lineCards(ctx, staff);
    std::vector<QString> rows;
    for (const db::KVALISB_Rec& l : lines) {
        const db::ZM01D_Rec& card = cards[l.TN];
        // The number is taken before the row is added: with no rows yet it is 0 + 1, so the first
        // line prints as "1. ".
        rows.push_back(QString(7, QLatin1Char(' ')) + QString::number(int(rows.size()) + 1) + QStringLiteral(". ") +
                       app::rclip(dlg::PAVADIN(ctx, 33, card.PAR)) + QLatin1Char(' ') + app::rclip(card.PVT.str()) +
                       QStringLiteral(" bus kvalifikacijos kėlimo kursuose nuo ") + app::shortDate(l.NUO) +
                       QStringLiteral(" iki ") + app::shortDate(l.IKI) + QStringLiteral(" ."));
    }
    // The walk copies each sentence in here before it prints a detail band, and the layout reads
    // it through the pointer, so it must outlive runReport.
    QString cur;
    ListWalk<QString> walk(rows, [&cur](Engine& e, const QString& r) {
        cur = r;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    OrderLetter letter;
    letter.report = kOrderPrintTitle;
    letter.titles = {{3719, 885, QStringLiteral("ĮSAKYMAS")}, {2667, 1083, QStringLiteral("DĖL KVALIFIKACIJOS KĖLIMO")}};
    letter.dateLine = orderDateLine(order.IDATA, order.INR.str());
    letter.text = closing.text;
    letter.headPosition = closing.headPosition;
    letter.headName = closing.headName;
    letter.logo = companyLogo(ctx);
    letter.acknowledgeOnce = closing.acknowledgeOnce;
    return runReport(host, walk, orderLetterLayout(s, letter, &cur), ro);
}

}  // namespace hr::staff
