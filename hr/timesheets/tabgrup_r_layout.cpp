// The bands of the work group's pay sheet and field-allowance sheet: one
// landscape grid (row number, staff number, name, category and rate, the 31
// day columns under their rest-day and holiday marks, the sheet's own
// columns), the page footer with the totals of the rows printed so far,
// and the summary page with the approval, the period, the object and the
// signature lines.  Positions are thousandths of an inch.
#include "dialogs/helpers.h"
#include "hr/schedules/hours.h"
#include "hr/timesheets/tabgrup_r.h"

namespace hr {

namespace {

using namespace rpt;

FontSpec arial(double points, bool bold = false) { return font(QStringLiteral("Arial"), points, bold); }

// With the side margins of 500 set in paySheetLayout this makes 11690, the long side of A4 in
// thousandths of an inch, so the margins and this value have to change together.
constexpr int kRight = 10690;
// The five columns before the days have literal positions in pageHeader and detailBand and end
// exactly here: 220 + 280 + 1050 + 200 + 250 = 2000.
constexpr int kDayLeft = 2000, kDayWidth = 165;
// The days end at 2000 + 31 * 165 = 7115, which leaves 3575 for the sheet's own columns. Widening
// a day by 1 takes 31 from them.
constexpr int kOwnLeft = kDayLeft + 31 * kDayWidth;
constexpr int kHeadTop = 250, kHeadHeight = 600;

// The sheet's own columns: their headings, the pay sheet's twelve and a
// last empty one, the allowance sheet's six.
struct Column {
    const char* heading;
};
// The place in the array is the column number k used by kindOf, row.v and totals.v. Inserting a
// heading shifts those after it, and with them the fixed totals.v[11] in summary().
constexpr Column kPayColumns[] = {{"Viso\nval."},
                                  {"Viso\ndienų"},
                                  {"Dirbta val.\npoilsio d"},
                                  {"Dirbta val.\nnaktį"},
                                  {"Dirbta val.\nviršval."},
                                  {"DU\ntarif."},
                                  {"DU\nPoilsio d."},
                                  {"DU\nnaktį"},
                                  {"DU\nviršval."},
                                  {"Viso DU\n(prival)"},
                                  {"DU\n(DIK)"},
                                  {"Pastovioji\nDU dallis"},
                                  {"Kintama\nDU dallis"}};
constexpr Column kAllowanceColumns[] = {{"Viso\ndienų"},
                                        {"Viso DU"},
                                        {"50 %  - DU"},
                                        {"Dienpinigių\nnorma LR terit."},
                                        {"Leistina lauko\npriedo suma"},
                                        {"Mokėtina lauko\npriedo suma"}};

// Must equal the lengths of the two heading arrays, since pageHeader indexes them up to this
// number and a larger one would read past the end.
int columnCount(bool allowance) { return allowance ? 6 : 13; }
// Integer division: 3575 / 13 is exactly 275, while 3575 / 6 gives 595 and leaves 5, so the
// allowance sheet's last column ends at 10685, just inside the row's box.
int columnWidth(bool allowance) { return (kRight - kOwnLeft) / columnCount(allowance); }
int columnX(bool allowance, int k) { return kOwnLeft + k * columnWidth(allowance); }

Element cell(int x, int y, int w, int h, const QString& t, FontSpec f) {
    Element e = text(x, y, w, h, t, f, Qt::AlignCenter);
    e.multiline = true;
    return e;
}
// The text comes from v when the field prints, not when the band is built. One band can thus serve
// row after row, reading whatever the PaySheetState holds at that moment.
Element valueAt(int x, int y, int w, int h, ValueFn v, FontSpec f, Qt::Alignment a = Qt::AlignCenter) {
    return field(x, y, w, h, QString(), std::move(v), f, a);
}
// Two decimals, blank when zero (a negative difference keeps its sign).
QString money(const st::Decimal& v) { return v.isZero() ? QString() : v.rescaled(2).toString(2); }
QString count(const st::Decimal& v) { return v.isZero() ? QString() : QString::number(v.toInt()); }
// Day 0 stands for a missing date, which the period window lets through, and prints as nothing.
QString dateText(int32_t day) { return day ? format(QStringLiteral("@d10."), Value(int64_t(day))).trimmed() : QString(); }

// Whether the sheet's column k holds hours (h.mm), a count or money.
enum class Kind { Hours, Count, Money, Empty };
// On the pay sheet 0 and 2 to 4 are hours, 1 a count, 5 to 11 money. Column 1 has to be caught
// before the k <= 4 test, or the days would print as hours.
Kind kindOf(bool allowance, int k) {
    if (allowance) return k == 0 ? Kind::Count : Kind::Money;
    if (k == 1) return Kind::Count;
    if (k == 12) return Kind::Empty;
    return k <= 4 ? Kind::Hours : Kind::Money;
}
QString shown(bool allowance, int k, const st::Decimal& v) {
    switch (kindOf(allowance, k)) {
        case Kind::Count: return count(v);
        case Kind::Money: return money(v);
        // Hours kept as h.mm already have two decimals: seven and a half hours, held as 7.30,
        // print as 7.30, and zero stays blank.
        case Kind::Hours: return money(v);
        case Kind::Empty: return {};
    }
    return {};
}
// The page footer's running hours print as h:mm.
QString shownTotal(bool allowance, int k, const st::Decimal& v) {
    return kindOf(allowance, k) == Kind::Hours ? VAL_TXT(v, 0, 1) : shown(allowance, k, v);
}

// The functions keep the pointer and read through it as pages print, so the state must outlive the
// layout and its data must be set by then.
Band pageHeader(bool allowance, const PaySheetState* cur) {
    Band h;
    h.height = kHeadTop + kHeadHeight + 20;
    h.elements.push_back(valueAt(
        0, 0, 6000, 200, [cur](const RunInfo&) { return Value(cur->heading); }, arial(10, true), Qt::AlignLeft));
    h.elements.push_back(valueAt(
        7000, 0, 3690, 200,
        [](const RunInfo& i) {
            return Value(i.started.toString(QStringLiteral("yyyy.MM.dd hh:mm")) + QStringLiteral("   Lapas: ") +
                         QString::number(i.page));
        },
        arial(8), Qt::AlignRight));
    const FontSpec f = arial(5.5);
    auto head = [&](int x, int w, const QString& t) {
        h.elements.push_back(box(x, kHeadTop, w, kHeadHeight, 5));
        h.elements.push_back(cell(x + 5, kHeadTop + 10, w - 10, kHeadHeight - 20, t, f));
    };
    head(0, 220, QStringLiteral("Eil\nNr."));
    head(220, 280, QStringLiteral("Tab.\nNr."));
    head(500, 1050, QStringLiteral("Pavardė, vardas"));
    head(1550, 200, QStringLiteral("Kat."));
    head(1750, 250, QStringLiteral("Tarifas"));
    // Two tiers: the caption takes the top 200 of the 600, and the 31 boxes under it hold the mark
    // and the day number. Day 31 starts at 2000 + 30 * 165 = 6950.
    h.elements.push_back(box(kDayLeft, kHeadTop, 31 * kDayWidth, kHeadHeight, 5));
    h.elements.push_back(
        text(kDayLeft, kHeadTop + 10, 31 * kDayWidth, 150, QStringLiteral("Dirbta valandų"), f, Qt::AlignCenter));
    for (int d = 1; d <= 31; ++d) {
        const int x = kDayLeft + (d - 1) * kDayWidth;
        h.elements.push_back(box(x, kHeadTop + 200, kDayWidth, kHeadHeight - 200, 5));
        // Day 1 is entry 0. All 31 columns are drawn in a short month too, so dayMarks needs 31
        // entries.
        h.elements.push_back(valueAt(
            x, kHeadTop + 230, kDayWidth, 150, [cur, d](const RunInfo&) { return Value(cur->data->dayMarks[size_t(d - 1)]); },
            arial(5.5, true)));
        h.elements.push_back(text(x, kHeadTop + 400, kDayWidth, 150, QString::number(d), f, Qt::AlignCenter));
    }
    for (int k = 0; k < columnCount(allowance); ++k)
        head(columnX(allowance, k), columnWidth(allowance),
             QString::fromUtf8(allowance ? kAllowanceColumns[k].heading : kPayColumns[k].heading));
    return h;
}

Band detailBand(bool allowance, const PaySheetState* cur) {
    Band b;
    const int lh = 110;
    // 360 on both sheets, though the allowance sheet fills just the first of the three day lines.
    // The box and the vertical rules are drawn to this height.
    b.height = 3 * lh + 30;
    const FontSpec f = arial(6), day = arial(5);
    b.elements.push_back(box(0, 0, kRight, b.height, 5));
    b.elements.push_back(valueAt(
        0, 10, 220, lh, [cur](const RunInfo&) { return Value(QString::number(cur->number)); }, f));
    b.elements.push_back(valueAt(
        220, 10, 280, lh, [cur](const RunInfo&) { return Value(QString::number(cur->row.tn)); }, f));
    Element name = valueAt(
        510, 10, 1030, b.height - 20, [cur](const RunInfo&) { return Value(cur->row.name); }, f, Qt::AlignLeft | Qt::AlignTop);
    name.multiline = true;
    b.elements.push_back(name);
    b.elements.push_back(valueAt(
        1550, 10 + lh, 200, lh,
        [cur](const RunInfo&) { return Value(cur->row.category ? QString::number(cur->row.category) : QString()); }, f));
    b.elements.push_back(valueAt(
        1750, 10 + lh, 250, lh,
        [cur](const RunInfo&) { return Value(cur->row.rate.isZero() ? QString() : cur->row.rate.rescaled(4).toString(4)); },
        day));
    // These repeat the left edges of the header's columns. A width changed there must be changed
    // here and in the fields above as well.
    for (int x : {220, 500, 1550, 1750}) b.elements.push_back(line(x, 0, 0, b.height, 3));
    const int lines = allowance ? 1 : 3;
    for (int d = 1; d <= 31; ++d) {
        const int x = kDayLeft + (d - 1) * kDayWidth;
        b.elements.push_back(line(x, 0, 0, b.height, 3));
        // k picks one of the day's figures, printed 10, 120 and 230 from the top of the row; a
        // zero leaves its line blank.
        for (int k = 0; k < lines; ++k)
            b.elements.push_back(valueAt(
                x, 10 + k * lh, kDayWidth, lh,
                [cur, d, k](const RunInfo&) { return Value(money(cur->row.days[size_t(d - 1)][size_t(k)])); }, day));
    }
    for (int k = 0; k < columnCount(allowance); ++k) {
        const int x = columnX(allowance, k);
        // Ruled before the test for an empty column, so that column keeps its left border. The
        // last right border is the side of the row's box.
        b.elements.push_back(line(x, 0, 0, b.height, 3));
        if (kindOf(allowance, k) == Kind::Empty) continue;
        b.elements.push_back(valueAt(
            x, 10, columnWidth(allowance), lh,
            [cur, k, allowance](const RunInfo&) { return Value(shown(allowance, k, cur->row.v[size_t(k)])); }, day));
    }
    return b;
}

Band pageFooter(bool allowance, const PaySheetState* cur) {
    Band f;
    f.height = 470;
    // Wide totals take two lines: every other column's on the second.
    const FontSpec t = arial(5, true);
    f.elements.push_back(box(0, 0, kRight, 300, 5));
    f.elements.push_back(
        text(kDayLeft, 10, 31 * kDayWidth - 50, 140, QStringLiteral("Iš viso:"), arial(6, true), Qt::AlignRight));
    for (int k = 0; k < columnCount(allowance); ++k) {
        if (kindOf(allowance, k) == Kind::Empty) continue;
        // An odd column's field is twice as wide and starts half a column earlier, which keeps it
        // centred. Pay sheet column 1 is at 7390, so its field starts at 7390 - 137 = 7253 and is
        // 550 wide.
        const int x = columnX(allowance, k) - (k % 2 ? columnWidth(allowance) / 2 : 0);
        f.elements.push_back(valueAt(
            x, 10 + (k % 2) * 140, columnWidth(allowance) * (k % 2 ? 2 : 1), 140,
            [cur, k, allowance](const RunInfo&) { return Value(shownTotal(allowance, k, cur->totals.v[size_t(k)])); }, t));
    }
    f.elements.push_back(text(0, 330, 6000, 140, QStringLiteral("Žiniaraštį sudarė : "), arial(7)));
    return f;
}

// The page after the last row.
Band summary(bool allowance, const PaySheetState* cur) {
    Band s;
    const FontSpec t = arial(9), b = arial(10, true);
    // Wraps a plain text function into the form valueAt takes, dropping the RunInfo.
    auto v = [](std::function<QString()> fn) { return [fn](const RunInfo&) { return Value(fn()); }; };
    // Read while the layout is built, unlike the other uses of cur: data must be set before
    // paySheetLayout is called. Exchanging it later would change the page header but not this
    // page.
    const PaySheetData* d = cur->data;
    int y = 100;
    s.elements.push_back(text(7000, y, 1200, 200, QStringLiteral("TVIRTINU"), b));
    s.elements.push_back(valueAt(8200, y, 2490, 200, v([d] { return d->approverPosition; }), t, Qt::AlignLeft));
    s.elements.push_back(valueAt(8200, y + 220, 2490, 200, v([d] { return d->approverName; }), t, Qt::AlignLeft));
    y += 600;
    // y runs down the page and the blocks below start from it, so the second title line moves them
    // by 230: the ruled lines begin at 1570 here and at 1340 on the pay sheet.
    if (allowance) {
        s.elements.push_back(text(0, y, kRight, 220,
                                  QStringLiteral("KOMPENSACIJŲ UŽ KILNOJAMOJO POBŪDŽIO DARBĄ IR DARBĄ ATLIEKAMĄ"), b,
                                  Qt::AlignCenter));
        y += 230;
        s.elements.push_back(
            text(0, y, kRight, 220, QStringLiteral("LAUKO SĄLYGOMIS, PASKAIČIAVIMO ŽINIARAŠTIS"), b, Qt::AlignCenter));
    } else {
        s.elements.push_back(
            text(0, y, kRight, 220, QStringLiteral("VIENETINIO DARBO UŽMOKESČIO ŽINIARAŠTIS"), b, Qt::AlignCenter));
    }
    y += 240;
    s.elements.push_back(valueAt(0, y, kRight, 200, v([cur] {
                                     return QString::number(cur->year) + QStringLiteral(" m. ") +
                                            dlg::MEN_ZOD(QString::number(cur->month), 0) + QStringLiteral(" mėn.");
                                 }),
                                 t));
    y += 400;
    const int top = y;
    // Prints a label, its value and a rule, then moves y down by 300, so the calls must stand in
    // printed order. The five of them end at top + 1500.
    auto ruled = [&](const QString& label, std::function<QString()> fn) {
        s.elements.push_back(text(0, y, 1800, 200, label, t));
        s.elements.push_back(valueAt(1800, y, 4200, 200, v(std::move(fn)), t, Qt::AlignLeft));
        s.elements.push_back(line(0, y + 210, 6000, 0, 5));
        y += 300;
    };
    ruled(QString(), [d] { return d->company; });
    ruled(QStringLiteral("Skyrius:"), [] { return QString(); });
    ruled(QStringLiteral("Objektas:"), [d, cur] { return d->groupName + QStringLiteral(" ") + QString::number(cur->group); });
    ruled(QStringLiteral("Darbų vykdytojas:"), [d, allowance] { return allowance ? d->performer : d->performerLong; });
    ruled(QString(), [] { return QString(); });
    // Placed from top, as y has already moved on: the two dates stand level with the first two
    // ruled lines.
    s.elements.push_back(valueAt(7000, top, 3690, 200,
                                 v([cur] { return QStringLiteral("Darbų pradžia ") + dateText(cur->from); }), t, Qt::AlignLeft));
    s.elements.push_back(valueAt(7000, top + 300, 3690, 200,
                                 v([cur] { return QStringLiteral("Darbų pabaiga ") + dateText(cur->to); }), t, Qt::AlignLeft));
    if (!allowance) {
        const char* cells[] = {"-Pastovioji darbo užmokesčio dalis", "-Kintama darbo užmokesčio dalis",
                               "-Bendra darbo užmokesčio suma"};
        // The three boxes end at top + 700 + 3 * 260 = top + 1480, clear of the signature lines,
        // which start at top + 1900.
        int by = top + 700;
        for (int k = 0; k < 3; ++k) {
            s.elements.push_back(box(7000, by, 3690, 260, 5));
            s.elements.push_back(text(7050, by + 30, 2400, 200, QString::fromUtf8(cells[k]), t));
            // Entry 11 is the column headed "Pastovioji DU dallis". The totals grow with the rows,
            // so after the last row they cover the whole sheet.
            if (k == 0)
                s.elements.push_back(
                    valueAt(9400, by + 30, 1250, 200, v([cur] { return money(cur->totals.v[11]); }), t, Qt::AlignRight));
            by += 260;
        }
    }
    y += 400;
    s.elements.push_back(text(
        0, y, 2600, 200, allowance ? QStringLiteral("Darbų vykdytojas (meistras):") : QStringLiteral("Darbų vykdytojas:"), t));
    s.elements.push_back(line(2600, y + 200, 2800, 0, 5));
    s.elements.push_back(text(6500, y, 1000, 200, QStringLiteral("Tikrino:"), t));
    s.elements.push_back(line(7500, y + 200, 2800, 0, 5));
    // Taken when y is final: 3540 on the pay sheet, 3770 on the allowance sheet.
    s.height = y + 300;
    return s;
}

}  // namespace

// The bands keep cur and not a copy of the state, so whoever runs the report owns it, changes it
// from row to row and keeps it alive until printing ends.
rpt::Layout paySheetLayout(bool allowance, const PaySheetState* cur) {
    rpt::Layout l;
    l.title = allowance ? kAllowanceSheetTitle : kPaySheetTitle;
    l.landscape = true;
    l.marginLeft = l.marginRight = 500;
    l.marginTop = l.marginBottom = 400;
    l.pageHeader = pageHeader(allowance, cur);
    l.pageFooter = pageFooter(allowance, cur);
    l.details[0] = detailBand(allowance, cur);
    rpt::Band breakBand;
    // Has no elements; its one effect is the page break after it, which the run gets by sending
    // detail 1 in place of a row.
    breakBand.pageBreakAfter = true;
    l.details[1] = breakBand;
    l.summary = summary(allowance, cur);
    return l;
}

}  // namespace hr
