#include "hr/staff/order_print.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/contracts/order_texts.h"
#include "report/logo.h"
#include "storage/errors.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <map>

namespace hr::staff {

namespace {

using namespace rpt;

FontSpec serif(double pt, bool bold = false, bool italic = false) {
    FontSpec f = font(QStringLiteral("Times New Roman"), pt, bold);
    f.italic = italic;
    return f;
}

Layout orderLayout(const ReportSession& s, const QString& dateLine, const OrderClosing& c, std::shared_ptr<const QImage> logo,
                   const QString* paragraph) {
    Layout l;
    l.title = kOrderPrintTitle;
    l.marginLeft = 250;
    l.marginTop = 865;
    Band h;
    if (logo && !logo->isNull()) h.elements.push_back(image(52, 104, 1844, 1156, logo));
    const int lines[3] = {52, 260, 469};
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(1406, lines[i], 5677, 313, s.company[i], serif(14, true)));
    h.elements.push_back(text(3719, 885, 2000, 313, QStringLiteral("ĮSAKYMAS"), serif(14, true)));
    h.elements.push_back(text(2667, 1083, 4500, 313, QStringLiteral("DĖL KVALIFIKACIJOS KĖLIMO"), serif(14, true)));
    h.elements.push_back(text(2052, 1302, 4375, 260, dateLine, serif(12, true)));
    // The paragraphs start 3094 from the top of the page.
    h.height = 3094 - l.marginTop;
    l.pageHeader = h;

    Band d;
    Element line = field(
        313, 104, 7240, 208, QString(), [paragraph](const RunInfo&) { return Value(*paragraph); }, serif(10));
    line.multiline = true;
    d.elements.push_back(line);
    if (!c.acknowledgeOnce)
        d.elements.push_back(text(313, 313, 1500, 200, QStringLiteral("Susipažinau:"), serif(9, false, true)));
    d.height = c.acknowledgeOnce ? 313 : 521;
    l.details[0] = d;

    Band f;
    Element closing = text(313, 313, 7240, 469, c.text, font(QStringLiteral("Arial"), 10));
    closing.multiline = true;
    f.elements.push_back(closing);
    f.elements.push_back(text(365, 938, 4400, 200, c.headPosition, font(QStringLiteral("Arial"), 10)));
    f.elements.push_back(text(4844, 938, 2900, 200, c.headName, font(QStringLiteral("Arial"), 10)));
    if (c.acknowledgeOnce)
        f.elements.push_back(text(365, 1250, 1500, 200, QStringLiteral("Susipažinau:"), serif(9, false, true)));
    f.height = 1460;
    l.summary = f;
    return l;
}

}  // namespace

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
    b.rec.NUO = INT32_MIN;
    b.setFrom(db::KVALISB::ID_KEY);
    while (b.next() && b.rec.ID == order.ID) lines.push_back(b.rec);
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KVALISB"));
    ctx.error().clear();
    if (lines.empty()) return {};
    // By staff number, then course start: the order of KIB:TN_KEY.
    std::stable_sort(lines.begin(), lines.end(), [](const db::KVALISB_Rec& a, const db::KVALISB_Rec& c) {
        return a.TN != c.TN ? a.TN < c.TN : a.NUO < c.NUO;
    });
    std::map<int, db::ZM01D_Rec> cards;
    auto& z = ctx.table<db::ZM01D>();
    for (const db::KVALISB_Rec& l : lines) {
        if (cards.count(l.TN)) continue;
        z.clear();
        z.rec.TN = l.TN.value();
        if (!z.get(db::ZM01D::TN_KEY)) z.clear();
        cards[l.TN] = z.rec;
    }
    ctx.error().clear();
    std::vector<QString> rows;
    for (const db::KVALISB_Rec& l : lines) {
        const db::ZM01D_Rec& card = cards[l.TN];
        rows.push_back(QString(7, QLatin1Char(' ')) + QString::number(int(rows.size()) + 1) + QStringLiteral(". ") +
                       app::rclip(dlg::PAVADIN(ctx, 33, card.PAR)) + QLatin1Char(' ') + app::rclip(card.PVT.str()) +
                       QStringLiteral(" bus kvalifikacijos kėlimo kursuose nuo ") + app::shortDate(l.NUO) +
                       QStringLiteral(" iki ") + app::shortDate(l.IKI) + QStringLiteral(" ."));
    }
    QString cur;
    ListWalk<QString> walk(rows, [&cur](Engine& e, const QString& r) {
        cur = r;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk, orderLayout(s, orderDateLine(order.IDATA, order.INR.str()), closing, companyLogo(ctx), &cur),
                     ro);
}

}  // namespace hr::staff
