// Where the words of a report's ruled headings stand in its saved PDF: the
// document written as a PDF, its words read back with their boxes, and
// every word of a heading looked for inside the cell the rules of its
// table give it.  A heading cut by its box, or running over a rule, is
// still in the file's text, but its box then crosses the cell's bounds;
// a line left out altogether is missing from the text.  And every word of
// every page against every rule of its page, the printable area and the
// words beside it.
#pragma once

#include "../report/tools.h"
#include "report/output.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

namespace testing_support {

struct PdfWord {
    QString text;
    QRectF box;  // mils from the page's top left
};

// The words of each page of a PDF with their boxes, as pdftotext finds them.
inline std::vector<std::vector<PdfWord>> pdfWords(const QString& pdf) {
    const QString html = report_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}).out;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page [^>]*>|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    std::vector<std::vector<PdfWord>> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) continue;
        QString t = m.captured(5);
        t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        t.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
        t.replace(QLatin1String("&amp;"), QLatin1String("&"));
        const double k = 1000.0 / 72.0;  // points to mils
        pages.back().push_back({t, QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                          QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
    }
    return pages;
}

// The words of each page of the document saved as a PDF; none, with the
// reason and the report's name in `faults`, when it prints nothing or
// cannot be saved.
inline std::vector<std::vector<PdfWord>> savedWords(const rpt::Document& d, const QString& name, QStringList& faults) {
    if (d.empty()) {
        faults << name + QStringLiteral(": nothing printed");
        return {};
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    if (!rpt::writePdf(d, file, {}, &error)) {
        faults << name + QStringLiteral(": no PDF: ") + error;
        return {};
    }
    return pdfWords(file);
}

// Whether a box is a table's head: the top of the boxes stacked on the
// same edges (the rows ruled under the head are boxes of their own).
inline bool headBox(const rpt::Page& page, const QRectF& box) {
    for (const rpt::DrawOp& op : page.ops)
        if (op.kind == rpt::DrawOp::Rect && qAbs(op.rect.left() - box.left()) < 2 && qAbs(op.rect.right() - box.right()) < 2 &&
            op.rect.top() < box.top() && box.top() - op.rect.bottom() < 60)
            return false;
    return true;
}

// A head ruled only above and below, its columns apart by gaps: the
// column a heading is set in is its own, the head runs from the page's
// first rule across it to the next.
inline std::optional<QRectF> unruledHeadingCell(const rpt::Page& page, const rpt::DrawOp& text) {
    const QPointF c = text.rect.center();
    std::optional<double> first, above, below;
    for (const rpt::DrawOp& op : page.ops) {
        if (op.kind != rpt::DrawOp::Line) continue;
        const QLineF l = op.line();
        if (qAbs(l.dx()) < 1 && std::min(l.y1(), l.y2()) <= c.y() && c.y() <= std::max(l.y1(), l.y2())) return std::nullopt;
        if (qAbs(l.dy()) >= 1 || c.x() < std::min(l.x1(), l.x2()) || c.x() > std::max(l.x1(), l.x2())) continue;
        if (!first || l.y1() < *first) first = l.y1();
        if (l.y1() <= c.y() && (!above || l.y1() > *above)) above = l.y1();
        if (l.y1() > c.y() && (!below || l.y1() < *below)) below = l.y1();
    }
    if (!above || !below || *above != *first) return std::nullopt;
    return QRectF(QPointF(text.rect.left(), *above), QPointF(text.rect.right(), *below));
}

// The cell a heading stands in: the rules and box edges nearest round its
// middle, inside the head's box.  None for a text in no head.
inline std::optional<QRectF> headingCell(const rpt::Page& page, const rpt::DrawOp& text) {
    const QPointF c = text.rect.center();
    std::optional<QRectF> box;
    for (const rpt::DrawOp& op : page.ops)
        if (op.kind == rpt::DrawOp::Rect && op.rect.contains(c) &&
            (!box || op.rect.width() * op.rect.height() < box->width() * box->height()))
            box = op.rect;
    if (!box) return unruledHeadingCell(page, text);
    if (!headBox(page, *box)) return std::nullopt;
    double left = box->left(), right = box->right(), top = box->top(), bottom = box->bottom();
    for (const rpt::DrawOp& op : page.ops) {
        if (op.kind != rpt::DrawOp::Line) continue;
        const QLineF l = op.line();
        if (qAbs(l.dx()) < 1 && std::min(l.y1(), l.y2()) <= c.y() && c.y() <= std::max(l.y1(), l.y2())) {
            if (l.x1() <= c.x()) left = std::max(left, l.x1());
            else right = std::min(right, l.x1());
        } else if (qAbs(l.dy()) < 1 && std::min(l.x1(), l.x2()) <= c.x() && c.x() <= std::max(l.x1(), l.x2())) {
            if (l.y1() <= c.y()) top = std::max(top, l.y1());
            else bottom = std::min(bottom, l.y1());
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The words of the headings on the document's first page that the PDF
// leaves out or sets across their cell's bounds, each with the report's
// name.  Empty when all stand whole in their cells.
inline QStringList headingWordsOutOfPlace(const rpt::Document& d, const QString& name) {
    QStringList out;
    const std::vector<std::vector<PdfWord>> pages = savedWords(d, name, out);
    if (!out.isEmpty()) return out;
    if (pages.empty()) return {name + QStringLiteral(": no text in the PDF")};
    const rpt::Page& page = d.pages.front();
    int checked = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const rpt::DrawOp& op : page.ops) {
        if (op.kind != rpt::DrawOp::Text || op.angle != 0) continue;
        const std::optional<QRectF> cell = headingCell(page, op);
        if (!cell) continue;
        ++checked;
        const QRectF bounds = cell->adjusted(-5, -5, 5, 5);
        for (const QString& word : op.text.split(blanks, Qt::SkipEmptyParts)) {
            bool near = false, inside = false;
            for (const PdfWord& w : pages.front()) {
                if (w.text != word || !cell->contains(w.box.center())) continue;
                near = true;
                inside = inside || bounds.contains(w.box);
            }
            if (!inside)
                out << QStringLiteral("%1: \"%2\" of \"%3\" %4 its cell %5,%6-%7,%8")
                           .arg(name, word, QString(op.text).replace(QLatin1Char('\n'), QLatin1Char('|')),
                                near ? QStringLiteral("crosses") : QStringLiteral("is missing from"))
                           .arg(cell->left())
                           .arg(cell->top())
                           .arg(cell->right())
                           .arg(cell->bottom());
        }
    }
    if (checked == 0) out << name + QStringLiteral(": no heading in a ruled head on the first page");
    return out;
}

// What a printer leaves unprinted on each side of its sheet: 5 mm.
constexpr double kUnprinted = 5000 / 25.4;

// A rule of a page: a line, or a side of a box drawn with a pen, from
// `from` to `to`, across or down.
struct PageRule {
    bool down = false;
    double at = 0, from = 0, to = 0, pen = 0;
};

inline std::vector<PageRule> pageRules(const rpt::Page& page) {
    std::vector<PageRule> out;
    for (const rpt::DrawOp& op : page.ops) {
        const double pen = page.styleOf(op).penMils;
        if (op.kind == rpt::DrawOp::Line) {
            const QLineF l = op.line();
            if (qAbs(l.dx()) < 1) out.push_back({true, l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2()), pen});
            else if (qAbs(l.dy()) < 1) out.push_back({false, l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2()), pen});
        } else if (op.kind == rpt::DrawOp::Rect && pen > 0) {
            const QRectF& r = op.rect;
            out.push_back({true, r.left(), r.top(), r.bottom(), pen});
            out.push_back({true, r.right(), r.top(), r.bottom(), pen});
            out.push_back({false, r.top(), r.left(), r.right(), pen});
            out.push_back({false, r.bottom(), r.left(), r.right(), pen});
        }
    }
    return out;
}

// Whether a rule runs through a word: down through its letters between
// their first and last, or across their middle.  A word that touches a rule
// crosses its ink.
inline bool crosses(const PageRule& r, const QRectF& word) {
    const double h = word.height();
    if (r.down)
        return r.from < word.bottom() - 0.3 * h && r.to > word.top() + 0.3 * h && r.at + r.pen / 2 > word.left() + 0.5 &&
               r.at - r.pen / 2 < word.right() - 0.5;
    return r.at > word.top() + 0.3 * h && r.at < word.bottom() - 0.3 * h && r.from < word.right() - 0.5 &&
           r.to > word.left() + 0.5;
}

// Every fault of a document's words in its saved PDF, on every page, each
// with the report's name: a word a rule runs through (a cut text keeps its
// glyphs in the file, so a text cut at a rule shows as a word across it), a
// word or a rule outside what a printer prints (the page less its least
// margin), and a word that is no word of the texts drawn or stands nearer
// the next than a space (two texts that run together).  Empty when every
// word stands in its place.
inline QStringList wordsOutOfPlace(const rpt::Document& d, const QString& name) {
    QStringList out;
    const std::vector<std::vector<PdfWord>> pages = savedWords(d, name, out);
    if (!out.isEmpty()) return out;
    if (pages.size() != size_t(d.count())) return {name + QStringLiteral(": the PDF's pages are not the document's")};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int faults = 0;
    auto fault = [&](int page, const PdfWord& w, const QString& what) {
        if (++faults <= 20)
            out << QStringLiteral("%1 page %2: \"%3\" at %4,%5-%6,%7 %8")
                       .arg(name)
                       .arg(page + 1)
                       .arg(w.text)
                       .arg(qRound(w.box.left()))
                       .arg(qRound(w.box.top()))
                       .arg(qRound(w.box.right()))
                       .arg(qRound(w.box.bottom()))
                       .arg(what);
    };
    for (int p = 0; p < d.count(); ++p) {
        const rpt::Page& page = d.pages[size_t(p)];
        const QRectF inside =
            QRectF(QPointF(0, 0), page.size).adjusted(kUnprinted - 0.5, kUnprinted - 0.5, 0.5 - kUnprinted, 0.5 - kUnprinted);
        const std::vector<PageRule> rules = pageRules(page);
        for (const PageRule& r : rules) {
            const QRectF ink = r.down ? QRectF(QPointF(r.at - r.pen / 2, r.from), QPointF(r.at + r.pen / 2, r.to))
                                      : QRectF(QPointF(r.from, r.at - r.pen / 2), QPointF(r.to, r.at + r.pen / 2));
            if (!inside.contains(ink) && ++faults <= 20)
                out << QStringLiteral("%1 page %2: a rule at %3 from %4 to %5 runs outside the printable area")
                           .arg(name)
                           .arg(p + 1)
                           .arg(r.at)
                           .arg(r.from)
                           .arg(r.to);
        }
        QSet<QString> drawn;
        for (const rpt::DrawOp& op : page.ops)
            if (op.kind == rpt::DrawOp::Text)
                for (const QString& word : op.text.split(blanks, Qt::SkipEmptyParts)) drawn.insert(word);
        const std::vector<PdfWord>& words = pages[size_t(p)];
        for (size_t i = 0; i < words.size(); ++i) {
            const PdfWord& w = words[i];
            if (!inside.contains(w.box)) fault(p, w, QStringLiteral("is outside the printable area"));
            // The next word on the same line nearer than a space: two
            // texts that touch (a text's own words stand a space apart).
            if (i + 1 < words.size()) {
                const QRectF& n = words[i + 1].box;
                const double em = w.box.height() / 1.15;
                if (qAbs(n.top() - w.box.top()) < 0.2 * w.box.height() &&
                    qAbs(n.height() - w.box.height()) < 0.2 * w.box.height() && n.left() >= w.box.right() - 0.5 &&
                    n.left() - w.box.right() < 0.15 * em)
                    fault(p, w, QStringLiteral("touches the next text, \"%1\"").arg(words[i + 1].text));
            }
            for (const PageRule& r : rules)
                if (crosses(r, w.box)) {
                    fault(p, w, QStringLiteral("crosses the rule at %1 from %2 to %3").arg(r.at).arg(r.from).arg(r.to));
                    break;
                }
            if (!drawn.contains(w.text) &&
                std::none_of(drawn.begin(), drawn.end(), [&](const QString& word) { return word.contains(w.text); }))
                fault(p, w, QStringLiteral("is no word of the texts drawn: two texts run together"));
        }
    }
    if (faults > 20) out << QStringLiteral("%1: %2 faults in all").arg(name).arg(faults);
    return out;
}

}  // namespace testing_support
