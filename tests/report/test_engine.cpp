/*
 * Feeds small layouts to the band engine and checks the drawing operations on the pages that come
 * back. A layout holds closures that read the current row, so a test sets that row, calls detail()
 * with the index of a band, and calls finish() once after the last row to get the document.
 * Grouping, totals and page breaks are judged by the order of the texts on a page, placing by
 * rectangles, and pictures by rendered pixels. Positions are in thousandths of an inch: an upright
 * page is 8268 x 11693.
 */
#include "report/band.h"

#include <gtest/gtest.h>

using namespace rpt;

namespace {

struct Row {
    QString dept;
    QString name;
    int amount;
};

// A department list: a group on the department with its count and sum in
// the footer, one row per employee.
Layout deptLayout(const Row*& cur, int rowHeight = 200) {
    // The closures below capture cur by reference and so follow the caller's own pointer. That
    // pointer must outlive the layout and any engine made from it.
    Layout l;
    l.title = QStringLiteral("VIS_test");
    Band ph;
    ph.height = 300;
    ph.elements.push_back(text(0, 0, 4000, 200, QStringLiteral("Antraštė")));
    ph.elements.push_back(
        field(5000, 0, 2000, 200, QString(), [](const RunInfo& i) { return Value(QStringLiteral("Psl. %1").arg(i.page)); }));
    l.pageHeader = ph;
    Group g;
    // A change of this value from one row to the next closes the group, so rows have to arrive
    // sorted by department.
    g.key = [&cur] { return Value(cur->dept); };
    Band gh;
    gh.height = 200;
    gh.elements.push_back(
        field(0, 0, 4000, 200, QString(), [&cur](const RunInfo&) { return Value(QStringLiteral("Skyrius ") + cur->dept); }));
    g.header = gh;
    Band gf;
    gf.height = 200;
    gf.elements.push_back(
        field(0, 0, 3000, 200, QString(), [&cur](const RunInfo&) { return Value(QStringLiteral("Viso ") + cur->dept); }));
    // Tally::Count counts rows. With Reset::Group it starts again for the next department: 2 for
    // A, then 1 for B.
    gf.elements.push_back(total(3000, 0, 1000, 200, QStringLiteral("@n_6"), Tally::Count, Reset::Group,
                                [](const RunInfo&) { return Value(int64_t(1)); }));
    gf.elements.push_back(total(4000, 0, 1500, 200, QStringLiteral("@n-_10.2"), Tally::Sum, Reset::Group,
                                [&cur](const RunInfo&) { return Value(int64_t(cur->amount)); }));
    g.footer = gf;
    l.groups.push_back(g);
    Band d;
    d.height = rowHeight;
    d.elements.push_back(
        field(200, 0, 3000, rowHeight, QStringLiteral("@s35"), [&cur](const RunInfo&) { return Value(cur->name); }));
    l.details[0] = d;
    Band sum;
    sum.height = 200;
    // The same amount as in the group footer, but Reset::Report carries it across groups: 15 + 7 =
    // 22.
    sum.elements.push_back(total(4000, 0, 1500, 200, QStringLiteral("@n-_10.2"), Tally::Sum, Reset::Report,
                                 [&cur](const RunInfo&) { return Value(int64_t(cur->amount)); }));
    l.summary = sum;
    return l;
}

Document run(const std::vector<Row>& rows, int rowHeight = 200) {
    // Still null while the engine is built, and with no rows also during finish(), so neither may
    // call a closure before the first detail.
    const Row* cur = nullptr;
    Engine e(deptLayout(cur, rowHeight));
    for (const Row& r : rows) {
        cur = &r;
        e.detail(0);
    }
    return e.finish();
}

}  // namespace

TEST(BandEngine, FooterClosesItsGroupWithItsOwnValuesBeforeTheNextGroup) {
    Document d = run({{"A", "Jonas", 10}, {"A", "Ona", 5}, {"B", "Petras", 7}});
    ASSERT_EQ(d.count(), 1);
    // The engine learns that group A is over when Petras is already the current row. The footer
    // must still say "Viso A" with 2 and 10 + 5 = 15.00, so its values have to be kept from before
    // the change.
    QStringList t = d.texts(0);
    QStringList expected{QStringLiteral("Antraštė"), QStringLiteral("Psl. 1"), QStringLiteral("Skyrius A"),
                         QStringLiteral("Jonas"),    QStringLiteral("Ona"),    QStringLiteral("Viso A"),
                         QStringLiteral("2"),        QStringLiteral("15.00"),  QStringLiteral("Skyrius B"),
                         QStringLiteral("Petras"),   QStringLiteral("Viso B"), QStringLiteral("1"),
                         QStringLiteral("7.00"),     QStringLiteral("22.00")};
    EXPECT_EQ(t, expected);
}

TEST(BandEngine, BreaksPagesRepeatsThePageHeaderAndNumbersPages) {
    std::vector<Row> rows;
    // i / 40 makes three departments of 40 rows. The rows alone take 120 x 200 = 24000, more than
    // two whole sheets of 11693, so at least three pages are needed whatever the margins are.
    for (int i = 0; i < 120; ++i) rows.push_back({QStringLiteral("D%1").arg(i / 40), QStringLiteral("Darbuotojas %1").arg(i), 1});
    Document d = run(rows);
    ASSERT_GE(d.count(), 3);
    int names = 0;
    for (int p = 0; p < d.count(); ++p) {
        QStringList t = d.texts(p);
        EXPECT_EQ(t.value(0), QStringLiteral("Antraštė"));
        EXPECT_EQ(t.value(1), QStringLiteral("Psl. %1").arg(p + 1));
        for (const DrawOp& op : d.pages[size_t(p)].ops) {
            // Nothing is drawn below the bottom margin.
            EXPECT_LE(op.rect.bottom(), 11693 - 500 + 0.5);
            if (op.text.startsWith(QStringLiteral("Darbuotojas"))) ++names;
        }
    }
    // A row lost or drawn twice at a page break would change this count.
    EXPECT_EQ(names, 120);
    EXPECT_TRUE(d.texts(d.count() - 1).contains(QStringLiteral("120.00")));
}

TEST(BandEngine, AGroupHeaderIsNeverLeftAloneAtTheFootOfAPage) {
    // First groups of every length that brings the next header near the
    // foot of the first page, in each position there.
    for (int first = 40; first <= 60; ++first) {
        // The bands up to the next header take 300 + 200 + 200 x first + 200: 8700 for 40 rows and
        // 12700 for 60, more than the sheet. The loop so moves that header across the foot of the
        // page one row at a time.
        std::vector<Row> rows;
        for (int i = 0; i < first; ++i) rows.push_back({QStringLiteral("A"), QStringLiteral("Darbuotojas %1").arg(i), 1});
        for (int i = 0; i < 3; ++i) rows.push_back({QStringLiteral("B"), QStringLiteral("Darbuotojas B%1").arg(i), 1});
        Document d = run(rows);
        for (int p = 0; p < d.count(); ++p) {
            const QStringList t = d.texts(p);
            for (int i = 0; i < t.size(); ++i)
                if (t[i].startsWith(QStringLiteral("Skyrius"))) {
                    // A header that ends the page has no text after it, so the size test fails
                    // first and also guards the access to i + 1.
                    EXPECT_TRUE(i + 1 < t.size() && t[i + 1].startsWith(QStringLiteral("Darbuotojas")))
                        << t[i].toStdString() << " ends page " << p + 1 << " with a group of " << first;
                }
        }
    }
}

// Without rows neither the page header nor the summary is drawn, and no closure reads the null
// row.
TEST(BandEngine, EmptyWalkMakesNoPage) { EXPECT_EQ(run({}).count(), 0); }

TEST(BandEngine, HiddenDetailFeedsTotalsAndMultilineCellsGrowTheirBand) {
    struct R {
        int v;
        QString note;
    } cur{0, {}};
    Layout l;
    l.landscape = true;
    Band shown;
    shown.height = 200;
    Element note = field(0, 0, 1500, 200, QString(), [&](const RunInfo&) { return Value(cur.note); });
    // Lets the text wrap within its width of 1500 and its rectangle grow beyond the 200 given.
    note.multiline = true;
    shown.elements.push_back(note);
    Element up = text(2000, 0, 200, 1500, QStringLiteral("Vertikaliai"));
    up.angle = 90;
    shown.elements.push_back(up);
    l.details[0] = shown;
    Band feed;
    // A band that is not printed adds no drawing operation, but its row still counts in the
    // totals. That is why three operations are expected: the note, the turned text and the sum.
    feed.print = false;
    l.details[1] = feed;
    Band sum;
    sum.height = 200;
    sum.elements.push_back(total(0, 0, 1000, 200, QStringLiteral("@n_6"), Tally::Sum, Reset::Report,
                                 [&](const RunInfo&) { return Value(int64_t(cur.v)); }));
    l.summary = sum;
    Engine e(l);
    cur = {3, QStringLiteral("Labai ilgas pastabos tekstas, kuris netelpa vienoje eilutėje ir keliamas į kitas eilutes")};
    e.detail(0);
    cur = {4, {}};
    e.detail(1);  // only the total sees it
    Document d = e.finish();
    ASSERT_EQ(d.count(), 1);
    // Landscape swaps the sides of the page.
    EXPECT_EQ(d.pages[0].size, QSizeF(11693, 8268));
    const auto& ops = d.pages[0].ops;
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_GT(ops[0].rect.height(), 300);  // the note wrapped onto several lines
    EXPECT_EQ(ops[1].angle, 90);
    EXPECT_EQ(ops[2].text, QStringLiteral("7"));             // 3 + 4
    EXPECT_GE(ops[2].rect.top(), ops[0].rect.bottom() - 1);  // the summary sits below the grown band
}

TEST(BandEngine, PagesDrawRealTextAtTheirSize) {
    Document d = run({{"A", "Jonas", 10}});
    // 8268 x 50 / 1000 = 413.4 and 11693 x 50 / 1000 = 584.65, rounded to 413 and 585 pixels.
    QImage img = renderPage(d.pages[0], 50);
    EXPECT_EQ(img.size(), QSize(413, 585));
    // Something dark was drawn near the top-left where the header stands.
    bool ink = false;
    // At 50 dpi this window covers 400 to 4000 across and 400 to 1200 down. One dark pixel is
    // enough, and it ends both loops.
    for (int y = 20; y < 60 && !ink; ++y)
        for (int x = 20; x < 200 && !ink; ++x) ink = qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(ink);
    // The Liberation families have the same character widths as the fonts they stand in for, so
    // line breaks and columns keep their places. They must be installed for this test to pass.
    EXPECT_EQ(installedFamily(QStringLiteral("Arial Narrow")), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(installedFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(installedFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
}

TEST(BandEngine, PicturesBoxesAndLinesArePlacedInPageCoordinates) {
    // Twice as wide as high, like the 2000 x 1000 box it goes into, so it fills that box
    // completely.
    auto img = std::make_shared<QImage>(20, 10, QImage::Format_RGB32);
    img->fill(Qt::red);
    Layout l;
    // Element positions count from the margins: the picture at 100, 50 lands at 300 + 100 = 400
    // and 400 + 50 = 450.
    l.marginLeft = 300;
    l.marginTop = 400;
    Band d;
    d.height = 1000;
    d.elements.push_back(image(100, 50, 2000, 1000, img));
    d.elements.push_back(box(0, 0, 500, 200, 20));
    // A height of 0 makes the line horizontal. It runs from 300 to 300 + 7000 = 7300 at 400 + 900
    // = 1300.
    d.elements.push_back(line(0, 900, 7000, 0, 5));
    l.details[0] = d;
    Engine e(l);
    e.detail(0);
    Document doc = e.finish();
    ASSERT_EQ(doc.pages[0].ops.size(), 3u);
    const DrawOp& pic = doc.pages[0].ops[0];
    EXPECT_EQ(pic.kind, DrawOp::Image);
    // The page hands out the very image of the layout, not a copy, so the pointers are equal.
    EXPECT_EQ(doc.pages[0].imageOf(pic), img.get());
    EXPECT_EQ(pic.rect, QRectF(400, 450, 2000, 1000));
    EXPECT_EQ(doc.pages[0].ops[1].rect, QRectF(300, 400, 500, 200));
    EXPECT_EQ(doc.pages[0].ops[2].line(), QLineF(300, 1300, 7300, 1300));
    QImage out = renderPage(doc.pages[0], 100);
    EXPECT_EQ(out.pixelColor(100, 70), QColor(Qt::red));  // 1000 mils x 100 dpi / 1000 = 100 px
    // A square picture (a logo) in that box keeps its proportions, in the
    // middle of it: the box spans 40-240 px across, the square 90-190 px.
    auto square = std::make_shared<QImage>(10, 10, QImage::Format_RGB32);
    square->fill(Qt::red);
    l.details[0].elements[0] = image(100, 50, 2000, 1000, square);
    Engine again(l);
    again.detail(0);
    const QImage kept = renderPage(again.finish().pages[0], 100);
    // The box spans 45 to 145 px down, so y = 95 is its middle. The points at 50 and 230 lie
    // inside the box but beside the square and must stay white.
    EXPECT_EQ(kept.pixelColor(50, 95), QColor(Qt::white));
    EXPECT_EQ(kept.pixelColor(140, 95), QColor(Qt::red));
    EXPECT_EQ(kept.pixelColor(230, 95), QColor(Qt::white));
}

TEST(BandEngine, AColumnRepeatingAValueShowsEachRowsOwnText) {
    // Rows one after another whose values are alike but print otherwise,
    // in a field without a picture and one with: each row's own text, in
    // each field's own font.
    const std::vector<Value> column{Value(st::Decimal(85, 1)),
                                    Value(st::Decimal(850, 2)),
                                    Value(st::Decimal(850, 2)),
                                    Value(int64_t(850)),
                                    Value(QStringLiteral("850")),
                                    Value(QStringLiteral("850")),
                                    Value(),
                                    Value(st::Decimal(0, 2)),
                                    Value(QStringLiteral("8.50"))};
    // Decimal(85, 1) and Decimal(850, 2) are equal as numbers, yet without a picture they print as
    // 8.5 and 8.50. Text reused from the row above because the values compare equal would be wrong
    // here.
    const Value* cur = nullptr;
    Layout l;
    Band d;
    d.height = 200;
    d.elements.push_back(field(
        0, 0, 1500, 200, QString(), [&cur](const RunInfo&) { return *cur; }, font(QStringLiteral("Arial"), 9)));
    // The picture gives one decimal whatever the value brings, so 8.50 prints as 8.5 and 850 as
    // 850.0. The b blanks a zero.
    d.elements.push_back(field(
        2000, 0, 1500, 200, QStringLiteral("@n_8.1b"), [&cur](const RunInfo&) { return *cur; },
        font(QStringLiteral("Times New Roman"), 10, true), Qt::AlignRight));
    l.details[0] = d;
    Engine e(l);
    for (const Value& v : column) {
        cur = &v;
        e.detail(0);
    }
    Document doc = e.finish();
    ASSERT_EQ(doc.count(), 1);
    // Two texts a row, with two exceptions: the empty value gives none, and the zero gives "0.00"
    // in the first field but nothing in the second. That makes 15 texts from 9 rows.
    const QStringList expected{QStringLiteral("8.5"),  QStringLiteral("8.5"),   QStringLiteral("8.50"), QStringLiteral("8.5"),
                               QStringLiteral("8.50"), QStringLiteral("8.5"),   QStringLiteral("850"),  QStringLiteral("850.0"),
                               QStringLiteral("850"),  QStringLiteral("850.0"), QStringLiteral("850"),  QStringLiteral("850.0"),
                               QStringLiteral("0.00"), QStringLiteral("8.50"),  QStringLiteral("8.5")};
    EXPECT_EQ(doc.texts(0), expected);
    const Page& page = doc.pages[0];
    // The left edge of an operation tells its field: the second one starts at 2000 plus the
    // margin.
    for (const DrawOp& op : page.ops)
        EXPECT_EQ(page.fontOf(op).family, op.rect.left() < 2000 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"));
}

// A printer leaves 5 mm of the sheet unprinted: a layout that runs nearer
// an edge is moved inside, one wider than what is printed is made smaller
// to it, its type alike; the top and bottom margins keep clear of it too.
TEST(BandEngine, EveryDrawingStaysInsideWhatAPrinterPrints) {
    const struct {
        bool landscape;
        int marginLeft, marginTop, width;
        bool smaller;
    } cases[] = {
        {false, 500, 500, 7000, false},  // inside: left as it is
        {false, 250, 500, 7800, false},  // its right edge beyond: moved left
        {false, 50, 100, 4000, false},   // its left edge and top beyond: moved in
        {false, 250, 400, 8000, true},   // wider than the printable width
        {true, 400, 400, 11400, true},
    };
    for (const auto& c : cases) {
        Layout l;
        l.landscape = c.landscape;
        l.marginLeft = c.marginLeft;
        l.marginTop = c.marginTop;
        Band d;
        d.height = 200;
        // The outline is 10 thick and lies half outside the rectangle, so the drawing reaches 5
        // beyond it on each side. The checks below allow for that.
        d.elements.push_back(box(0, 0, c.width, 200, 10));
        d.elements.push_back(
            text(20, 20, c.width - 40, 160, QStringLiteral("Vardenis Pavardenis"), font(QStringLiteral("Arial"), 10)));
        l.details[0] = d;
        Engine e(l);
        e.detail(0);
        const Document doc = e.finish();
        ASSERT_EQ(doc.count(), 1);
        const Page& page = doc.pages[0];
        const auto what = std::to_string(c.marginLeft) + " " + std::to_string(c.width);
        const QRectF printable =
            QRectF(QPointF(0, 0), page.size).adjusted(kLeastMargin, kLeastMargin, -kLeastMargin, -kLeastMargin);
        const DrawOp& frame = page.ops.at(0);
        EXPECT_TRUE(printable.contains(frame.rect.adjusted(-5, -5, 5, 5))) << what;
        // Shrinking is for layouts that are too wide; one that is just misplaced keeps its width
        // and its 10 point type.
        EXPECT_EQ(frame.rect.width() < c.width, c.smaller) << what;
        EXPECT_EQ(page.fontOf(page.ops.at(1)).points < 10, c.smaller) << what;
        if (c.smaller) {
            // The drawing is shrunk no more than needed: with its outline it fills the printable
            // width, within 2 for rounding.
            EXPECT_NEAR(frame.rect.width() + 10, printable.width(), 2) << what;
        }
        // Where the wanted place, outline included, is printable already, the frame must stand
        // exactly at the margins. The 210 is the height of 200 plus the outline.
        if (printable.contains(QRectF(c.marginLeft - 5, c.marginTop - 5, c.width + 10, 210))) {
            EXPECT_EQ(frame.rect.topLeft(), QPointF(c.marginLeft, c.marginTop)) << what;
        }
    }
}
