// A rendered report: its pages as vector drawings in thousandths of an inch.
//
// Pages keep their drawing operations, not bitmaps, so the PDF carries real
// text and a long report costs little memory; a bitmap is made for one page
// at a time, only when a page is shown or saved as an image.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace rpt {

struct FontSpec {
    QString family = QStringLiteral("Arial");  // the layouts' names; mapped when drawn
    double points = 8;
    bool bold = false, italic = false, underline = false;
    bool operator==(const FontSpec&) const = default;
};

// The metric-compatible family installed here for a layout's font name.
QString installedFamily(const QString& layoutFamily);

// How a drawing is drawn besides where and what: its font and alignment,
// its pen, colours and picture.  A layout has a few of them; a document
// keeps each once, shared by its pages, and a drawing names its own by its
// place in the document's styles.
struct DrawStyle {
    uint16_t font = 0;        // Text: of PageStyles::fonts
    uint16_t flags = 0;       // Text: Qt::Alignment | Qt::TextWordWrap, all below 0x10000
    float penMils = 10;       // Rect, Line: the layouts give whole mils
    QRgb color = 0xff000000;  // black
    bool filled = false;      // Rect: `fill` is painted inside
    QRgb fill = 0;
    std::shared_ptr<const QImage> image;  // Image
    // Image: a picture kept as its stored bytes (PNG, JPEG) and decoded only
    // while the page is drawn, so a page of photos costs what they are stored
    // in; drawn within its box with its proportions kept.
    std::shared_ptr<const QByteArray> encoded;
    bool operator==(const DrawStyle&) const = default;
};

struct PageStyles {
    std::vector<FontSpec> fonts;
    std::vector<DrawStyle> styles;
};

// A page keeps every drawing until the document goes, so a drawing is kept
// small: a long report's pages are most of its memory.
struct DrawOp {
    enum Kind : uint8_t { Text, Rect, Line, Image } kind = Text;
    int16_t angle = 0;   // degrees counter-clockwise: 0, 90, 180, 270
    uint32_t style = 0;  // of the page's styles
    QRectF rect;         // mils, page coordinates; a Line runs from its top left to its bottom right
    QString text;        // Text
    QLineF line() const { return QLineF(rect.topLeft(), rect.bottomRight()); }
};

struct Page {
    QSizeF size;  // mils
    std::vector<DrawOp> ops;
    std::shared_ptr<const PageStyles> styles;
    const DrawStyle& styleOf(const DrawOp& op) const;
    const FontSpec& fontOf(const DrawOp& op) const;
    const QImage* imageOf(const DrawOp& op) const;  // null when none
};

class Document {
public:
    QString title;
    std::vector<Page> pages;
    // A PDF file made elsewhere (a word processor's) whose pages these are,
    // as images: saved and sent as it is, with its text.  Empty for a
    // document drawn here.
    QString pdf;
    // The records the run printed or tallied, a detail band each, shown or
    // feeding totals only (a document made elsewhere: 0).
    int64_t records = 0;
    int count() const { return int(pages.size()); }
    bool empty() const { return pages.empty(); }
    // The size of the first page (the preview and the PDF use it for all).
    QSizeF pageSize() const { return pages.empty() ? QSizeF(8268, 11693) : pages.front().size; }
    // Every text drawn on the page, in drawing order (tests, export checks).
    QStringList texts(int pageIndex) const;
};

// Texts laid out for drawing, kept while the pages of a document are drawn
// on one device: a text drawn again in the same font and box (a heading on
// every page, one value in many cells) is laid out once.
class TextShapes {
public:
    TextShapes();
    ~TextShapes();
    TextShapes(const TextShapes&) = delete;
    TextShapes& operator=(const TextShapes&) = delete;
    struct Impl;
    Impl& impl() { return *d; }

private:
    std::unique_ptr<Impl> d;
};

// Draws page `index` (0-based) into the painter's target rectangle `target`
// (device coordinates); `shapes`, when given, keeps the texts' layouts for
// the next pages drawn on the same device.
void paintPage(QPainter& p, const Page& page, const QRectF& target, TextShapes* shapes = nullptr);
// The page as an image `dpi` dots per inch, white background.
QImage renderPage(const Page& page, double dpi);

// The font for drawing at a scale where one logical unit is one mil on a
// device of `deviceDpiY` dots per inch.
QFont fontFor(const FontSpec& f, double deviceDpiY);
// Text metrics in mils, the same whatever the target device.
QSizeF measureText(const FontSpec& f, const QString& text, double widthMils, bool wrap);

}  // namespace rpt
