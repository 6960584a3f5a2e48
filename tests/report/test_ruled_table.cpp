// The ruled table: where its head, rules, captions and cells stand for
// columns that meet and columns with gaps, each way of ruling a band, the
// head in two tiers, and a table run through the engine.
#include "report/ruled_table.h"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

using namespace rpt;

namespace {

using Placed = std::tuple<int, int, int, int, int>;  // kind, x, y, w, h

std::vector<Placed> placed(const Band& b) {
    std::vector<Placed> out;
    for (const Element& e : b.elements) out.emplace_back(int(e.kind), e.x, e.y, e.w, e.h);
    return out;
}

constexpr int B = Element::Box, L = Element::Line, T = Element::Text, F = Element::Field;

const FontSpec kBold = font(QStringLiteral("Arial"), 8, true);
const FontSpec kRow = font(QStringLiteral("Arial Narrow"), 8);

}  // namespace

TEST(RuledTable, AGridHeadAndRowStandOnTheColumnsEdges) {
    const RuledTable t({100, 600, 1600, 2000}, {20, 10, 360, kBold, Qt::AlignCenter}, {30, 20, 180, kRow});
    EXPECT_EQ(t.columns(), 3);
    EXPECT_EQ(t.left(), 100);
    EXPECT_EQ(t.right(1), 1600);
    EXPECT_EQ(t.width(), 1900);
    Band h;
    t.head(h, 1000, 380, {QStringLiteral("Nr."), QStringLiteral("Vardas\npavardė")});
    // The frame, then each column's rule and caption; the third has none.
    EXPECT_EQ(placed(h), (std::vector<Placed>{{B, 100, 1000, 1900, 380},
                                              {T, 120, 1010, 460, 360},
                                              {L, 600, 1000, 0, 380},
                                              {T, 620, 1010, 960, 360},
                                              {L, 1600, 1000, 0, 380}}));
    EXPECT_EQ(h.elements[3].text, QStringLiteral("Vardas\npavardė"));
    EXPECT_EQ(h.elements[3].font, kBold);
    EXPECT_EQ(h.elements[3].align, Qt::AlignCenter);
    EXPECT_EQ(h.elements[0].penMils, 5);

    Band d = t.row(220);
    EXPECT_EQ(d.height, 220);
    t.cell(
        d, 0, [](const RunInfo&) { return Value(int64_t(7)); }, Qt::AlignRight, QStringLiteral("@n3"));
    t.cell(d, 2, [](const RunInfo&) { return Value(QStringLiteral("x")); });
    EXPECT_EQ(
        placed(d),
        (std::vector<Placed>{
            {B, 100, 0, 1900, 220}, {L, 600, 0, 0, 220}, {L, 1600, 0, 0, 220}, {F, 130, 20, 440, 180}, {F, 1630, 20, 340, 180}}));
    EXPECT_EQ(d.elements[3].align, Qt::AlignRight);
    EXPECT_EQ(d.elements[3].font, kRow);
    EXPECT_EQ(format(d.elements[3].picture, d.elements[3].value(RunInfo{})), QStringLiteral("  7"));
}

TEST(RuledTable, EachWayOfRulingABand) {
    const RuledTable t({0, 500, 1200}, {}, {}, 10);
    const struct {
        RuledTable::Rules rules;
        std::vector<Placed> placed;
    } cases[] = {
        {RuledTable::Rules::Grid, {{B, 0, 0, 1200, 200}, {L, 500, 0, 0, 200}}},
        {RuledTable::Rules::Boxes, {{B, 0, 0, 500, 200}, {B, 500, 0, 700, 200}}},
        // Rows that run on into each other: no rule above or below.
        {RuledTable::Rules::Sides, {{L, 0, 0, 0, 200}, {L, 1200, 0, 0, 200}, {L, 500, 0, 0, 200}}},
        {RuledTable::Rules::None, {}},
    };
    for (const auto& c : cases) {
        const Band b = t.row(200, c.rules);
        EXPECT_EQ(placed(b), c.placed) << int(c.rules);
        for (const Element& e : b.elements) EXPECT_EQ(e.penMils, 10);
    }
}

TEST(RuledTable, ColumnsWithGapsAndCaptionsOverSeveral) {
    // The right inset apart from the left one; a caption over two columns
    // spans the gap between them.
    const RuledTable t({{0, 650}, {660, 450}, {1120, 450}}, {0, 20, 160, kBold}, {40, 20, 200, kRow, Qt::AlignLeft, 60});
    EXPECT_EQ(t.width(), 1570);
    Band h;
    t.caption(h, 1, 3, 900, QStringLiteral("Kuro norma")).align = Qt::AlignHCenter;
    t.underline(h, 0, 3, 900);
    const CellText lower{10, 180, 160, kBold, Qt::AlignRight};
    t.caption(h, 2, 3, 900, QStringLiteral("Žiem."), lower);
    EXPECT_EQ(placed(h), (std::vector<Placed>{{T, 660, 920, 910, 160}, {L, 0, 900, 1570, 0}, {T, 1130, 1080, 430, 160}}));
    EXPECT_EQ(h.elements[0].align, Qt::AlignHCenter);
    EXPECT_EQ(h.elements[2].align, Qt::AlignRight);
    Band d = t.row(240, RuledTable::Rules::None);
    t.cell(d, 1, [](const RunInfo&) { return Value(QStringLiteral("ABC123")); });
    EXPECT_EQ(placed(d), (std::vector<Placed>{{F, 700, 20, 350, 200}}));
}

TEST(RuledTable, AHeadInTwoTiersStartsTheRulesInsideAGroupUnderItsCaption) {
    const RuledTable t({0, 1000, 1500, 2000, 2500, 3000, 3500}, {20, 10, 180, kBold}, {});
    Band h;
    t.head(h, 100, 400, 200, {{1, 3, QStringLiteral("Atostogos")}, {4, 6, QStringLiteral("Laikotarpis")}},
           {QStringLiteral("Darbuotojas"), QStringLiteral("Pradžia"), QStringLiteral("Pabaiga"),
            QStringLiteral("Kal. dien.\nskaičius"), QStringLiteral("Pradžia")});
    // The frame, the rules (inside a group from the split down), the
    // groups ruled off; then the captions column by column, each in the
    // middle of its tier: across both tiers, a group's over its columns',
    // a caption of two lines wrapped across both tiers, and none for a
    // column not given one.
    EXPECT_EQ(placed(h), (std::vector<Placed>{{B, 0, 100, 3500, 400},
                                              {L, 1000, 100, 0, 400},
                                              {L, 1500, 300, 0, 200},
                                              {L, 2000, 100, 0, 400},
                                              {L, 2500, 100, 0, 400},
                                              {L, 3000, 300, 0, 200},
                                              {L, 1000, 300, 1000, 0},
                                              {L, 2500, 300, 1000, 0},
                                              {T, 20, 110, 960, 380},
                                              {T, 1020, 110, 960, 180},
                                              {T, 1020, 310, 460, 180},
                                              {T, 1520, 310, 460, 180},
                                              {T, 2020, 110, 460, 380},
                                              {T, 2520, 110, 960, 180},
                                              {T, 2520, 310, 460, 180}}));
    QStringList texts;
    for (size_t i = 8; i < h.elements.size(); ++i) texts << h.elements[i].text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Darbuotojas"), QStringLiteral("Atostogos"), QStringLiteral("Pradžia"),
                                  QStringLiteral("Pabaiga"), QStringLiteral("Kal. dien.\nskaičius"),
                                  QStringLiteral("Laikotarpis"), QStringLiteral("Pradžia")}));
    for (size_t i = 8; i < h.elements.size(); ++i) {
        EXPECT_TRUE(h.elements[i].multiline) << i;
        EXPECT_TRUE(h.elements[i].align & Qt::AlignVCenter) << i;
    }
}

TEST(RuledTable, TheEngineDrawsTheRowsValuesInTheirCells) {
    const RuledTable t({0, 1000, 3000}, {20, 10, 180, kBold, Qt::AlignCenter}, {30, 10, 180, kRow});
    Layout l;
    l.title = QStringLiteral("VIS_test");
    Band h;
    t.head(h, 0, 200, {QStringLiteral("Tab."), QStringLiteral("Vardas")});
    h.height = 200;
    l.pageHeader = h;
    const std::vector<std::pair<int, QString>> rows = {{1, QStringLiteral("Jonaitis Jonas")},
                                                       {2, QStringLiteral("Petraitienė Ona")}};
    size_t i = 0;
    Band d = t.row(200);
    t.cell(
        d, 0, [&](const RunInfo&) { return Value(int64_t(rows[i].first)); }, Qt::AlignRight, QStringLiteral("@n3"));
    t.cell(d, 1, [&](const RunInfo&) { return Value(rows[i].second); });
    l.details[0] = d;
    Engine e(l);
    for (i = 0; i < rows.size(); ++i) e.detail(0);
    const Document doc = e.finish();
    ASSERT_EQ(doc.count(), 1);
    // A right-aligned number is drawn without its leading blanks.
    EXPECT_EQ(doc.texts(0),
              (QStringList{QStringLiteral("Tab."), QStringLiteral("Vardas"), QStringLiteral("1"),
                           QStringLiteral("Jonaitis Jonas"), QStringLiteral("2"), QStringLiteral("Petraitienė Ona")}));
    // The head's frame and the two rows', each with its one column rule.
    int frames = 0, rules = 0;
    for (const DrawOp& op : doc.pages[0].ops) {
        if (op.kind == DrawOp::Rect && qRound(op.rect.width()) == 3000) ++frames;
        if (op.kind == DrawOp::Line && qRound(op.line().dx()) == 0) ++rules;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(rules, 3);
}

TEST(RuledTable, AHeadGrowsToTheLinesItsCaptionsNeed) {
    // Narrow columns: a caption too wide for its column, or of several
    // lines, wraps within it, and the head grows to hold it; every caption,
    // of one line or several, stands in the middle of the head.
    const RuledTable t({0, 500, 1100, 3000}, {20, 15, 150, kBold, Qt::AlignHCenter}, {});
    const QString wide = QStringLiteral("Priklauso atostogų dienų (kal. d.)");
    const struct {
        QStringList captions;
        bool grows;
    } cases[] = {
        {{QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Pavardė, vardas")}, false},
        {{QStringLiteral("Eil.\nNr."), QStringLiteral("Data"), QStringLiteral("Pavardė, vardas")}, false},
        {{QStringLiteral("Nr."), wide, QStringLiteral("Pavardė, vardas")}, true},
        {{QStringLiteral("Atestacijos\nkomisijos\nsprendimas"), QStringLiteral("Data")}, true},
    };
    for (const auto& c : cases) {
        const QString name = c.captions.join(QLatin1Char('|'));
        Band h;
        h.height = 100;
        const int height = t.head(h, 1000, 300, c.captions);
        EXPECT_EQ(height > 300, c.grows) << name.toStdString();
        EXPECT_GE(height, 300);
        EXPECT_EQ(h.height, 1000 + height) << name.toStdString();
        ASSERT_EQ(h.elements.front().kind, Element::Box);
        EXPECT_EQ(h.elements.front().h, height);
        size_t col = 0;
        for (const Element& e : h.elements) {
            if (e.kind != Element::Text) continue;
            EXPECT_EQ(e.x, t.left(int(col)) + 20);
            EXPECT_EQ(e.w, t.right(int(col)) - t.left(int(col)) - 40);
            // In the middle of the head, its lines inside it.
            EXPECT_TRUE(e.multiline) << name.toStdString() << " column " << col;
            EXPECT_EQ(e.y, 1015) << name.toStdString() << " column " << col;
            EXPECT_EQ(e.h, height - 30) << name.toStdString() << " column " << col;
            EXPECT_TRUE(e.align & Qt::AlignVCenter);
            EXPECT_LE(measureText(e.font, e.text, e.w, true).height(), e.h) << name.toStdString();
            ++col;
        }
        EXPECT_EQ(col, size_t(c.captions.size()));
    }
    // A caption exactly as wide as its column keeps to its line: the head
    // stays as low as it was asked, lower than a second line would need.
    // Widths are whole 64ths of a unit, so 64 letters make a whole number.
    const QString exact(64, QLatin1Char('W'));
    const double exactWidth = measureText(kBold, exact, 1e9, false).width();
    ASSERT_EQ(exactWidth, std::round(exactWidth));
    const RuledTable fitted({0, int(exactWidth) + 40}, {20, 15, 150, kBold, Qt::AlignHCenter}, {});
    const int low = int(std::ceil(measureText(kBold, exact, exactWidth, true).height())) + 29;
    Band one;
    EXPECT_EQ(fitted.head(one, 0, low, {exact}), low);
    // A caption across both tiers taller than the two tiers together
    // deepens the head to its lines.
    const QString tall = QStringLiteral("Atestacijos\nkomisijos\nsprendimas");
    Band tiers;
    const int deep =
        t.head(tiers, 0, 300, 150, {{1, 3, QStringLiteral("Data")}}, {tall, QStringLiteral("Nuo"), QStringLiteral("Iki")});
    EXPECT_GE(deep, std::ceil(measureText(kBold, tall, 460, true).height()) + 30);
    EXPECT_EQ(tiers.elements.front().h, deep);
    // In two tiers a group's caption too long for its columns deepens the
    // upper tier, and the rules inside the group start below it.
    Band h;
    const int height = t.head(h, 0, 400, 200, {{1, 3, wide + QLatin1Char(' ') + wide}},
                              {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Vardas")});
    EXPECT_GT(height, 400);
    ASSERT_EQ(h.elements[2].kind, Element::Line);
    const int split = h.elements[2].y;
    EXPECT_GT(split, 200);
    EXPECT_EQ(h.elements[2].h, height - split);
}

TEST(RuledTable, ACellWrapsWhereItsRowHasRoomIsSetSmallerAndCutBetweenWordsOtherwise) {
    const RuledTable t({0, 1000, 2000}, {}, {30, 20, 180, kRow});
    const QString longText = QStringLiteral("Dell Latitude, serijos Nr. 5CG1234XYZ Dell Latitude, serijos Nr. 5CG1234XYZ");
    // Half as wide again as the column at its own type, so a type 30 %
    // smaller holds it.
    QString smaller = QStringLiteral("Kokybės specialistas");
    while (measureText(kRow, smaller + QStringLiteral(" x"), 1e9, false).width() <= 940 * 1.3) smaller += QStringLiteral(" x");
    enum Shown { Whole, Smaller, Words, Letters };
    const struct {
        int row;
        QString text;
        bool wraps;
        Shown shown;
    } cases[] = {
        {220, QStringLiteral("Dell"), false, Whole},
        // One line's room: a smaller type, and cut between words when even
        // the smallest is too wide.
        {220, smaller, false, Smaller},
        {220, longText, false, Words},
        {440, QStringLiteral("Dell"), false, Whole},
        {440, QStringLiteral("Dell Latitude, serijos Nr. 5CG1234XYZ"), true, Whole},
        // A word wider than the column does not wrap; its letters are cut.
        {440, QStringLiteral("Nešiojamasiskompiuteriskartusukrovikliu"), false, Letters},
    };
    for (const auto& c : cases) {
        Layout l;
        l.title = QStringLiteral("VIS_test");
        Band d = t.row(c.row);
        t.cell(d, 0, [&](const RunInfo&) { return Value(c.text); });
        l.details[0] = d;
        Engine e(l);
        e.detail(0);
        const Document doc = e.finish();
        ASSERT_EQ(doc.count(), 1);
        const DrawOp* cell = nullptr;
        for (const DrawOp& op : doc.pages[0].ops)
            if (op.kind == DrawOp::Text) cell = &op;
        ASSERT_NE(cell, nullptr);
        const auto what = std::to_string(c.row) + " " + c.text.toStdString();
        const FontSpec& f = doc.pages[0].fontOf(*cell);
        EXPECT_EQ(bool(doc.pages[0].styleOf(*cell).flags & Qt::TextWordWrap), c.wraps) << what;
        EXPECT_DOUBLE_EQ(cell->rect.width(), 940) << what;
        EXPECT_DOUBLE_EQ(cell->rect.height(), c.wraps ? c.row - 40 : 180) << what;
        EXPECT_EQ(f.points < kRow.points, c.shown != Whole) << what;
        EXPECT_GE(f.points, kRow.points * 0.7 - 1e-9) << what;
        if (c.wraps) EXPECT_LE(measureText(f, cell->text, 940, true).height(), cell->rect.height()) << what;
        else EXPECT_LE(measureText(f, cell->text, 940, false).width(), 940) << what;
        if (c.shown == Whole || c.shown == Smaller) {
            EXPECT_EQ(cell->text, c.text) << what;
        } else {
            // Cut: as much as fits, whole words where there are any.
            ASSERT_FALSE(cell->text.isEmpty()) << what;
            EXPECT_TRUE(c.text.startsWith(cell->text)) << what;
            const qsizetype next = c.text.indexOf(QLatin1Char(' '), cell->text.size() + 1);
            if (c.shown == Words) {
                EXPECT_EQ(c.text.at(cell->text.size()), QLatin1Char(' ')) << what;
                EXPECT_GT(measureText(f, c.text.left(next), 940, false).width(), 940) << what;
            } else {
                EXPECT_GT(measureText(f, c.text.left(cell->text.size() + 1), 940, false).width(), 940) << what;
            }
        }
    }
}

TEST(RuledTable, AValueAcrossColumnsHasNoRuleUnderIt) {
    const RuledTable t({0, 500, 1000, 1500, 2000}, {}, {30, 20, 180, kRow});
    const ValueFn v = [](const RunInfo&) { return Value(QStringLiteral("Banko informacija")); };
    const struct {
        RuledTable::Rules rules;
        int top;
        std::vector<Placed> placed;
    } cases[] = {
        // Below the first line: the rules inside the span end where it begins.
        {RuledTable::Rules::Sides,
         200,
         {{L, 0, 0, 0, 400},
          {L, 2000, 0, 0, 400},
          {L, 500, 0, 0, 400},
          {L, 1000, 0, 0, 200},
          {L, 1500, 0, 0, 200},
          {F, 530, 210, 1440, 160}}},
        // From the row's top: none of them is drawn.
        {RuledTable::Rules::Grid, 0, {{B, 0, 0, 2000, 400}, {L, 500, 0, 0, 400}, {F, 530, 10, 1440, 160}}},
    };
    for (const auto& c : cases) {
        Band d = t.row(400, c.rules);
        const Element& e = t.span(d, 1, 4, c.top, v, {30, 10, 160, kRow});
        EXPECT_EQ(e.minPoints, kRow.points * 0.7);
        EXPECT_EQ(placed(d), c.placed) << c.top;
    }
}
