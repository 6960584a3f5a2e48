/*
 * Keeps one page of a table's records in memory, walked in the current sort order within a fixed
 * range of leading key values and an optional filter. The table's single record buffer carries
 * everything: the range and key extremes are put into it to position a walk, read() steps to the
 * next record that belongs, and fill() turns records into rows at either edge of the page. After a
 * move the buffer is filled again from the highlighted row, so callers find that record there.
 * selectSort() has to come first, because the key, range and filter all hang on the chosen order.
 * A failed read sets closed_, after which the moving and locating methods return at once.
 */
#include "forms/browse_view.h"

#include "forms/form_core.h"
#include "forms/stops.h"
#include "report/picture.h"
#include "storage/values.h"
#include "ui/warnings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace fm {

// Without a picture the field's own text is returned. With one, the value is first turned into the
// type the picture formats: text that does not parse as a decimal becomes zero, and the integer
// types all pass through a 64-bit integer.
QString fieldText(const st::Table& t, int field, int element, const rpt::Picture* picture) {
    const QVariant v = t.field(field, element);
    if (!picture) return v.toString();
    const st::FieldDecl& f = t.decl().fields[size_t(field)];
    rpt::Value value;
    switch (f.type) {
        case st::FType::String: value = v.toString(); break;
        case st::FType::Decimal: value = st::Decimal::parse(v.toString()).value_or(st::Decimal()); break;
        case st::FType::Date: value = v.toDate(); break;
        case st::FType::Time: value = v.toTime(); break;
        default: value = int64_t(v.toLongLong()); break;
    }
    return rpt::formatBare(*picture, value);
}

namespace {

// Fills one key component with the lowest or highest value its type holds,
// so a walk can start before the first or after the last record of a range.
void extreme(const st::FieldDecl& f, uint8_t* p, bool high) {
    switch (f.type) {
        case st::FType::Byte: p[0] = high ? 0xFF : 0; break;
        case st::FType::Short: *reinterpret_cast<st::Short*>(p) = int16_t(high ? INT16_MAX : INT16_MIN); break;
        case st::FType::Long: *reinterpret_cast<st::Long*>(p) = int32_t(high ? INT32_MAX : INT32_MIN); break;
        case st::FType::Date:
        case st::FType::Time: std::memset(p, high ? 0xFF : 0, 4); break;
        case st::FType::Decimal: {
            int64_t nines = 0;
            // A packed field of n bytes is filled with 2n - 1 digits, so 5 bytes give nine nines.
            // The limit of 18 keeps the number within an int64_t.
            for (int i = 0; i < 2 * f.elemSize - 1 && i < 18; ++i) nines = nines * 10 + 9;
            st::bcd::encode(p, f.elemSize, f.places, st::Decimal(high ? nines : -nines, f.places));
            break;
        }
        // The lowest text is blanks rather than zero bytes, matching the padding that thumb()
        // strips from the end of a text field.
        case st::FType::String: std::memset(p, high ? 0xFF : ' ', f.elemSize); break;
    }
}

}  // namespace

// Reads nothing yet; it only makes room for one typed locator text per sort order. The first page
// comes with selectSort().
PagedView::PagedView(st::Context& ctx, st::Table& table, const ViewDecl& decl)
    : ctx_(ctx), t_(table), d_(decl), locator_(decl.sorts.size()) {}

// ---------------------------------------------------------------- the view

void PagedView::saveRange() {
    // Copies the bytes the caller primed in the leading key components. This is done at the first
    // display and kept for later sort orders, so their keys must begin with the same range
    // components: inRange() pairs saved entry i with component i of the current key.
    range_.clear();
    const st::KeyDecl& k = t_.decl().keys[size_t(sortDecl().key)];
    for (int i = 0; i < sortDecl().range && i < int(k.comps.size()); ++i) {
        const st::FieldDecl& f = t_.decl().fields[size_t(k.comps[size_t(i)].field)];
        // An array element lies elemSize bytes after the one before it: element 2 of a 4-byte
        // field at offset 10 starts at 18.
        uint32_t off = f.offset + uint32_t(k.comps[size_t(i)].element) * f.elemSize;
        range_.emplace_back(off, QByteArray(reinterpret_cast<const char*>(t_.buffer() + off), f.elemSize));
    }
}

// Walking and clearing overwrite the buffer, so the range has to be put back before a key is built
// from it.
void PagedView::restoreRange() {
    for (const auto& [off, bytes] : range_) std::memcpy(t_.buffer() + off, bytes.constData(), size_t(bytes.size()));
}

// Compares the record in the buffer with the saved range. With no range saved the loop does not
// run and the record counts as inside.
bool PagedView::inRange() const {
    const st::KeyDecl& k = t_.decl().keys[size_t(sortDecl().key)];
    for (size_t i = 0; i < range_.size(); ++i) {
        const auto& [off, bytes] = range_[i];
        const uint8_t* at = t_.buffer() + off;
        const bool noCase = k.noCase() && t_.decl().fields[size_t(k.comps[i].field)].type == st::FType::String;
        if (!noCase) {
            if (std::memcmp(at, bytes.constData(), size_t(bytes.size())) != 0) return false;
            continue;
        }
        // The key orders the text ignoring case, so its range holds every
        // letter case of it.
        for (qsizetype b = 0; b < bytes.size(); ++b)
            if (st::upperCp1257(at[b]) != st::upperCp1257(uint8_t(bytes[b]))) return false;
    }
    return true;
}

// Tests with builtVars_, the filter values the page was built with, not vars_, so that one page
// does not mix two filters. unfiltered_ lets everything through after prepare has refused the
// values.
bool PagedView::passes() {
    const SortDecl& s = sortDecl();
    return unfiltered_ || !s.filter || s.filter(t_, builtVars_);
}

// Sets the components from fromComp to the end of the key and leaves the earlier ones alone. For a
// three-part key, fromComp 1 fills the second and third; a fromComp past the last part changes
// nothing.
void PagedView::setKeyExtreme(int fromComp, bool high) {
    const st::KeyDecl& k = t_.decl().keys[size_t(sortDecl().key)];
    for (size_t i = size_t(fromComp); i < k.comps.size(); ++i) {
        const st::FieldDecl& f = t_.decl().fields[size_t(k.comps[i].field)];
        extreme(f, t_.buffer() + f.offset + uint32_t(k.comps[i].element) * f.elemSize, high);
    }
}

// Prepares a walk from one end of the view. Without a range the direction of the read that follows
// decides the end, so high is ignored; with one, the remaining components go to their extreme so
// that the walk starts at the edge of the range.
void PagedView::positionEnd(bool high) {
    const SortDecl& s = sortDecl();
    if (s.range == 0) {
        t_.set(s.key);
        return;
    }
    restoreRange();
    setKeyExtreme(s.range, high);
    t_.setFrom(s.key);
}

// Returns 1 with a record of the view in the buffer, 0 at the end of the view and -1 after a
// failure. The first record outside the range ends the walk, since a range is contiguous in key
// order, while a record the filter refuses is merely skipped.
int PagedView::read(int dir) {
    for (;;) {
        bool ok = dir > 0 ? t_.next() : t_.previous();
        if (!ok) {
            // Running off the end of the file is an ordinary end; another error closes the view.
            if (ctx_.errorCode() == st::E_EOF) return 0;
            fail35();
            return -1;
        }
        if (!inRange()) return 0;
        if (passes()) return 1;
    }
}

// closed_ is set before the warning, so calls that arrive meanwhile do nothing and a second
// failure gives no second warning.
void PagedView::fail35() {
    if (closed_) return;
    closed_ = true;
    ui::STANDARDWARNING(ctx_, 35, d_.tableName);
}

// Needs the record in the buffer. Besides the cells it keeps the position, from which fill()
// resumes, and a copy of the whole record, from which bufferFromRow() restores it without another
// read.
PageRow PagedView::makeRow() {
    PageRow r;
    st::LookupScope names(ctx_, lookups_);
    for (const auto& c : d_.columns) {
        r.cells << (c.text ? c.text(t_) : QString());
        r.colors.push_back(c.colors ? c.colors(t_) : std::nullopt);
    }
    r.pos = t_.savePosition();
    r.image = QByteArray(reinterpret_cast<const char*>(t_.buffer()), int(t_.decl().recordSize));
    // A blob gets an empty entry instead of its contents, which keeps the indexes of r.memos equal
    // to those of the table's memos.
    for (size_t m = 0; m < t_.decl().memos.size(); ++m)
        r.memos.push_back(t_.decl().memos[m].blob ? QByteArray() : t_.memo(int(m)).toUtf8());
    return r;
}

// Reads up to n records beyond the page's edge in one direction; the page
// slides, dropping rows at the far end.  Returns the number read.
int PagedView::fill(int dir, int n) {
    // With an empty page there is no edge to resume from, so the walk goes on from wherever the
    // caller has positioned the table.
    if (!page_.empty()) {
        const PageRow& edge = dir > 0 ? page_.back() : page_.front();
        t_.resumeAfter(edge.pos);  // the walk goes on after the edge even if that record is gone
    }
    // A filtered view passes only some of what it reads: room for them, so
    // that a page mostly takes one read.
    t_.expect(n + n / 2 + 1);
    int got = 0;
    while (got < n) {
        int r = read(dir);
        if (r <= 0) break;
        PageRow row = makeRow();
        // A far row is dropped only once a new one has been read, so a full page stays full when
        // the view ends. cur_ is not touched: after a slide the same row number shows a different
        // record.
        if (int(page_.size()) >= d_.lines) {
            if (dir > 0) {
                page_.erase(page_.begin());
            } else {
                page_.pop_back();
            }
        }
        if (dir > 0) page_.push_back(std::move(row));
        else page_.insert(page_.begin(), std::move(row));
        ++got;
    }
    // Fewer than n means the view ended or a read failed; callers tell the two apart by closed_.
    return got;
}

// A full reload: the record at p (when it is still in the view) and what
// follows it; a view that ends first is completed from above.
void PagedView::reloadAt(const st::Position& p, int64_t highlightId, int fallbackRow) {
    // Clears page_ and cur_ first, so whatever a caller needs from the old page must be passed in
    // as a copy.
    page_.clear();
    cur_ = -1;
    bool ran_backward = false;
    // If the record is gone or no longer belongs, no row is added and the fill below starts
    // without an edge row.
    if (t_.restorePosition(p) && inRange() && passes()) page_.push_back(makeRow());
    if (closed_) return;
    fill(+1, d_.lines - int(page_.size()));
    if (closed_) return;
    // With 10 lines and 4 rows found from p onwards, up to 6 are fetched from above. If nothing
    // was found, the backward walk starts at the end of the range.
    if (!full()) {
        if (page_.empty()) positionEnd(true);
        ran_backward = fill(-1, d_.lines - int(page_.size())) > 0;
    }
    if (page_.empty()) {
        bufferFromRow();
        return;
    }
    int at = -1;
    for (size_t i = 0; i < page_.size(); ++i)
        if (highlightId && page_[i].id() == highlightId) at = int(i);
    // Without the wanted record the same row number is kept, limited to the page: row 9 on a page
    // of 9 rows becomes row 8. With no fallback row, the last row is taken if rows were added from
    // above and a record was asked for, otherwise the first.
    if (at < 0)
        at = fallbackRow >= 0 ? std::min(fallbackRow, int(page_.size()) - 1)
                              : (ran_backward && highlightId ? int(page_.size()) - 1 : 0);
    setCurrent(at);
}

// Makes the buffer agree with the highlight from the row's saved copy. Without a highlight the
// buffer is cleared; blob memos are not restored.
void PagedView::bufferFromRow() {
    if (cur_ < 0 || cur_ >= int(page_.size())) {
        t_.clear();
        return;
    }
    const PageRow& r = page_[size_t(cur_)];
    std::memcpy(t_.buffer(), r.image.constData(), size_t(r.image.size()));
    for (size_t m = 0; m < r.memos.size(); ++m)
        if (!t_.decl().memos[m].blob) t_.setMemo(int(m), QString::fromUtf8(r.memos[m]));
}

void PagedView::setCurrent(int row) {
    if (page_.empty()) {
        cur_ = -1;
    } else {
        cur_ = std::clamp(row, 0, int(page_.size()) - 1);
    }
    bufferFromRow();
}

// Works out the key values that the positions of the scroll thumb stand for. It may walk the table
// and so spoil the buffer; callers save the buffer or reposition afterwards. With both lists left
// empty, thumb() falls back to noStopThumb_ and dragThumb() answers only at the ends.
void PagedView::buildStops() {
    realStops_.clear();
    textStops_.clear();
    const SortDecl& s = sortDecl();
    if (s.thumb == Thumb::Alpha) {
        for (const auto& a : SORT_ALPHA()) textStops_.push_back(a);
        return;
    }
    if (s.thumb != Thumb::KeyStops) return;
    const st::KeyDecl& k = t_.decl().keys[size_t(s.key)];
    if (s.range >= int(k.comps.size())) return;
    int fi = s.locatorField >= 0 ? s.locatorField : k.comps[size_t(s.range)].field;
    const st::FieldDecl& f = t_.decl().fields[size_t(fi)];
    // The stops are spread between the first and last records that pass the range and filter, not
    // those of the whole table. An empty view gets none.
    positionEnd(false);
    if (read(+1) <= 0) return;
    QVariant low = t_.field(fi);
    positionEnd(true);
    if (read(-1) <= 0) return;
    QVariant high = t_.field(fi);
    if (f.type == st::FType::String) {
        SETUPSTRINGSTOPS(ctx_, low.toString(), high.toString(), int32_t(f.elemSize));
        for (int i = 0; i < 100; ++i) textStops_.push_back(NEXTSTRINGSTOP(ctx_).left(f.elemSize));
    } else {
        SETUPREALSTOPS(ctx_, low.toDouble(), high.toDouble());
        for (int i = 0; i < 100; ++i) {
            double v = NEXTREALSTOP(ctx_);
            // The stop is stored into a value of the key's type.
            realStops_.push_back(f.type == st::FType::Decimal ? v : std::trunc(v));
        }
    }
}

// Has the table count the records for the caller's conditions, each narrowed to this view's range.
void PagedView::computeTotals() {
    if (!d_.totalsCount || !d_.totalsTake) return;
    std::vector<st::Cond> conds = d_.totalsCount(sort_, builtVars_);
    QByteArray keep(reinterpret_cast<const char*>(t_.buffer()), int(t_.decl().recordSize));
    // The key prefix is taken from the buffer, so the range is put in just for that and the
    // caller's record is put back afterwards.
    restoreRange();
    const st::Cond range = t_.keyPrefix(sortDecl().key, int(range_.size()));
    std::memcpy(t_.buffer(), keep.constData(), size_t(keep.size()));
    for (auto& c : conds) c = range && c;
    std::vector<int64_t> n;
    if (!t_.counts(conds, n)) {
        fail35();
        return;
    }
    d_.totalsTake(n);
}

// Serves both the first display (sort_ below 0) and a later change of order, which keeps the
// highlighted record if it still exists. Choosing the order already shown does nothing.
void PagedView::selectSort(int k, bool atBuffer) {
    k = std::clamp(k, 0, int(d_.sorts.size()) - 1);
    const bool firstDisplay = sort_ < 0;
    if (!firstDisplay && k == sort_) return;
    lookups_.clear();
    int64_t highlighted = empty() ? 0 : page_[size_t(cur_)].id();
    // Reading the record again puts its values in the buffer, where they serve as the key to find
    // it under the new order.
    if (highlighted && !t_.getPosition(highlighted)) highlighted = 0;
    sort_ = k;
    locator_[size_t(k)].clear();
    builtVars_ = vars_;
    unfiltered_ = false;
    // When prepare refuses the filter values the user is warned and the whole range is shown
    // instead.
    if (sortDecl().prepare && !sortDecl().prepare(builtVars_)) {
        ui::STANDARDWARNING(ctx_, 36);
        unfiltered_ = true;
    }
    // At the first display the buffer holds what the caller primed, so the range is taken from it;
    // later the saved range is written back into it.
    if (firstDisplay) saveRange();
    else restoreRange();
    if (firstDisplay && atBuffer && sortDecl().locatorField >= 0) {
        // The cleared locator goes into its key field: a lookup over a sort
        // order with a locator starts at the first entry of its range.
        const st::KeyDecl& key = t_.decl().keys[size_t(sortDecl().key)];
        for (size_t c = size_t(sortDecl().range); c < key.comps.size(); ++c)
            if (key.comps[c].field == sortDecl().locatorField) {
                // The locator's component and those after it go to their lowest, while components
                // between the range and the locator keep the caller's values.
                setKeyExtreme(int(c), false);
                break;
            }
    }
    if (firstDisplay && !atBuffer) {
        // The locator of the first sort order is cleared into its key field,
        // so the view starts at its first entry.
        buildStops();
        computeTotals();
        first();
        return;
    }
    // The key to locate is in the buffer, and buildStops() walks the table, so it is set aside and
    // put back.
    QByteArray keep(reinterpret_cast<const char*>(t_.buffer()), int(t_.decl().recordSize));
    buildStops();
    computeTotals();
    std::memcpy(t_.buffer(), keep.constData(), size_t(keep.size()));
    if (!firstDisplay && highlighted == 0) {
        first();
        return;
    }
    restoreRange();
    // At a first display highlighted is 0, and locateBuffer() then highlights the first record it
    // finds.
    locateBuffer(highlighted);
}

// Setting sort_ to -1 makes selectSort() treat this as a first display, so the range is saved anew
// from the buffer; the caller must have primed it.
void PagedView::reopen(bool atBuffer) {
    if (closed_) return;
    const int k = std::max(sort_, 0);
    page_.clear();
    cur_ = -1;
    sort_ = -1;
    selectSort(k, atBuffer);
}

// Changed filter variables need new stops, totals and page; otherwise the rows are just read
// again. Cached lookups are dropped in both cases.
void PagedView::refreshWindow() {
    if (closed_ || sort_ < 0) return;
    lookups_.clear();
    if (vars_ != builtVars_) {
        int64_t highlighted = empty() ? 0 : page_[size_t(cur_)].id();
        builtVars_ = vars_;
        unfiltered_ = false;
        if (sortDecl().prepare && !sortDecl().prepare(builtVars_)) {
            ui::STANDARDWARNING(ctx_, 36);
            unfiltered_ = true;
        }
        buildStops();
        computeTotals();
        // getPosition() brings the highlighted record into the buffer, where the range and the new
        // filter are tried on it. If it no longer belongs, the view starts from its top.
        if (highlighted && t_.getPosition(highlighted) && inRange() && passes()) {
            locateBuffer(highlighted);
        } else {
            first();
        }
        return;
    }
    refresh();
}

// ---------------------------------------------------------------- scrolling

void PagedView::afterMove() {
    // Moving the highlight ends a locator being typed, so the next character starts a new one.
    clearLocator();
    bufferFromRow();
}

void PagedView::clearLocator() {
    if (sort_ >= 0) locator_[size_t(sort_)].clear();
}

// On the top row the page slides by one record and the highlight stays on row 0. If nothing came,
// the thumb goes to its top.
void PagedView::up() {
    if (empty() || closed_) return;
    if (cur_ > 0) {
        --cur_;
    } else if (fill(-1, 1) == 0) {
        noStopThumb_ = 1;
    }
    afterMove();
}

void PagedView::down() {
    if (empty() || closed_) return;
    if (cur_ < int(page_.size()) - 1) {
        ++cur_;
    } else if (fill(+1, 1) == 0) {
        noStopThumb_ = 100;
    }
    afterMove();
}

// With 10 lines and only 3 records above, the page slides by 3 and the highlight climbs the other
// 7 rows, stopping at row 0.
void PagedView::pageUp() {
    if (empty() || closed_) return;
    int got = fill(-1, d_.lines);
    if (got < d_.lines) {
        cur_ = std::max(0, cur_ - (d_.lines - got));
        noStopThumb_ = 1;
    } else {
        noStopThumb_ = 50;
        readAhead();
    }
    cur_ = std::min(cur_, int(page_.size()) - 1);
    afterMove();
}

// The mirror of pageUp(): if 3 of 10 records come, the highlight goes down 7 more rows, so row 2
// becomes row 9.
void PagedView::pageDown() {
    if (empty() || closed_) return;
    int got = fill(+1, d_.lines);
    if (got < d_.lines) {
        cur_ = std::min(int(page_.size()) - 1, cur_ + (d_.lines - got));
        noStopThumb_ = 100;
    } else {
        noStopThumb_ = 50;
        readAhead();
    }
    afterMove();
}

// The page the user is likely to ask for next, asked for while they look
// at this one (where a read costs a round trip to a server): once the
// window is back in its event loop, so the page shown waits for nothing.
void PagedView::readAhead() {
    // aheadDue_ keeps a single request queued however many pages are turned before the event loop
    // runs.
    if (closed_ || !full() || aheadDue_) return;
    // The queued call is bound to this object, so Qt drops it if the object is destroyed first and
    // the lambda does not run on a dead view.
    if (!aheadGuard_) aheadGuard_ = std::make_unique<QObject>();
    aheadDue_ = true;
    QMetaObject::invokeMethod(
        aheadGuard_.get(),
        [this] {
            aheadDue_ = false;
            // The page may have changed or the view closed between queuing and running, so both
            // are checked again.
            if (closed_ || !full()) return;
            // A filtered view passes only some of what it reads: room for them.
            const bool filtered = sortDecl().filter && !unfiltered_;
            // A filtered page of 20 lines asks for 31 records.
            t_.readAhead(filtered ? d_.lines + d_.lines / 2 + 1 : d_.lines);
        },
        Qt::QueuedConnection);
}

// The page is emptied first because fill() would otherwise resume from its edge and ignore the new
// position.
void PagedView::first() {
    if (closed_) return;
    page_.clear();
    positionEnd(false);
    fill(+1, d_.lines);
    noStopThumb_ = 1;
    readAhead();
    setCurrent(0);
    clearLocator();
}

// Walks backward from the end; fill() inserts at the front, so the rows still stand in key order.
void PagedView::last() {
    if (closed_) return;
    page_.clear();
    positionEnd(true);
    fill(-1, d_.lines);
    noStopThumb_ = 100;
    readAhead();
    setCurrent(int(page_.size()) - 1);
    clearLocator();
}

// Positions 1 and 100 go to the ends of the view; those between take a stop, position 50 using
// index 49.
void PagedView::dragThumb(int position) {
    if (closed_) return;
    if (position <= 1) {
        first();
        return;
    }
    if (position >= 100) {
        last();
        return;
    }
    const SortDecl& s = sortDecl();
    int fi = s.locatorField;
    if (fi < 0) {
        const st::KeyDecl& k = t_.decl().keys[size_t(s.key)];
        if (s.range < int(k.comps.size())) fi = k.comps[size_t(s.range)].field;
    }
    if (fi < 0) return;
    size_t i = size_t(position - 1);
    if (!textStops_.empty()) {
        t_.setField(fi, textStops_[i].left(t_.decl().fields[size_t(fi)].elemSize));
    } else if (!realStops_.empty()) {
        t_.setField(fi, QString::number(realStops_[i], 'f', t_.decl().fields[size_t(fi)].places));
    } else {
        return;  // a sort order without stops ignores the middle of the bar
    }
    // The range goes back in and the components after the located field go to their lowest, so the
    // walk begins at the first record with the stop's value.
    restoreRange();
    const st::KeyDecl& k = t_.decl().keys[size_t(s.key)];
    for (size_t c = 0; c < k.comps.size(); ++c)
        if (k.comps[c].field == fi) {
            setKeyExtreme(int(c) + 1, false);
            break;
        }
    locateBuffer();
    clearLocator();
}

// Gives the 1-based place of the first stop not below the highlighted row's value: with stops 10,
// 20, 30 a value of 15 gives 2. It reads the row's saved copy and leaves the buffer alone.
int PagedView::thumb() const {
    if (empty()) return 1;
    const SortDecl& s = sortDecl();
    int fi = s.locatorField;
    const st::KeyDecl& k = t_.decl().keys[size_t(s.key)];
    if (fi < 0 && s.range < int(k.comps.size())) fi = k.comps[size_t(s.range)].field;
    // Without stops the thumb only shows 1, 50 or 100, as the last move left it.
    if (fi < 0 || (textStops_.empty() && realStops_.empty())) return noStopThumb_;
    const PageRow& r = page_[size_t(cur_)];
    const st::FieldDecl& f = t_.decl().fields[size_t(fi)];
    const uint8_t* p = reinterpret_cast<const uint8_t*>(r.image.constData()) + f.offset;
    if (!textStops_.empty()) {
        int n = f.elemSize;
        while (n > 0 && p[n - 1] == ' ') --n;
        QString key = st::fromCp1257(reinterpret_cast<const char*>(p), n);
        for (size_t i = 0; i < textStops_.size(); ++i)
            if (compareKeyText(textStops_[i], key) >= 0) return int(i) + 1;
        return 100;
    }
    double v = 0;
    switch (f.type) {
        case st::FType::Byte: v = p[0]; break;
        case st::FType::Short: v = reinterpret_cast<const st::Short*>(p)->value(); break;
        case st::FType::Long: v = reinterpret_cast<const st::Long*>(p)->value(); break;
        case st::FType::Decimal: v = st::bcd::decode(p, f.elemSize, f.places).toDouble(); break;
        default: return noStopThumb_;
    }
    for (size_t i = 0; i < realStops_.size(); ++i)
        if (realStops_[i] >= v) return int(i) + 1;
    return 100;
}

// ---------------------------------------------------------------- locating

void PagedView::applyLocator(const QString& text) {
    // Places the typed value in the locator field, fills the rest of the key with its lowest
    // values, and rebuilds the page from the first record at or after that key.
    const SortDecl& s = sortDecl();
    if (s.locator == LocatorKind::None || s.locatorField < 0) return;
    locator_[size_t(sort_)] = text;
    const st::FieldDecl& f = t_.decl().fields[size_t(s.locatorField)];
    restoreRange();
    if (s.locator == LocatorKind::Text) {
        t_.setField(s.locatorField, text.left(f.elemSize));
    } else if (s.locator == LocatorKind::Date) {
        int32_t day = 0;
        parseDate(text, &day);
        t_.setField(s.locatorField, qlonglong(day));
    } else {
        bool ok = false;
        qlonglong v = text.trimmed().toLongLong(&ok);
        // A text that is no number locates at 0; one beyond the field's
        // range at the field's end of the scale.
        if (!ok) v = 0;
        // When setField() refuses the number, the field's limit is used: for a byte field 300
        // becomes 255 and -5 becomes 0.
        if (!t_.setField(s.locatorField, v)) extreme(f, t_.buffer() + f.offset, v > 0);
    }
    const st::KeyDecl& k = t_.decl().keys[size_t(s.key)];
    for (size_t c = 0; c < k.comps.size(); ++c)
        if (k.comps[c].field == s.locatorField) {
            setKeyExtreme(int(c) + 1, false);
            break;
        }
    // If nothing lies at or after the key this ends in last(), which clears the locator; that is
    // why the text is stored again below.
    locateBuffer();
    // The locate above keeps what was typed; a date's entry starts empty
    // again.
    locator_[size_t(sort_)] = s.locator == LocatorKind::Date ? QString() : text;
}

// Each accepted character locates again with the whole text so far. Control characters, and
// characters beyond the locator's length, are ignored.
void PagedView::typeChar(QChar c) {
    if (empty() || closed_ || sort_ < 0) return;
    if (c.unicode() < 0x20 || sortDecl().locator == LocatorKind::Date) return;
    QString& text = locator_[size_t(sort_)];
    if (text.size() >= d_.locatorLength) return;
    applyLocator(text + c);
}

void PagedView::backspace() {
    if (empty() || closed_ || sort_ < 0) return;
    QString& text = locator_[size_t(sort_)];
    if (text.isEmpty()) return;
    // Removing the only character still locates, now with an empty text, which a numeric locator
    // takes as 0.
    applyLocator(text.left(text.size() - 1));
}

// Takes a complete value from an entry field. Blank text, a number that is zero or unreadable, and
// an invalid date leave the page where it is.
void PagedView::locateEntry(const QString& value) {
    if (closed_ || sort_ < 0) return;
    const SortDecl& s = sortDecl();
    QString v = value;
    while (v.endsWith(QLatin1Char(' '))) v.chop(1);
    if (v.isEmpty()) return;
    if (s.locator == LocatorKind::Number && v.toLongLong() == 0) return;
    int32_t day = 0;
    if (s.locator == LocatorKind::Date && (!parseDate(v, &day) || day == 0)) return;
    applyLocator(v);
}

// Expects the key components after the range to be set in the buffer; the range itself is put back
// here. When no record follows the key, the last page is shown instead.
void PagedView::locateBuffer(int64_t highlightId) {
    if (closed_) return;
    restoreRange();
    t_.setFrom(sortDecl().key);
    int r = read(+1);
    if (r < 0) return;
    if (r == 0) {
        last();
        return;
    }
    st::Position p = t_.savePosition();
    // Without a record to highlight, the one just found is highlighted.
    reloadAt(p, highlightId ? highlightId : p.id);
}

void PagedView::refresh() {
    if (closed_ || sort_ < 0) return;
    lookups_.clear();
    if (page_.empty()) {
        first();
        return;
    }
    // The position, id and row are copied because reloadAt() empties the page before using them.
    // The top row stays in place, and if the highlighted record has gone its row number is used.
    st::Position firstPos = page_.front().pos;
    int64_t hid = page_[size_t(cur_)].id();
    int row = cur_;
    reloadAt(firstPos, hid, row);
}

// ---------------------------------------------------------------- actions

bool PagedView::sync() {
    // Reads the highlighted record afresh into the buffer before it is changed or deleted. On a
    // failed read the page is refreshed and false returned; syncFoundGone_ then separates a
    // missing record from other failures.
    syncFoundGone_ = false;
    if (empty() || closed_) return false;
    t_.watch();
    if (!t_.getPosition(page_[size_t(cur_)].id())) {
        // Gone meanwhile (another station deleted it): show what is there now.
        const bool gone = ctx_.errorCode() == st::E_NOT_FOUND;
        refresh();
        syncFoundGone_ = gone;
        return false;
    }
    t_.watch();
    return true;
}

int PagedView::update(int request) {
    if (closed_ || !d_.update) return RS_CANCELLED;
    if (request == R_INSERT) {
        // The buffer is cleared before the range goes back in, so a new record starts out
        // belonging to this list; primeInsert comes last and can build on those values.
        t_.release();
        t_.clear();
        restoreRange();
        if (d_.primeInsert) d_.primeInsert(t_, builtVars_);
    } else if (!sync()) {
        // The record asked for is not there any more: said as a form says
        // it of a record deleted at another station.
        if (syncFoundGone_ && !closed_) {
            // The refresh in sync() may have replaced the error, so it is set again for the
            // warning to report and cleared afterwards.
            ctx_.error().code = st::E_NOT_FOUND;
            ctx_.error().text = st::errorMessage(st::E_NOT_FOUND);
            ui::STANDARDWARNING(ctx_, 35, d_.tableName);
            ctx_.error().clear();
        }
        return RS_CANCELLED;
    }
    int response = callWith(ctx_, request, [&] { d_.update(ctx_); });
    if (closed_) return response;
    lookups_.clear();
    if (response == RS_COMPLETED && (request == R_INSERT || request == R_CHANGE)) {
        // The written record is in the buffer: the page is rebuilt around it
        // (or the first entry after it that the filter passes).
        int64_t id = t_.position();
        locateBuffer(id);
    } else if (response == RS_COMPLETED && request == R_DELETE) {
        // Deleting row 3 lets the next record move up into row 3. Passing 0 as the id makes
        // reloadAt() go by the row number alone.
        int row = cur_;
        page_.erase(page_.begin() + row);
        if (page_.empty()) {
            first();
        } else {
            // The row that moves into the deleted row's place is highlighted
            // (the new last row when the last one went).
            st::Position top = page_.front().pos;
            reloadAt(top, 0, row);
        }
    } else {
        // The form may have been cancelled, but the rows are read again all the same.
        refresh();
    }
    if (closed_) return response;
    // The written or deleted record can change the ends of the view and its counts, so both are
    // worked out again while the highlighted record is held aside.
    QByteArray keep(reinterpret_cast<const char*>(t_.buffer()), int(t_.decl().recordSize));
    buildStops();
    computeTotals();
    std::memcpy(t_.buffer(), keep.constData(), size_t(keep.size()));
    return response;
}

// Leaves the chosen record in the buffer for the caller, read afresh, or from the page's copy if
// that read fails. An empty list gives a cleared record.
void PagedView::select() {
    if (empty()) {
        t_.clear();
        return;
    }
    if (!t_.getPosition(page_[size_t(cur_)].id())) bufferFromRow();
}

}  // namespace fm
