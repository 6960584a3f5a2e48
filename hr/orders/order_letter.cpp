/*
 * Describes the printed page of a group order as a layout of three bands: a header repeated on
 * each page, a detail band per order line and a closing summary. lineCards() separately collects
 * the employee records that the lines refer to. The layout holds no sentence text itself, only the
 * caller's pointer to it.
 */
#include "hr/orders/order_letter.h"

namespace hr {

namespace {

using namespace rpt;

FontSpec serif(double pt, bool bold = false, bool italic = false) {
    FontSpec f = font(QStringLiteral("Times New Roman"), pt, bold);
    f.italic = italic;
    return f;
}
FontSpec arial(double pt) { return font(QStringLiteral("Arial"), pt); }

}  // namespace

std::map<int, db::ZM01D_Rec> lineCards(st::Context& ctx, const std::vector<int>& staff) {
    std::map<int, db::ZM01D_Rec> cards;
    auto& z = ctx.table<db::ZM01D>();
    for (int tn : staff) {
        if (cards.count(tn)) continue;
        z.clear();
        z.rec.TN = int16_t(tn);
        // A failed read may leave the searched number in the buffer, so it is cleared before being
        // stored.
        if (!z.get(db::ZM01D::TN_KEY)) z.clear();
        cards[tn] = z.rec;
    }
    ctx.error().clear();
    return cards;
}

Layout orderLetterLayout(const ReportSession& s, const OrderLetter& o, const QString* sentence) {
    Layout l;
    l.title = o.report;
    l.marginLeft = 250;
    l.marginTop = 865;
    Band h;
    if (o.logo && !o.logo->isNull()) h.elements.push_back(image(52, 104, 1844, 1156, o.logo));
    const int lines[3] = {52, 260, 469};
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(1406, lines[i], 5677, 313, s.company[i], serif(14, true)));
    // The width shrinks as x grows, so a title's right edge stays at 7750: x 2000 gives a width of
    // 5750.
    for (const OrderLetter::Title& t : o.titles) h.elements.push_back(text(t.x, t.y, 7750 - t.x, 313, t.text, serif(14, true)));
    h.elements.push_back(text(2052, 1302, 4375, 260, o.dateLine, serif(12, true)));
    // The sentences start 3094 from the top of the page.
    h.height = 3094 - l.marginTop;
    l.pageHeader = h;

    Band d;
    // The sentence is read through the pointer as each line prints, so the string must outlive the
    // printing and be set before each line.
    Element line = field(
        313, 104, 7240, o.sentenceHeight, QString(), [sentence](const RunInfo&) { return Value(*sentence); }, serif(10));
    line.multiline = true;
    d.elements.push_back(line);
    if (!o.acknowledgeOnce)
        d.elements.push_back(text(313, o.acknowledgeAt, 1500, 200, QStringLiteral("Susipažinau:"), serif(9, false, true)));
    // With the default acknowledgeAt of 313 the band is 521 high, or 313 when the acknowledgement
    // comes once at the end.
    d.height = o.acknowledgeOnce ? o.acknowledgeAt : o.acknowledgeAt + 208;
    l.details[0] = d;

    Band c;
    Element free = text(313, 313, 7240, 469, o.text, arial(10));
    free.multiline = true;
    c.elements.push_back(free);
    c.elements.push_back(text(365, 938, 4400, 200, o.headPosition, arial(10)));
    c.elements.push_back(text(4844, 938, 2900, 200, o.headName, arial(10)));
    if (o.acknowledgeOnce)
        c.elements.push_back(text(365, 1250, 1500, 200, QStringLiteral("Susipažinau:"), serif(9, false, true)));
    c.height = 1460;
    l.summary = c;
    return l;
}

}  // namespace hr
