// The paged browse without its window: a declared view over one key of one
// table, of which only the visible page is ever held.  Scrolling, locating,
// sort changes and the return from an update procedure each read just the
// records the page needs.  The browse window (browse.h) shows this page.
#pragma once

#include "forms/record.h"
#include "forms/request.h"
#include "report/picture.h"
#include "storage/context.h"
#include "storage/lookups.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fm {

// Colours of one cell: text and background, unselected and selected.  An
// invalid colour leaves the list's default.
struct CellColors {
    QColor text, back, selText, selBack;
};

// How the scroll thumb is spread over a sort order.
enum class Thumb {
    None,      // no stops: only the two ends react
    KeyStops,  // 100 stops between the first and last key value of the view
    Alpha,     // the fixed SORT_ALPHA stops (sort by name of the reference lists)
};

// A date locator takes a whole date in its entry (any notation the forms
// read) and empties the entry once it has located.
enum class LocatorKind { None, Text, Number, Date };

// Values of the window's filter inputs (a fragment, a switch), by name.
using FilterVars = std::map<QString, QString>;
// A view filter: judges the record in the table's buffer.
using Predicate = std::function<bool(st::Table&, const FilterVars&)>;

// The picture of every date a list shows (as fm::shownDate), and a date's
// widest text, which a date column is at least as wide as.
inline constexpr const char* kScreenDatePicture = "@d10.b";
inline constexpr const char* kWidestDate = "0000.00.00";

struct ColumnDecl {
    QString title;
    int width = 80;  // pixels
    bool right = false;
    std::function<QString(st::Table&)> text;
    std::function<std::optional<CellColors>(st::Table&)> colors;  // nullptr: no colours
    // The widest text the column shows, when its values have one (a date):
    // the column is at least as wide, so no value is cut.
    QString widest = {};
};

// Typed columns.  A column of record type R computes its text (and its
// colours) from the typed record:
//     fm::col<R>("Gim. ryšys", 90, false, [](const R& r) { return GIM_RYS(r.GR.str()); })
// and a column of one field shows it under its picture ("@n_5B"; a date
// under the one date display of the screen, whatever its picture's
// notation; a text as it is stored, without trailing blanks):
//     fm::col(&R::SN, "Pavardė, vardas", 200)
template <typename R>
ColumnDecl col(const QString& title, int width, bool right, std::function<QString(const R&)> text,
               std::function<std::optional<CellColors>(const R&)> colors = {}) {
    ColumnDecl c{title, width, right, [text](st::Table& t) { return text(recordOf<R>(t)); }, {}};
    if (colors) c.colors = [colors](st::Table& t) { return colors(recordOf<R>(t)); };
    return c;
}
// The text of one field under a picture (none: the plain value).
QString fieldText(const st::Table& t, int field, int element, const rpt::Picture* picture);
template <typename R, typename M>
ColumnDecl col(M R::*m, const QString& title, int width, const QString& picture = {}, bool right = false) {
    const int off = offsetOf(m);
    // Every cell of the column shows the same field under the same picture:
    // both are found once, not for each cell of each page.
    struct Shown {
        const st::TableDecl* decl = nullptr;
        FieldAt at{};
    };
    rpt::Picture parsed = rpt::Picture::parse(picture);
    const bool date = parsed.kind == rpt::Picture::Date;
    if (date) parsed = rpt::Picture::parse(QString::fromLatin1(kScreenDatePicture));
    auto pic = picture.isEmpty() ? std::shared_ptr<const rpt::Picture>() : std::make_shared<const rpt::Picture>(parsed);
    return ColumnDecl{title,
                      width,
                      right,
                      [off, pic, shown = Shown()](st::Table& t) mutable {
                          if (shown.decl != &t.decl()) shown = Shown{&t.decl(), fieldAt(t.decl(), off, sizeof(R))};
                          return fieldText(t, shown.at.field, shown.at.element, pic.get());
                      },
                      {},
                      date ? QString::fromLatin1(kWidestDate) : QString()};
}

struct SortDecl {
    QString tab;
    QString tabTip;
    int key = 0;
    // Leading key components held fixed at the values the buffer has when
    // the view is built (the list number of a reference list, the employee
    // of a card list).  Leaving them ends the view.
    int range = 0;
    Predicate filter;
    LocatorKind locator = LocatorKind::None;
    int locatorField = -1;      // the key field the locator text goes into
    bool locatorEntry = false;  // an entry control above the list
    int entryLength = 0;        // its length in characters (0: the field's)
    QString entryTip;
    // Characters typed on the list go into the entry: the focus moves there
    // with the character typed, instead of building the list's locator.
    bool typingToEntry = false;
    Thumb thumb = Thumb::None;
    // Building the view may fail (standard warning 36: the browse then goes
    // on without the filter).
    std::function<bool(const FilterVars&)> prepare;
};

// A heading over a run of neighbouring columns (first..last, from 0), drawn
// above their own titles; an empty title leaves the run untitled.
struct ColumnGroup {
    QString title;
    int first = 0;
    int last = 0;
};

struct ViewDecl {
    const st::TableDecl* table = nullptr;
    QString tableName;  // the name standard warning 35 reports
    std::vector<SortDecl> sorts;
    std::vector<ColumnDecl> columns;
    std::vector<ColumnGroup> groups;  // headings over runs of columns
    int locatorLength = 31;           // the longest locator text typed on the list
    int lines = 12;                   // visible lines of the list
    // Fields that the sort order's range holds fixed are primed for an
    // insert from the view; anything further is primed here.
    std::function<void(st::Table&, const FilterVars&)> primeInsert;
    // Lists with totals, counted by the database in one query without
    // reading the view: the condition of each count on the sort order given
    // (its filter in the table's stored columns; the range the order holds
    // fixed is added), then the counts, in the same order.
    std::function<std::vector<st::Cond>(int sort, const FilterVars&)> totalsCount;
    std::function<void(const std::vector<int64_t>&)> totalsTake;
    // The update procedure, called on the same context with the request set.
    std::function<void(st::Context&)> update;
};

struct PageRow {
    QStringList cells;
    std::vector<std::optional<CellColors>> colors;
    st::Position pos;
    QByteArray image;  // the record buffer as read
    std::vector<QByteArray> memos;
    int64_t id() const { return pos.id; }
};

class PagedView {
public:
    PagedView(st::Context& ctx, st::Table& table, const ViewDecl& decl);
    // Where it stands is where its read ahead goes back to: it stays put.
    PagedView(const PagedView&) = delete;
    PagedView& operator=(const PagedView&) = delete;

    st::Context& context() const { return ctx_; }
    st::Table& table() const { return t_; }
    const ViewDecl& decl() const { return d_; }

    // A read error other than end of file has been reported (warning 35):
    // the window is to close.
    bool closed() const { return closed_; }

    // ---- sort orders and the view
    int sort() const { return sort_; }
    const SortDecl& sortDecl() const { return d_.sorts[size_t(sort_)]; }
    // Selects sort order k (clearing its locator) and shows the highlighted
    // entry in the new order.  The first call builds the view: at the first
    // entry, or for a lookup at the buffer's key values.
    void selectSort(int k, bool atBuffer = false);
    void setVar(const QString& name, const QString& value) { vars_[name] = value; }
    QString var(const QString& name) const {
        auto it = vars_.find(name);
        return it == vars_.end() ? QString() : it->second;
    }
    const FilterVars& vars() const { return vars_; }
    // Rebuilds when a filter value changed since the last build (the
    // highlighted entry stays when it still passes), otherwise re-reads the
    // page around the highlighted entry.
    void refreshWindow();
    // Builds the view anew as on its first display, taking the values its
    // range holds fixed from the buffer again (a list whose range follows
    // the highlight of another list in the same window).
    void reopen(bool atBuffer = true);
    bool unfiltered() const { return unfiltered_; }

    // ---- the page
    const std::vector<PageRow>& page() const { return page_; }
    int current() const { return cur_; }  // -1 when the page is empty
    bool empty() const { return page_.empty(); }
    bool full() const { return int(page_.size()) >= d_.lines; }
    void setCurrent(int row);  // highlights a row and puts it into the buffer

    // ---- scrolling (each clears the locator text)
    void up();
    void down();
    void pageUp();
    void pageDown();
    void first();
    void last();
    // Thumb positions 1..100.
    void dragThumb(int position);
    int thumb() const;
    const std::vector<double>& realStops() const { return realStops_; }
    const std::vector<QString>& textStops() const { return textStops_; }

    // ---- locating
    QString locatorText() const { return locator_[size_t(sort_)]; }
    // Typing on the list: a character (Space included) or Backspace.
    void typeChar(QChar c);
    void backspace();
    // A locator entry accepted: locates when the value is not blank / 0.
    void locateEntry(const QString& value);
    // Locates the first entry not below the buffer's key values.
    void locateBuffer(int64_t highlightId = 0);
    // Re-reads the page from its first row, keeping the highlighted entry.
    void refresh();

    // ---- actions
    // Re-reads the highlighted record by its position into the buffer,
    // watching it so a later write notices another station's change.
    bool sync();
    // Runs the update procedure with a request and rebuilds the page after
    // it: located at the written record, without the deleted row, or as it
    // was.  Returns the response.
    int update(int request);
    // Select: the highlighted record (or a cleared buffer) for the caller.
    void select();

private:
    int read(int dir);  // 1 a record of the view, 0 its end, -1 an error (closed)
    bool inRange() const;
    bool passes();
    void saveRange();
    void restoreRange();
    void setKeyExtreme(int fromComp, bool high);
    void positionEnd(bool high);
    PageRow makeRow();
    int fill(int dir, int n);
    void readAhead();
    void reloadAt(const st::Position& p, int64_t highlightId, int fallbackRow = -1);
    void afterMove();
    void buildStops();
    void computeTotals();
    void clearLocator();
    void applyLocator(const QString& text);
    void fail35();
    void bufferFromRow();

    st::Context& ctx_;
    st::Table& t_;
    const ViewDecl& d_;
    int sort_ = -1;
    FilterVars vars_, builtVars_;
    bool unfiltered_ = false;
    bool closed_ = false;
    bool syncFoundGone_ = false;  // the last sync() found its record deleted
    std::vector<QString> locator_;
    std::vector<std::pair<uint32_t, QByteArray>> range_;  // field offset and bytes
    std::vector<PageRow> page_;
    int cur_ = -1;
    std::vector<double> realStops_;
    std::vector<QString> textStops_;
    int noStopThumb_ = 1;
    // The names the cells show beside codes, each list read once while the
    // window scrolls; read anew with what the view shows.
    st::LookupCache lookups_;
    // The read ahead waits for the event loop; it goes with the view.
    std::unique_ptr<QObject> aheadGuard_;
    bool aheadDue_ = false;
};

}  // namespace fm
