/*
 * Lays out a report: rows fed one at a time through detail() become pages of drawing operations,
 * which finish() hands over as a document. The constructor fits the layout to the printable area
 * and gathers fonts and styles in one table shared by the pages. Each detail() closes the groups
 * whose keys changed, opens new ones, adds to the totals and places the row. place() starts a new
 * page when a band does not fit, and drawBand() turns its elements into operations. Footers print
 * after the data has moved on, so their fields are drawn from values captured at the previous row.
 */
#include "report/band.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace rpt {

Element text(int x, int y, int w, int h, const QString& t, FontSpec f, Qt::Alignment a) {
    Element e;
    e.kind = Element::Text;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.text = t;
    e.font = f;
    e.align = a;
    return e;
}

// A text element with no fixed text whose content comes from the value function at drawing time.
// The picture is parsed once here and not at each drawing.
Element field(int x, int y, int w, int h, const QString& picture, ValueFn v, FontSpec f, Qt::Alignment a) {
    Element e = text(x, y, w, h, QString(), f, a);
    e.kind = Element::Field;
    e.picture = Picture::parse(picture);
    e.value = std::move(v);
    return e;
}

Element box(int x, int y, int w, int h, int penMils) {
    Element e;
    e.kind = Element::Box;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.penMils = penMils;
    return e;
}

// Width and height are offsets from the start to the end of the rule, so one of them is 0 for a
// level or upright rule.
Element line(int x, int y, int w, int h, int penMils) {
    Element e = box(x, y, w, h, penMils);
    e.kind = Element::Line;
    return e;
}

Element image(int x, int y, int w, int h, std::shared_ptr<const QImage> img) {
    Element e = box(x, y, w, h, 0);
    e.kind = Element::Image;
    e.image = std::move(img);
    return e;
}

// The bytes are fetched anew each time the element is drawn, so the picture can differ from record
// to record.
Element storedImage(int x, int y, int w, int h, std::function<std::shared_ptr<const QByteArray>()> bytes) {
    Element e = box(x, y, w, h, 0);
    e.kind = Element::Image;
    e.storedImage = std::move(bytes);
    return e;
}

// A field with a running total: the value function supplies what is added for each record, while
// the number shown comes from the accumulator.
Element total(int x, int y, int w, int h, const QString& picture, Tally t, Reset r, ValueFn v, FontSpec f, Qt::Alignment a) {
    Element e = field(x, y, w, h, picture, std::move(v), f, a);
    e.tally = t;
    e.reset = r;
    return e;
}

// Decides whether a group goes on. Values of different kinds are compared by their plain text, so
// a change of kind alone does not break the group.
bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return plainText(a) == plainText(b);
    if (auto d = std::get_if<st::Decimal>(&a)) return *d == std::get<st::Decimal>(b);
    return a == b;
}

// Text that is not a number, and an empty value, enter as zero. They still raise the count and
// take part in the minimum, the maximum and the average.
void Engine::Acc::add(const Value& v) {
    st::Decimal d;
    if (auto x = std::get_if<st::Decimal>(&v)) d = *x;
    else if (auto i = std::get_if<int64_t>(&v)) d = st::Decimal::fromInt(*i);
    else if (auto s = std::get_if<QString>(&v)) d = st::Decimal::parse(*s).value_or(st::Decimal());
    sum += d;
    ++count;
    if (!min || d < *min) min = d;
    if (!max || d > *max) max = d;
}

Value Engine::Acc::result(Tally t) const {
    switch (t) {
        case Tally::Sum: return sum;
        case Tally::Count: return count;
        // At least two decimals are kept: a whole-number sum of 10 over 3 records gives 3.33. A
        // count of 0 yields zero and avoids the division.
        case Tally::Average: return count ? sum.div(st::Decimal::fromInt(count), std::max(sum.scale(), 2)) : st::Decimal();
        case Tally::Min: return min.value_or(st::Decimal());
        case Tally::Max: return max.value_or(st::Decimal());
        case Tally::None: break;
    }
    return {};
}

namespace {
// Every band of a layout, in the order its totals are taken.
template <typename L, typename F>
void eachBand(L& l, F&& f) {
    // The print flag is not looked at, so elements of bands that are not drawn are visited as well
    // and can still hold totals.
    for (auto& [n, b] : l.details) f(b);
    for (auto& g : l.groups) {
        if (g.header) f(*g.header);
        if (g.footer) f(*g.footer);
    }
    if (l.pageHeader) f(*l.pageHeader);
    if (l.pageFooter) f(*l.pageFooter);
    if (l.summary) f(*l.summary);
}
}  // namespace

namespace {
// A layout whose drawings run nearer a side of the paper than a printer can
// print is moved inside; one wider than a printer prints is made smaller,
// every position, size and type alike, to the printable width.
void keepPrintable(Layout& l) {
    const QSizeF paper = l.paper();
    const int least = int(std::ceil(kLeastMargin));
    // Starting from reversed extremes, from stays above to when there are no elements, which is
    // how the check further down detects an empty layout.
    int from = std::numeric_limits<int>::max(), to = std::numeric_limits<int>::min(), pen = 0;
    eachBand(l, [&](Band& b) {
        for (const Element& e : b.elements) {
            // A rule's ink spreads half its pen each side of it.
            const int ink = e.kind == Element::Box || e.kind == Element::Line ? (e.penMils + 1) / 2 : 0;
            // Both ends are measured because an offset may be negative. A pen of 15 gives an ink
            // of 8 on each side.
            from = std::min({from, e.x - ink, e.x + e.w - ink});
            to = std::max({to, e.x + ink, e.x + e.w + ink});
            pen = std::max(pen, ink);
        }
    });
    l.marginTop = std::max(l.marginTop, least + pen);
    l.marginBottom = std::max(l.marginBottom, least + pen);
    if (from > to) return;
    const double room = paper.width() - 2 * least;
    // One factor serves the whole layout, so bands stay aligned with each other. With 8000 of room
    // for drawings 10000 wide it is 0.8, and an x of 500 becomes 400.
    if (to - from > room) {
        const double k = room / (to - from);
        auto scaled = [k](int v) { return int(std::floor(v * k)); };
        eachBand(l, [&](Band& b) {
            // Height is rounded up while positions and sizes are rounded down, so shrunken
            // elements do not outgrow their band.
            b.height = int(std::ceil(b.height * k));
            for (Element& e : b.elements) {
                e.x = scaled(e.x);
                e.y = scaled(e.y);
                e.w = scaled(e.w);
                e.h = scaled(e.h);
                e.wrapHeight = scaled(e.wrapHeight);
                e.font.points *= k;
                e.minPoints *= k;
            }
        });
        from = scaled(from);
        to = scaled(to);
    }
    // If the least margin were 170, a left margin of 100 with drawings starting at -20 would
    // become 190, which puts the leftmost ink at 170. The right side is checked afterwards with
    // the margin so moved.
    if (l.marginLeft + from < least) l.marginLeft = least - from;
    if (l.marginLeft + to > paper.width() - least) l.marginLeft = int(std::floor(paper.width() - least)) - to;
}
}  // namespace

Engine::Engine(Layout layout) : layout_(std::move(layout)) {
    // Must come first: the fonts and styles gathered below have to be those of the shrunken
    // layout.
    keepPrintable(layout_);
    doc_.title = layout_.title;
    info_.started = QDateTime::currentDateTime();
    // The stored keys start out empty, so the first record counts as a change of the outermost
    // group and opens them all.
    keys_.resize(layout_.groups.size());
    now_.resize(layout_.groups.size());
    // Keeps pointers to elements inside layout_, so its bands must not be moved or changed once
    // these lists are filled.
    auto tallies = [&](const Band& b) {
        for (const Element& e : b.elements)
            if (e.tally != Tally::None && e.value) tallied_.push_back(&e);
    };
    eachBand(layout_, tallies);
    // Every detail keeps the footers' values, so a footer is only drawn
    // after its fields have been taken at least once.
    auto footer = [&](const Band& b) {
        // Pairs each plain field with its place in captured_, so later captures write straight to
        // it. Totals are left out, as their accumulators already hold the value until they are
        // reset.
        for (const Element& e : b.elements)
            if (e.kind == Element::Field && e.tally == Tally::None && e.value) footerFields_.emplace_back(&e, &captured_[&e]);
    };
    for (auto& g : layout_.groups)
        if (g.footer) footer(*g.footer);
    if (layout_.summary) footer(*layout_.summary);
    // The document's fonts and styles, each kept once.
    styles_ = std::make_shared<PageStyles>();
    auto& fonts = styles_->fonts;
    auto& styles = styles_->styles;
    eachBand(layout_, [&](const Band& b) {
        // Records the position of the band's first slot as an index, because slots_ is still
        // growing. One slot is added for each element, in order; code that walks a band and its
        // slots side by side depends on that.
        bandSlots_.emplace_back(&b, slots_.size());
        for (const Element& e : b.elements) {
            DrawStyle d;
            switch (e.kind) {
                case Element::Text:
                case Element::Field: {
                    auto f = std::find(fonts.begin(), fonts.end(), e.font);
                    // Taken before the font is added, since adding may invalidate the iterator.
                    // For a new font the distance equals the current size, which is the index it
                    // is about to get.
                    d.font = uint16_t(f - fonts.begin());
                    if (f == fonts.end()) fonts.push_back(e.font);
                    d.flags = uint16_t(int(e.align) | (e.multiline ? int(Qt::TextWordWrap) : 0));
                    // Without a vertical alignment of its own, multi-line text starts at the top
                    // and a single line is centred in its box.
                    if (!(e.align & Qt::AlignVertical_Mask)) d.flags |= e.multiline ? Qt::AlignTop : Qt::AlignVCenter;
                    if (e.color.isValid()) d.color = e.color.rgba();
                    break;
                }
                case Element::Box:
                    d.penMils = float(e.penMils);
                    d.filled = e.fill.isValid();
                    d.fill = d.filled ? e.fill.rgba() : 0;
                    break;
                case Element::Line: d.penMils = float(e.penMils); break;
                case Element::Image: d.image = e.image; break;
            }
            auto styleOf = [&styles](const DrawStyle& x) {
                auto st = std::find(styles.begin(), styles.end(), x);
                const uint32_t at = uint32_t(st - styles.begin());
                if (st == styles.end()) styles.push_back(x);
                return at;
            };
            Slot s;
            s.style = styleOf(d);
            // Prepares the style used when a one-line text has to wrap. It keeps the horizontal
            // alignment but starts at the top, so the lines grow downwards.
            if ((e.kind == Element::Text || e.kind == Element::Field) && e.wrapHeight > 0) {
                DrawStyle w = d;
                w.flags = uint16_t(int(e.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap);
                s.wrapped = styleOf(w);
            }
            if ((e.kind == Element::Text || e.kind == Element::Field) && e.minPoints > 0) {
                // Prepares the smaller sizes in half-point steps, largest first: 10 down to 8.5
                // gives 9.5, 9 and 8.5. The tiny tolerance keeps rounding from losing the last
                // step.
                for (double pt = e.font.points - 0.5; pt >= e.minPoints - 1e-9; pt -= 0.5) {
                    FontSpec f = e.font;
                    f.points = pt;
                    auto fi = std::find(fonts.begin(), fonts.end(), f);
                    DrawStyle smaller = d;
                    smaller.font = uint16_t(fi - fonts.begin());
                    if (fi == fonts.end()) fonts.push_back(f);
                    s.smaller.emplace_back(f, styleOf(smaller));
                }
            }
            slots_.push_back(std::move(s));
        }
    });
}

// Finds the band by its address, so it must be one of layout_'s own bands and not a copy; for
// another band the answer is null.
Engine::Slot* Engine::slotsOf(const Band& b) {
    for (auto& [band, first] : bandSlots_)
        if (band == &b) return slots_.data() + first;
    return nullptr;
}

double Engine::bodyBottom() const {
    double bottom = layout_.paper().height() - layout_.marginBottom;
    // Uses the footer's declared height, as closePage does when it positions the footer, so the
    // body stops where the footer begins.
    if (layout_.pageFooter) bottom -= layout_.pageFooter->height;
    return bottom;
}

void Engine::openPage() {
    cur_ = Page{layout_.paper(), {}, styles_};
    cur_.ops.reserve(lastOps_);
    pageOpen_ = true;
    // Set before the header is drawn, so header fields already see the number of the new page.
    info_.page = int(doc_.pages.size()) + 1;
    y_ = layout_.marginTop;
    if (layout_.pageHeader) {
        drawBand(*layout_.pageHeader, y_);
        y_ += bandHeight(*layout_.pageHeader);
    }
}

// Does nothing without an open page, so callers may ask for a break without checking. The footer
// is drawn before the page totals are reset and so shows this page's figures.
void Engine::closePage() {
    if (!pageOpen_) return;
    if (layout_.pageFooter)
        drawBand(*layout_.pageFooter, layout_.paper().height() - layout_.marginBottom - layout_.pageFooter->height);
    // Sizes the next page's list from this one with an eighth to spare, at least 64: a page of 400
    // operations reserves 450.
    lastOps_ = std::max<size_t>(64, cur_.ops.size() + cur_.ops.size() / 8);
    doc_.pages.push_back(std::move(cur_));
    cur_ = Page{};
    pageOpen_ = false;
    resetTotals(Reset::Page, -1);
}

// Totals come first, then captured values while a footer is being placed, then the live function.
// A total with nothing added yet is shown as the result of an empty accumulator, such as a sum of
// zero.
Value Engine::elementValue(const Element& e) {
    if (e.tally != Tally::None) {
        auto it = acc_.find(&e);
        return it == acc_.end() ? Acc{}.result(e.tally) : it->second.result(e.tally);
    }
    if (drawingCaptured_) {
        auto it = captured_.find(&e);
        if (it != captured_.end()) return it->second;
    }
    return e.value ? e.value(info_) : Value{};
}

namespace {
QString shown(const Element& e, const Value& v) {
    if (e.multiline) return e.picture.valid() ? format(e.picture, v) : plainText(v);
    return e.picture.valid() ? formatBare(e.picture, v) : plainText(v).trimmed();
}
}  // namespace

namespace {
// Whether every word of a text is as narrow as w in a font.
bool wordsFit(const FontSpec& f, const QString& text, int w) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        if (measureText(f, word, w, false).width() > w) return false;
    return true;
}

// Whether a text fits its element's box in a font.
bool fits(const Element& e, const FontSpec& f, const QString& text) {
    if (!e.multiline) return measureText(f, text, e.w, false).width() <= e.w;
    // The words are checked one by one because a word wider than the box could not be wrapped. A
    // height of 0 or less sets no limit.
    return wordsFit(f, text, e.w) && (e.h <= 0 || measureText(f, text, e.w, true).height() <= e.h);
}

// Whether a text that does not stand on its element's line wraps into the
// element's box: every word within its width, the lines within wrapHeight.
bool wrapsInBox(const Element& e, const QString& text) {
    if (e.wrapHeight <= 0 || e.multiline) return false;
    // A text that already fits on its one line is left alone; one with a line break goes on to the
    // wrapping test whatever its width.
    if (!text.contains(QLatin1Char('\n')) && measureText(e.font, text, e.w, false).width() <= e.w) return false;
    return wordsFit(e.font, text, e.w) && measureText(e.font, text, e.w, true).height() <= e.wrapHeight;
}

// The part of a one-line text that fits w in a font: its words as far as
// they fit whole, else as many letters of its first word as fit.  A text so
// cut keeps every glyph it draws inside its box.
QString cutToWidth(const FontSpec& f, const QString& text, int w) {
    auto fitsIn = [&](const QString& t) { return measureText(f, t, w, false).width() <= w; };
    if (fitsIn(text)) return text;
    // Tries the longest run of whole words first and drops one at a time from the end. A blank at
    // position 0 ends the search, as nothing stands before it.
    for (qsizetype at = text.lastIndexOf(QLatin1Char(' ')); at > 0; at = text.lastIndexOf(QLatin1Char(' '), at - 1)) {
        const QString words = text.left(at).trimmed();
        if (!words.isEmpty() && fitsIn(words)) return words;
    }
    // Binary search in which the first lo letters are known to fit. The middle is rounded up so
    // that lo advances: with 10 letters of which 6 fit it tries 5, 8, 6 and 7 and ends at 6. The
    // result may be empty.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fitsIn(text.left(mid))) lo = mid;
        else hi = mid - 1;
    }
    return text.left(lo);
}

}  // namespace

// Gives the first prepared size at which the text fits, or the smallest when none does. The font
// pointer leads into the element or its slot, so it must not outlive them.
std::pair<const FontSpec*, uint32_t> Engine::fitted(const Element& e, const Slot& s, const QString& text) const {
    if (s.smaller.empty() || text.isEmpty() || fits(e, e.font, text)) return {&e.font, s.style};
    for (const auto& [f, style] : s.smaller)
        if (fits(e, f, text)) return {&f, style};
    return {&s.smaller.back().first, s.smaller.back().second};
}

// Wrapping at full size is preferred to a smaller font, and cutting is the last resort. Turned
// text and text with line breaks are never cut here.
Engine::Set Engine::setText(const Element& e, const Slot& s, QString text) const {
    Set out;
    out.wraps = wrapsInBox(e, text);
    std::tie(out.font, out.style) = out.wraps ? std::pair<const FontSpec*, uint32_t>{&e.font, s.wrapped} : fitted(e, s, text);
    // A line that does not fit even so is cut, between words where it can,
    // rather than run through its box's edge.
    if (!out.wraps && !e.multiline && e.angle == 0 && e.w > 0 && !text.contains(QLatin1Char('\n')))
        text = cutToWidth(*out.font, text, e.w);
    out.text = std::move(text);
    return out;
}

// Only multi-line elements make a band grow: one at y 50 with text 330 high stretches a band of
// 200 to 380. Text that wraps within wrapHeight does not count. The values measured must be those
// later drawn, so place() sets the captured flag around both.
int Engine::bandHeight(const Band& b) const {
    int h = b.height;
    const Slot* slot = const_cast<Engine*>(this)->slotsOf(b);
    for (const Element& e : b.elements) {
        // Advanced before the skip below, so elements and slots stay in step.
        const Slot& s = *slot++;
        if (!e.multiline) continue;
        QString t = e.kind == Element::Text ? e.text : shown(e, const_cast<Engine*>(this)->elementValue(e));
        QSizeF sz = measureText(*fitted(e, s, t).first, t, e.w, true);
        h = std::max(h, e.y + int(std::ceil(sz.height())));
    }
    return h;
}

namespace {
// The same value shown again gives the same text: same kind and contents,
// and for an amount the same decimals as well (its plain text shows them).
bool identical(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Amounts equal in value but not in decimals, such as 1.5 and 1.50, must not share a cached
    // text.
    if (auto d = std::get_if<st::Decimal>(&a)) {
        const st::Decimal& e = std::get<st::Decimal>(b);
        return d->scale() == e.scale() && *d == e;
    }
    return a == b;
}
}  // namespace

void Engine::drawBand(const Band& b, double top) {
    const double left = layout_.marginLeft;
    Slot* slot = slotsOf(b);
    for (const Element& e : b.elements) {
        // Moves on at the top of the loop because several cases below skip an element with
        // continue.
        Slot& s = *slot++;
        const QRectF r(left + e.x, top + e.y, e.w, e.h);
        switch (e.kind) {
            case Element::Text:
            case Element::Field: {
                Set set;
                if (e.kind == Element::Text) {
                    set = setText(e, s, e.text);
                } else {
                    Value v = elementValue(e);
                    // Measuring text is the costly part, so the outcome is kept with its value and
                    // reused while the next record shows an identical one.
                    if (!s.shown || !identical(v, s.value)) {
                        s.set = setText(e, s, shown(e, v));
                        s.value = std::move(v);
                        s.shown = true;
                    }
                    // A copy, because the text is moved into the drawing operation below and the
                    // cached one must survive.
                    set = s.set;
                }
                QString& t = set.text;
                const bool wrap = set.wraps;
                const FontSpec* font = set.font;
                const uint32_t style = set.style;
                if (t.isEmpty()) continue;
                DrawOp& op = cur_.ops.emplace_back();
                op.kind = DrawOp::Text;
                op.rect = r;
                // The box is stretched to the measured text, matching the growth bandHeight
                // allowed for.
                if (e.multiline) op.rect.setHeight(std::max<double>(e.h, measureText(*font, t, e.w, true).height()));
                if (wrap) op.rect.setHeight(e.wrapHeight);
                op.text = std::move(t);
                op.style = style;
                op.angle = int16_t(e.angle);
                break;
            }
            case Element::Box: {
                DrawOp& op = cur_.ops.emplace_back();
                op.kind = DrawOp::Rect;
                op.rect = r;
                op.style = s.style;
                break;
            }
            case Element::Line: {
                DrawOp& op = cur_.ops.emplace_back();
                op.kind = DrawOp::Line;
                op.rect = r;  // from (x, y) to (x + w, y + h)
                op.style = s.style;
                break;
            }
            case Element::Image: {
                uint32_t style = s.style;
                if (e.storedImage) {
                    // Each record's picture is a style of its own, added to
                    // the styles the pages share.
                    std::shared_ptr<const QByteArray> bytes = e.storedImage();
                    if (!bytes || bytes->isEmpty()) continue;
                    DrawStyle d;
                    d.encoded = std::move(bytes);
                    // Added at the end, so the style numbers already used on earlier pages, which
                    // share this table, stay valid.
                    styles_->styles.push_back(std::move(d));
                    style = uint32_t(styles_->styles.size() - 1);
                } else if (!e.image) {
                    continue;
                }
                DrawOp& op = cur_.ops.emplace_back();
                op.kind = DrawOp::Image;
                op.rect = r;
                op.style = style;
                break;
            }
        }
    }
}

void Engine::place(const Band& b, bool isFooter) {
    // A band that is not printed neither opens a page nor triggers its page break.
    if (!b.print) return;
    if (!pageOpen_) openPage();
    drawingCaptured_ = isFooter;
    double h = bandHeight(b);
    // Lowered between measuring and drawing, because a page change below draws the page footer and
    // header, which must take live values.
    drawingCaptured_ = false;
    double headerBottom = layout_.marginTop + (layout_.pageHeader ? layout_.pageHeader->height : 0);
    // Breaks only when something already stands below the header. A band taller than a whole page
    // is thus drawn on a fresh page and does not leave an empty one behind.
    if (y_ + h > bodyBottom() && y_ > headerBottom) {
        closePage();
        openPage();
    }
    drawingCaptured_ = isFooter;
    drawBand(b, y_);
    drawingCaptured_ = false;
    y_ += h;
    if (b.pageBreakAfter) closePage();
}

void Engine::tallyAll(int band) {
    for (const Element* e : tallied_) {
        // An empty tallyBands means the total takes records of every detail band; otherwise only
        // those listed.
        if (!e->tallyBands.empty() && std::find(e->tallyBands.begin(), e->tallyBands.end(), band) == e->tallyBands.end())
            continue;
        acc_[e].add(e->value(info_));
    }
}

// Resetting means dropping the accumulator, after which the total reads as empty. For a group only
// the totals in its own header and footer are dropped, and the group number matters in that case
// alone.
void Engine::resetTotals(Reset r, int group) {
    auto visit = [&](const Band& b) {
        for (const Element& e : b.elements)
            if (e.tally != Tally::None && e.reset == r) acc_.erase(&e);
    };
    if (r == Reset::Group) {
        const Group& g = layout_.groups[size_t(group)];
        if (g.header) visit(*g.header);
        if (g.footer) visit(*g.footer);
        return;
    }
    eachBand(layout_, visit);
}

// The footers' fields keep the values of the last row of their group, so a
// footer printed when the next group has begun still shows the group it closes.
void Engine::captureFooters() {
    for (auto& [e, slot] : footerFields_) *slot = e->value(info_);
}

// Handles one record; the data behind the key and value functions must already stand on it. Old
// groups are closed first, new headers follow, and only then is the record added to the totals, so
// a closing footer excludes it.
void Engine::detail(int band) {
    size_t n = layout_.groups.size();
    std::vector<Value>& now = now_;
    for (size_t i = 0; i < n; ++i) now[i] = layout_.groups[i].key ? layout_.groups[i].key() : Value{};
    size_t breakAt = n;
    // Finds the outermost group whose key changed. The groups inside it break too, even if their
    // own keys are the same.
    for (size_t i = 0; i < n; ++i) {
        if (!keys_[i] || !sameValue(*keys_[i], now[i])) {
            breakAt = i;
            break;
        }
    }
    if (started_ && breakAt < n) {
        // Closes from the innermost group outwards. With two groups, a change in the outer one
        // prints the inner footer, then the outer; a change in the inner one prints only its own.
        for (size_t i = n; i-- > breakAt;) {
            const Group& g = layout_.groups[i];
            if (g.footer) place(*g.footer, true);
            // Only after the footer has been placed, since the footer shows these totals.
            resetTotals(Reset::Group, int(i));
            if (g.pageBreakAfterFooter) closePage();
        }
    }
    started_ = true;
    auto it = layout_.details.find(band);
    const Band* d = it == layout_.details.end() ? nullptr : &it->second;
    // Group headers are kept with the row that follows them.
    if (breakAt < n && pageOpen_) {
        double need = 0;
        for (size_t i = breakAt; i < n; ++i)
            if (layout_.groups[i].header && layout_.groups[i].header->print) need += bandHeight(*layout_.groups[i].header);
        if (d && d->print) need += bandHeight(*d);
        double headerBottom = layout_.marginTop + (layout_.pageHeader ? layout_.pageHeader->height : 0);
        // Closes the page early when the headers and the row would not fit together; the next
        // place() opens a new one.
        if (need > 0 && y_ + need > bodyBottom() && y_ > headerBottom) closePage();
    }
    for (size_t i = breakAt; i < n; ++i) {
        keys_[i] = now[i];
        if (layout_.groups[i].header) place(*layout_.groups[i].header);
    }
    tallyAll(band);
    // Counts each record passed in, while rows_ counts only those whose detail band is printed.
    ++records_;
    if (d) {
        if (d->print) ++rows_;
        place(*d);
    }
    // Comes last, so the next break finds the values of this record.
    captureFooters();
}

// Closes all groups from the innermost outwards, then the summary and the last page. Without a
// single record the document has no pages. The document is moved out, so this ends the engine's
// work.
Document Engine::finish() {
    if (started_) {
        for (size_t i = layout_.groups.size(); i-- > 0;) {
            if (layout_.groups[i].footer) place(*layout_.groups[i].footer, true);
        }
        if (layout_.summary) place(*layout_.summary, true);
        closePage();
    }
    started_ = false;
    doc_.records = records_;
    return std::move(doc_);
}

}  // namespace rpt
