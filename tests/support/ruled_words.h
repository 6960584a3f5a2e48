// Where the words of a report's ruled headings stand in its saved PDF: the
// document written as a PDF, its words read back with their boxes, and
// every word of a heading looked for inside the cell the rules of its
// table give it.  A heading cut by its box, or running over a rule, is
// still in the file's text, but its box then crosses the cell's bounds;
// a line left out altogether is missing from the text.
#pragma once

#include "../report/tools.h"
#include "report/output.h"

#include <QRegularExpression>
#include <QTemporaryDir>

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

// Whether a box is a table's head: the top of the boxes stacked on the
// same edges (the rows ruled under the head are boxes of their own).
inline bool headBox(const rpt::Page& page, const QRectF& box) {
    for (const rpt::DrawOp& op : page.ops)
        if (op.kind == rpt::DrawOp::Rect && qAbs(op.rect.left() - box.left()) < 2 && qAbs(op.rect.right() - box.right()) < 2 &&
            op.rect.top() < box.top() && box.top() - op.rect.bottom() < 60)
            return false;
    return true;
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
    if (!box || !headBox(page, *box)) return std::nullopt;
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
    if (d.empty()) return {name + QStringLiteral(": nothing printed")};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    if (!rpt::writePdf(d, file, {}, &error)) return {name + QStringLiteral(": no PDF: ") + error};
    const std::vector<std::vector<PdfWord>> pages = pdfWords(file);
    if (pages.empty()) return {name + QStringLiteral(": no text in the PDF")};
    const rpt::Page& page = d.pages.front();
    QStringList out;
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

}  // namespace testing_support
