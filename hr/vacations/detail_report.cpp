/*
 * Collects the vacation years of the chosen employees and prints them in one of two table layouts.
 * SURINKIMAS has ATOST_SKAIC count each position, gathers the year lines and their pieces, and
 * sorts both. Each ATA52 entry point then hands a walk over the lines and a layout to runReport.
 * The two meet in one Current record: LinePrinter fills it before each detail call, and the
 * layout's lambdas read it through a pointer when a band is printed. The run, the Current and the
 * printer must therefore live until runReport returns.
 */
#include "hr/vacations/detail_report.h"

#include "dialogs/helpers.h"
#include "hr/vacations/report_rows.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <algorithm>
#include <array>
#include <limits>

namespace hr::vac::reports {

using namespace rpt;

DetailParams DetailParams::current() {
    DetailParams p;
    p.load();
    return p;
}

void DetailParams::store() const { save(); }

namespace {

// Uses the hire and dismissal dates of the position asked about, not of the card as a whole. Only
// a result of exactly 1 counts as working.
bool works(st::Context& ctx, const db::ZM01D_Rec& card, int32_t date, int position) {
    return usr::DARB_DIRB3(ctx, card.TN, date, hireDate(card, position), dismissalDate(card, position), position) == 1;
}

// Any dismissal date closes the position, even one that lies after the report's date.
bool open(const db::ZM01D_Rec& card, int position) { return hireDate(card, position) != 0 && dismissalDate(card, position) == 0; }

}  // namespace

// Fills the run for one variant. The new one counts only the current position and gives its lines
// group 2; the old one counts positions 1 and 2 into group 0 and positions 3 and 4 into group 2,
// and the printing code tells the pairs apart by that number.
DetailRun SURINKIMAS(st::Context& ctx, const DetailParams& p, Variant v) {
    DetailRun run;
    const Company company = readCompany(ctx, newRulesStart());
    // The same company data with newRules set to zero, given to ATOST_SKAIC for the cards that
    // calendarDaysCard keeps on calendar days.
    Company calendarCompany = company;
    calendarCompany.newRules = 0;
    ui::TableUses uses{ctx.table<db::TAISEIL>(), ctx.table<db::PASKYR>()};
    const CountParams cp = p.count(p.wholeDays);
    // Zero means no staff number was chosen, and the range then spans the whole of int16_t.
    const int fromTn = p.tn != 0 ? p.tn : std::numeric_limits<int16_t>::min();
    const int toTn = p.tn != 0 ? p.tn : std::numeric_limits<int16_t>::max();
    for (const Employee& e : readEmployees(ctx, fromTn, toTn)) {
        const db::ZM01D_Rec& z = e.card;
        if (p.tn != 0 && z.TN != p.tn) continue;
        if (p.unit != 0 && z.ST != p.unit) continue;
        if (p.department != 0 && z.DEPART != p.department) continue;
        bool any = false;
        bool held[5] = {};
        // The call stands left of the || so that it runs for every position. The other way round,
        // the first position held would end the checks and leave the later entries of held false.
        // Entry 0 is unused.
        for (int n = 1; n <= 4; ++n) any = (held[n] = works(ctx, z, p.date, n)) || any;
        if (!any || z.NAUD_POZ != 0 || usr::NE_PERS_F1(z) == 1 || usr::TAIS_RINK(ctx, z) == 0) continue;
        // Moves the lines and pieces out of the count, so a Counted must not be read again after
        // it was taken.
        auto take = [&](Counted& c, int group) {
            for (DetailLine& l : c.lines) {
                l.group = group;
                run.lines.push_back(std::move(l));
            }
            for (DayPiece& d : c.pieces) run.pieces.push_back(std::move(d));
        };
        if (v == Variant::New) {
            // The staff numbers noted here get the "K" in the employee's heading.
            const bool kept = calendarDaysCard(z);
            if (kept) run.oldRules.push_back(z.TN);
            const int position = currentPosition(z);
            Counted c;
            // A current position not held on the date leaves the count empty, and the employee
            // then adds no line. The position is used as an index into held, so it has to stay
            // within 0 to 4.
            if (held[position]) ATOST_SKAIC(e, kept ? calendarCompany : company, position, cp, Variant::New, c);
            take(c, 2);
            continue;
        }
        // Two positions are counted into one Counted so that they share year lines as the left and
        // right halves.
        Counted first, second;
        if (held[1]) ATOST_SKAIC(e, company, 1, cp, Variant::Old, first);
        // Positions 2 to 4 must also be open, while position 1 needs only to be held on the date.
        // A second position with a dismissal date next month is left out; a first one is not for
        // that reason.
        if (held[2] && open(z, 2)) ATOST_SKAIC(e, company, 2, cp, Variant::Old, first);
        take(first, 0);
        if (held[3] && open(z, 3)) ATOST_SKAIC(e, company, 3, cp, Variant::Old, second);
        if (held[4] && open(z, 4)) ATOST_SKAIC(e, company, 4, cp, Variant::Old, second);
        take(second, 2);
    }
    // All the cases must return the same tuple type, so the places an order does not use are
    // filled with 0 or an empty QByteArray. Group and year come last in each: order 2, for
    // instance, compares unit, name, group and then year.
    auto keys = [&](const DetailLine& l) {
        switch (p.order) {
            case 1: return std::make_tuple(l.collective, nameOrder(l.name), 0, l.group, l.left.year);
            case 2: return std::make_tuple(l.unit, nameOrder(l.name), 0, l.group, l.left.year);
            case 3: return std::make_tuple(0, QByteArray(), l.tn, l.group, l.left.year);
            case 4: return std::make_tuple(l.department, nameOrder(l.name), 0, l.group, l.left.year);
            default: return std::make_tuple(0, nameOrder(l.name), 0, l.group, l.left.year);
        }
    };
    // A stable sort leaves lines with equal keys in the order they were counted.
    std::stable_sort(run.lines.begin(), run.lines.end(),
                     [&](const DetailLine& a, const DetailLine& b) { return keys(a) < keys(b); });
    // LinePrinter::piecesOf searches this list by bisection on staff number and year, so these two
    // must stay the leading keys. Position and line then set the order in which the new report
    // prints a year's pieces.
    std::stable_sort(run.pieces.begin(), run.pieces.end(), [](const DayPiece& a, const DayPiece& b) {
        return std::tie(a.tn, a.year, a.position, a.line) < std::tie(b.tn, b.year, b.position, b.line);
    });
    return run;
}

namespace {

const FontSpec kBody = font(QStringLiteral("Arial"), 8);
const FontSpec kBold = font(QStringLiteral("Arial"), 8, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 12, true);

// What the bands show of the line being printed.
struct Current {
    // A copy of the line, so the layout can keep one pointer to Current while the lines change
    // under it.
    DetailLine line;
    bool oldRules = false;
    // The detail line's texts and days.
    QString period1, period2;
    // In the new report days1 goes under calendar days and days2 under working days; in the old
    // one they belong to the left and the right position.
    st::Decimal days1{0, 2}, days2{0, 2};
    // Set by printNew and shown by the new layout only.
    QString share;
};

// Goes below zero when more was used than was due: 20 due and 25 used give -5.
st::Decimal balance(const Half& h) { return (h.due - h.used).rounded(2); }
// A zero share gives an empty text, so the cell stays blank.
QString percentText(const st::Decimal& d) { return d.isZero() ? QString() : d.toString(2) + QStringLiteral(" %"); }

// The old report's side of a detail line: the piece's dates, or "Už stažą"
// for the seniority days.
QString pieceDates(const DayPiece& d) {
    if (d.to == 0) return QStringLiteral("Už stažą");
    return dashedDate(d.from) + QStringLiteral(" / ") + dashedDate(d.to);
}

Band pageHead(const ReportSession& s, const DetailParams& p, Variant v, int right) {
    Band h = listPageHead(s, QStringLiteral("DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS"), kBody, pageNumber, QStringLiteral("yyyy-MM-dd"),
                          right);
    // The old report's extra line moves everything below it down by 190, so the band is 880 + 420
    // = 1300 high in the new report and 1490 in the old.
    int y = 880;
    if (v == Variant::Old) {
        h.elements.push_back(text(0, y, right, 180, QStringLiteral("(ataskaita pateikia informaciją kalendorinėmis dienomis)"),
                                  kBody, Qt::AlignHCenter));
        y += 190;
    }
    // The date is copied into the lambda, which runs at print time and so does not depend on the
    // parameters still being there.
    h.elements.push_back(field(
        0, y, right, 180, QStringLiteral("@d17b"), [d = p.date](const RunInfo&) { return Value(int64_t(d)); }, kBody,
        Qt::AlignHCenter));
    h.elements.push_back(text(0, y + 190, right, 180, QStringLiteral("Nagrinėjami įsakymai iki: ") + dottedDate(p.ordersUntil),
                              kBody, Qt::AlignHCenter));
    h.height = y + 420;
    return h;
}

// The footer of an employee's years: "Iš viso:" and the sums of the year
// lines' days due, used and left of each half, in the columns given.
Band yearTotals(const RuledTable& t, int right, const Current* cur, const std::array<int, 6>& columns) {
    Band b;
    b.height = 240;
    b.elements.push_back(line(0, 10, right, 0, 5));
    b.elements.push_back(text(30, 40, 2000, 180, QStringLiteral("Iš viso:"), kBold));
    // The order must match the columns passed in: due, used and left of the left half, then the
    // same of the right.
    const std::function<st::Decimal()> values[6] = {
        [cur] { return cur->line.left.due; },      [cur] { return cur->line.left.used; },
        [cur] { return balance(cur->line.left); }, [cur] { return cur->line.right.due; },
        [cur] { return cur->line.right.used; },    [cur] { return balance(cur->line.right); }};
    for (size_t i = 0; i < 6; ++i) {
        const int c = columns[i];
        // Each lambda takes its own copy of the function, because the values array is gone once
        // this function returns.
        Element e = total(
            t.left(c), 40, t.right(c) - t.left(c) - 30, 180, QStringLiteral("@n-_9.2b"), Tally::Sum, Reset::Group,
            [v = values[i]](const RunInfo&) { return Value(v()); }, kBold);
        // Sums on detail band 0 alone, the year line. The pieces print as band 1 while the same
        // line is still current, so a year of 28 days with three pieces would otherwise add up to
        // 112.
        e.tallyBands = {0};
        b.elements.push_back(e);
    }
    return b;
}

// The employee's group: its heading.
Group employeeGroup(const Current* cur, Variant v, int right) {
    Group g;
    // A change of staff number from one line to the next starts a new heading.
    g.key = [cur] { return Value(int64_t(cur->line.tn)); };
    Band b;
    b.height = 420;
    b.keepWithNext = true;
    b.elements.push_back(line(0, 20, right, 0, 8));
    b.elements.push_back(field(
        0, 60, 4800, 180, QString(),
        [cur](const RunInfo&) {
            return Value(QStringLiteral("Darbuotojas: [") + QString::number(cur->line.tn) + QStringLiteral("] ") +
                         cur->line.name);
        },
        kBold));
    if (v == Variant::New)
        b.elements.push_back(field(
            5000, 60, 300, 180, QString(),
            [cur](const RunInfo&) { return Value(cur->oldRules ? QStringLiteral("K") : QString()); }, kBold));
    // Here v is the getter and hides the Variant of the same name. A code of zero prints the label
    // alone.
    auto code = [&](int x, const QString& label, std::function<int()> v) {
        b.elements.push_back(field(
            x, 240, 2200, 170, QString(),
            [label, v](const RunInfo&) { return Value(label + QLatin1Char(' ') + (v() ? QString::number(v()) : QString())); },
            kBody));
    };
    code(0, QStringLiteral("Kolektyvas:"), [cur] { return cur->line.collective; });
    code(2300, QStringLiteral("Depart.:"), [cur] { return cur->line.department; });
    code(4600, QStringLiteral("Padalinys:"), [cur] { return cur->line.unit; });
    g.header = b;
    return g;
}

Layout newLayout(const ReportSession& s, const DetailParams& p, const Current* cur) {
    Layout l;
    l.title = kDetailTitle;
    // Ten edges make nine columns: period, share and year, then due, used and left in calendar
    // days (3 to 5) and in working days (6 to 8). The column numbers in the footer and in both
    // detail bands rely on this order.
    const RuledTable t({0, 2300, 2950, 3350, 4000, 4650, 5300, 5950, 6600, 7250}, {20, 10, 170, kBold, Qt::AlignHCenter},
                       {30, 15, 170, kBody}, 5);
    const int right = t.right();
    l.pageHeader = pageHead(s, p, Variant::New, right);
    l.groups.push_back(employeeGroup(cur, Variant::New, right));
    Group years;
    // Every line of the new report has group 2, so this key does not change within an employee and
    // all the years share one total.
    years.key = [cur] { return Value(int64_t(cur->line.group)); };
    Band yh;
    yh.keepWithNext = true;
    yh.elements.push_back(field(
        0, 20, 4000, 170, QString(),
        [cur](const RunInfo&) { return Value(QStringLiteral("Darbų pradžios data: ") + dottedDate(cur->line.left.hire)); },
        kBody));
    // t.head adds the captions to the band and returns their height; the 220 before it leaves room
    // for the hire date line above.
    yh.height = 220 +
                t.head(yh, 220, 380, 190, {},
                       {QStringLiteral("Metai kuriems priklauso \natostogos"), QString(), QString(),
                        QStringLiteral("Priklauso atostogų\ndienų (kal. d.)"), QStringLiteral("Panaudota \natostogų"),
                        QStringLiteral("Likutis\n(kal. d.)"), QStringLiteral("Priklauso atostogų\ndienų (d. d.)"),
                        QStringLiteral("Panaudota \natostogų"), QStringLiteral("Likutis\n(d. d.)")}) +
                20;
    years.header = yh;
    years.footer = yearTotals(t, right, cur, {3, 4, 5, 6, 7, 8});
    l.groups.push_back(std::move(years));

    Band d = t.row(200, RuledTable::Rules::Sides);
    d.elements.push_back(line(0, 200, right, 0, 3));
    t.cell(d, 0, [cur](const RunInfo&) { return Value(cur->line.left.period); });
    t.cell(
        d, 1, [cur](const RunInfo&) { return Value(percentText(cur->line.left.percent)); }, Qt::AlignRight);
    t.cell(
        d, 2, [cur](const RunInfo&) { return Value(int64_t(cur->line.left.year)); }, Qt::AlignRight, QStringLiteral("@n_4b"));
    // The getter is captured by value because the cell is evaluated at print time, after this
    // function has returned.
    auto num = [&](Band& b, int c, const QString& pic, std::function<st::Decimal()> v) {
        t.cell(
            b, c, [v](const RunInfo&) { return Value(v()); }, Qt::AlignRight, pic);
    };
    num(d, 3, QStringLiteral("@n-_8.2b"), [cur] { return cur->line.left.due; });
    num(d, 4, QStringLiteral("@n-_8.2b"), [cur] { return cur->line.left.used; });
    num(d, 5, QStringLiteral("@n-_7.2b"), [cur] { return balance(cur->line.left); });
    num(d, 6, QStringLiteral("@n-_8.2b"), [cur] { return cur->line.right.due; });
    num(d, 7, QStringLiteral("@n-_8.2b"), [cur] { return cur->line.right.used; });
    num(d, 8, QStringLiteral("@n-_7.2b"), [cur] { return balance(cur->line.right); });
    l.details[0] = d;

    // A piece fills only its period, its share and one of the two due columns; the used and left
    // columns stay blank under the year line.
    Band piece = t.row(180, RuledTable::Rules::Sides);
    t.cell(piece, 0, [cur](const RunInfo&) { return Value(QStringLiteral("   ") + cur->period1); });
    t.cell(
        piece, 1, [cur](const RunInfo&) { return Value(cur->share); }, Qt::AlignRight);
    num(piece, 3, QStringLiteral("@n-_8.2b"), [cur] { return cur->days1; });
    num(piece, 6, QStringLiteral("@n-_8.2b"), [cur] { return cur->days2; });
    l.details[1] = piece;
    return l;
}

Layout oldLayout(const ReportSession& s, const DetailParams& p, const Current* cur) {
    Layout l;
    l.title = kDetailTitle;
    l.landscape = true;
    l.marginLeft = l.marginRight = 450;
    // Each half: period, share, due, used, balance; the year between.
    const RuledTable t({0, 2400, 3050, 3700, 4350, 5000, 5450, 7850, 8500, 9150, 9800, 10450},
                       {20, 10, 170, kBold, Qt::AlignHCenter}, {30, 15, 170, kBody}, 5);
    const int right = t.right();
    l.pageHeader = pageHead(s, p, Variant::Old, right);
    l.groups.push_back(employeeGroup(cur, Variant::Old, right));
    Group years;
    // Group 0 holds positions 1 and 2 and group 2 positions 3 and 4, so an employee with both
    // pairs gets two tables, each with its own heading and totals.
    years.key = [cur] { return Value(int64_t(cur->line.group)); };
    Band yh;
    yh.keepWithNext = true;
    auto halfHead = [&](int x, std::function<int32_t()> hire, std::function<QString()> caption) {
        yh.elements.push_back(field(
            x, 20, 3300, 170, QString(),
            [hire](const RunInfo&) { return Value(QStringLiteral("Darbų pradžios data: ") + dottedDate(hire())); }, kBody));
        yh.elements.push_back(field(
            x + 3400, 20, 1400, 170, QString(), [caption](const RunInfo&) { return Value(caption()); }, kBold));
    };
    halfHead(
        0, [cur] { return cur->line.left.hire; },
        [cur] { return cur->line.group == 0 ? QStringLiteral("1 etatas") : QStringLiteral("3 etatas"); });
    // 5450 is the left edge of column 6 in the table above; the two have to be changed together.
    halfHead(
        5450, [cur] { return cur->line.right.hire; },
        [cur] { return cur->line.group == 0 ? QStringLiteral("2 etatas") : QStringLiteral("4 etatas"); });
    const QStringList half = {QStringLiteral("Metai kuriems priklauso \natostogos"), QString(),
                              QStringLiteral("Priklauso atostogų\ndienų"), QStringLiteral("Panaudota \natostogų"),
                              QStringLiteral("Likutis")};
    // Five captions, an empty one for the year and the same five again match the eleven columns.
    yh.height = 220 + t.head(yh, 220, 380, 190, {}, half + QStringList{QString()} + half) + 20;
    years.header = yh;
    years.footer = yearTotals(t, right, cur, {2, 3, 4, 8, 9, 10});
    l.groups.push_back(std::move(years));

    Band d = t.row(200, RuledTable::Rules::Sides);
    d.elements.push_back(line(0, 200, right, 0, 3));
    auto num = [&](Band& b, int c, const QString& pic, std::function<st::Decimal()> v) {
        t.cell(
            b, c, [v](const RunInfo&) { return Value(v()); }, Qt::AlignRight, pic);
    };
    // Fills five columns from c on. The getter is asked again at each printing, so the cells
    // follow the line that is current then.
    auto halfRow = [&](int c, std::function<const Half&()> h) {
        t.cell(d, c, [h](const RunInfo&) { return Value(h().period); });
        t.cell(
            d, c + 1, [h](const RunInfo&) { return Value(percentText(h().percent)); }, Qt::AlignRight);
        num(d, c + 2, QStringLiteral("@n-_8.2b"), [h] { return h().due; });
        num(d, c + 3, QStringLiteral("@n-_8.2b"), [h] { return h().used; });
        num(d, c + 4, QStringLiteral("@n-_7.2b"), [h] { return balance(h()); });
    };
    // The return type must be spelled out. Without it the lambda would return a copy of the Half,
    // and the std::function would hand out a reference to a temporary already destroyed.
    halfRow(0, [cur]() -> const Half& { return cur->line.left; });
    t.cell(
        d, 5, [cur](const RunInfo&) { return Value(int64_t(cur->line.left.year)); }, Qt::AlignRight, QStringLiteral("@n_4b"));
    halfRow(6, [cur]() -> const Half& { return cur->line.right; });
    l.details[0] = d;

    Band piece = t.row(180, RuledTable::Rules::Sides);
    t.cell(piece, 0, [cur](const RunInfo&) { return Value(QStringLiteral("   ") + cur->period1); });
    num(piece, 2, QStringLiteral("@n-_8.2b"), [cur] { return cur->days1; });
    t.cell(piece, 6, [cur](const RunInfo&) { return Value(QStringLiteral("   ") + cur->period2); });
    num(piece, 8, QStringLiteral("@n-_8.2b"), [cur] { return cur->days2; });
    l.details[1] = piece;
    return l;
}

// Prints a year line with the lines of its pieces under it.
class LinePrinter {
public:
    // Keeps references and pointers only, so the run, the Current and the export must outlive the
    // printer. A null export turns the exporting off.
    LinePrinter(const DetailRun& run, Variant v, Current* cur, ExportRun* out) : run_(run), v_(v), cur_(cur), out_(out) {}
    void print(Engine& e, const DetailLine& l) {
        // Current has to be filled before detail(0), since the band's cells read it during that
        // call.
        cur_->line = l;
        cur_->oldRules = std::find(run_.oldRules.begin(), run_.oldRules.end(), l.tn) != run_.oldRules.end();
        // One export row a year line, none for its pieces. The nine values follow the column
        // headings written in ATA52_R3D.
        if (out_)
            out_->line({QString::number(l.tn), l.name, l.left.period, l.left.due.toString(), l.left.used.toString(),
                        balance(l.left).toString(), l.right.due.toString(), l.right.used.toString(),
                        balance(l.right).toString()});
        e.detail(0);
        if (v_ == Variant::New) printNew(e, l);
        else printOld(e, l);
    }

private:
    // The pieces of the staff number's year, from the first of them.
    std::vector<DayPiece>::const_iterator piecesOf(int tn, int year) const {
        // Gives the first piece not below the pair, which may belong to another year or employee,
        // or be the end, when the year has none. Callers therefore check the end, the number and
        // the year on every step.
        return std::lower_bound(
            run_.pieces.begin(), run_.pieces.end(), std::make_pair(tn, year),
            [](const DayPiece& d, const std::pair<int, int>& k) { return std::tie(d.tn, d.year) < std::tie(k.first, k.second); });
    }
    void printNew(Engine& e, const DetailLine& l) {
        for (auto it = piecesOf(l.tn, l.left.year); it != run_.pieces.end() && it->tn == l.tn && it->year == l.left.year; ++it) {
            cur_->period1 = it->period;
            // A piece counts in one kind of day only, and the other column is set to zero so that
            // the previous piece's figure does not stay. Ten working days show as 0 and 10.
            cur_->days1 = it->workingDays ? st::Decimal(0, 2) : it->days;
            cur_->days2 = it->workingDays ? it->days : st::Decimal(0, 2);
            cur_->share = it->newRulesPart ? percentText(it->share) : QString();
            e.detail(1);
        }
    }
    // Returns a pointer into the run's pieces, or null when that position has no piece of this
    // number in the year.
    const DayPiece* find(int tn, int year, int position, int line) const {
        for (auto it = piecesOf(tn, year); it != run_.pieces.end() && it->tn == tn && it->year == year; ++it)
            if (it->position == position && it->line == line) return &*it;
        return nullptr;
    }
    // Prints the two positions' pieces side by side, matched by piece number. With three pieces on
    // the left and one on the right, row 1 has both, rows 2 and 3 only the left, and n = 4 ends
    // the loop.
    void printOld(Engine& e, const DetailLine& l) {
        const int leftPosition = l.group == 0 ? 1 : 3;
        for (int n = 1;; ++n) {
            // A year of zero marks a half with nothing in it, so no piece is looked for.
            const DayPiece* a = l.left.year ? find(l.tn, l.left.year, leftPosition, n) : nullptr;
            const DayPiece* b = l.right.year ? find(l.tn, l.right.year, leftPosition + 1, n) : nullptr;
            // Stops at the first number found on neither side, so pieces must be numbered from 1
            // without a gap common to both.
            if (!a && !b) break;
            // The side without a piece is cleared, or it would repeat the text and days of the row
            // above.
            cur_->period1 = a ? pieceDates(*a) : QString();
            cur_->days1 = a ? a->days : st::Decimal(0, 2);
            cur_->period2 = b ? pieceDates(*b) : QString();
            cur_->days2 = b ? b->days : st::Decimal(0, 2);
            e.detail(1);
        }
    }

    const DetailRun& run_;
    Variant v_;
    Current* cur_;
    ExportRun* out_;
};

// The walk over the run's lines.
ListWalk<DetailLine> lineWalk(const DetailRun& run, LinePrinter& printer) {
    // The walk holds the printer by reference and must not outlive it.
    return ListWalk<DetailLine>(run.lines, [&printer](Engine& e, const DetailLine& l) { printer.print(e, l); });
}

}  // namespace

RunResult ATA52_R3D(st::Context& ctx, Host& host, const ReportSession& s, const DetailParams& p) {
    const DetailRun run = SURINKIMAS(ctx, p, Variant::New);
    // With no lines the user gets a message and the result is marked empty; neither the report nor
    // the export is started.
    if (run.lines.empty()) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Informacija");
        m.text = QStringLiteral("Duomenų nėra");
        ui::messageSeam().ask(m);
        RunResult r;
        r.empty = true;
        return r;
    }
    ExportRun out;
    out.line({QStringLiteral("DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tabelinis Nr."), QStringLiteral("Pavardė"), QStringLiteral("Metai kuriems priklauso atostogos"),
              QStringLiteral("Priklauso atostogų dienų (kal. d.)"), QStringLiteral("Panaudota atostogų"),
              QStringLiteral("Likutis (kal. d.)"), QStringLiteral("Priklauso atostogų dienų (d. d.)"),
              QStringLiteral("Panaudota atostogų"), QStringLiteral("Likutis (d. d.)")});
    Current cur;
    LinePrinter printer(run, Variant::New, &cur, &out);
    ListWalk<DetailLine> walk = lineWalk(run, printer);
    RunOptions ro;
    ro.perCycle = 25;
    // The export is committed after the walk, when the printer has added its rows to the three
    // heading lines.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, newLayout(s, p, &cur), ro);
}

RunResult ATA52_R3(st::Context& ctx, Host& host, const ReportSession& s, const DetailParams& p) {
    const DetailRun run = SURINKIMAS(ctx, p, Variant::Old);
    // Returns an empty result without showing a message, unlike ATA52_R3D.
    if (run.lines.empty()) {
        RunResult r;
        r.empty = true;
        return r;
    }
    Current cur;
    // The old report writes no export, hence the null pointer.
    LinePrinter printer(run, Variant::Old, &cur, nullptr);
    ListWalk<DetailLine> walk = lineWalk(run, printer);
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk, oldLayout(s, p, &cur), ro);
}

}  // namespace hr::vac::reports
