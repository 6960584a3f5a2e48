// The band engine: a report is a declaration of bands and a data walk.
//
// A declaration names the page (A4 portrait or landscape, margins), the page
// header and footer, groups that break on a key (their header before the
// group's first row, their footer before the next group's first row, with
// the values of the group it closes), detail bands (several per report, some
// printed only to feed totals) and the summary.  Positions and sizes are in
// thousandths of an inch, as the layouts give them.  The walk calls
// `detail(band)` for each record; the engine breaks the pages.
#pragma once

#include "report/document.h"
#include "report/picture.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <optional>

namespace rpt {

class Engine;

// What a field's value function may ask of the run.
struct RunInfo {
    int page = 0;       // the page being filled, 1-based
    QDateTime started;  // when the report started
};

using ValueFn = std::function<Value(const RunInfo&)>;

enum class Tally : uint8_t { None, Sum, Count, Average, Min, Max };
// Where a total starts again from zero.
enum class Reset : uint8_t { Report, Page, Group };

struct Element {
    enum Kind : uint8_t { Text, Field, Box, Line, Image } kind = Text;
    int x = 0, y = 0, w = 0, h = 0;  // mils within the band; a Line runs from x,y to x+w,y+h
    QString text;                    // Text
    ValueFn value;                   // Field
    Picture picture;                 // Field
    FontSpec font;
    QColor color;  // Text, Field: the text's colour; black when not given
    Qt::Alignment align = Qt::AlignLeft;
    bool multiline = false;  // wraps inside w; the band grows to fit
    // A text that does not fit its box (wider than w; wrapped, a word wider
    // than w or the lines taller than h) is drawn in a smaller type, half a
    // point at a time down to minPoints, the largest that fits (the
    // smallest when none does).  0: the type stays.  A line that does not
    // fit even so is cut at its box, between words where it can.
    double minPoints = 0;
    // A text wider than w, or of several lines, wraps inside w into a box
    // `wrapHeight` high from y when its lines fit there, set at the top of
    // it; one that does not stays on its line and is cut at its box.  The
    // band keeps its height.  0: the text never wraps so.
    int wrapHeight = 0;
    int angle = 0;     // 90: read bottom to top, 270: top to bottom
    int penMils = 10;  // Box, Line
    QColor fill;       // Box
    std::shared_ptr<const QImage> image;
    // Image: a picture the current record gives as its stored bytes (PNG,
    // JPEG), kept so on the page and decoded only when the page is drawn;
    // null or empty draws nothing.
    std::function<std::shared_ptr<const QByteArray>()> storedImage;
    // Totals: the field's value is taken at every detail band named in
    // `tallyBands` (all when empty) and combined; the total starts again at
    // the reset (for a group: when that group breaks).
    Tally tally = Tally::None;
    Reset reset = Reset::Report;
    std::vector<int> tallyBands;
};

struct Band {
    int height = 0;
    std::vector<Element> elements;
    bool print = true;  // false: a detail band that only feeds totals
    bool pageBreakAfter = false;
    bool keepWithNext = false;  // a group header is not left alone at a page's foot
};

struct Group {
    std::function<Value()> key;  // read from the current record
    std::optional<Band> header, footer;
    bool pageBreakAfterFooter = false;
};

// The least margin a printer leaves on each side of its sheet (5 mm): a
// report's drawings stay inside it.
constexpr double kLeastMargin = 5000 / 25.4;

struct Layout {
    QString title;  // names the saved files and the attachment
    bool landscape = false;
    int marginLeft = 500, marginTop = 500, marginRight = 500, marginBottom = 500;
    std::optional<Band> pageHeader, pageFooter, summary;
    std::vector<Group> groups;    // outermost first
    std::map<int, Band> details;  // by the numbers the walk prints them with
    QSizeF paper() const { return landscape ? QSizeF(11693, 8268) : QSizeF(8268, 11693); }
};

// Element helpers for declarations.
Element text(int x, int y, int w, int h, const QString& t, FontSpec f = {}, Qt::Alignment a = Qt::AlignLeft);
Element field(int x, int y, int w, int h, const QString& picture, ValueFn v, FontSpec f = {}, Qt::Alignment a = Qt::AlignLeft);
Element box(int x, int y, int w, int h, int penMils = 10);
Element line(int x, int y, int w, int h, int penMils = 10);
Element image(int x, int y, int w, int h, std::shared_ptr<const QImage> img);
Element storedImage(int x, int y, int w, int h, std::function<std::shared_ptr<const QByteArray>()> bytes);
Element total(int x, int y, int w, int h, const QString& picture, Tally t, Reset r, ValueFn v, FontSpec f = {},
              Qt::Alignment a = Qt::AlignRight);
inline FontSpec font(const QString& family, double points, bool bold = false) {
    FontSpec f;
    f.family = family;
    f.points = points;
    f.bold = bold;
    return f;
}

class Engine {
public:
    explicit Engine(Layout layout);
    const Layout& layout() const { return layout_; }

    // Prints detail band `band` for the current record: group breaks first.
    void detail(int band = 0);
    // Ends the report: the closing group footers, the summary, the last
    // page footer.  Returns the document; the engine is spent.
    Document finish();
    // Pages made so far (the progress of a long run).
    int pages() const { return int(doc_.pages.size()) + (pageOpen_ ? 1 : 0); }
    // Rows printed (detail bands that were drawn).
    int64_t rows() const { return rows_; }
    const RunInfo& info() const { return info_; }

private:
    struct Acc {
        st::Decimal sum;
        int64_t count = 0;
        std::optional<st::Decimal> min, max;
        void add(const Value& v);
        Value result(Tally t) const;
    };
    void openPage();
    void closePage();
    void place(const Band& b, bool isFooter = false);
    int bandHeight(const Band& b) const;
    void drawBand(const Band& b, double top);
    void tallyAll(int band);
    void resetTotals(Reset r, int group);
    void captureFooters();
    Value elementValue(const Element& e);
    double bodyBottom() const;

    Layout layout_;
    Document doc_;
    Page cur_;
    bool pageOpen_ = false;
    double y_ = 0;
    RunInfo info_;
    int64_t rows_ = 0;
    int64_t records_ = 0;
    bool started_ = false;
    std::vector<std::optional<Value>> keys_;
    std::vector<Value> now_;  // the group keys of the current record
    // The elements every row visits, found once: the totals in the order
    // they are taken, the footers' fields whose last values are kept.
    std::vector<const Element*> tallied_;
    std::vector<std::pair<const Element*, Value*>> footerFields_;
    // Totals and the footers' last values, per element.
    std::map<const Element*, Acc> acc_;
    std::map<const Element*, Value> captured_;
    bool drawingCaptured_ = false;
    // Per element of every band, in the bands' order: its style in the
    // document's styles, and the value it showed last with its text, which
    // the next row showing the same value takes over unformatted (a column
    // repeating one value keeps one text).
    // A text as it is drawn: wrapped in its box or on its line, in the
    // type that fits, cut where even the smallest does not.
    struct Set {
        QString text;
        bool wraps = false;
        const FontSpec* font = nullptr;
        uint32_t style = 0;
    };
    struct Slot {
        uint32_t style = 0;
        // Smaller types of an element that shrinks to fit: each font and
        // its style, largest first.
        std::vector<std::pair<FontSpec, uint32_t>> smaller;
        uint32_t wrapped = 0;  // the style of a text wrapped in its box (wrapHeight)
        bool shown = false;
        Value value;
        Set set;  // how `value` is drawn
    };
    std::vector<Slot> slots_;
    // The font and the style a text of the element is drawn in.
    std::pair<const FontSpec*, uint32_t> fitted(const Element& e, const Slot& s, const QString& text) const;
    Set setText(const Element& e, const Slot& s, QString text) const;
    std::vector<std::pair<const Band*, size_t>> bandSlots_;  // a band's first slot
    Slot* slotsOf(const Band& b);
    std::shared_ptr<PageStyles> styles_;
    // Pages of one report draw about as much as each other: a new page
    // makes room for as many drawings as the last one and an eighth more,
    // so its vector seldom grows and moves.
    size_t lastOps_ = 64;
};

bool sameValue(const Value& a, const Value& b);

}  // namespace rpt
