/*
 * Works out how much of the set working time of a period was lost to sickness, and prints and
 * exports it per employee, department and company. SURINKIMAS gathers the figures from the monthly
 * timesheets, the schedules and the certificates, and sorts them by department. RateWalk then
 * steps through the entries and fills one shared RateLine before each detail is printed. The
 * layout's functions hold pointers to that line and to the walk and read them only while printing,
 * so both must outlive the run. The export gets its row from the same step.
 */
#include "hr/sick/nedarb_r.h"

#include "dialogs/helpers.h"
#include "forms/form_core.h"
#include "hr/schedules/hours.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "storage/run.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QDate>

#include <algorithm>

namespace hr::sick {

// Days add as plain numbers, hours only through VAL_SUMA, the function that also sums them in
// SURINKIMAS, so that rows, departments and the company follow one rule.
void RateTime::add(const RateTime& o) {
    days += o.days;
    hours = VAL_SUMA(hours, o.hours);
    sickDays += o.sickDays;
    sickHours = VAL_SUMA(sickHours, o.sickHours);
}

// The seven codes come from one text of a PAVAD record. When the record is absent, or its
// ZNR_KOD_NEN is 0, the codes keep the initial values of SicknessCodes.
SicknessCodes PRAD_INIT_ROD(st::Context& ctx) {
    SicknessCodes c;
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 101;
    if (p.get(db::PAVAD::NR_KEY) && p.rec.ZNR_KOD_NEN != 0) {
        // Seven places of five characters make 35; padding a shorter text leaves its missing
        // places blank, and a blank place reads as 0.
        const QString s = p.rec.STR2.str().leftJustified(35);
        // The order here is the order of the places in the text. With "  101  102" the first five
        // characters set mama to 101 and the next five set sveik to 102.
        int* places[] = {&c.mama, &c.sveik, &c.proj, &c.kompen, &c.komand, &c.kval, &c.ppdam};
        for (int i = 0; i < 7; ++i) *places[i] = s.mid(i * 5, 5).trimmed().toInt();
    }
    ctx.error().clear();
    return c;
}

namespace {

// What the report needs of an employee's card. The dates are day numbers; a 0 falls in no month,
// so it does not limit the days counted.
struct Card {
    QString name;
    int position = 0;
    int32_t born = 0, hired = 0, dismissed = 0;
};

// Both ends belong to the range.
struct Range {
    int32_t from, to;
};

// The set time of one schedule day.
bool setTime(const SicknessCodes& c, int code, st::Decimal hours) {
    // These four are ruled out first, so a configured code takes precedence over the fixed numbers
    // below if the two coincide.
    if (code == c.sveik || code == c.kompen || code == c.mama || code == c.kval) return false;
    // Codes 1, 2, 3 and 5 make a set day even with zero hours; 24 and 40 need hours in the
    // schedule.
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 5: return true;
        case 24:
        case 40: return !hours.isZero();
        default: break;
    }
    // The configured codes are known only at run time, so they cannot be case labels. The komand
    // code needs hours, the proj code does not.
    if (code == c.komand) return !hours.isZero();
    return code == c.proj;
}

}  // namespace

// Adds up each timesheet row day by day, then adds the row to its employee's entry, its department
// and the company. An entry belongs to a staff number and a department together, so an employee
// with rows in two departments gets two entries. A missing start or a reversed period gives an
// empty result.
SicknessRates SURINKIMAS(st::Context& ctx, int32_t from, int32_t to) {
    SicknessRates out;
    if (from == 0 || to < from) return out;
    st::Run run(ctx);
    const SicknessCodes codes = PRAD_INIT_ROD(ctx);
    // The certificates not counted that reach into the period, every card
    // and every schedule, read once.
    std::map<int, std::vector<Range>> notCounted;
    auto& b = ctx.table<db::BIULDAT>();
    b.set(db::BIULDAT::TN_KEY);
    // A certificate reaches into the period when it starts no later than the period's end and ends
    // no earlier than its start. For days 10 to 20, one of 5 to 10 is kept and one of 21 to 25 is
    // not.
    while (b.next())
        if (b.rec.NPOZ != 0 && b.rec.PR_DATA <= to && b.rec.PAB_DATA >= from)
            notCounted[b.rec.TN].push_back({b.rec.PR_DATA, b.rec.PAB_DATA});
    ctx.error().clear();
    std::map<int, Card> cards;
    auto& z = ctx.table<db::ZM01D>();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) cards[z.rec.TN] = {z.rec.PVT.str().left(35), z.rec.PAR, z.rec.GMD, z.rec.DPDAT, z.rec.ATDAT};
    ctx.error().clear();
    const QDate first = st::dateOfDay(from), last = st::dateOfDay(to);
    std::map<int32_t, db::DTGRAF_Rec> schedules;
    auto& g = ctx.table<db::DTGRAF>();
    g.set(db::DTGRAF::NE_KEY);
    while (g.next()) {
        // Year * 100 + month puts months in order across a year's end: 202311 comes before 202402.
        // The comparison is by whole months, so a period starting mid-month still gets that
        // month's schedules.
        const int ym = g.rec.METAI * 100 + g.rec.MENUO;
        if (ym >= first.year() * 100 + first.month() && ym <= last.year() * 100 + last.month()) schedules[g.rec.NR] = g.rec;
    }
    ctx.error().clear();
    // Holds an index rather than a pointer, because out.entries grows during the walk and may move
    // its elements.
    std::map<std::pair<int, int>, size_t> at;  // (staff number, department) -> entry
    auto& t = ctx.table<db::DTABEL>();
    const std::vector<Range> noRanges;
    // Each step stands on the 1st, so adding a month does not shift the day, and the last month is
    // reached even when the period ends on its first day.
    for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
        // The month's own values, once for all of its rows.
        const int year = m.year(), month = m.month();
        const int32_t monthStart = st::dayNumber(year, month, 1), monthEnd = monthStart + m.daysInMonth() - 1;
        // Only the first and last months are cut. A period from 10 March to 5 May walks March from
        // 10, the whole of April, and May up to 5.
        const int firstDay = year == first.year() && month == first.month() ? first.day() : 1;
        // An uncut month runs to 31 whatever its length. Places past a shorter month's end add
        // nothing as long as their first timesheet code is 0.
        const int lastDay = year == last.year() && month == last.month() ? last.day() : 31;
        t.clear();
        t.rec.METAI = int16_t(year);
        t.rec.MENUO = uint8_t(month);
        // Reading starts at the month's first row and stops at the first row of another month,
        // which relies on this key ordering rows by year and month first.
        t.setFrom(db::DTABEL::PVT_KEY);
        while (t.next() && t.rec.METAI == year && t.rec.MENUO == month) {
            const db::DTABEL_Rec& r = t.rec;
            if (r.TN == 0) continue;
            const auto c = cards.find(r.TN);
            // A staff number without a card still counts: the number stands in for the name, and
            // the zero dates limit nothing.
            const Card card = c == cards.end() ? Card{QString::number(r.TN), 0, 0, 0, 0} : c->second;
            const auto nc = notCounted.find(r.TN);
            const std::vector<Range>& left = nc == notCounted.end() ? noRanges : nc->second;
            // Hiring and dismissal can only narrow the period's days, hence max for the start and
            // min for the end.
            int dayFrom = firstDay;
            int dayTo = lastDay;
            // Hired or dismissed within the month: its days from or to then.
            if (card.hired >= monthStart && card.hired <= monthEnd) dayFrom = std::max(dayFrom, card.hired - monthStart + 1);
            // The dismissal day itself still counts: with the month starting at day number 1000
            // and dismissal at 1014, the last day is 15.
            if (card.dismissed >= monthStart && card.dismissed <= monthEnd)
                dayTo = std::min(dayTo, card.dismissed - monthStart + 1);
            RateTime row;
            const auto sched = schedules.find(r.DGRNN);
            for (int d = dayFrom; d <= dayTo; ++d) {
                const size_t i = size_t(d - 1);
                const int32_t date = monthStart + d - 1;
                // True when a certificate that is not counted covers this date. It drops the sick
                // time only; the day's set time is still added below.
                const bool excluded =
                    std::any_of(left.begin(), left.end(), [date](const Range& x) { return date >= x.from && date <= x.to; });
                bool sick = false;
                // A day holds up to 20 codes with their values, and the first 0 ends them.
                for (size_t e = 0; e < 20 && r.ROD[i][e] != 0; ++e) {
                    const int code = r.ROD[i][e];
                    // Skipped before the test for 13 to 15, so a configured code with one of those
                    // numbers is not taken as sickness.
                    if (code == codes.sveik || code == codes.kompen || code == codes.mama) continue;
                    const st::Decimal h = r.VAL[i][e].value();
                    if (code >= 13 && code <= 15 && !h.isZero() && !excluded) {
                        sick = true;
                        row.sickHours = VAL_SUMA(row.sickHours, h);
                    }
                }
                // Several sick codes on one day add all their hours but make a single sick day,
                // which is why the flag is counted after the loop.
                if (sick) row.sickDays += 1;
                // Set time needs a schedule and a first timesheet code other than 0, 20 and 21.
                // The sick time was added above and stays.
                if (r.ROD[i][0] == 0 || r.ROD[i][0] == 20 || r.ROD[i][0] == 21 || sched == schedules.end()) continue;
                // The set hours come from the schedule, while the sick hours came from the
                // timesheet.
                const st::Decimal h = sched->second.VAL[i].value();
                if (setTime(codes, sched->second.ROD[i], h)) {
                    row.days += 1;
                    row.hours = VAL_SUMA(row.hours, h);
                }
            }
            // A row that added nothing creates no entry. Sick hours need no test of their own,
            // because they are added only on days that also count as sick days.
            if (row.days.isZero() && row.hours.isZero() && row.sickDays.isZero()) continue;
            // Stores the index the new entry will have, so a fresh pair must be followed by the
            // push_back below; a known pair gives the index stored earlier.
            auto [it, fresh] = at.try_emplace({r.TN, r.ST}, out.entries.size());
            if (fresh) {
                RateEntry e;
                e.tn = r.TN;
                e.unit = r.ST;
                e.name = card.name;
                e.position = card.position;
                e.born = card.born;
                e.hired = card.hired;
                out.entries.push_back(e);
            }
            out.entries[it->second].time.add(row);
            // A row without set time still counts its sick time in the
            // department and the company, as in its employee's line.
            out.units[r.ST].add(row);
            out.company.add(row);
        }
        ctx.error().clear();
    }
    // By department, then name in any letter case; each name upper-cased once.
    std::vector<std::pair<QString, size_t>> order;
    order.reserve(out.entries.size());
    for (size_t i = 0; i < out.entries.size(); ++i) order.emplace_back(out.entries[i].name.toUpper(), i);
    // The layout starts a group at each change of department, so all entries of one must stand
    // together. Equal names keep the order in which their entries were first met.
    std::stable_sort(order.begin(), order.end(), [&out](const auto& a, const auto& b) {
        const int ua = out.entries[a.second].unit, ub = out.entries[b.second].unit;
        if (ua != ub) return ua < ub;
        return a.first < b.first;
    });
    std::vector<RateEntry> sorted;
    sorted.reserve(out.entries.size());
    // The entries are moved out one by one, each index occurring once in the order. After this the
    // indexes in the earlier map no longer match the entries.
    for (const auto& [name, i] : order) sorted.push_back(std::move(out.entries[i]));
    out.entries = std::move(sorted);
    return out;
}

// Part of whole in percent with two decimals, and 0 when there is no whole to divide by.
// Multiplying by 100 comes first: 1 of 8 is 100 / 8 = 12.50.
st::Decimal dayShare(st::Decimal part, st::Decimal whole) {
    if (whole.isZero()) return st::Decimal(0, 2);
    return (part * st::Decimal(100)).div(whole, 2);
}

// Both hour values pass through VAL_KONV100 before the division, so the ratio is taken between
// values of the same form; the zero check of dayShare applies to the converted whole.
st::Decimal hourShare(st::Decimal part, st::Decimal whole) { return dayShare(VAL_KONV100(part), VAL_KONV100(whole)); }

namespace {

using namespace rpt;

const FontSpec kHead = font(QStringLiteral("Arial"), 8);
const FontSpec kTitle = font(QStringLiteral("Arial"), 12, true);
const FontSpec kRow = font(QStringLiteral("Arial Narrow"), 7);
const FontSpec kBold = font(QStringLiteral("Arial Narrow"), 7, true);
// Each figure gets (10693 - 5400) / 10 = 529 by whole division, so the last column ends at 10690.
// The 5400 must stay equal to the edge at which rateLayout begins the figures.
constexpr int kWidth = 10693;
// Staff number, name, birth date, position, hire date, then ten figures
// sharing what is left of the width (the frame runs to its end, a little
// past the last figure's column).
constexpr int kFig = (kWidth - 5400) / 10;
constexpr int kFirstFigure = 5;  // the first figure's column
const QString kTitleText = QStringLiteral("Sergamuno skaičiavimas");

QString dotted(int32_t d) { return fm::dateText(d, QStringLiteral("@d10.")); }
QString dashed(int32_t d) { return fm::dateText(d, QStringLiteral("@d10-")); }
// Zero prints as an empty cell unless blankZero is false. The test precedes the rounding, so a
// tiny nonzero value still shows as 0.00.
QString figure(st::Decimal v, bool blankZero = true) { return blankZero && v.isZero() ? QString() : v.rescaled(2).toString(2); }

// What a printed line shows: the entry with its shares, its department's
// totals and shares.
struct RateLine {
    // This pointer and the one to the department's totals lead into the walk's rates, so they last
    // only as long as those are not gathered again. Both are null until the first print.
    const RateEntry* e = nullptr;
    QString unitName, positionName;
    const RateTime* unit = nullptr;
    st::Decimal ddn, dval, pdn, pval, idn, ival;  // the employee's shares
    st::Decimal tpdn, tpval, tpidn, tpival;       // the department's
};

// Feeds the report one entry at a time: first gathers everything, next moves on, and print fills
// the shared line before asking for the detail.
class RateWalk : public Walk {
public:
    // The line comes in as a pointer to const but print writes through it, so the object behind it
    // must not itself be const; NEDARB_R passes an ordinary local.
    RateWalk(st::Context& ctx, int32_t from, int32_t to, const RateLine* cur, ExportRun* out)
        : ctx_(ctx), from_(from), to_(to), cur_(const_cast<RateLine*>(cur)), out_(out) {}
    // All the reading happens here, before a line is printed. False, for no entries, tells the
    // report there is nothing to walk.
    bool first() override {
        rates_ = SURINKIMAS(ctx_, from_, to_);
        i_ = 0;
        return !rates_.entries.empty();
    }
    bool next() override { return ++i_ < rates_.entries.size(); }
    void print(Engine& e) override {
        const RateEntry& r = rates_.entries[i_];
        // The department is already present, because SURINKIMAS adds each row to its department as
        // well as to its entry.
        const RateTime& u = rates_.units[r.unit];
        const RateTime& c = rates_.company;
        RateLine l;
        l.e = &r;
        l.unit = &u;
        l.unitName = name(2, r.unit);
        l.positionName = name(33, r.position);
        // The same sick time is set against three wholes. With 2 sick days of the employee's 20,
        // the department's 100 and the company's 400, the shares are 10.00, 2.00 and 0.50.
        l.ddn = dayShare(r.time.sickDays, r.time.days);
        l.dval = hourShare(r.time.sickHours, r.time.hours);
        l.pdn = dayShare(r.time.sickDays, u.days);
        l.pval = hourShare(r.time.sickHours, u.hours);
        l.idn = dayShare(r.time.sickDays, c.days);
        l.ival = hourShare(r.time.sickHours, c.hours);
        // The department's own sick time against its set time and the company's: 5 days of 100 and
        // of 400 give 5.00 and 1.25.
        l.tpdn = dayShare(u.sickDays, u.days);
        l.tpval = hourShare(u.sickHours, u.hours);
        l.tpidn = dayShare(u.sickDays, c.days);
        l.tpival = hourShare(u.sickHours, c.hours);
        *cur_ = l;
        // The export writes zeros as 0.00, where the printed line leaves them blank. Its 17 values
        // follow the columns of the heading lines in NEDARB_R.
        auto plain = [](st::Decimal v) { return v.rescaled(2).toString(2); };
        out_->line({QString::number(r.unit), l.unitName, QString::number(r.tn), r.name, dashed(r.born), l.positionName,
                    dashed(r.hired), plain(r.time.days), plain(r.time.hours), plain(r.time.sickDays), plain(r.time.sickHours),
                    plain(l.ddn), plain(l.dval), plain(l.pdn), plain(l.pval), plain(l.idn), plain(l.ival)});
        // Comes last because the detail's cells read the shared line while they print.
        e.detail(0);
    }
    int64_t total() const override { return int64_t(rates_.entries.size()); }
    const SicknessRates& rates() const { return rates_; }

private:
    QString name(int list, int code) {
        // Each pair of list and code is looked up once per walk. The list is part of the key since
        // the same code may occur in both lists used.
        auto [it, fresh] = names_.try_emplace({list, code});
        if (fresh) it->second = dlg::PAVADIN(ctx_, list, code).left(35);
        return it->second;
    }
    st::Context& ctx_;
    int32_t from_, to_;
    RateLine* cur_;
    ExportRun* out_;
    SicknessRates rates_;
    std::map<std::pair<int, int>, QString> names_;
    size_t i_ = 0;
};

// Texts from the session and the period are fixed here, but figures are not: this runs before the
// walk has gathered anything, so the stored functions keep the pointers and read through them
// later.
Layout rateLayout(const ReportSession& s, int32_t from, int32_t to, const RateLine* cur, const RateWalk* walk) {
    Layout l;
    l.title = kRateReportTitle;
    l.landscape = true;
    Band h;
    // An empty company line is left out but its place stays, so the third line stands at 320 even
    // when the second is missing.
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, i * 160, 4000, 160, s.company[i].left(45), kHead));
    h.elements.push_back(
        text(7600, 0, 3093, 160,
             dotted(st::dayNumber(s.printed.date())) + QLatin1Char(' ') + s.printed.time().toString(QStringLiteral("HH:mm")),
             kHead, Qt::AlignRight));
    h.elements.push_back(field(
        7600, 160, 3093, 160, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page)); }, kHead,
        Qt::AlignRight));
    h.elements.push_back(text(0, 520, kWidth, 240, kTitleText, kTitle, Qt::AlignHCenter));
    h.elements.push_back(text(0, 780, kWidth, 180, dotted(from) + QStringLiteral(" - ") + dotted(to), kHead, Qt::AlignHCenter));
    const int top = 1020, row = 170;
    // Five left edges and eleven figure edges bound 15 columns. The edge 5400 has index 5, which
    // is what kFirstFigure relies on.
    std::vector<int> edges{0, 400, 2500, 3200, 4700};
    for (int i = 0; i <= 10; ++i) edges.push_back(5400 + i * kFig);
    const RuledTable t(edges, {20, 0, row, kBold, Qt::AlignCenter}, {20, 10, 160, kRow});
    h.elements.push_back(box(0, top, kWidth, 3 * row, 5));
    const char* left[] = {"Darbuotojas", "", "Gimimo data", "Pareigos", "Darbų pradžia"};
    for (int c = 0; c < 5; ++c) {
        // No rule is drawn before column 1, so "Darbuotojas" stands over both the staff number and
        // the name; the frame already gives the left edge.
        if (c > 1) t.rule(h, c, top, 3 * row);
        t.caption(h, c, c + 1, top + row, QString::fromUtf8(left[c]));
    }
    // A caption over figures f0 to f1 - 1, ruled off from the ones under it.
    const CellText group{10, 0, row, kBold, Qt::AlignCenter};
    auto heading = [&](int f0, int f1, int y, const QString& text) {
        // The rule runs from the caption down to the bottom of the heading: 510 from the top row,
        // 340 from the second.
        t.rule(h, kFirstFigure + f0, y, 3 * row - (y - top));
        t.caption(h, kFirstFigure + f0, kFirstFigure + f1, y, text, group);
        t.underline(h, kFirstFigure + f0, kFirstFigure + f1, y + row);
    };
    heading(0, 2, top, QStringLiteral("Nustatytas darbo laikas"));
    heading(2, 4, top, QStringLiteral("Sirgta"));
    heading(4, 10, top, QStringLiteral("Sirgimo %"));
    heading(4, 6, top + row, QStringLiteral("Darbuotojo"));
    heading(6, 8, top + row, QStringLiteral("Padalinio"));
    heading(8, 10, top + row, QStringLiteral("Įmonės"));
    const CellText unit{10, 0, row, kHead, Qt::AlignCenter};
    for (int i = 0; i < 10; ++i) {
        // The first four figures have one caption above them and the percentages two, so their
        // unit captions start at the second and the third row.
        const int y = i < 4 ? top + row : top + 2 * row;
        // Even columns already have their rule from the caption above, so only the odd ones need
        // one here.
        if (i % 2) t.rule(h, kFirstFigure + i, y, top + 3 * row - y);
        t.caption(h, kFirstFigure + i, kFirstFigure + i + 1, y,
                  i % 2 ? (i < 4 ? QStringLiteral("Valandos") : QStringLiteral("Val.")) : QStringLiteral("Dienos"), unit);
    }
    h.height = top + 3 * row;
    l.pageHeader = h;
    auto num = [&t](Band& b, int i, ValueFn v, const FontSpec& f = kRow) {
        t.cell(b, kFirstFigure + i, std::move(v), Qt::AlignRight).font = f;
    };
    Group g;
    // The line has no entry until the first print, hence the check; 0 stands in then.
    g.key = [cur] { return Value(int64_t(cur->e ? cur->e->unit : 0)); };
    Band gh;
    gh.height = 200;
    gh.elements.push_back(field(
        0, 20, 6000, 170, QString(),
        [cur](const RunInfo&) { return Value(QString::number(cur->e->unit) + QStringLiteral("  ") + cur->unitName); }, kBold));
    gh.keepWithNext = true;
    g.header = gh;
    Band gf;
    gf.height = 220;
    gf.elements.push_back(line(0, 0, kWidth, 0, 5));
    gf.elements.push_back(field(
        0, 30, 5300, 170, QString(),
        [cur](const RunInfo&) {
            return Value(QStringLiteral("Iš viso pagal padalinį (") + cur->unitName + QStringLiteral(") :"));
        },
        kBold));
    // Department figures were summed in SURINKIMAS and are only shown here. Columns 4 and 5 stay
    // empty, as they hold the employee's own share.
    num(
        gf, 0, [cur](const RunInfo&) { return Value(figure(cur->unit->days)); }, kBold);
    num(
        gf, 1, [cur](const RunInfo&) { return Value(figure(cur->unit->hours)); }, kBold);
    num(
        gf, 2, [cur](const RunInfo&) { return Value(figure(cur->unit->sickDays)); }, kBold);
    num(
        gf, 3, [cur](const RunInfo&) { return Value(figure(cur->unit->sickHours)); }, kBold);
    // Unlike the days and hours before them, the department's shares print a zero as 0.00.
    num(
        gf, 6, [cur](const RunInfo&) { return Value(figure(cur->tpdn, false)); }, kBold);
    num(
        gf, 7, [cur](const RunInfo&) { return Value(figure(cur->tpval, false)); }, kBold);
    num(
        gf, 8, [cur](const RunInfo&) { return Value(figure(cur->tpidn, false)); }, kBold);
    num(
        gf, 9, [cur](const RunInfo&) { return Value(figure(cur->tpival, false)); }, kBold);
    g.footer = gf;
    l.groups.push_back(g);
    Band d;
    d.height = 180;
    // The stored function copies v and the pointer; the references to the band and the table serve
    // only while the layout is being built.
    auto cell = [&d, &t, cur](int c, std::function<QString(const RateLine&)> v, Qt::Alignment a = Qt::AlignLeft) {
        t.cell(
            d, c, [cur, v](const RunInfo&) { return Value(v(*cur)); }, a);
    };
    cell(
        0, [](const RateLine& x) { return QString::number(x.e->tn); }, Qt::AlignRight);
    cell(1, [](const RateLine& x) { return x.e->name; });
    cell(2, [](const RateLine& x) { return dashed(x.e->born); });
    cell(3, [](const RateLine& x) { return x.positionName; });
    cell(4, [](const RateLine& x) { return dashed(x.e->hired); });
    // The order must match the captions and the last ten values of the export row, since the index
    // alone chooses the column.
    const std::function<st::Decimal(const RateLine&)> figs[] = {
        [](const RateLine& x) { return x.e->time.days; },
        [](const RateLine& x) { return x.e->time.hours; },
        [](const RateLine& x) { return x.e->time.sickDays; },
        [](const RateLine& x) { return x.e->time.sickHours; },
        [](const RateLine& x) { return x.ddn; },
        [](const RateLine& x) { return x.dval; },
        [](const RateLine& x) { return x.pdn; },
        [](const RateLine& x) { return x.pval; },
        [](const RateLine& x) { return x.idn; },
        [](const RateLine& x) { return x.ival; },
    };
    for (int i = 0; i < 10; ++i) num(d, i, [cur, f = figs[i]](const RunInfo&) { return Value(figure(f(*cur))); });
    // Index 0 is the detail that RateWalk::print asks for. The band is copied, so its cells must
    // be added before this.
    l.details[0] = d;
    Band sum;
    sum.height = 240;
    sum.elements.push_back(line(0, 0, kWidth, 0, 10));
    sum.elements.push_back(text(0, 40, 5300, 170, QStringLiteral("Iš viso pagal įmonę :"), kBold));
    const std::function<QString(const SicknessRates&)> totals[] = {
        [](const SicknessRates& r) { return figure(r.company.days); },
        [](const SicknessRates& r) { return figure(r.company.hours); },
        [](const SicknessRates& r) { return figure(r.company.sickDays); },
        [](const SicknessRates& r) { return figure(r.company.sickHours); },
    };
    // Asks the walk for its rates at printing time, since they are still empty when the layout is
    // built.
    for (int i = 0; i < 4; ++i)
        num(
            sum, i, [walk, f = totals[i]](const RunInfo&) { return Value(f(walk->rates())); }, kBold);
    num(
        sum, 8,
        [walk](const RunInfo&) { return Value(figure(dayShare(walk->rates().company.sickDays, walk->rates().company.days))); },
        kBold);
    num(
        sum, 9,
        [walk](const RunInfo&) {
            return Value(figure(hourShare(walk->rates().company.sickHours, walk->rates().company.hours), false));
        },
        kBold);
    l.summary = sum;
    return l;
}

}  // namespace

rpt::RunResult NEDARB_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int32_t from, int32_t to) {
    // Held until the function returns, because the walk reads these tables inside runReport.
    ui::TableUse useB(ctx.table<db::BIULDAT>(), 1), useT(ctx.table<db::DTABEL>(), 1), useG(ctx.table<db::DTGRAF>(), 1),
        useP(ctx.table<db::PAVAD>(), uint8_t(0)), useZ(ctx.table<db::ZM01D>(), 1);
    ExportRun out;
    out.line({kTitleText});
    out.line({dotted(from) + QStringLiteral(" - ") + dotted(to)});
    out.line({QStringLiteral(" ")});
    const QString b = QStringLiteral(" ");
    // The three heading lines place their captions over the export's 17 columns, with a blank text
    // filling each place that has no caption of its own.
    out.line({QStringLiteral("Padalinys"), b, QStringLiteral("Darbuotojas"), b, QStringLiteral("Gimimo data"),
              QStringLiteral("Pareigos"), QStringLiteral("Darbų pradžia"), QStringLiteral("Nustatytas darbo laikas"), b,
              QStringLiteral("Sirgta"), b, QStringLiteral("Sirgimo %")});
    out.line({b, b, b, b, b, b, b, QStringLiteral("Dienos"), QStringLiteral("Valandos"), QStringLiteral("Dienos"),
              QStringLiteral("Valandos"), QStringLiteral("Darbuotojo"), b, QStringLiteral("Padalinio"), b,
              QStringLiteral("Įmonės")});
    out.line({b, b, b, b, b, b, b, b, b, b, b, QStringLiteral("Dienos"), QStringLiteral("Valandos"), QStringLiteral("Dienos"),
              QStringLiteral("Valandos"), QStringLiteral("Dienos"), QStringLiteral("Valandos")});
    // The line and the walk are locals of this function, so the pointers kept by the layout stay
    // valid throughout runReport.
    RateLine cur;
    RateWalk walk(ctx, from, to, &cur, &out);
    RunOptions o;
    o.perCycle = 200;
    rpt::RunResult r = runReport(host, walk, rateLayout(s, from, to, &cur, &walk), o);
    // The export keeps the rows written so far, also after a cancel.
    out.commit();
    return r;
}

}  // namespace hr::sick
