// The ruled table: where its head, rules, captions and cells stand for
// columns that meet and columns with gaps, each way of ruling a band, the
// head in two tiers, and a table run through the engine.
#include "report/ruled_table.h"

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
    // groups ruled off; then the captions column by column: across both
    // tiers, a group's over its columns', a caption of two lines wrapped
    // in the middle of both tiers, and none for a column not given one.
    EXPECT_EQ(placed(h), (std::vector<Placed>{{B, 0, 100, 3500, 400},
                                              {L, 1000, 100, 0, 400},
                                              {L, 1500, 300, 0, 200},
                                              {L, 2000, 100, 0, 400},
                                              {L, 2500, 100, 0, 400},
                                              {L, 3000, 300, 0, 200},
                                              {L, 1000, 300, 1000, 0},
                                              {L, 2500, 300, 1000, 0},
                                              {T, 20, 200, 960, 180},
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
    EXPECT_TRUE(h.elements[12].multiline);
    EXPECT_FALSE(h.elements[11].multiline);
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
    // lines, wraps within it, in the middle of a head that grows to hold it.
    const RuledTable t({0, 500, 1100, 3000}, {20, 15, 150, kBold, Qt::AlignHCenter}, {});
    const QString wide = QStringLiteral("Priklauso atostogų dienų (kal. d.)");
    const struct {
        QStringList captions;
        bool grows;
        std::vector<bool> wrapped;
    } cases[] = {
        {{QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Pavardė, vardas")}, false, {false, false, false}},
        {{QStringLiteral("Eil.\nNr."), QStringLiteral("Data"), QStringLiteral("Pavardė, vardas")}, false, {true, false, false}},
        {{QStringLiteral("Nr."), wide, QStringLiteral("Pavardė, vardas")}, true, {false, true, false}},
        {{QStringLiteral("Atestacijos\nkomisijos\nsprendimas"), QStringLiteral("Data")}, true, {true, false}},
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
            ASSERT_LT(col, c.wrapped.size());
            EXPECT_EQ(e.multiline, c.wrapped[col]) << name.toStdString() << " column " << col;
            EXPECT_EQ(e.x, t.left(int(col)) + 20);
            EXPECT_EQ(e.w, t.right(int(col)) - t.left(int(col)) - 40);
            if (e.multiline) {
                // In the middle of the head, its lines inside it.
                EXPECT_EQ(e.y, 1015);
                EXPECT_EQ(e.h, height - 30);
                EXPECT_TRUE(e.align & Qt::AlignVCenter);
                EXPECT_LE(measureText(e.font, e.text, e.w, true).height(), e.h) << name.toStdString();
            } else {
                EXPECT_EQ(e.h, 150);
            }
            ++col;
        }
        EXPECT_EQ(col, c.wrapped.size());
    }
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

TEST(RuledTable, ACellWrapsWhereItsRowHasRoomAndIsCutOtherwise) {
    const RuledTable t({0, 1000, 2000}, {}, {30, 20, 180, kRow});
    const QString longText = QStringLiteral("Dell Latitude, serijos Nr. 5CG1234XYZ");
    const struct {
        int row;
        QString text;
        bool wraps;
    } cases[] = {
        {220, QStringLiteral("Dell"), false},
        {220, longText, false},  // one line's room: cut at its box
        {440, QStringLiteral("Dell"), false},
        {440, longText, true},
        // A word wider than the column does not wrap.
        {440, QStringLiteral("Nešiojamasiskompiuteriskartusukrovikliu"), false},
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
        EXPECT_EQ(cell->text, c.text);
        EXPECT_EQ(bool(doc.pages[0].styleOf(*cell).flags & Qt::TextWordWrap), c.wraps) << what;
        EXPECT_DOUBLE_EQ(cell->rect.width(), 940) << what;
        EXPECT_DOUBLE_EQ(cell->rect.height(), c.wraps ? c.row - 40 : 180) << what;
        if (c.wraps) {
            EXPECT_LE(measureText(kRow, c.text, 940, true).height(), cell->rect.height()) << what;
        }
    }
}
