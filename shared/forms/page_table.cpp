/*
 * Builds the table that shows one page of a PagedView and turns keys, wheel and scroll bar into
 * moves of that view. The view holds the rows and the current position, and showPage copies them
 * into table cells, so after moveByKey or moveByWheel the caller has to show the page again, while
 * pageThumb calls back for it. pageTable makes the table with its headings, and fitLines then ties
 * the line count in the ViewDecl to the height of the widget. fitLines measures the header, so the
 * group headings must be in place before it.
 */
#include "forms/page_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace fm {

namespace {

// Item roles for a cell's colours while it is selected, written by setCellColors and read by
// CellColorsDelegate. An invalid value leaves the palette's own colour.
constexpr int kSelText = Qt::UserRole + 1;
constexpr int kSelBack = Qt::UserRole + 2;

// Draws a selected cell in its own selected colours, where it has them:
// the selection's painting takes the palette's highlight, not the cell's
// own colours.
class CellColorsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        // An unselected cell is already right here: the base class has applied its foreground and
        // background roles.
        if (!(o->state & QStyle::State_Selected)) return;
        const QVariant text = i.data(kSelText), back = i.data(kSelBack);
        if (back.isValid()) o->palette.setColor(QPalette::Highlight, back.value<QColor>());
        if (text.isValid()) o->palette.setColor(QPalette::HighlightedText, text.value<QColor>());
    }
};

// A header of two rows: the groups' headings on top, each over the run of
// sections it spans, and the columns' own titles below.
class GroupedHeader : public QHeaderView {
public:
    GroupedHeader(std::vector<ColumnGroup> groups, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), groups_(std::move(groups)) {
        setSectionsClickable(false);
        setHighlightSections(false);
    }
    // Twice the height of a plain header, so 24 pixels become 48. LineFitter counts with this
    // hint, so the second row comes off the room for lines.
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(2 * s.height());
        return s;
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int section) const override {
        QRect lower = r;
        // setTop keeps the bottom edge, so the title shrinks into the lower half instead of moving
        // down.
        lower.setTop(r.top() + r.height() / 2);
        QHeaderView::paintSection(p, lower, section);
    }
    // The base class paints the column titles first, then the group headings go into the upper
    // half it left free.
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        QPainter p(viewport());
        const int top = height() / 2;
        for (const ColumnGroup& g : groups_) {
            // A group that is reversed or reaches outside the existing columns is skipped.
            if (g.first < 0 || g.last >= count() || g.first > g.last) continue;
            // Viewport positions include the horizontal scroll, so a heading moves with its
            // columns. Two columns 60 and 40 wide starting at 80 give a right edge of 180 and a
            // heading 100 wide.
            const int x = sectionViewportPosition(g.first);
            const int right = sectionViewportPosition(g.last) + sectionSize(g.last);
            QStyleOptionHeader o;
            initStyleOption(&o);
            o.rect = QRect(x, 0, right - x, top);
            o.position = QStyleOptionHeader::Middle;
            o.section = g.first;
            style()->drawControl(QStyle::CE_HeaderSection, &o, &p, this);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(o.rect, Qt::AlignCenter, g.title);
        }
    }

private:
    std::vector<ColumnGroup> groups_;
};

// Its preferred height shows every line of the page.
class PageTable final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Set by fitLines; at 0 the hint keeps Qt's default height.
    int preferred = 0;
    // As wide as its columns, so a window opens showing each whole (the
    // frame bounds it; a wider list scrolls).
    QSize sizeHint() const override {
        QSize s = QTableWidget::sizeHint();
        if (preferred > 0) s.setHeight(preferred);
        int wide = horizontalHeader()->length() + 2 * frameWidth();
        if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) wide += verticalScrollBar()->sizeHint().width();
        s.setWidth(std::max(s.width(), wide));
        return s;
    }
};

// Watches the table's resize events and changes the view's line count to what fits, never above
// the count declared when it was made. It is a child of the table and holds the declaration and
// the view by reference, so both must outlive the table.
class LineFitter final : public QObject {
public:
    LineFitter(QTableWidget* l, ViewDecl& d, PagedView& v, std::function<bool()> idle, std::function<void()> shown)
        : QObject(l), l_(l), d_(d), v_(v), declared_(d.lines), idle_(std::move(idle)), shown_(std::move(shown)) {}
    // The inverse of the sum in fit, so both must use the same allowance. With rows of 20 and a
    // header of 24, ten lines need 228 pixels; at 227 fit finds room for nine.
    int heightFor(int lines) const { return rowHeight() * lines + l_->horizontalHeader()->sizeHint().height() + 4; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == l_ && e->type() == QEvent::Resize) fit();
        // The event is only observed; the table still has to lay itself out for its new size.
        return false;
    }

private:
    // At least 1, because fit divides by it.
    int rowHeight() const { return std::max(1, l_->verticalHeader()->defaultSectionSize()); }
    void fit() {
        const int room = l_->height() - l_->horizontalHeader()->sizeHint().height() - 4;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        const int lines = std::clamp(room / rowHeight(), 1, std::max(1, declared_));
        if (lines == d_.lines) return;
        d_.lines = lines;
        l_->setRowCount(lines);
        // The view is read again only while it has a sort, is open and the caller is idle;
        // otherwise just the line count changes.
        if (v_.sort() >= 0 && !v_.closed() && (!idle_ || idle_())) {
            const int cur = v_.current();
            // The current row would fall below the last line, so it is located by its id instead
            // of refreshing the page. With six lines left, index 8 takes this way and index 4 the
            // refresh.
            if (cur >= lines) {
                v_.setCurrent(cur);
                v_.locateBuffer(v_.page()[size_t(cur)].id());
            } else {
                v_.refresh();
            }
        }
        if (shown_) shown_();
    }
    QTableWidget* l_;
    ViewDecl& d_;
    PagedView& v_;
    int declared_;
    std::function<bool()> idle_;
    std::function<void()> shown_;
};

}  // namespace

// The row header stays hidden, yet its default section size still gives the row height LineFitter
// works with.
QTableWidget* listTable(int rows, int columns, QWidget* parent) {
    // Sized while its headers are hidden: made at its size, the table would
    // measure every row's number for a header nobody sees, and its columns'
    // numbers before they have their titles.
    auto* l = new PageTable(parent);
    l->verticalHeader()->hide();
    l->horizontalHeader()->hide();
    l->setColumnCount(columns);
    l->setRowCount(rows);
    l->horizontalHeader()->show();
    keepCellColors(l);
    return l;
}

// A view does not own its delegate, so the view is made its parent to delete it.
void keepCellColors(QAbstractItemView* v) { v->setItemDelegate(new CellColorsDelegate(v)); }

void setCellColors(QTableWidgetItem* it, const std::optional<CellColors>& k) {
    // An invalid QColor wrapped in a QVariant would count as a valid value and pass the delegate's
    // check, so it becomes an empty QVariant. Without colours all four roles are emptied, which
    // clears earlier ones.
    auto colour = [](const QColor& c) { return c.isValid() ? QVariant(c) : QVariant(); };
    it->setData(Qt::ForegroundRole, k ? colour(k->text) : QVariant());
    it->setData(Qt::BackgroundRole, k ? colour(k->back) : QVariant());
    it->setData(kSelText, k ? colour(k->selText) : QVariant());
    it->setData(kSelBack, k ? colour(k->selBack) : QVariant());
}

// Call it while d.lines still holds the declared count, which becomes the upper limit for every
// later resize.
void fitLines(QTableWidget* l, ViewDecl& d, PagedView& v, std::function<bool()> idle, std::function<void()> shown) {
    auto* f = new LineFitter(l, d, v, std::move(idle), std::move(shown));
    const int full = f->heightFor(d.lines);
    // A list keeps three lines when the window is low; a row of group
    // headings takes the room of one of them, so a list with headings needs
    // no more room than one without.
    const int fewest = std::min(d.lines, 3) - (dynamic_cast<GroupedHeader*>(l->horizontalHeader()) ? 1 : 0);
    // Ten declared lines give a minimum of three, or two under group headings; one declared line
    // under headings would give none, hence the max.
    l->setMinimumHeight(f->heightFor(std::max(1, fewest)));
    l->setMaximumHeight(full);
    if (auto* p = dynamic_cast<PageTable*>(l)) p->preferred = full;
    l->installEventFilter(f);
}

void groupHeadings(QTableWidget* l, const std::vector<ColumnGroup>& groups) {
    if (groups.empty()) return;
    l->setHorizontalHeader(new GroupedHeader(groups, l));
    QStringList titles;
    for (const ColumnGroup& g : groups) titles << g.title;
    // The headings are only painted, so this property is where their texts can be read from the
    // widget.
    l->horizontalHeader()->setProperty("headings", titles);
}

QTableWidget* pageTable(const ViewDecl& d, const QString& name, QWidget* parent) {
    QTableWidget* l = listTable(d.lines, int(d.columns.size()), parent);
    l->setObjectName(name);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // Before the widths are set, because the new header replaces the one that would hold them.
    groupHeadings(l, d.groups);
    QStringList heads;
    for (size_t c = 0; c < d.columns.size(); ++c) {
        heads << d.columns[c].title;
        l->setColumnWidth(int(c), d.columns[c].width);
    }
    l->setHorizontalHeaderLabels(heads);
    return l;
}

void showPage(QTableWidget* l, const PagedView& v) {
    // Removes the old cells but keeps titles and row count, so a page of four rows in a list of
    // ten leaves six blank lines.
    l->clearContents();
    const auto& page = v.page();
    const auto& cols = v.decl().columns;
    for (int r = 0; r < int(page.size()); ++r) {
        const PageRow& row = page[size_t(r)];
        for (int c = 0; c < row.cells.size(); ++c) {
            auto* it = new QTableWidgetItem(row.cells[c]);
            // A row may carry more cells than there are declared columns or colours, so both are
            // checked by index.
            if (size_t(c) < cols.size() && cols[size_t(c)].right) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (size_t(c) < row.colors.size()) setCellColors(it, row.colors[size_t(c)]);
            l->setItem(r, c, it);
        }
    }
    // Keeps the column the user stands in; currentColumn is -1 when there is none, hence the max.
    if (v.current() >= 0) l->setCurrentCell(v.current(), std::max(0, l->currentColumn()));
}

// True means the key was used and the view was told to move. Home and End without Ctrl are left to
// the caller.
bool moveByKey(PagedView& v, const QKeyEvent* k) {
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    switch (k->key()) {
        case Qt::Key_Up: v.up(); return true;
        case Qt::Key_Down: v.down(); return true;
        case Qt::Key_PageUp: v.pageUp(); return true;
        case Qt::Key_PageDown: v.pageDown(); return true;
        case Qt::Key_Home:
            if (!ctrl) return false;
            v.first();
            return true;
        case Qt::Key_End:
            if (!ctrl) return false;
            v.last();
            return true;
        default: return false;
    }
}

// One line for each wheel event, however far the wheel turned.
void moveByWheel(PagedView& v, const QWheelEvent* w) {
    if (w->angleDelta().y() > 0) v.up();
    else v.down();
}

// The bar's value is a place between 1 and 100, not a row number. The view is held by reference
// and must outlive the bar.
QScrollBar* pageThumb(PagedView& v, QWidget* parent, std::function<void()> moved) {
    auto* thumb = new QScrollBar(Qt::Vertical, parent);
    thumb->setRange(1, 100);
    thumb->setPageStep(1);
    QObject::connect(thumb, &QScrollBar::actionTriggered, thumb, [&v, thumb, moved](int a) {
        switch (a) {
            case QAbstractSlider::SliderSingleStepAdd: v.down(); break;
            case QAbstractSlider::SliderSingleStepSub: v.up(); break;
            case QAbstractSlider::SliderPageStepAdd: v.pageDown(); break;
            case QAbstractSlider::SliderPageStepSub: v.pageUp(); break;
            case QAbstractSlider::SliderToMinimum: v.first(); break;
            case QAbstractSlider::SliderToMaximum: v.last(); break;
            // Dragging ends up here, so the view does not move until the slider is released.
            default: return;
        }
        // The slider sets its own value after this signal: show the view
        // once it has, so the thumb ends where the view stands.
        QMetaObject::invokeMethod(thumb, moved, Qt::QueuedConnection);
    });
    QObject::connect(thumb, &QScrollBar::sliderReleased, thumb, [&v, thumb, moved] {
        v.dragThumb(thumb->value());
        moved();
    });
    return thumb;
}

void showThumb(QScrollBar* thumb, const PagedView& v) {
    // The value comes from the view here, so valueChanged must not report it as a move by the
    // user.
    QSignalBlocker block(thumb);
    thumb->setVisible(v.full());
    thumb->setValue(v.thumb());
}

}  // namespace fm
