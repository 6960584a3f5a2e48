/*
 * Turns column positions and captions into the boxes, lines, texts and fields of a band. Both
 * heads first measure their captions, then draw rules at the grown height, then place the texts,
 * since the rules depend on the final height. Heads and frames raise the band's height but never
 * lower it. Captions, cells and spans all get their rectangle from place, so insets are handled in
 * one spot. For a row, call row first, then cell or span, because these use its height and its
 * rules.
 */
#include "report/ruled_table.h"

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

// Each neighbouring pair of edges makes a column: 0, 600, 3100 gives one at 0 of width 600 and one
// at 600 of width 2500. Fewer than two edges give no columns, and left() and right() then have
// nothing to index.
std::vector<RuledTable::Column> fromEdges(const std::vector<int>& edges) {
    std::vector<RuledTable::Column> out;
    for (size_t i = 1; i < edges.size(); ++i) out.push_back({edges[i - 1], edges[i] - edges[i - 1]});
    return out;
}

}  // namespace

RuledTable::RuledTable(const std::vector<int>& edges, CellText captions, CellText cells, int penMils)
    : RuledTable(fromEdges(edges), std::move(captions), std::move(cells), penMils) {}

RuledTable::RuledTable(std::vector<Column> columns, CellText captions, CellText cells, int penMils)
    : captions(std::move(captions)), cells(std::move(cells)), pen(penMils), cols_(std::move(columns)) {}

namespace {
// The smallest type a caption too wide for its columns is set in, as a
// share of its own.
constexpr double kSmallestCaption = 0.7;
}  // namespace

// Measures in the caption's full type size. A text without line breaks that fits the width returns
// 0, so it never makes a head grow.
int RuledTable::captionNeeds(int c1, int c2, const QString& t, const CellText& how) const {
    const Element e = place(c1, c2, 0, how);
    if (t.isEmpty()) return 0;
    if (!t.contains(QLatin1Char('\n')) && measureText(how.font, t, e.w, false).width() <= e.w) return 0;
    return int(std::ceil(measureText(how.font, t, e.w, true).height())) + 2 * how.y;
}

// The inset is taken off at top and bottom, matching what captionNeeds added. Centring applies
// only when the caption style names no vertical alignment of its own.
void RuledTable::wrapped(Band& b, int c1, int c2, int top, int height, const QString& t) const {
    if (t.isEmpty()) return;
    Element& e = caption(b, c1, c2, top, t);
    e.h = height - 2 * captions.y;
    e.multiline = true;
    if (!(e.align & Qt::AlignVertical_Mask)) e.align |= Qt::AlignVCenter;
}

int RuledTable::head(Band& b, int top, int height, const QStringList& texts, Rules r) const {
    // The height is settled before any rule is drawn: with 380 asked and a caption needing 450,
    // every rule and text below uses 450.
    for (int c = 0; c < columns() && c < texts.size(); ++c) height = std::max(height, captionNeeds(c, c + 1, texts[c], captions));
    if (r == Rules::Grid) border(b, top, height);
    if (r == Rules::Sides) {
        b.elements.push_back(line(left(), top, 0, height, pen));
        b.elements.push_back(line(right(), top, 0, height, pen));
    }
    for (int c = 0; c < columns(); ++c) {
        // Column 0 gets no rule of its own, as the frame or the left side already draws that edge.
        if (r == Rules::Boxes) b.elements.push_back(box(left(c), top, right(c) - left(c), height, pen));
        else if (c > 0 && r != Rules::None) rule(b, c, top, height);
        if (c < texts.size()) wrapped(b, c, c + 1, top, height, texts[c]);
    }
    b.height = std::max(b.height, top + height);
    return height;
}

// With no texts nothing is measured, so the height stays exactly as given.
void RuledTable::frame(Band& b, int top, int height, Rules r) const { head(b, top, height, {}, r); }

int RuledTable::head(Band& b, int top, int height, int split, const std::vector<Group>& groups, const QStringList& texts) const {
    // c2 is exclusive, and the first group that holds the column wins.
    auto groupOf = [&groups](int c) {
        return std::find_if(groups.begin(), groups.end(), [c](const Group& g) { return g.c1 <= c && c < g.c2; });
    };
    // The upper tier takes the lines of the groups' captions, the lower the
    // lines of their columns', and the whole head those of a caption across.
    int upper = split, lower = height - split, across = height;
    for (const Group& g : groups) upper = std::max(upper, captionNeeds(g.c1, g.c2, g.caption, captions));
    for (int c = 0; c < columns() && c < texts.size(); ++c) {
        const int needs = captionNeeds(c, c + 1, texts[c], captions);
        if (groupOf(c) != groups.end()) lower = std::max(lower, needs);
        else across = std::max(across, needs);
    }
    split = upper;
    // With height 400 and split 180 the lower tier starts at 220. A group caption needing 250
    // makes the head 470; a caption across needing 500 makes it 500, and the extra 30 goes to the
    // lower tier.
    height = std::max(upper + lower, across);
    frame(b, top, height, split, groups);
    for (int c = 0; c < columns() && c < texts.size(); ++c) {
        auto group = groupOf(c);
        if (group != groups.end()) {
            // Drawn once, at the group's first column, so texts has to reach that column for the
            // group's caption to appear.
            if (group->c1 == c) wrapped(b, c, group->c2, top, split, group->caption);
            wrapped(b, c, c + 1, top + split, height - split, texts[c]);
        } else {
            wrapped(b, c, c + 1, top, height, texts[c]);
        }
    }
    b.height = std::max(b.height, top + height);
    return height;
}

void RuledTable::frame(Band& b, int top, int height, int split, const std::vector<Group>& groups) const {
    border(b, top, height);
    for (int c = 1; c < columns(); ++c) {
        // Strictly inside: rules on a group's outer edges still run the full height.
        const bool inside = std::any_of(groups.begin(), groups.end(), [c](const Group& g) { return g.c1 < c && c < g.c2; });
        rule(b, c, inside ? top + split : top, inside ? height - split : height);
    }
    for (const Group& g : groups) underline(b, g.c1, g.c2, top + split);
}

void RuledTable::border(Band& b, int top, int height) const { b.elements.push_back(box(left(), top, width(), height, pen)); }

void RuledTable::rule(Band& b, int c, int top, int height) const { b.elements.push_back(line(left(c), top, 0, height, pen)); }

void RuledTable::underline(Band& b, int c1, int c2, int y) const {
    b.elements.push_back(line(left(c1), y, right(c2 - 1) - left(c1), 0, pen));
}

// For a column from 600 to 3100 with x 30 and right -1, the text starts at 630 and is 2440 wide.
Element RuledTable::place(int c1, int c2, int top, const CellText& how) const {
    const int x = left(c1) + how.x;
    const int w = right(c2 - 1) - x - (how.right < 0 ? how.x : how.right);
    return text(x, top + how.y, w, how.h, QString(), how.font, how.align);
}

// The reference points into the band's elements; use it before adding or removing others.
Element& RuledTable::caption(Band& b, int c1, int c2, int top, const QString& t, const CellText& how) const {
    Element e = place(c1, c2, top, how);
    e.text = t;
    e.minPoints = how.font.points * kSmallestCaption;
    b.elements.push_back(std::move(e));
    return b.elements.back();
}

Band RuledTable::row(int height, Rules r) const {
    Band b;
    b.height = height;
    frame(b, 0, height, r);
    return b;
}

Element& RuledTable::cell(Band& b, int c, ValueFn v, Qt::Alignment a, const QString& picture) const {
    Element e = place(c, c + 1, 0, cells);
    b.elements.push_back(field(e.x, e.y, e.w, e.h, picture, std::move(v), cells.font, a));
    // Taken from the band's height at this moment, so set that before adding cells: a row of 220
    // with y 20 leaves 180 for lines.
    b.elements.back().wrapHeight = b.height - 2 * cells.y;
    b.elements.back().minPoints = cells.font.points * kSmallestCaption;
    return b.elements.back();
}

Element& RuledTable::span(Band& b, int c1, int c2, int top, ValueFn v, const CellText& how, Qt::Alignment a) const {
    // The rules between the columns end where the text begins; one that
    // starts below it is left out.
    for (int c = c1 + 1; c < c2; ++c) {
        for (auto it = b.elements.begin(); it != b.elements.end();) {
            // A column rule is recognised by zero width and an x equal to the column's left edge.
            // With top 100, one running from 0 to 220 is cut to 100, and one starting at 100 or
            // lower is removed.
            const bool under = it->kind == Element::Line && it->w == 0 && it->x == left(c) && it->y + it->h > top;
            if (under && it->y >= top) {
                it = b.elements.erase(it);
                continue;
            }
            if (under) it->h = top - it->y;
            ++it;
        }
    }
    Element e = place(c1, c2, top, how);
    b.elements.push_back(field(e.x, e.y, e.w, e.h, QString(), std::move(v), how.font, a));
    b.elements.back().minPoints = how.font.points * kSmallestCaption;
    return b.elements.back();
}

}  // namespace rpt
