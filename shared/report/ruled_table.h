// A table ruled on a page: columns side by side, a boxed head with the
// columns' captions, and rows with a cell per column, ruled as the layout
// asks.  The table makes the elements of the bands a layout declares; the
// band engine places the bands.
//
//     RuledTable t({0, 600, 3100, 4350}, {20, 10, 360, kCaption, Qt::AlignCenter}, {30, 20, 180, kRow});
//     t.head(pageHeader, 1150, 380, {"Tab.Nr.", "Darbuotojas", "Pareigos"});
//     Band row = t.row(220);
//     t.cell(row, 1, [cur](const RunInfo&) { return Value(cur->name); });
//
// Positions are in thousandths of an inch within the band, as the layouts
// give them.
#pragma once

#include "report/band.h"

#include <QStringList>

#include <vector>

namespace rpt {

// Where a text stands in its cell and how it is set: `x` in from the
// cell's left edge (and from its right one unless `right` is given), `y`
// down from the top it is given, `h` high.
struct CellText {
    int x = 0, y = 0, h = 0;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    int right = -1;  // in from the right edge; -1: as x
};

class RuledTable {
public:
    struct Column {
        int x = 0, w = 0;
    };
    // How a band of the table is ruled: the frame round it with a rule
    // between columns, a box round every cell, the rules down the frame's
    // sides and between columns only (rows that run on into each other),
    // or nothing.
    enum class Rules : uint8_t { Grid, Boxes, Sides, None };

    // Columns that meet: column i runs from edges[i] to edges[i + 1].
    RuledTable(const std::vector<int>& edges, CellText captions, CellText cells, int penMils = 5);
    // Columns placed one by one, with gaps where they do not meet.
    RuledTable(std::vector<Column> columns, CellText captions, CellText cells, int penMils = 5);

    CellText captions;  // how a caption is set (head, caption)
    CellText cells;     // how a cell's value is set (cell)
    int pen = 5;        // the rules' pen

    int columns() const { return int(cols_.size()); }
    int left(int c) const { return cols_[size_t(c)].x; }
    int right(int c) const { return cols_[size_t(c)].x + cols_[size_t(c)].w; }
    int left() const { return left(0); }
    int right() const { return right(columns() - 1); }
    int width() const { return right() - left(); }

    // The head at least `height` high from `top`: the frame and its column
    // rules, then each column's caption in the middle of the head,
    // `captions.y` in from its top and bottom (a shorter list leaves the
    // last columns without one).  A caption of several lines, or too wide
    // for its column, wraps within the column, and the head grows to the
    // lines its captions need.  Returns the head's height.
    int head(Band& b, int top, int height, const QStringList& texts, Rules r = Rules::Grid) const;
    // The rules of a band `height` high from `top`, for a head whose
    // captions span columns or stand in rows of their own.
    void frame(Band& b, int top, int height, Rules r = Rules::Grid) const;
    // A head in two tiers, split `split` below its top: a group of columns
    // (c1 to c2 - 1) has its caption in the upper tier over the columns'
    // own, ruled off at the split, where the rules between its columns
    // start.  A column outside the groups has its caption across both
    // tiers.  Captions wrap and stand in the middle of their tier as in the
    // head above; the tiers grow to the lines they need.  Returns the
    // head's height.
    struct Group {
        int c1 = 0, c2 = 0;
        QString caption;
    };
    int head(Band& b, int top, int height, int split, const std::vector<Group>& groups, const QStringList& texts) const;
    // The frame of such a head, for captions set otherwise.
    void frame(Band& b, int top, int height, int split, const std::vector<Group>& groups) const;
    // The box round the table, `height` high from `top`.
    void border(Band& b, int top, int height) const;
    // A rule down column c's left edge.
    void rule(Band& b, int c, int top, int height) const;
    // A rule across columns c1 to c2 - 1.
    void underline(Band& b, int c1, int c2, int y) const;
    // A caption over columns c1 to c2 - 1, `how.y` below `top`, on one
    // line; one too wide for its columns is set in a smaller type.
    Element& caption(Band& b, int c1, int c2, int top, const QString& t) const { return caption(b, c1, c2, top, t, captions); }
    Element& caption(Band& b, int c1, int c2, int top, const QString& t, const CellText& how) const;

    // A row band `height` high with its rules; its cells are added with cell().
    Band row(int height, Rules r = Rules::Grid) const;
    // Column c's value in the row, set as `cells` says: a value too wide
    // for its column wraps within it where the row has room for its lines,
    // is set in a smaller type (down to the captions' smallest) where it
    // does not, and is cut at the column, between words, where even that
    // is too wide.
    Element& cell(Band& b, int c, ValueFn v, Qt::Alignment a = Qt::AlignLeft, const QString& picture = QString()) const;
    // A value across columns c1 to c2 - 1 of a row, set as `how` says from
    // `top`: a text that spans columns has no rule under it, so the row's
    // rules between those columns end at `top`.
    Element& span(Band& b, int c1, int c2, int top, ValueFn v, const CellText& how, Qt::Alignment a = Qt::AlignLeft) const;

private:
    Element place(int c1, int c2, int top, const CellText& how) const;
    // How high the lines of a caption over columns c1 to c2 - 1 stand,
    // with the caption's insets above and below; 0 for one that keeps to
    // its line.
    int captionNeeds(int c1, int c2, const QString& t, const CellText& how) const;
    // A caption wrapped within its columns, in the middle of the tier from
    // `top` `height` high.
    void wrapped(Band& b, int c1, int c2, int top, int height, const QString& t) const;
    std::vector<Column> cols_;
};

}  // namespace rpt
