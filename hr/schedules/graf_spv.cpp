/*
 * Prints the month's work schedule and writes the same rows to an export. GRAF_SPV gathers one
 * WorkRow for each position with SURINKIMAS and hands them to GrafWalk, which finds the governing
 * schedule of a row and skips rows that have none. For a row with a schedule the walk computes the
 * cells and breaks, stores them in a shared Current and asks the engine for the bands; the fields
 * of the layout read Current while a band is drawn. Current must therefore be filled before a band
 * is requested and must live until the report has run. The export lines are added during the same
 * walk and committed after it.
 */
#include "hr/schedules/graf_spv.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "report/export.h"
#include "tables/employees.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"
#include "users/status.h"

#include <algorithm>
#include <cmath>

namespace hr {

// ---------------------------------------------------------------- options

GrafOptions GrafOptions::current() {
    // Takes a snapshot of the options from two global places, the hr state and the app memory.
    // store() writes the same nine values back, so a new option has to be added to both methods.
    GrafOptions o;
    o.collective = hr::state().ATA.KKL;
    o.unit = hr::state().ATA.ST;
    o.staffNumber = hr::state().ATA.TNA;
    o.order = hr::state().ATA.ATASK_TIP;
    o.comment = hr::state().KOM_POZ;
    const app::Mem& m = app::mem();
    o.par1 = m.KOD_PAR1, o.pav1 = m.KOD_PAV1, o.par2 = m.KOD_PAR2, o.pav2 = m.KOD_PAV2;
    return o;
}

void GrafOptions::store() const {
    hr::state().ATA.KKL = collective;
    hr::state().ATA.ST = unit;
    hr::state().ATA.TNA = staffNumber;
    hr::state().ATA.ATASK_TIP = order;
    hr::state().KOM_POZ = comment;
    app::Mem& m = app::mem();
    // The option fields are narrowed to 16 bits here, the width the app memory keeps; values
    // beyond that range would not survive the round trip.
    m.KOD_PAR1 = int16_t(par1), m.KOD_PAV1 = int16_t(pav1), m.KOD_PAR2 = int16_t(par2), m.KOD_PAV2 = int16_t(pav2);
}

// ---------------------------------------------------------------- gathering

namespace {

// A date before the month (by year and month), a date after it.
bool beforeMonth(int32_t date, int year, int month) {
    // Compares year first, then month, and ignores the day: for May 2024, 30 April 2024 is before
    // and 1 May is not. An invalid date is neither before nor after the month, so it excludes
    // nobody.
    const QDate d = st::dateOfDay(date);
    return d.isValid() && (d.year() < year || (d.year() == year && d.month() < month));
}
bool afterMonth(int32_t date, int year, int month) {
    const QDate d = st::dateOfDay(date);
    return d.isValid() && (d.year() > year || (d.year() == year && d.month() > month));
}
// Sort key in upper case as code page 1257 bytes. Names are compared by byte value and not by the
// rules of a language, so a name starting with "Š" comes after one starting with "Z".
QByteArray nameKey(const QString& n) { return st::toCp1257(dlg::upper1257(n)); }

}  // namespace

// Reads the employee cards in staff-number order and yields up to two rows for each, one per
// position. The tests on the card come first and drop both positions; unit and dates are tested
// for each position by itself, so the second may be listed without the first.
std::vector<WorkRow> SURINKIMAS(st::Context& ctx, int year, int month, const GrafOptions& o) {
    std::vector<WorkRow> rows;
    // Positions are numbered 1 and 2 from January 2011 and carry 0 before it. The number becomes
    // part of the key in governingSchedule(), so for December 2010 both positions of an employee
    // search with 0 and are told apart by their size.
    const bool newNumbering = st::dayNumber(year, month, 1) >= st::dayNumber(2011, 1, 1);
    // Group membership is consulted only when no single employee was asked for; a given staff
    // number switches this filter off, though not the rule-set test below.
    const bool group = o.staffNumber == 0 && usr::EL_SK_GR(ctx, 1, 6, 1, 1) != 0;
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) {
        // A copy, so that the checks below, which receive the context, cannot change the card
        // halfway through the iteration.
        const db::ZM01D_Rec r = z.rec;
        if (r.NAUD_POZ != 0 || r.SD10.str() == QLatin1String("1")) continue;
        if (o.collective && o.collective != r.KKL) continue;
        if (o.staffNumber && o.staffNumber != r.TN) continue;
        if (group && !usr::YRA_GRUPEJE(ctx, 1, 6, 1, QString::number(r.TN))) continue;
        // The printout lists only the employees the user's rule set allows.
        if (!usr::TAIS_RINK(ctx, r)) continue;
        // A position belongs to the month if it overlaps it at all. For May 2024 someone dismissed
        // on 3 May is still listed and someone dismissed on 30 April is not; hired on 31 May is
        // listed, hired on 1 June is not. A zero date sets no limit.
        auto qualifies = [&](int unit, int32_t dismissed, int32_t hired) {
            if (o.unit && o.unit != unit) return false;
            if (dismissed != 0 && beforeMonth(dismissed, year, month)) return false;
            if (hired != 0 && afterMonth(hired, year, month)) return false;
            return true;
        };
        const int32_t d = usr::DARB_ATLEISTAS(r);
        if (qualifies(r.ST, d, r.DPDAT))
            rows.push_back({r.TN, r.PVT.str(), r.ST, r.KKL, newNumbering ? 1 : 0, r.ETATAS.value(), r.DPDAT, d, r.OBJEKTAS});
        // A second position exists when its size is not zero. It has its own unit, dates and
        // object but shares the collective, and its name is marked and cut to 35 characters.
        if (!r.ETATAS2.isZero() && qualifies(r.ST2, r.ATDAT2, r.DPDAT2))
            rows.push_back({r.TN, (r.PVT.str() + QStringLiteral(" [2]")).left(35), r.ST2, r.KKL, newNumbering ? 2 : 0,
                            r.ETATAS2.value(), r.DPDAT2, r.ATDAT2, r.OBJEKTA2});
    }
    ctx.error().clear();
    // The size decides between positions with equal numbers, as happens before 2011 where both are
    // 0; the smaller one then comes first.
    auto byNumber = [](const WorkRow& a, const WorkRow& b) {
        return std::tie(a.tn, a.position) < std::tie(b.tn, b.position) ||
               (a.tn == b.tn && a.position == b.position && a.size < b.size);
    };
    // Staff numbers are not compared, so two namesakes with equal position and size keep the order
    // in which they were read. That relies on the stable sort below.
    auto byName = [](const WorkRow& a, const WorkRow& b) {
        const QByteArray ka = nameKey(a.name), kb = nameKey(b.name);
        if (ka != kb) return ka < kb;
        return a.position < b.position || (a.position == b.position && a.size < b.size);
    };
    switch (o.order) {
        case 0: std::stable_sort(rows.begin(), rows.end(), byNumber); break;
        case 1: std::stable_sort(rows.begin(), rows.end(), byName); break;
        case 2:
        case 3:
        case 4:
        case 5: {
            // Orders 2 and 3 group by unit, 4 and 5 by collective; 3 and 5 sort by name within the
            // group, 2 and 4 by number. Order 4 thus gives unit = false and name = false: by
            // collective, then staff number.
            const bool unit = o.order <= 3, name = o.order == 3 || o.order == 5;
            std::stable_sort(rows.begin(), rows.end(), [&](const WorkRow& a, const WorkRow& b) {
                const int ga = unit ? a.unit : a.collective, gb = unit ? b.unit : b.collective;
                if (ga != gb) return ga < gb;
                return name ? byName(a, b) : byNumber(a, b);
            });
            break;
        }
        default: break;  // staff-number order, each second position after its first
    }
    return rows;
}

// Looks for the employee's own schedule first, by the full key with position number and size, and
// then for ever more general ones: unit, collective, object, and last the one of kind 0. For
// employee 120 in unit 5 without a schedule of their own, the next search is for kind 1 with owner
// 5. The result is a copy, so later reads of DTGRAF do not affect it.
std::optional<db::DTGRAF_Rec> governingSchedule(st::Context& ctx, const WorkRow& w, int year, int month) {
    auto& g = ctx.table<db::DTGRAF>();
    auto key = [&](int kind, int owner) {
        g.clear();
        g.rec.POZ = uint8_t(kind);
        g.rec.METAI = int16_t(year);
        g.rec.MENUO = uint8_t(month);
        g.rec.NN = int16_t(owner);
    };
    key(2, w.tn);
    g.rec.ETAT_NR = uint8_t(w.position);
    g.rec.ETATAS = w.size;
    if (g.get(db::DTGRAF::UNI_KEY)) return g.rec;
    const std::pair<int, int> fallbacks[] = {{1, w.unit}, {3, w.collective}, {4, int(w.object)}, {0, 0}};
    for (auto [kind, owner] : fallbacks) {
        key(kind, owner);
        g.setFrom(db::DTGRAF::UNI_KEY);
        // Reading starts from an incomplete key, so the record that comes may already belong to
        // another kind, month or owner; each part is compared before it is accepted. For kind 0
        // the owner is ignored, because that schedule applies whatever its NN holds.
        if (g.next() && g.rec.POZ == kind && g.rec.METAI == year && g.rec.MENUO == month && (kind == 0 || g.rec.NN == owner))
            return g.rec;
    }
    ctx.error().clear();
    return std::nullopt;
}

// Turns a list of breaks into printable rows: the first break of each day goes into row 0, the
// second into row 1, and so on. With two breaks on day 3 and one on day 5, row 0 holds days 3 and
// 5 and row 1 just day 3. The number of rows is the largest number of breaks on one day; unused
// days stay zero.
std::vector<BreakRow> breakRows(st::Context& ctx, int32_t schedule) {
    std::vector<BreakRow> rows;
    auto& b = ctx.table<db::DTPERTR>();
    b.clear();
    b.rec.GRAF_NR = schedule;
    b.setFrom(db::DTPERTR::NR_KEY);
    int day = 0;
    size_t k = 0;
    while (b.next() && b.rec.GRAF_NR == schedule) {
        const int d = b.rec.DIENA;
        // Keeps the index d - 1 inside the 31 places of a row.
        if (d < 1 || d > 31) continue;
        // Counts up while the day repeats and starts over at a new one. This needs the records of
        // a day to arrive together; a day that came back later would overwrite its first break.
        k = d == day ? k + 1 : 0;
        day = d;
        if (rows.size() <= k) rows.resize(k + 1);
        rows[k].start[size_t(d - 1)] = b.rec.PERTR_PR.value();
        rows[k].end[size_t(d - 1)] = b.rec.PERTR_PAB.value();
    }
    ctx.error().clear();
    return rows;
}

// ---------------------------------------------------------------- cells

QString cellNumber(st::Decimal v, bool start) {
    // Pads to five characters so that hours line up: 8 gives " 8.00", and as the start of a period
    // " 8.00-".
    const QString n = v.rescaled(2).toString(2).rightJustified(5, QLatin1Char(' '));
    return start ? n + QLatin1Char('-') : n;
}

// The letter is picked by the schedule's kind, using the same numbers as governingSchedule(): kind
// 2 with number "7" gives "D - 7". A kind above 4 gets no letter instead of reading past the
// table.
QString scheduleMark(const db::DTGRAF_Rec& g) {
    static const char* const letters[] = {"Į", "P", "D", "K", "O"};
    const QString letter = g.POZ <= 4 ? QString::fromUtf8(letters[g.POZ]) : QString();
    return (letter + QStringLiteral(" - ") + g.D_NR.str()).left(12);
}

QString grafMonthText(int year, int month) {
    return (QString::number(year) + QStringLiteral(" m. ") + dlg::MEN_ZOD(QString::number(month), 0).trimmed() +
            QStringLiteral(" mėn."))
        .left(25);
}

// Computes the texts and totals of one printed row. Each day has six cells in pairs: 0 and 1 for
// the first work period, 2 and 3 for the second, 4 and 5 for lunch; the bands of the layout pick
// their pair by these indices. Days, hours and the working flags are counted only for days that go
// through worked().
RowCells rowCells(st::Context& ctx, const db::DTGRAF_Rec& g, const WorkRow& w) {
    RowCells c;
    c.mark = scheduleMark(g);
    c.hours = st::Decimal(0, 2);
    const QDate hired = st::dateOfDay(w.hired), dismissed = st::dateOfDay(w.dismissed);
    auto inMonth = [&](const QDate& d) { return d.isValid() && d.year() == g.METAI && d.month() == g.MENUO; };
    for (int d = 1; d <= 31; ++d) {
        const size_t i = size_t(d - 1);
        auto& cell = c.cell[i];
        // Only a date inside this month cuts days off, and the date itself still counts. Hired on
        // the 10th leaves days 1 to 9 blank; dismissed on the 20th leaves 21 to 31 blank.
        if (inMonth(hired) && hired.day() > d) continue;
        if (inMonth(dismissed) && dismissed.day() < d) continue;
        const int code = g.ROD[i];
        if (code <= 0) continue;
        const st::Decimal hours = g.VAL[i].value();
        auto worked = [&](bool timesAlways) {
            const st::Decimal a = g.DV[i][0].value(), b = g.DV[i][1].value();
            // A day with hours but no start and end shows the hours alone. With timesAlways the
            // times are shown even when both are zero, so a shift entered as 0.00 to 0.00 stays
            // visible.
            if (!timesAlways && a.isZero() && b.isZero()) {
                cell[0] = cellNumber(hours);
            } else {
                cell[0] = cellNumber(a, true);
                cell[1] = cellNumber(b);
            }
            cell[4] = cellNumber(g.DP[i][0].value(), true);
            cell[5] = cellNumber(g.DP[i][1].value());
            // Either time is enough, as a second period may start or end at 0.00. The flag is for
            // the whole row: one such day makes the walk print the second-period band.
            if (!g.DV[i][2].isZero() || !g.DV[i][3].isZero()) {
                cell[2] = cellNumber(g.DV[i][2].value(), true);
                cell[3] = cellNumber(g.DV[i][3].value());
                c.secondPeriod = true;
            }
            ++c.days;
            // Hours are in h.mm form and need VAL_SUMA; plain decimal addition would make 14.75 of
            // 7.30 and 7.45, where the sum is 15.15.
            c.hours = VAL_SUMA(hours, c.hours);
            c.working[i] = true;
        };
        switch (code) {
            case 3:
            case 23:
            case 40: worked(false); break;
            case 16: cell[0] = QStringLiteral("A"); break;
            case 13: cell[0] = QStringLiteral("L"); break;
            case 36: cell[0] = QStringLiteral("P"); break;
            // Code 37 depends on the hours: without them the day is a mere letter and is left out
            // of the totals, with them it counts as worked and shows its times.
            case 37:
                if (hours.isZero()) cell[0] = QStringLiteral("S");
                else worked(true);
                break;
            default: cell[0] = codeText(ctx, code); break;
        }
    }
    return c;
}

// ---------------------------------------------------------------- export

QString shortestDecimal(st::Decimal v) {
    QString s = v.toString();
    // Zeros are removed only behind a decimal point: "160.50" becomes "160.5" and "168.00" becomes
    // "168", while "100" is left as it is.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

// The padding places the captions over the columns of the data lines. Before the last caption
// stand 4 + 40 + 1 + 52 = 97 fields, the same as 4 leading fields and 31 days of three, so it sits
// above the day count. A change in the number of columns must be made here too.
QStringList exportHeading1() {
    QStringList f = {QStringLiteral("D.G.Nr."), QStringLiteral("Tab. nr."), QStringLiteral("Informacija"),
                     QStringLiteral("Sav. d.d.")};
    for (int i = 0; i < 40; ++i) f << QString();
    f << QStringLiteral("Dienos");
    for (int i = 0; i < 52; ++i) f << QString();
    f << QStringLiteral("Iš viso:");
    return f;
}

// Five empty fields put each day number above the middle one of its three columns. Day 31 has one
// filler fewer, which brings the two total captions to fields 98 and 99.
QStringList exportHeading2() {
    QStringList f;
    for (int i = 0; i < 5; ++i) f << QString();
    for (int d = 1; d <= 31; ++d) {
        f << QString::number(d) << QString();
        if (d < 31) f << QString();
    }
    f << QStringLiteral("darbo d.") << QStringLiteral("valandų");
    return f;
}

// Four leading fields, three for each of the 31 days and two totals make 99. A day without hours
// still writes three empty fields, or the days after it would shift to the left.
QStringList exportScheduleLine(const db::DTGRAF_Rec& g, const WorkRow& w, const RowCells& c) {
    QStringList f = {g.D_NR.str(), QString::number(w.tn), w.name.trimmed(), QString::number(g.DST)};
    for (size_t i = 0; i < 31; ++i) {
        if (g.VAL[i].isZero()) {
            f << QString() << QString() << QString();
            continue;
        }
        f << LAIKAS(g.DV[i][0].value()) << LAIKAS(g.DV[i][1].value()) << LAIKAS(g.VAL[i].value());
    }
    f << QString::number(c.days) << shortestDecimal(c.hours);
    return f;
}

namespace {
// Builds a line under the schedule line with the same day columns: start, end and the span between
// them. A day the schedule gives no hours stays empty even if times are stored for it. There are
// no totals, so the line ends after 97 fields.
QStringList timesLine(const db::DTGRAF_Rec& g, const QString& label, const std::array<st::Decimal, 31>& from,
                      const std::array<st::Decimal, 31>& to) {
    QStringList f = {QString(), QString(), label, QString()};
    for (size_t i = 0; i < 31; ++i) {
        if (g.VAL[i].isZero()) {
            f << QString() << QString() << QString();
            continue;
        }
        const QString a = LAIKAS(from[i]), b = LAIKAS(to[i]);
        f << a << b << clockSpan(a, b);
    }
    return f;
}
}  // namespace

QStringList exportLunchLine(const db::DTGRAF_Rec& g) {
    std::array<st::Decimal, 31> from{}, to{};
    for (size_t i = 0; i < 31; ++i) {
        from[i] = g.DP[i][0].value();
        to[i] = g.DP[i][1].value();
    }
    return timesLine(g, QStringLiteral("Pietų pertrauka:"), from, to);
}

QStringList exportBreakLine(const db::DTGRAF_Rec& g, const BreakRow& b) {
    return timesLine(g, QStringLiteral("Pertrauka:"), b.start, b.end);
}

// ---------------------------------------------------------------- the layout

namespace {

using namespace rpt;

// The row being printed and the break band being drawn.
struct Current {
    WorkRow row;
    db::DTGRAF_Rec schedule;
    RowCells cells;
    std::vector<BreakRow> breaks;
    size_t breakNo = 0;
    QString note, comment;
    bool noteSet = false, commentSet = false;
};

constexpr int kLeft = 52, kInfo = 573, kWeek = 2135, kDays = 2292, kRight = 10417;
// The first day column is wider, from 2292 to 2604; the others follow in steps of 260.4. Each
// position is computed from the start and then rounded, so rounding errors do not add up towards
// day 31, whose left rule falls at 10156.
int dayLeft(int d) { return d == 1 ? kDays : int(std::lround(2604 + 260.4 * (d - 2))); }
int dayText(int d) { return int(std::lround(2344 + 260.4 * (d - 1))); }

FontSpec fontOf(const char* family, double points, bool bold = false, bool italic = false) {
    FontSpec f = font(QString::fromLatin1(family), points, bold);
    f.italic = italic;
    return f;
}

// The rules every body band draws; the information-column rule under the
// last band of a work row only.
void rules(Band& b, bool infoRule) {
    // The vertical rules span the full band height, so bands printed one under another form
    // unbroken columns.
    for (int x : {kLeft, kInfo, kWeek, kDays}) b.elements.push_back(line(x, 0, 0, b.height, 5));
    for (int d = 2; d <= 31; ++d) b.elements.push_back(line(dayLeft(d), 0, 0, b.height, 5));
    b.elements.push_back(line(kRight, 0, 0, b.height, 5));
    b.elements.push_back(line(kDays, b.height, kRight - kDays, 0, 5));
    if (infoRule) b.elements.push_back(line(kLeft, b.height, kDays - kLeft, 0, 5));
}

// Two cell lines of every day from `first` and `second` of the cells.
void dayLines(Band& b, const Current* cur, std::function<QString(int day, int line)> text) {
    const FontSpec f = fontOf("Arial Narrow", 7);
    for (int d = 1; d <= 31; ++d)
        for (int ln = 0; ln < 2; ++ln)
            b.elements.push_back(field(
                dayText(d), 5 + 104 * ln, 250, 100, QString(), [text, d, ln](const RunInfo&) { return Value(text(d, ln)); }, f));
    (void)cur;
}

// Describes the page once, before the first row is known. Captions, the month, company lines and
// signatories are fixed at this point; whatever varies by row is a field that follows `cur` at
// drawing time. The band numbers assigned here are the ones GrafWalk::print() asks for, so the two
// have to change together.
Layout grafLayout(const ReportSession& s, int year, int month, const GrafOptions& o, st::Context& ctx, const Current* cur) {
    Layout l;
    l.title = kGrafTitle;
    l.landscape = true;
    l.marginLeft = 250;
    l.marginTop = 750;
    l.marginRight = 453;
    l.marginBottom = 289;

    Band h;
    h.height = 854;
    const FontSpec company = fontOf("Times New Roman", 8, false, true);
    // Empty company lines are left out, but the others keep their places, as the position depends
    // on the index.
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(104, 104 * i, 4000, 104, s.company[i], company));
    h.elements.push_back(text(4500, 0, 4000, 260, QStringLiteral("DARBO GRAFIKAS"), fontOf("Arial", 16, true)));
    h.elements.push_back(text(4500, 260, 3000, 180, grafMonthText(year, month), fontOf("Times New Roman", 9)));
    const FontSpec head = fontOf("MS Sans Serif", 8);
    h.elements.push_back(text(9792, 0, 720, 150, QStringLiteral("Puslapio Nr.:"), head));
    h.elements.push_back(field(
        10521, 0, 400, 150, QString(), [](const RunInfo& i) { return Value(int64_t(i.page)); }, head));
    h.elements.push_back(text(10521, 260, 500, 150, QStringLiteral("Iš viso:"), head));
    h.elements.push_back(box(kLeft, 469, kRight - kLeft, 396, 5));
    for (int x : {kInfo, kWeek, kDays}) h.elements.push_back(line(x, 469, 0, 396, 5));
    h.elements.push_back(text(104, 573, 460, 180, QStringLiteral("D.G.Nr."), fontOf("Arial", 10)));
    h.elements.push_back(text(1094, 573, 1000, 180, QStringLiteral("Informacija"), fontOf("Arial", 10)));
    // The turned captions are anchored near the lower edge of the heading box, at 859 where the
    // box ends at 865.
    Element week = text(2145, 469 + 390, 380, 140, QStringLiteral("Sav. d.d."), fontOf("Arial Narrow", 8));
    week.angle = 90;
    h.elements.push_back(week);
    h.elements.push_back(text(5833, 469, 800, 190, QStringLiteral("Dienos"), fontOf("Arial", 10)));
    h.elements.push_back(line(kDays, 677, kRight - kDays, 0, 5));
    for (int d = 1; d <= 31; ++d) {
        h.elements.push_back(text(dayText(d) - 30, 677, 250, 180, QString::number(d), fontOf("Courier New", 10)));
        if (d > 1) h.elements.push_back(line(dayLeft(d), 677, 0, 188, 5));
    }
    Element days = text(10425, 469 + 390, 380, 180, QStringLiteral("darbo d."), fontOf("Arial Narrow", 8));
    days.angle = 90;
    h.elements.push_back(days);
    Element hours = text(10661, 469 + 390, 380, 180, QStringLiteral("valandų"), fontOf("Arial", 8));
    hours.angle = 90;
    h.elements.push_back(hours);
    l.pageHeader = h;

    const FontSpec narrow9 = fontOf("Arial Narrow", 9), narrow8 = fontOf("Arial Narrow", 8);
    const FontSpec label = fontOf("Times New Roman", 8);
    // 0: the schedule row.
    Band row;
    row.height = 250;
    row.elements.push_back(field(
        83, 5, 480, 150, QString(), [cur](const RunInfo&) { return Value(cur->cells.mark); }, narrow9));
    row.elements.push_back(field(
        573, 5, 300, 150, QString(),
        [cur](const RunInfo&) { return Value(cur->row.tn ? QString::number(cur->row.tn).left(5) : QString()); }, narrow9));
    Element name = field(
        885, 0, 1250, 250, QString(), [cur](const RunInfo&) { return Value(cur->row.name); }, narrow9);
    name.multiline = true;
    row.elements.push_back(name);
    row.elements.push_back(field(
        2187, 5, 100, 150, QString(), [cur](const RunInfo&) { return Value(QString::number(cur->schedule.DST).left(1)); },
        narrow9));
    dayLines(row, cur, [cur](int d, int ln) { return cur->cells.cell[size_t(d - 1)][size_t(ln)]; });
    row.elements.push_back(field(
        10469, 5, 150, 150, QString(), [cur](const RunInfo&) { return Value(QString::number(cur->cells.days)); }, narrow8));
    row.elements.push_back(field(
        10625, 5, 420, 150, QString(), [cur](const RunInfo&) { return Value(cur->cells.hours.rescaled(2).toString(2).left(6)); },
        narrow8));
    rules(row, false);
    l.details[0] = row;
    // 1: the second work period.
    Band second;
    second.height = 208;
    dayLines(second, cur, [cur](int d, int ln) { return cur->cells.cell[size_t(d - 1)][size_t(2 + ln)]; });
    rules(second, false);
    l.details[1] = second;
    // 2 and 3: the lunch break, with and without the information rule.
    for (int withRule = 0; withRule < 2; ++withRule) {
        Band lunch;
        lunch.height = 208;
        lunch.elements.push_back(text(1250, 5, 880, 150, QStringLiteral("Pietų pertrauka:"), label));
        dayLines(lunch, cur, [cur](int d, int ln) { return cur->cells.cell[size_t(d - 1)][size_t(4 + ln)]; });
        rules(lunch, withRule == 1);
        // The ruled version is band 2, for rows where lunch is the last band; band 3 is followed
        // by further breaks.
        l.details[withRule ? 2 : 3] = lunch;
    }
    // 4 and 5: a further break, the last one with the information rule.
    for (int last = 0; last < 2; ++last) {
        Band br;
        br.height = 208;
        br.elements.push_back(field(
            802, 5, 900, 150, QString(),
            [cur](const RunInfo&) { return Value(cur->breakNo == 0 ? QStringLiteral("Pertrauka:") : QString()); }, label));
        // The break shown is the one breakNo points at when the band is drawn. Days not worked are
        // blank even if a break is stored. Both times must be zero for a day to be blank, so a
        // break from 0.00 to 0.30 is printed.
        dayLines(br, cur, [cur](int d, int ln) {
            const size_t i = size_t(d - 1);
            if (cur->breakNo >= cur->breaks.size() || !cur->cells.working[i]) return QString();
            const BreakRow& b = cur->breaks[cur->breakNo];
            if (b.start[i].isZero() && b.end[i].isZero()) return QString();
            return ln == 0 ? cellNumber(b.start[i], true) : cellNumber(b.end[i]);
        });
        rules(br, last == 1);
        l.details[last ? 5 : 4] = br;
    }
    // The footer after the last work row.
    Band f;
    f.height = 600;
    const FontSpec sans = fontOf("MS Sans Serif", 8);
    f.elements.push_back(field(
        104, 52, 4400, 150, QString(), [cur](const RunInfo&) { return Value(cur->note); }, sans));
    f.elements.push_back(field(
        4542, 52, 5800, 150, QString(), [cur](const RunInfo&) { return Value(cur->comment); }, sans));
    const FontSpec labelFont = fontOf("Arial", 10, true, true), texts = fontOf("Arial", 10), sign = fontOf("Times New Roman", 8);
    // The names are looked up while the layout is built. The second pair of options signs on the
    // left under "Suderinta:", the first pair on the right under "Tvirtinu:".
    const QString par2 = dlg::PAVADIN(ctx, 37, o.par2), pav2 = dlg::PAVADIN(ctx, 38, o.pav2);
    const QString par1 = dlg::PAVADIN(ctx, 37, o.par1), pav1 = dlg::PAVADIN(ctx, 38, o.pav1);
    // A label keeps to the room before its signatory's lines, smaller when it must.
    f.elements.push_back(text(104, 260, 660, 180, QStringLiteral("Suderinta:"), labelFont));
    f.elements.back().minPoints = 7;
    f.elements.push_back(text(781, 208, 2300, 160, par2, texts));
    f.elements.push_back(text(781, 365, 2300, 160, pav2, texts));
    f.elements.push_back(line(3125, 365 + 160, 1042, 0, 5));
    f.elements.push_back(text(3385, 365 + 170, 600, 130, QStringLiteral("(parašas)"), sign));
    f.elements.push_back(text(6771, 208, 500, 180, QStringLiteral("Tvirtinu:"), labelFont));
    f.elements.back().minPoints = 7;
    f.elements.push_back(text(7292, 156, 2000, 160, par1, texts));
    f.elements.push_back(text(7292, 313, 2000, 160, pav1, texts));
    f.elements.push_back(line(9323, 312 + 160, 1042, 0, 5));
    f.elements.push_back(text(9635, 312 + 170, 600, 130, QStringLiteral("(parašas)"), sign));
    l.summary = f;
    return l;
}

// Feeds the report engine row by row. After first() or next() returns true, Current holds the row
// and its schedule, and print() relies on that.
class GrafWalk : public Walk {
public:
    GrafWalk(st::Context& ctx, std::vector<WorkRow> rows, int year, int month, const GrafOptions& o, Current* cur,
             rpt::ExportRun* out)
        : ctx_(ctx), rows_(std::move(rows)), year_(year), month_(month), o_(o), cur_(cur), out_(out) {}
    bool first() override {
        i_ = 0;
        return settle();
    }
    bool next() override {
        ++i_;
        return settle();
    }
    void print(Engine& e) override {
        Current& c = *cur_;
        // Cells and breaks must be in Current before the first e.detail(), since the fields of the
        // bands read them from there.
        c.cells = rowCells(ctx_, c.schedule, c.row);
        c.breaks = breakRows(ctx_, c.schedule.NR);
        e.detail(0);
        if (c.cells.secondPeriod) e.detail(1);
        // Exactly one band of a row carries the closing rule. Without further breaks the bands are
        // 0 and 2; with two breaks they are 0, 3, 4 and 5. Band 1 comes after 0 when there is a
        // second period.
        e.detail(c.breaks.empty() ? 2 : 3);
        // The loop counts in Current itself, because the break band finds its row and decides on
        // its label by breakNo.
        for (c.breakNo = 0; c.breakNo < c.breaks.size(); ++c.breakNo) e.detail(c.breakNo + 1 == c.breaks.size() ? 5 : 4);
        c.breakNo = 0;
        out_->wideLine(exportScheduleLine(c.schedule, c.row, c.cells));
        out_->wideLine(exportLunchLine(c.schedule));
        for (const BreakRow& b : c.breaks) out_->wideLine(exportBreakLine(c.schedule, b));
        // The footer has room for one note, taken from the first printed schedule whose PAP4 is
        // not blank; later ones do not replace it. The comment follows the same rule, provided the
        // option asks for it.
        if (!c.noteSet && !c.schedule.PAP4.isBlank()) {
            c.noteSet = true;
            c.note = QStringLiteral(" Darbo dienos trukmė: ") + spanText(c.schedule) + QStringLiteral(", ") +
                     QStringLiteral(" nustatytas pietų laikas: ") + lunchText(c.schedule);
        }
        if (!c.commentSet && o_.comment && !c.schedule.KOM.isBlank()) {
            c.commentSet = true;
            c.comment = c.schedule.KOM.str();
        }
    }
    // The number of gathered rows. settle() may skip some of them, so fewer can be printed.
    int64_t total() const override { return int64_t(rows_.size()); }

private:
    // Moves on to the next row that has a schedule; a row without one is
    // left out of the printout and the export.
    bool settle() {
        for (; i_ < rows_.size(); ++i_) {
            if (auto g = governingSchedule(ctx_, rows_[i_], year_, month_)) {
                cur_->row = rows_[i_];
                cur_->schedule = *g;
                return true;
            }
        }
        return false;
    }
    st::Context& ctx_;
    std::vector<WorkRow> rows_;
    int year_, month_;
    GrafOptions o_;
    Current* cur_;
    rpt::ExportRun* out_;
    size_t i_ = 0;
};

}  // namespace

rpt::RunResult GRAF_SPV(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month,
                        const GrafOptions& o) {
    // The gathering, the schedule search and the name lookups all read through these tables, so
    // they are held in use until the report has run.
    ui::TableUse useGraf(ctx.table<db::DTGRAF>());
    ui::TableUse useGroups(ctx.table<db::GRUPES>(), 1);
    ui::TableUse usePavad(ctx.table<db::PAVAD>());
    ui::TableUse useCards(ctx.table<db::ZM01D>());
    ui::TableUse useBreaks(ctx.table<db::DTPERTR>(), 1);
    ui::TableUse useRules(ctx.table<db::TAISEIL>());
    std::vector<WorkRow> rows = SURINKIMAS(ctx, year, month, o);
    rpt::ExportRun out;
    out.line({QStringLiteral("DARBO GRAFIKAS")});
    out.line({grafMonthText(year, month)});
    out.line({QStringLiteral(" ")});
    out.wideLine(exportHeading1());
    out.wideLine(exportHeading2());
    // Declared ahead of the walk and the layout, which both keep its address, and alive until
    // runReport() returns.
    Current cur;
    GrafWalk walk(ctx, std::move(rows), year, month, o, &cur, &out);
    rpt::RunOptions ro;
    ro.perCycle = 1;
    // The export is committed once the walk is over, when the lines of the printed rows have been
    // added under the headings.
    ro.afterWalk = [&out] { out.commit(); };
    return rpt::runReport(host, walk, grafLayout(s, year, month, o, ctx, &cur), ro);
}

}  // namespace hr
