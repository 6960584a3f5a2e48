#include "hr/vacations/group_order_print.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/contracts/order_texts.h"
#include "report/logo.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <map>

namespace hr::vac {

namespace {

using namespace rpt;

FontSpec serif(double pt, bool bold = false, bool italic = false) {
    FontSpec f = font(QStringLiteral("Times New Roman"), pt, bold);
    f.italic = italic;
    return f;
}
FontSpec arial(double pt) { return font(QStringLiteral("Arial"), pt); }

struct Sentence {
    QString text;
};

Layout groupOrderLayout(const ReportSession& s, const QString& dateLine, const OrderTexts& texts,
                        std::shared_ptr<const QImage> logo, bool once, const Sentence* cur) {
    Layout l;
    l.title = kGroupOrderTitle;
    l.marginLeft = 250;
    l.marginTop = 865;
    Band h;
    if (logo && !logo->isNull()) h.elements.push_back(image(52, 104, 1844, 1156, logo));
    const int lines[3] = {52, 260, 469};
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(1406, lines[i], 5677, 313, s.company[i], serif(14, true)));
    h.elements.push_back(text(3083, 1083, 3000, 313, QStringLiteral("ATOSTOGŲ ĮSAKYMAS"), serif(14, true)));
    h.elements.push_back(text(2052, 1302, 4375, 260, dateLine, serif(12, true)));
    // The lines start 3094 from the top of the page.
    h.height = 3094 - l.marginTop;
    l.pageHeader = h;

    Band d;
    Element sentence = field(
        313, 104, 7240, 208, QString(), [cur](const RunInfo&) { return Value(cur->text); }, serif(10));
    sentence.multiline = true;
    d.elements.push_back(sentence);
    if (!once) d.elements.push_back(text(313, 313, 1500, 200, QStringLiteral("Susipažinau:"), serif(9, false, true)));
    d.height = once ? 313 : 521;
    l.details[0] = d;

    Band c;
    Element free = text(313, 313, 7240, 469, texts.text, arial(10));
    free.multiline = true;
    c.elements.push_back(free);
    c.elements.push_back(text(365, 938, 4400, 200, texts.headPosition, arial(10)));
    c.elements.push_back(text(4844, 938, 2900, 200, texts.headName, arial(10)));
    if (once) c.elements.push_back(text(365, 1250, 1500, 200, QStringLiteral("Susipažinau:"), serif(9, false, true)));
    c.height = 1460;
    l.summary = c;
    return l;
}

}  // namespace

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
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("ATOISB"));
    ctx.error().clear();
    if (lines.empty()) return {};
    // Each employee's card once.
    std::map<int, db::ZM01D_Rec> cards;
    auto& z = ctx.table<db::ZM01D>();
    for (const db::ATOISB_Rec& l : lines) {
        if (cards.count(l.TN)) continue;
        z.clear();
        z.rec.TN = l.TN.value();
        if (!z.get(db::ZM01D::TN_KEY)) z.clear();
        cards[l.TN] = z.rec;
    }
    ctx.error().clear();
    std::vector<Sentence> rows;
    int n = 0;
    for (const db::ATOISB_Rec& l : lines) {
        const db::ZM01D_Rec& card = cards[l.TN];
        rows.push_back({groupOrderSentence(++n, dlg::PAVADIN(ctx, 33, card.PAR), card.PVT.str(), l.APR, l.APB)});
    }
    Sentence cur;
    ListWalk<Sentence> walk(rows, [&cur](Engine& e, const Sentence& r) {
        cur = r;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk,
                     groupOrderLayout(s, groupOrderDateLine(order), texts, rpt::companyLogo(ctx), acknowledgeOnce, &cur), ro);
}

}  // namespace hr::vac
