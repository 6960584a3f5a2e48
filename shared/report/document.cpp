#include "report/document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace rpt {

QString installedFamily(const QString& f) {
    QString n = f.trimmed().toLower();
    if (n == QLatin1String("arial narrow")) return QStringLiteral("Liberation Sans Narrow");
    if (n == QLatin1String("arial") || n == QLatin1String("microsoft sans serif") || n == QLatin1String("ms sans serif"))
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("times new roman")) return QStringLiteral("Liberation Serif");
    if (n == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
    return f;
}

QFont fontFor(const FontSpec& s, double deviceDpiY) {
    QFont f(installedFamily(s.family));
    // One logical unit is one mil: the font's height in mils is
    // points * 1000 / 72; Qt converts points with the device's resolution.
    f.setPointSizeF(std::max(0.1, s.points * 1000.0 / deviceDpiY));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {
// A device of 1000 dots per inch measures directly in mils.
QImage& measureDevice() {
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_ARGB32);
        i.setDotsPerMeterX(39370);
        i.setDotsPerMeterY(39370);
        return i;
    }();
    return img;
}
std::mutex measureMutex;

// A report measures the same few texts in the same few fonts over and over
// (a cell's lines, a column's values): each is laid out once.
struct Measured {
    FontSpec font;
    QString text;
    double width;
    bool wrap;
    bool operator==(const Measured&) const = default;
};
size_t qHash(const Measured& m, size_t seed = 0) {
    return qHashMulti(seed, m.font.family, m.font.points, m.font.bold, m.font.italic, m.font.underline, m.text, m.width, m.wrap);
}
constexpr qsizetype kMeasuredKept = 50000;
}  // namespace

QSizeF measureText(const FontSpec& s, const QString& text, double widthMils, bool wrap) {
    static QHash<Measured, QSizeF> measured;
    static std::vector<std::pair<FontSpec, QFontMetricsF>> metrics;
    std::lock_guard lk(measureMutex);
    Measured key{s, text, wrap ? widthMils : 0.0, wrap};
    if (auto it = measured.constFind(key); it != measured.cend()) return *it;
    auto fm = std::find_if(metrics.begin(), metrics.end(), [&](const auto& m) { return m.first == s; });
    if (fm == metrics.end()) {
        QImage& dev = measureDevice();
        fm = metrics.insert(metrics.end(), {s, QFontMetricsF(fontFor(s, dev.logicalDpiY()), &dev)});
    }
    const QSizeF size = wrap ? fm->second.boundingRect(QRectF(0, 0, widthMils, 1e9), Qt::TextWordWrap, text).size()
                             : QSizeF(fm->second.horizontalAdvance(text), fm->second.height());
    if (measured.size() >= kMeasuredKept) measured.clear();
    measured.insert(key, size);
    return size;
}

const DrawStyle& Page::styleOf(const DrawOp& op) const {
    static const DrawStyle plain;
    return styles && op.style < styles->styles.size() ? styles->styles[op.style] : plain;
}

const FontSpec& Page::fontOf(const DrawOp& op) const {
    static const FontSpec none;
    const uint16_t f = styleOf(op).font;
    return styles && f < styles->fonts.size() ? styles->fonts[f] : none;
}

const QImage* Page::imageOf(const DrawOp& op) const { return styleOf(op).image.get(); }

QStringList Document::texts(int pageIndex) const {
    QStringList out;
    if (pageIndex < 0 || pageIndex >= count()) return out;
    for (const DrawOp& op : pages[size_t(pageIndex)].ops)
        if (op.kind == DrawOp::Text) out << op.text;
    return out;
}

// ---------------------------------------------------------------- drawing

namespace {

struct ShapeKey {
    size_t font;  // of TextShapes::Impl::fonts
    QString text;
    Qt::LayoutDirection direction;
    bool wrap;
    double width, height;
    bool operator==(const ShapeKey&) const = default;
};
struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const {
        return qHashMulti(0, k.font, k.text, int(k.direction), k.wrap, k.width, k.height);
    }
};
// The glyphs of one line of a laid-out text, a run for each face, placed
// from the layout's origin.
struct LineGlyphs {
    qreal advance = 0;
    QList<QGlyphRun> runs;
};
// A text laid out in its box: its lines, and the size they take; on a PDF
// only the lines' glyphs are kept.  A text this layout does not cover (one
// written right to left, one with length variants) has none and is left to
// QPainter::drawText.
struct Shape {
    std::unique_ptr<QTextLayout> layout;
    std::vector<LineGlyphs> lines;
    bool hasGlyphs = false;
    qreal width = 0, height = 0;
    bool uncovered = false;
};
constexpr size_t kShapesKept = 20000;

// The lines of `text` in `font` as QPainter::drawText lays them out in a box
// `width` wide (when wrapped) and `height` high: a line ends at a line break
// and, wrapped, at the box's width; a line begins on a whole unit; no line
// is made below the box's bottom.  Left to right or, by the painter's
// direction, as the text's letters ask.
Shape layOut(const QFont& font, qreal leading, const QString& text, Qt::LayoutDirection direction, bool wrap, qreal width,
             qreal height) {
    QString t = text;
    for (QChar& c : t) {
        if (c == u'\n') c = QChar::LineSeparator;
        else if (c == u'\r' || c == u'\t') c = u' ';
    }
    Shape s;
    s.layout = std::make_unique<QTextLayout>(t, font);
    QTextOption o;
    o.setTextDirection(direction);
    o.setAlignment(Qt::AlignLeft);
    s.layout->setTextOption(o);
    s.layout->setCacheEnabled(true);
    const qreal lineWidth = wrap ? std::max<qreal>(0, width) : qreal(0x01000000);
    qreal h = -leading;
    s.layout->beginLayout();
    for (;;) {
        QTextLine l = s.layout->createLine();
        if (!l.isValid()) break;
        l.setLineWidth(lineWidth);
        h = std::ceil(h + leading);
        l.setPosition(QPointF(0, h));
        h += l.ascent() + l.descent();
        s.width = std::max(s.width, l.naturalTextWidth());
        if (h >= height) break;
    }
    s.layout->endLayout();
    s.height = h;
    return s;
}

}  // namespace

struct TextShapes::Impl {
    double dpi = 0;
    // On a PDF a text's lines are drawn from their glyphs, kept from its
    // layout: the same text objects as QPainter::drawText writes, without
    // laying the text out again for each page or going through its line
    // drawing.
    bool glyphs = false;
    struct Font {
        FontSpec asked;
        QFont font;
        qreal leading = 0;  // of the font on the painter's device, once known
        bool measured = false;
    };
    std::vector<Font> fonts;
    std::unordered_map<ShapeKey, Shape, ShapeKeyHash> shapes;

    // The font of a text on a device of `deviceDpi`, by its place in `fonts`.
    size_t font(const FontSpec& wanted, double deviceDpi) {
        if (deviceDpi != dpi) {
            fonts.clear();
            shapes.clear();
            dpi = deviceDpi;
        }
        auto it = std::find_if(fonts.begin(), fonts.end(), [&](const Font& f) { return f.asked == wanted; });
        if (it == fonts.end()) {
            // Qt turns points into pixels with the device's dpi before the
            // world scale applies; ask for the size that ends up right.
            QFont f = fontFor(wanted, dpi);
            f.setPointSizeF(std::max(0.01, wanted.points * 1000.0 / dpi));
            it = fonts.insert(fonts.end(), Font{wanted, f});
        }
        return size_t(it - fonts.begin());
    }

    // What p.drawText(r, flags, text) draws, in the painter's font, which
    // is fonts[font].  A text drawn once is drawn as QPainter does it; its
    // layout is made when it is drawn again and kept from then on, so the
    // texts that appear once (names, amounts) cost no more than before.
    // Drawing from glyphs, every text is laid out and its glyphs kept.
    void draw(QPainter& p, size_t font, const QRectF& r, int flags, const QString& text) {
        constexpr int plain =
            Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignVertical_Mask | Qt::TextWordWrap;
        if ((flags & ~plain) || p.layoutDirection() == Qt::RightToLeft || (glyphs && fonts[font].asked.underline)) {
            p.drawText(r, flags, text);
            return;
        }
        if (text.isEmpty() || p.pen().style() == Qt::NoPen) return;
        const bool wrap = flags & Qt::TextWordWrap;
        ShapeKey key{font, text, p.layoutDirection(), wrap, wrap ? r.width() : 0.0, r.height()};
        auto it = shapes.find(key);
        if (it == shapes.end()) {
            if (shapes.size() >= kShapesKept) shapes.clear();
            it = shapes.emplace(std::move(key), Shape{}).first;
            if (!glyphs) {
                p.drawText(r, flags, text);
                return;
            }
        }
        Shape& s = it->second;
        if (!s.layout && !s.hasGlyphs && !s.uncovered) {
            if (text.isRightToLeft() || text.contains(QChar(0x9c))) {
                s.uncovered = true;
            } else {
                Font& f = fonts[font];
                if (!f.measured) {
                    f.leading = QFontMetricsF(p.font()).leading();
                    f.measured = true;
                }
                s = layOut(p.font(), f.leading, text, p.layoutDirection(), wrap, r.width(), r.height());
                if (glyphs) keepGlyphs(s);
            }
        }
        if (!s.layout && !s.hasGlyphs) {
            p.drawText(r, flags, text);
            return;
        }
        qreal xoff = 0, yoff = 0;
        if (flags & Qt::AlignBottom) yoff = r.height() - s.height;
        else if (flags & Qt::AlignVCenter) yoff = (r.height() - s.height) / 2;
        if (flags & Qt::AlignRight) xoff = r.width() - s.width;
        else if (flags & Qt::AlignHCenter) xoff = (r.width() - s.width) / 2;
        // A text larger than its box is cut at the box.
        const bool clip = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, s.width, s.height));
        if (clip) {
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
        }
        const int lines = s.hasGlyphs ? int(s.lines.size()) : s.layout->lineCount();
        for (int i = 0; i < lines; ++i) {
            const qreal advance = s.hasGlyphs ? s.lines[size_t(i)].advance : s.layout->lineAt(i).horizontalAdvance();
            xoff = 0;
            if (flags & Qt::AlignRight) xoff = r.width() - advance;
            else if (flags & Qt::AlignHCenter) xoff = (r.width() - advance) / 2;
            const QPointF origin(r.x() + xoff, r.y() + yoff);
            if (s.hasGlyphs) {
                // A drawn line cuts its start to a 64th of a unit, toward
                // zero, and adds its glyphs' places; a glyph run cuts each
                // glyph's place instead, which lands a 64th apart where a
                // turned text's box lies left of zero.  Cut the start first.
                const QPointF start(std::trunc(origin.x() * 64) / 64, std::trunc(origin.y() * 64) / 64);
                for (const QGlyphRun& run : s.lines[size_t(i)].runs) p.drawGlyphRun(start, run);
            } else {
                s.layout->lineAt(i).draw(&p, origin);
            }
        }
        if (clip) p.restore();
    }

    // The layout's glyphs by line and face, in place of the layout.
    static void keepGlyphs(Shape& s) {
        for (int i = 0; i < s.layout->lineCount(); ++i) {
            const QTextLine line = s.layout->lineAt(i);
            s.lines.push_back({line.horizontalAdvance(), line.glyphRuns()});
        }
        s.layout.reset();
        s.hasGlyphs = true;
    }
};

TextShapes::TextShapes() : d(std::make_unique<Impl>()) {}
TextShapes::~TextShapes() = default;

void paintPage(QPainter& p, const Page& page, const QRectF& target, TextShapes* shapes) {
    std::optional<TextShapes> own;
    TextShapes::Impl& ts = (shapes ? *shapes : own.emplace()).impl();
    ts.glyphs = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    p.save();
    p.translate(target.topLeft());
    double sx = target.width() / page.size.width(), sy = target.height() / page.size.height();
    p.scale(sx, sy);
    // The device resolution the font sizes are scaled against: the world
    // scale in device pixels per mil times 1000.
    double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    // The font and the pen are made and set again only when a drawing asks
    // for another than the last.
    int current = -1;  // of the page's fonts
    size_t font = 0;
    enum class Pen { Unknown, Text, Stroke, None } pen = Pen::Unknown;
    QRgb penColor = 0;
    double penWidth = 0;
    // On a PDF the rules drawn with one pen are gathered and drawn as one
    // path when the pen changes, a filled box or an image comes, or the page
    // ends: each line drawn alone makes Qt's PDF engine build a path and a
    // stream of its own.  A text in between is drawn before them, as rules
    // and text of one colour look the same in either order; a box's filling
    // or an image would cover them, so it comes after them.
    std::vector<QLineF> rules;
    auto drawRules = [&] {
        if (rules.empty()) return;
        p.drawLines(rules.data(), int(rules.size()));
        rules.clear();
    };
    auto stroke = [&](QRgb color, double width) {
        if (pen == Pen::Stroke && penColor == color && penWidth == width) return;
        drawRules();
        QPen q(QColor::fromRgba(color));
        q.setWidthF(width);
        p.setPen(q);
        pen = Pen::Stroke;
        penColor = color;
        penWidth = width;
    };
    for (const DrawOp& op : page.ops) {
        const DrawStyle& style = page.styleOf(op);
        switch (op.kind) {
            case DrawOp::Text: {
                if (current != int(style.font)) {
                    font = ts.font(page.fontOf(op), dpi);
                    p.setFont(ts.fonts[font].font);
                    current = int(style.font);
                }
                // A text takes only its colour from the pen: on a PDF it keeps a
                // rule's pen of that colour, so the file does not set the pen
                // again between each cell's text and its rule.
                if (penColor != style.color || !(pen == Pen::Text || (ts.glyphs && pen == Pen::Stroke))) {
                    drawRules();
                    p.setPen(QColor::fromRgba(style.color));
                    pen = Pen::Text;
                    penColor = style.color;
                }
                if (op.angle == 0) {
                    ts.draw(p, font, op.rect, style.flags, op.text);
                } else {
                    p.save();
                    QPointF c = op.rect.center();
                    p.translate(c);
                    p.rotate(-op.angle);
                    bool quarter = op.angle == 90 || op.angle == 270;
                    QSizeF sz = quarter ? QSizeF(op.rect.height(), op.rect.width()) : op.rect.size();
                    ts.draw(p, font, QRectF(-sz.width() / 2, -sz.height() / 2, sz.width(), sz.height()), style.flags, op.text);
                    p.restore();
                }
                break;
            }
            case DrawOp::Rect: {
                if (style.penMils > 0) {
                    stroke(style.color, style.penMils);
                } else if (pen != Pen::None) {
                    drawRules();
                    p.setPen(Qt::NoPen);
                    pen = Pen::None;
                }
                if (style.filled) drawRules();
                p.setBrush(style.filled ? QBrush(QColor::fromRgba(style.fill)) : QBrush(Qt::NoBrush));
                p.drawRect(op.rect);
                break;
            }
            case DrawOp::Line:
                stroke(style.color, style.penMils);
                if (ts.glyphs) rules.push_back(op.line());
                else p.drawLine(op.line());
                break;
            case DrawOp::Image: {
                drawRules();
                QImage decoded;
                const QImage* picture = style.image ? style.image.get() : nullptr;
                if (!picture && style.encoded && decoded.loadFromData(*style.encoded)) picture = &decoded;
                if (picture && !picture->isNull()) {
                    // Within its box, its proportions kept, in the middle.
                    QSizeF fit = QSizeF(picture->size()).scaled(op.rect.size(), Qt::KeepAspectRatio);
                    p.drawImage(QRectF(op.rect.center() - QPointF(fit.width() / 2, fit.height() / 2), fit), *picture);
                }
                break;
            }
        }
    }
    drawRules();
    p.restore();
}

QImage renderPage(const Page& page, double dpi) {
    QSize px(int(page.size.width() * dpi / 1000.0 + 0.5), int(page.size.height() * dpi / 1000.0 + 0.5));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, page, QRectF(QPointF(0, 0), QSizeF(px)));
    return img;
}

}  // namespace rpt
