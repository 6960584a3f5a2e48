// The bands of "VIS_tabelis": the page header with the table head, the
// detail row of one sheet and the group footer with the totals, the
// absence table and the signatures, in the standard and the detailed
// layout.  Positions are thousandths of an inch within the landscape page's
// margins.
#include "hr/schedules/hours.h"
#include "hr/timesheets/tab_spv.h"

#include <array>

namespace hr {

namespace {

using namespace rpt;

// Every font in these bands is made here, so the type family is set in one place; the callers
// differ only in size and weight.
FontSpec arial(double points, bool bold = false) { return font(QStringLiteral("Arial"), points, bold); }

// Where the columns lie in each layout: the days, then the nine month
// totals, each as wide as its widest heading word and its longest total
// ask (the overtime's heading is one long word), then the absences.
struct Columns {
    // Positions count from the left margin, and day and month-total numbers start at 1, as they
    // are printed in the head.
    int dayLeft, dayWidth;
    int totalsLeft;
    std::array<int, 9> totalsWidths;
    int right;
    // In the standard layout day 1 starts at 2900 and day 31 at 2900 + 30 * 150 = 7400, ending at
    // 7550 where the totals begin.
    int day(int d) const { return dayLeft + (d - 1) * dayWidth; }
    // Adds up the widths of the columns before k, so k = 1 gives totalsLeft itself. k may go one
    // past the last column: total(10) sums the nine widths and gives the right edge of the totals,
    // which absenceLeft relies on.
    int total(int k) const {
        int x = totalsLeft;
        for (int i = 1; i < k; ++i) x += totalsWidths[size_t(i - 1)];
        return x;
    }
    int totalWidth(int k) const { return totalsWidths[size_t(k - 1)]; }
    int absenceLeft() const { return total(10); }
};
// The page's margins leave 10890 thousandths across the landscape page.
constexpr int kMargin = 400;
// The days must end exactly where the totals start: 2900 + 31 * 150 = 7550. The nine widths add up
// to 2580, so the absences start at 10130 and keep 760 up to the right edge. Widening a total
// therefore narrows the absences.
constexpr Columns kStandard{2900, 150, 7550, {230, 300, 260, 350, 300, 290, 290, 280, 280}, 10890};
// The same sums hold here: 2050 + 31 * 185 = 7785, and the widths add up to 2410, which puts the
// absences at 10195 with 695 left for them. The wider days are paid for by the narrower columns on
// the left.
constexpr Columns kDetailed{2050, 185, 7785, {200, 270, 230, 350, 280, 280, 280, 260, 260}, 10890};
// The smallest type a figure is drawn in to fit its cell.
constexpr double kSmallestType = 4;
// A heading keeps this far in from its cell's rules, and shrinks to fit
// down to this share of its type, as a ruled table's captions do.
constexpr int kHeadingInset = 10;
// A 6 point heading may go down to 4.2 points and a 5 point one to 3.5, so a heading can end up
// smaller than kSmallestType lets a figure be.
constexpr double kSmallestHeading = 0.7;

// A heading in a cell x to x + w of the head: wrapped within the cell, in a
// smaller type where a word would not fit.
Element cell(int x, int y, int w, int h, const QString& t, FontSpec f, Qt::Alignment a = Qt::AlignCenter) {
    // The inset is taken off both sides, so the text area is 20 narrower than the ruled cell and
    // stays centred in it.
    Element e = text(x + kHeadingInset, y, w - 2 * kHeadingInset, h, t, f, a);
    e.multiline = true;
    e.minPoints = f.points * kSmallestHeading;
    return e;
}
// The absences' columns: the code, the days, the hours; the code's
// heading has the longest word.
std::array<int, 3> absenceWidths(int aw) { return {aw * 4 / 10, aw * 28 / 100, aw - aw * 4 / 10 - aw * 28 / 100}; }
// Shows what v returns when it is called, so the same band serves every row. No smallest type is
// set here: a text that has to shrink to its cell goes through figure, or sets minPoints itself as
// the hours cell in detailBand does.
Element value(int x, int y, int w, int h, ValueFn v, FontSpec f, Qt::Alignment a = Qt::AlignLeft, bool wrap = false) {
    Element e = field(x, y, w, h, QString(), std::move(v), f, a);
    e.multiline = wrap;
    return e;
}
// A figure that keeps to its cell: a smaller type when it would not fit.
Element figure(int x, int y, int w, int h, ValueFn v, FontSpec f, Qt::Alignment a = Qt::AlignCenter) {
    Element e = value(x, y, w, h, std::move(v), f, a);
    e.minPoints = kSmallestType;
    return e;
}
// A caption on one line that keeps to its cell.
Element caption(int x, int y, int w, int h, const QString& t, FontSpec f, Qt::Alignment a = Qt::AlignCenter) {
    Element e = text(x, y, w, h, t, f, a);
    e.minPoints = kSmallestType;
    return e;
}

// Draws the ruled head from top downwards, 900 high. Its columns have to stand on the same
// positions as those of detailBand, which is why both take the days, totals and absences from the
// same Columns; the columns left of the days are written out as numbers in both places and must be
// changed together.
void tableHead(Band& b, const Columns& c, bool detailed, const SheetPrintState* cur, int top) {
    const FontSpec small = arial(6), tiny = arial(5);
    const int h = 900;
    b.elements.push_back(box(0, top, c.right, h, 8));
    // Used for the columns left of the days, which run the full height of the head. The text
    // starts 10 below the upper rule and ends 10 above the lower one.
    auto headCell = [&](int x, int w, const QString& t, FontSpec f = arial(6)) {
        b.elements.push_back(box(x, top, w, h, 5));
        b.elements.push_back(cell(x, top + 10, w, h - 20, t, f));
    };
    // The fixed columns must end at dayLeft: here the last one ends at 2480 + 420 = 2900, and in
    // the detailed branch at 1650 + 400 = 2050. The detailed layout has no columns for the row
    // number, staff number and position; detailBand puts the staff number behind the name instead.
    if (!detailed) {
        headCell(0, 200, QStringLiteral("Eil. Nr."));
        headCell(200, 280, QStringLiteral("Tabelio Nr."));
        headCell(480, 900, QStringLiteral("Vardas, pavardė"));
        headCell(1380, 800, QStringLiteral("Profesija\n(pareigos)\nkvalifikacinė\nkategorija"));
        headCell(2180, 300, QStringLiteral("Darbo grafiko Nr."));
        headCell(2480, 420, QStringLiteral("Nustatytas darbo val. skaičius per mėnesį"));
    } else {
        headCell(0, 1350, QStringLiteral("Vardas, pavardė"));
        headCell(1350, 300, QStringLiteral("Darbo grafiko Nr."));
        headCell(1650, 400, QStringLiteral("Nustatytas darbo val. skaičius per mėnesį"));
    }
    // The days with their rest-day and holiday marks.
    b.elements.push_back(box(c.dayLeft, top, 31 * c.dayWidth, h, 5));
    b.elements.push_back(text(c.dayLeft, top + 20, 31 * c.dayWidth, 150, QStringLiteral("Dienos"), small, Qt::AlignCenter));
    // The mark is read from the state through cur, since it depends on the month, while the day
    // number is fixed text. All 31 columns are drawn whatever the length of the month.
    for (int d = 1; d <= 31; ++d) {
        b.elements.push_back(box(c.day(d), top + 400, c.dayWidth, h - 400, 5));
        b.elements.push_back(value(
            c.day(d), top + 420, c.dayWidth, 150, [cur, d](const RunInfo&) { return Value(cur->dayMarks[size_t(d - 1)]); }, small,
            Qt::AlignCenter));
        b.elements.push_back(text(c.day(d), top + 650, c.dayWidth, 150, QString::number(d), tiny, Qt::AlignCenter));
    }
    // Worked time by kind.
    const int wt = c.absenceLeft() - c.totalsLeft;
    b.elements.push_back(box(c.totalsLeft, top, wt, h, 5));
    b.elements.push_back(cell(c.totalsLeft, top + 10, wt, 150, QStringLiteral("Faktiškai dirbta per mėnesį"), small));
    // The order is that of the columns, so entry k - 1 heads total k and has to match the order of
    // the row's totalTexts. The Lithuanian letters are plain UTF-8 bytes here, hence the fromUtf8
    // below.
    const char* kinds[] = {"dienų",
                           "iš viso",
                           "naktį",
                           "viršvalandžių",
                           "nukr. nuo normalių darbo sąlygų",
                           "budėjimas namie",
                           "budėjimas darbe",
                           "poilsio dienomis",
                           "švenčių dienomis"};
    // The headings nest: the hours heading spans columns 2 to 9, leaving out the days in column 1,
    // and the one below it spans columns 3 to 9, leaving out the total hours as well. Their
    // heights end at top + 290 and top + 400, right above the column boxes.
    b.elements.push_back(cell(c.total(2), top + 170, c.absenceLeft() - c.total(2), 120, QStringLiteral("valandų"), tiny));
    b.elements.push_back(cell(c.total(3), top + 290, c.absenceLeft() - c.total(3), 110, QStringLiteral("iš jų"), tiny));
    for (int k = 1; k <= 9; ++k) {
        b.elements.push_back(box(c.total(k), top + 400, c.totalWidth(k), h - 400, 5));
        // The heading takes 340 from top + 410 to top + 750, which leaves the strip from top + 760
        // for the column number.
        b.elements.push_back(cell(c.total(k), top + 410, c.totalWidth(k), h - 560, QString::fromUtf8(kinds[k - 1]), tiny));
        b.elements.push_back(text(c.total(k), top + h - 140, c.totalWidth(k), 120, QString::number(k), tiny, Qt::AlignCenter));
    }
    const int aw = c.right - c.absenceLeft();
    b.elements.push_back(box(c.absenceLeft(), top, aw, h, 5));
    b.elements.push_back(cell(c.absenceLeft(), top + 10, aw, 300, QStringLiteral("Neatvykimai\nį darbą"), small));
    const char* abs[] = {"sutartinis žymėjimas", "dienų skaičius", "valandų skaičius"};
    // With 760 to share, the widths are 304, 212 and 244: the last column takes what integer
    // division leaves over, so the three always fill the area exactly.
    const std::array<int, 3> widths = absenceWidths(aw);
    int x = c.absenceLeft();
    for (int k = 0; k < 3; ++k) {
        b.elements.push_back(box(x, top + 400, widths[k], h - 400, 5));
        b.elements.push_back(cell(x, top + 410, widths[k], h - 560, QString::fromUtf8(abs[k]), tiny));
        // The numbering runs on from the nine totals, giving 10, 11 and 12.
        b.elements.push_back(text(x, top + h - 140, widths[k], 120, QString::number(10 + k), tiny, Qt::AlignCenter));
        x += widths[k];
    }
}

// The height is the 1000 above the table head plus the 900 of the head itself, so the first detail
// row joins the head without a gap. A change of either number has to be carried into the height.
Band pageHeader(const Columns& c, bool detailed, const SheetPrintState* cur) {
    Band h;
    h.height = 1900;
    const int w = c.right;
    h.elements.push_back(figure(
        0, 0, w, 220, [cur](const RunInfo&) { return Value(cur->company); }, arial(12, true), Qt::AlignCenter));
    h.elements.push_back(line(w / 4, 225, w / 2, 0, 5));
    h.elements.push_back(
        text(0, 235, w, 140, QStringLiteral("(įmonės, įstaigos, organizacijos pavadinimas)"), arial(6), Qt::AlignCenter));
    h.elements.push_back(value(
        0, 400, w, 200, [cur](const RunInfo&) { return Value(cur->groupName); }, arial(11, true), Qt::AlignCenter));
    h.elements.push_back(line(w / 4, 605, w / 2, 0, 5));
    h.elements.push_back(text(0, 615, w, 140, QStringLiteral("(struktūrinio padalinio pavadinimas)"), arial(6), Qt::AlignCenter));
    h.elements.push_back(value(
        0, 790, w, 180, [cur](const RunInfo&) { return Value(cur->title); }, arial(10, true), Qt::AlignCenter));
    tableHead(h, c, detailed, cur, 1000);
    return h;
}

// The absence slots: letters, days and hours one slot a line.
void slotLines(Band& b, const Columns& c, const SheetPrintState* cur, int count, int lineHeight, FontSpec f) {
    // Taken from the same function as in tableHead, so that the slots stand under their headings.
    const std::array<int, 3> widths = absenceWidths(c.right - c.absenceLeft());
    for (int s = 0; s < count; ++s) {
        int x = c.absenceLeft();
        for (int k = 0; k < 3; ++k) {
            b.elements.push_back(figure(
                x, 10 + s * lineHeight, widths[k], lineHeight,
                [cur, s, k](const RunInfo&) {
                    // The number of slots is fixed by the layout while the row has as many
                    // absences as it has, so a slot past the last absence has to stay blank
                    // instead of reading beyond the list.
                    if (size_t(s) >= cur->line.absences.size()) return Value(QString());
                    const AbsenceSlot& a = cur->line.absences[size_t(s)];
                    return Value(k == 0 ? a.letters : (k == 1 ? a.daysText : a.hoursText));
                },
                f, Qt::AlignCenter));
            x += widths[k];
        }
    }
}

// The lines of a day's hours cell: the hours, the other entries (one in the
// detailed layout, four or two with the new overtime), night, overtime.
int cellLines(SheetLayout layout, SheetSource src) {
    // Only the detailed layouts take their cell height from this count; detailBand writes the
    // standard one out as three taller lines. The group sheet leaves room for two other entries
    // and the individual one for four, hence 5 and 7.
    switch (layout) {
        case SheetLayout::Standard: return 3;
        case SheetLayout::Detailed: return 4;
        case SheetLayout::NewOvertime: return src == SheetSource::Group ? 5 : 7;
    }
    return 3;
}

// A month total as a number with one decimal, blank for 0.
QString oneDecimal(const st::Decimal& v) { return v.isZero() ? QString() : v.rescaled(1).toString(1); }

// Builds the row once for the whole print. The functions in it hold only the pointer cur and read
// the state when they are called, so nothing of a particular row may be worked out here.
Band detailBand(const Columns& c, SheetLayout layout, SheetSource src, bool smallType, const SheetPrintState* cur) {
    Band b;
    const bool detailed = layout != SheetLayout::Standard, newOvertime = layout == SheetLayout::NewOvertime;
    // smallType matters only in the standard layout, since the detailed ones use 5 points for the
    // days anyway.
    const FontSpec text6 = arial(6), dayFont = arial(detailed || smallType ? 5 : 6);
    const FontSpec bold6 = arial(6, true);
    // The row grows with the cell: 255 + 2 * 95 + 30 = 475 in the standard layout, 300 + 3 * 95 +
    // 30 = 615 in the detailed one, and with the new overtime 690 for a group and 840 for an
    // individual sheet.
    const int cellHeight = detailed ? cellLines(layout, src) * 75 : 3 * 85;
    const int lineHeight = detailed ? 95 : 95;
    b.height = cellHeight + (detailed ? 3 : 2) * lineHeight + 30;
    b.elements.push_back(box(0, 0, c.right, b.height, 5));
    if (!detailed) {
        b.elements.push_back(figure(
            0, 10, 200, 150, [cur](const RunInfo&) { return Value(QString::number(cur->number)); }, text6));
        // A staff number of 0 is left blank instead of being printed as a zero.
        b.elements.push_back(figure(
            200, 10, 280, 150, [cur](const RunInfo&) { return Value(cur->tn ? QString::number(cur->tn) : QString()); }, text6));
        b.elements.push_back(value(
            490, 10, 880, b.height - 20, [cur](const RunInfo&) { return Value(cur->name); }, text6, Qt::AlignLeft, true));
        b.elements.push_back(value(
            1390, 10, 780, b.height - 20, [cur](const RunInfo&) { return Value(cur->position); }, text6, Qt::AlignLeft, true));
        b.elements.push_back(figure(
            2180, 10, 300, 150, [cur](const RunInfo&) { return Value(cur->scheduleNumber); }, text6));
        b.elements.push_back(figure(
            2480, 10, 420, 150, [cur](const RunInfo&) { return Value(cur->scheduleHours); }, text6));
    } else {
        // The name and the staff number share one wrapped cell, as this layout has no column for
        // the number.
        b.elements.push_back(value(
            10, 10, 1330, b.height - 20,
            [cur](const RunInfo&) {
                return Value(cur->name + QStringLiteral("  (") + QString::number(cur->tn) + QStringLiteral(")"));
            },
            text6, Qt::AlignLeft, true));
        b.elements.push_back(figure(
            1350, 10, 300, 150, [cur](const RunInfo&) { return Value(cur->scheduleNumber); }, text6));
        b.elements.push_back(figure(
            1650, 10, 400, 150, [cur](const RunInfo&) { return Value(cur->scheduleHours); }, text6));
    }
    for (int d = 1; d <= 31; ++d) {
        const size_t i = size_t(d - 1);
        const int x = c.day(d);
        b.elements.push_back(line(x, 0, 0, b.height, 3));
        // A day's hours keep to its cell: a smaller type for a long one.
        Element hours = value(
            x, 10, c.dayWidth, cellHeight, [cur, i](const RunInfo&) { return Value(cur->line.cell[i]); }, dayFont,
            Qt::AlignCenter | Qt::AlignTop, true);
        hours.minPoints = kSmallestType;
        b.elements.push_back(hours);
        // The lines under the hours cell are stacked from its lower edge, so they move down by
        // themselves when cellLines gives a taller cell.
        int y = 10 + cellHeight;
        b.elements.push_back(figure(
            x, y, c.dayWidth, lineHeight, [cur, i](const RunInfo&) { return Value(cur->line.second[i]); },
            detailed ? bold6 : dayFont));
        y += lineHeight;
        b.elements.push_back(figure(
            x, y, c.dayWidth, lineHeight, [cur, i](const RunInfo&) { return Value(cur->line.mark[i]); },
            detailed ? bold6 : dayFont));
        // The third line is what the extra lineHeight in the band's height is for; its hours have
        // two decimals and are blank for zero.
        if (detailed) {
            y += lineHeight;
            b.elements.push_back(figure(
                x, y, c.dayWidth, lineHeight,
                [cur, i](const RunInfo&) {
                    const st::Decimal v = cur->line.markHours[i];
                    return Value(v.isZero() ? QString() : v.rescaled(2).toString(2));
                },
                bold6));
        }
    }
    for (int k = 1; k <= 9; ++k) {
        b.elements.push_back(line(c.total(k), 0, 0, b.height, 3));
        // The detailed layouts' narrow columns take their month totals smaller.
        b.elements.push_back(figure(
            c.total(k), 10, c.totalWidth(k), 150, [cur, k](const RunInfo&) { return Value(cur->line.totalTexts[size_t(k - 1)]); },
            detailed ? arial(5) : text6));
        // The plain figure of the same total goes to the bottom of the cell, 160 above the row's
        // lower edge, under the text printed at the top.
        if (newOvertime)
            b.elements.push_back(figure(
                c.total(k), b.height - 160, c.totalWidth(k), 150,
                [cur, k](const RunInfo&) { return Value(oneDecimal(cur->line.totals[size_t(k - 1)])); }, arial(5)));
    }
    if (newOvertime) {
        // The overtime on rest days, at night and on holidays under the
        // overtime column.
        for (int k = 13; k <= 15; ++k)
            b.elements.push_back(figure(
                c.total(4), 10 + (k - 12) * 120, c.totalWidth(4), 120,
                [cur, k](const RunInfo&) { return Value(cur->line.totalTexts[size_t(k - 1)]); }, arial(5)));
    }
    b.elements.push_back(line(c.absenceLeft(), 0, 0, b.height, 3));
    // With the new overtime 180 is held back for the bottom line. Five slots then get 510 / 5 =
    // 102 each in a group sheet and 660 / 5 = 132 in an individual one; the plain detailed layout
    // gives them 595 / 5 = 119.
    const int slotArea = newOvertime ? b.height - 180 : b.height - 20;
    slotLines(b, c, cur, detailed ? 5 : 3, detailed ? slotArea / 5 : 150, text6);
    if (newOvertime) {
        // The month's number and hours of absences on the bottom line.
        const std::array<int, 3> widths = absenceWidths(c.right - c.absenceLeft());
        // Total 11 goes under the days, past the code column, and total 12 one column further
        // under the hours; k - 10 picks the matching width, 1 or 2.
        for (int k = 11; k <= 12; ++k)
            b.elements.push_back(figure(
                c.absenceLeft() + widths[0] + (k == 12 ? widths[1] : 0), b.height - 160, widths[size_t(k - 10)], 150,
                [cur, k](const RunInfo&) { return Value(oneDecimal(cur->line.totals[size_t(k - 1)])); }, arial(5)));
    }
    return b;
}

// Works downwards with y as the running position, so a block put in above moves everything below
// it and the band's height along with it.
Band groupFooter(const Columns& c, SheetLayout layout, SheetSource src, const SheetPrintState* cur) {
    const bool detailed = layout != SheetLayout::Standard;
    Band f;
    const FontSpec t7 = arial(7), t6 = arial(6), sign = arial(6);
    int y = 20;
    if (detailed) {
        f.elements.push_back(value(
            0, y, 3000, 160,
            [cur](const RunInfo&) {
                return Value(QStringLiteral("Žiniaraštyje ") + QString::number(cur->totals.rows) +
                             QStringLiteral(" darbuojas(-ai)"));
            },
            t7));
    }
    f.elements.push_back(
        text(c.dayLeft, y, 31 * c.dayWidth - 50, 160, QStringLiteral("Iš viso per mėnesį"), arial(7, true), Qt::AlignRight));
    // The footer's totals start at the second column: total 1 stands under column 2 and total 8
    // under column 9. The worked days in column 1 get no sum here. Totals 9 and 10 follow under
    // the absences' days and hours.
    for (int k = 1; k <= 8; ++k)
        f.elements.push_back(figure(
            c.total(k + 1), y, c.totalWidth(k + 1), 160, [cur, k](const RunInfo&) { return Value(cur->totals.text(k)); }, t6));
    const std::array<int, 3> widths = absenceWidths(c.right - c.absenceLeft());
    f.elements.push_back(figure(
        c.absenceLeft() + widths[0], y, widths[1], 160, [cur](const RunInfo&) { return Value(cur->totals.text(9)); }, t6));
    f.elements.push_back(figure(
        c.absenceLeft() + widths[0] + widths[1], y, widths[2], 160, [cur](const RunInfo&) { return Value(cur->totals.text(10)); },
        t6));
    // The extra line pushes the rest of the footer down by 170, so the band is 2110 high with the
    // new overtime and 1940 otherwise.
    if (layout == SheetLayout::NewOvertime) {
        const int width = src == SheetSource::Group ? 50 : 40;
        y += 170;
        f.elements.push_back(value(
            c.total(2), y, c.absenceLeft() - c.total(2), 160,
            [cur, width](const RunInfo&) { return Value(cur->totals.overtimeLine(width)); }, t6, Qt::AlignLeft));
    }
    y += 260;
    // The absence table.
    const int left = 2200, width = 290;
    f.elements.push_back(cell(0, y, left - 50, 300,
                              QStringLiteral("Tarnybinės komandiruotės ir\nneatvykimo į darbą atvejai per mėnesį"), t7,
                              Qt::AlignLeft | Qt::AlignVCenter));
    f.elements.push_back(text(left - 700, y + 160, 650, 140, QStringLiteral("Dienos"), t6, Qt::AlignRight));
    f.elements.push_back(text(left - 700, y + 300, 650, 140, QStringLiteral("Valandos"), t6, Qt::AlignRight));
    // The 29 columns reach 2200 + 29 * 290 = 10610, inside the 10890 of the page. The box holds a
    // heading and two lines of figures, level with the captions drawn to its left.
    for (int g = 1; g <= 29; ++g) {
        const int x = left + (g - 1) * width;
        f.elements.push_back(box(x, y, width, 440, 5));
        f.elements.push_back(caption(x, y + 10, width, 140, absenceHeading(g), arial(6, true)));
        f.elements.push_back(figure(
            x, y + 160, width, 140, [cur, g](const RunInfo&) { return Value(cur->totals.columnDaysText(g)); }, t6));
        f.elements.push_back(figure(
            x, y + 300, width, 140, [cur, g](const RunInfo&) { return Value(cur->totals.columnHoursText(g)); }, t6));
    }
    y += 560;
    // The signatures.
    auto signLine = [&](int x, int yy, int w, const QString& under, int which) {
        // A negative index draws the rule and the caption alone, for what is filled in by hand:
        // the signature and the date. The others are indexes into signatories, 0 to 3.
        if (which >= 0)
            f.elements.push_back(value(
                x, yy, w, 160, [cur, which](const RunInfo&) { return Value(cur->signatories[which]); }, t7, Qt::AlignCenter));
        f.elements.push_back(line(x, yy + 165, w, 0, 5));
        f.elements.push_back(text(x, yy + 175, w, 130, under, sign, Qt::AlignCenter));
    };
    signLine(0, y, 3600, QStringLiteral("(Darbdavio arba jo įgalioto atstovo pareigų pavadinimas)"), 0);
    f.elements.push_back(text(3800, y + 60, 400, 160, QStringLiteral("A. V."), t7));
    signLine(4400, y, 1500, QStringLiteral("(Parašas)"), -1);
    signLine(6200, y, 3000, QStringLiteral("(Vardas ir pavardė)"), 1);
    y += 380;
    signLine(0, y, 3600, QStringLiteral("(Užpildžiusio asmens,jeigu jis nėra darbdavys, pareigų pavadinimas)"), 2);
    signLine(4400, y, 1500, QStringLiteral("(Parašas)"), -1);
    signLine(6200, y, 3000, QStringLiteral("(Vardas ir pavardė)"), 3);
    y += 380;
    f.elements.push_back(
        text(0, y, 5000, 150, QStringLiteral("Personalo tarnybos ir kitų padalinių vadovų vizos, jei reikia:"), t6));
    f.elements.push_back(line(5000, y + 140, 4200, 0, 5));
    signLine(9300, y - 20, 1300, QStringLiteral("(Data)"), -1);
    // Leaves room under the last rule for its caption, which ends at y + 285.
    f.height = y + 340;
    return f;
}

}  // namespace

// Puts the bands together for one print. cur is kept by the functions inside the bands and the
// group key, so the state has to outlive the returned layout and stay at the same address while it
// is filled row by row.
rpt::Layout sheetLayout(SheetLayout layout, SheetSource src, bool smallType, const SheetPrintState* cur) {
    const bool detailed = layout != SheetLayout::Standard;
    const Columns& c = detailed ? kDetailed : kStandard;
    rpt::Layout l;
    l.title = kSheetPrintTitle;
    l.landscape = true;
    l.marginLeft = l.marginRight = kMargin;
    l.marginTop = l.marginBottom = 400;
    l.pageHeader = pageHeader(c, detailed, cur);
    rpt::Group g;
    // A change of this key ends a group, which prints the footer with its totals and signatures
    // and then starts a new page.
    g.key = [cur] { return rpt::Value(int64_t(cur->groupKey)); };
    g.header = rpt::Band{};
    g.footer = groupFooter(c, layout, src, cur);
    g.pageBreakAfterFooter = true;
    l.groups.push_back(std::move(g));
    l.details[0] = detailBand(c, layout, src, smallType, cur);
    return l;
}

}  // namespace hr
