// A window's own list over a paged view (forms/browse_view.h), for windows
// that hold more than one list or lay their list out themselves: a table
// with the view's column titles and widths, filled from the view's page
// with each cell's colours, its selected colours included.
#pragma once

#include "forms/browse_view.h"

#include <QTableWidget>

#include <functional>
#include <optional>

class QKeyEvent;
class QScrollBar;
class QWheelEvent;

namespace fm {

// The table of a view: as many rows as the view's lines, its columns, no
// editing, one cell selected at a time.
QTableWidget* pageTable(const ViewDecl& d, const QString& name, QWidget* parent);
// The bare table under every list of a view (pageTable's, a browse's): one
// whose preferred height fitLines sets, its rows unnumbered.
QTableWidget* listTable(int rows, int columns, QWidget* parent);
// Lets the table of view v show fewer of the view's lines where its window
// is too low for all of them (down to three) and all of them where it has
// room, so the table never runs under what lies below it: the page then
// holds as many lines as the table shows whole, the highlighted entry kept
// on it, and `shown` shows it again.  The page is re-read only while
// `idle` says so (null: always).
void fitLines(QTableWidget* l, ViewDecl& d, PagedView& v, std::function<bool()> idle, std::function<void()> shown);
// Headings over runs of the table's columns, above their own titles (none
// when there are no groups).
void groupHeadings(QTableWidget* l, const std::vector<ColumnGroup>& groups);
// A cell's colours, normal and selected (none: the list's own); a table
// shows the selected ones where keepCellColors() was called (every
// listTable).
void setCellColors(QTableWidgetItem* it, const std::optional<CellColors>& c);
void keepCellColors(QAbstractItemView* v);
// Shows the view's page: each cell's text and colours; the highlighted row
// becomes the table's current row (keeping its column).
void showPage(QTableWidget* l, const PagedView& v);

// The keys that move through a list's view: Up, Down, Page Up, Page Down,
// Ctrl+Home, Ctrl+End; false for any other key (the view is not moved).
bool moveByKey(PagedView& v, const QKeyEvent* k);
// The mouse wheel: a row up or down.
void moveByWheel(PagedView& v, const QWheelEvent* w);

// The scroll thumb of a view, 100 steps over its sort order: the arrows and
// the page areas move the view, releasing a drag puts it where the thumb
// was let go; `moved` then shows the view again.
QScrollBar* pageThumb(PagedView& v, QWidget* parent, std::function<void()> moved);
// The thumb where the view stands; hidden while the whole view fits.
void showThumb(QScrollBar* thumb, const PagedView& v);

}  // namespace fm
