// The lines of a printed contract form: a band filled row by row as the
// form's layout gives them (y from the band's top, x from the left of the
// printing area, in thousandths of an inch) in the form's fonts.
#pragma once

#include "report/band.h"

#include <algorithm>

namespace contracts::sheet {

inline const rpt::FontSpec kNumber = rpt::font(QStringLiteral("Times New Roman"), 9);
inline const rpt::FontSpec kFixed = rpt::font(QStringLiteral("Times New Roman"), 10);
inline const rpt::FontSpec kSmall = rpt::font(QStringLiteral("Times New Roman"), 7);
inline rpt::FontSpec valueFont(double points = 9) {
    rpt::FontSpec f = rpt::font(QStringLiteral("Arial Narrow"), points, true);
    f.italic = true;
    return f;
}
inline rpt::FontSpec arial(double points, bool bold = false) { return rpt::font(QStringLiteral("Arial"), points, bold); }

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

}  // namespace contracts::sheet
