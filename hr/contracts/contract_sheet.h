// The lines of a printed contract form: a band filled row by row as the
// form's layout gives them (y from the band's top, x from the left of the
// printing area, in thousandths of an inch) in the form's fonts.
#pragma once

#include "report/band.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace hr::contracts::sheet {

inline const rpt::FontSpec kNumber = rpt::font(QStringLiteral("Times New Roman"), 9);
inline const rpt::FontSpec kFixed = rpt::font(QStringLiteral("Times New Roman"), 10);
inline const rpt::FontSpec kSmall = rpt::font(QStringLiteral("Times New Roman"), 7);
inline rpt::FontSpec valueFont(double points = 9) {
    rpt::FontSpec f = rpt::font(QStringLiteral("Arial Narrow"), points, true);
    f.italic = true;
    return f;
}
inline rpt::FontSpec arial(double points, bool bold = false) { return rpt::font(QStringLiteral("Arial"), points, bold); }

// The layout of a contract form's pages: the printing area `width` wide
// and `height` high, 604 in from the paper's left edge and 396 down.
inline rpt::Layout formLayout(const QString& title, int width, int height) {
    rpt::Layout l;
    l.title = title;
    l.marginLeft = 604;
    l.marginTop = 396;
    l.marginRight = 8268 - 604 - width;
    l.marginBottom = 11693 - 396 - height;
    return l;
}

// One run of a form's row, `dy` below the row's top: a fixed text, a
// point's number, a note under a rule, a rule from x to `end`, a value
// `end` wide (0: running on to the right edge) or a value whose font
// narrows until it fits.  when(false) leaves it out of a printout.
struct Run {
    enum Kind : uint8_t { Fixed, Number, Small, Rule, Value, Fitted } kind;
    int dy = 0, x = 0;
    QString text;
    int end = 0;
    rpt::FontSpec font;                   // Fixed, Value, Fitted
    Qt::Alignment align = Qt::AlignLeft;  // Value
    bool print = true;
    static Run fixed(int dy, int x, const QString& t, const rpt::FontSpec& f = kFixed) { return {Fixed, dy, x, t, 0, f}; }
    static Run number(int dy, int x, const QString& t) { return {Number, dy, x, t}; }
    static Run small(int dy, int x, const QString& t) { return {Small, dy, x, t}; }
    static Run rule(int dy, int a, int b) { return {Rule, dy, a, QString(), b}; }
    static Run value(int dy, int x, int w, const QString& t, Qt::Alignment a = Qt::AlignLeft,
                     const rpt::FontSpec& f = valueFont()) {
        return {Value, dy, x, t, w, f, a};
    }
    static Run fitted(int dy, int x, int w, const QString& t) { return {Fitted, dy, x, t, w, valueFont()}; }
    Run when(bool printed) && {
        print = printed;
        return std::move(*this);
    }
};

// A row of a form printed line after line: its runs, then the next row
// `height` further down.  A row a printout leaves out takes no room; one
// without runs is room left blank.
struct Row {
    int height = 0;
    std::vector<Run> runs;
    bool print = true;
};

class Sheet {
public:
    explicit Sheet(int width) : width_(width) {}
    rpt::Band band;
    // A fixed text running to the right edge.
    void fixed(int y, int x, const QString& t, const rpt::FontSpec& f = kFixed) { put(y, x, width_ - x, t, f, Qt::AlignLeft); }
    void number(int y, int x, const QString& t) { fixed(y, x, t, kNumber); }
    void small(int y, int x, const QString& t) { put(y, x, width_ - x, t, kSmall, Qt::AlignLeft, 130); }
    void rule(int y, int a, int b) { band.elements.push_back(rpt::line(a, y, b - a, 0, 5)); }
    // A value cut at its width (0: running on to the right edge).
    void value(int y, int x, int w, const QString& t, Qt::Alignment a = Qt::AlignLeft, const rpt::FontSpec& f = valueFont()) {
        put(y, x, w > 0 ? w : width_ - x, t, f, a);
    }
    // A text block of its own size whose words wrap inside it.
    void block(int y, int x, int w, int h, const QString& t, const rpt::FontSpec& f) {
        if (t.isEmpty()) return;
        rpt::Element e = rpt::text(x, y, w, h, t, f, Qt::AlignLeft);
        e.multiline = true;
        band.elements.push_back(e);
    }
    void box(int y, int x, int w, int h) { band.elements.push_back(rpt::box(x, y, w, h, 5)); }
    void vrule(int x, int top, int bottom) { band.elements.push_back(rpt::line(x, top, 0, bottom - top, 5)); }
    // The rows one after another from `top`.
    void rows(int top, const std::vector<Row>& list) {
        for (const Row& r : list) {
            if (!r.print) continue;
            for (const Run& u : r.runs) {
                if (!u.print) continue;
                const int y = top + u.dy;
                switch (u.kind) {
                    case Run::Fixed: fixed(y, u.x, u.text, u.font); break;
                    case Run::Number: number(y, u.x, u.text); break;
                    case Run::Small: small(y, u.x, u.text); break;
                    case Run::Rule: rule(y, u.x, u.end); break;
                    case Run::Value: value(y, u.x, u.end, u.text, u.align, u.font); break;
                    case Run::Fitted: fitted(y, u.x, u.end, u.text, u.font); break;
                }
            }
            top += r.height;
        }
    }
    // A one-line box whose font narrows until the text fits its width.
    void fitted(int y, int x, int w, const QString& t, rpt::FontSpec f = valueFont()) {
        while (f.points > 4 && rpt::measureText(f, t, 1e6, false).width() > w) f.points -= 0.25;
        put(y, x, w, t, f, Qt::AlignLeft);
    }

private:
    void put(int y, int x, int w, const QString& t, const rpt::FontSpec& f, Qt::Alignment a, int h = 0) {
        if (t.isEmpty()) return;
        // A line is as high as its font needs, at least the forms' usual 170.
        if (h == 0) h = std::max(170, int(f.points * 1000 / 72 * 1.2));
        band.elements.push_back(rpt::text(x, y, w, h, t, f, a));
    }
    int width_;
};

}  // namespace hr::contracts::sheet
