/*
 * Lays items out left to right and starts a further row when the next one would pass the right
 * edge. arrange() serves both heightForWidth(), which only measures, and setGeometry(), which
 * places, so the height reported matches the rows made at the same width. Empty (hidden) items
 * take neither room nor gap.
 */
#include "forms/flow_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace fm {

// QLayout leaves its items to the subclass to delete; takeAt() gives null once the list is empty,
// which ends the loop.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

QLayoutItem* FlowLayout::takeAt(int i) {
    if (i < 0 || i >= items_.size()) return nullptr;
    return items_.takeAt(i);
}

int FlowLayout::gap(Qt::Orientation o) const {
    if (spacing() >= 0) return spacing();
    const QWidget* w = parentWidget();
    if (!w) return 6;
    const int g = w->style()->pixelMetric(
        o == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing, nullptr, w);
    // A style answers -1 when it has no single spacing; a negative gap would make items overlap.
    return g >= 0 ? g : 6;
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize s;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) s = s.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// All on one row.
QSize FlowLayout::sizeHint() const {
    int w = 0, h = 0, n = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        w += s.width();
        h = std::max(h, s.height());
        ++n;
    }
    if (n > 1) w += (n - 1) * gap(Qt::Horizontal);
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    arrange(r, true);
}

int FlowLayout::arrange(const QRect& r, bool place) const {
    const QMargins m = contentsMargins();
    const QRect room = r.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    const int hgap = gap(Qt::Horizontal), vgap = gap(Qt::Vertical);
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) shown.push_back(item);
    int x = room.x(), y = room.y(), rowHeight = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        QLayoutItem* item = shown[i];
        QSize s = item->sizeHint().expandedTo(item->minimumSize());
        if (s.width() > room.width()) s.setWidth(std::max(room.width(), item->minimumSize().width()));
        // right() is x + width - 1, hence the + 1: in a room 100 wide from 0, an item of 40 at x
        // 60 ends at 100 and stays. A row's first item never wraps, so one too wide leaves no
        // empty row.
        if (x > room.x() && x + s.width() > room.right() + 1) {
            x = room.x();
            y += rowHeight + vgap;
            rowHeight = 0;
        }
        int at = x;
        // Never left of x, so it cannot cover the item before it.
        if (lastAtEnd_ && i + 1 == shown.size()) at = std::max(x, room.right() + 1 - s.width());
        if (place) item->setGeometry(QRect(QPoint(at, y), s));
        x = at + s.width() + hgap;
        rowHeight = std::max(rowHeight, s.height());
    }
    return y + rowHeight - r.y() + m.bottom();
}

}  // namespace fm
