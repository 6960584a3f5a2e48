/*
 * Builds the vacation reserve report: it reads the rows a run needs, counts a line for each
 * employee who passes the filters, and prices the days left with the average daily earnings.
 * ATA52_R5 drives it: readReserveRows() loads everything, SURINKIMAS() selects, counts and sorts,
 * and the walk passes each line to printLine(). That function fills one shared Current, which the
 * layout's callbacks read as the bands print, and writes the same line to the export. The sort
 * order and the group value must agree, or a group's caption would repeat.
 */
#include "hr/vacations/reserve_report.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/vacations/report_rows.h"
#include "refs/pavad.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/payroll.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace hr::vac::reserve {

using namespace rpt;

ReserveCompany ReserveCompany::of(const db::ZIM14_Rec& z) {
    ReserveCompany c;
    // A zero factor in the company record does not overwrite the default, which would otherwise
    // turn the working days due into 0.
    if (!z.DKDS.value().isZero()) c.factor5 = z.DKDS.value();
    if (!z.DKDS6.value().isZero()) c.factor6 = z.DKDS6.value();
    c.monthDays5 = z.VDS.value();
    c.monthDays6 = z.VDS6.value();
    c.earnings.payKind = z.DUS_POZ.str();
    c.earnings.currency.changed = z.LTEUR_POZ == 1;
    c.earnings.currency.date = z.LTEUR_DAT;
    c.earnings.currency.rate = z.EUR_KURS.value();
    return c;
}

namespace {

bool works(st::Context& ctx, const db::ZM01D_Rec& card, int32_t date, int position) {
    return usr::DARB_DIRB3(ctx, card.TN, date, hireDate(card, position), dismissalDate(card, position), position) == 1;
}

}  // namespace

// The first position wins whenever it is worked on the date. Otherwise the first worked one of 2
// to 4 decides alone: without a hire date, or with a dismissal date set, the answer is 0 and later
// positions are not tried. SURINKIMAS() drops an employee whose answer is 0.
int reservePosition(st::Context& ctx, const db::ZM01D_Rec& card, int32_t date) {
    if (works(ctx, card, date, 1)) return 1;
    for (int n = 2; n <= 4; ++n) {
        if (!works(ctx, card, date, n)) continue;
        return hireDate(card, n) != 0 && dismissalDate(card, n) == 0 ? n : 0;
    }
    return 0;
}

st::Decimal severanceMonths(int32_t start, int32_t date) {
    const QDate s = st::dateOfDay(start);
    if (start == 0 || !s.isValid()) return st::Decimal(2);
    // A start on 2024-03-01 gives half a month for dates up to 2025-02-28 and 2 months from
    // 2025-03-01. A missing or invalid start has already been answered with 2.
    return date < st::dayNumber(s.addMonths(12)) ? st::Decimal(5, 1) : st::Decimal(2);
}

// Derives the printed figures from the counted line. The count leaves days in calendar or working
// units depending on the date and card, so the working-day columns are converted or copied here
// before the money is worked out from them.
LineFigures lineFigures(const ReserveLine& l, const db::ZM01D_Rec& card, const ReserveCompany& c, const ReserveParams& p,
                        const Average& a, int32_t newRules) {
    LineFigures f;
    const int week = weekDays(card, l.position);
    f.week = weekField(card, l.position);
    f.average = a.daily;
    f.left = (l.due - l.used).rounded(2);
    f.usedWorking = l.usedWorking;
    if (p.date < newRules) {
        const st::Decimal factor = week == 6 ? c.factor6 : c.factor5;
        f.dueWorking = (l.due * factor).rounded(2);
        // With 30 due, 10 used, 8 recorded working days and a factor of 0.7, 21.00 are due and
        // 13.00 left; the recount takes the 20 calendar days left instead and gives 14.00.
        f.leftWorking = p.recount ? (f.left * factor).rounded(2) : f.dueWorking - l.usedWorking;
    } else {
        f.dueWorking = l.due;
        f.usedWorking = l.used;
        // A card kept on calendar days is still counted in them after the change, so what is left
        // goes through weeks: 14 days in a five-day week are 14 / 7 × 5 = 10.00. Other cards are
        // in working days already, and their calendar columns are hidden.
        f.leftWorking = !calendarDaysCard(card) ? f.left : (f.left.div(st::Decimal(7), 10) * st::Decimal(week)).rounded(2);
        f.calendarHidden = !calendarDaysCard(card);
    }
    // Days taken in advance make leftWorking negative, and the reserve then reduces the report's
    // total.
    f.reserve = (f.leftWorking * f.average).rounded(2);
    const st::Decimal monthDays = week == 6 ? c.monthDays6 : c.monthDays5;
    f.months = severanceMonths(l.start, p.date).rescaled(2);
    // An average of 50.00, 21 days a month and 0.5 months give 525.00.
    f.severance = (f.average * monthDays * f.months).rounded(2);
    return f;
}

QString groupCaption(st::Context& ctx, int order, const ReserveLine& l) {
    auto named = [&](const QString& label, int list, int code) {
        // Code 0 means the employee has no such unit, so no name is looked up for it.
        if (code == 0) return label + QStringLiteral(" Nenurodytas");
        return label + QString::number(code) + QLatin1Char(' ') +
               app::rclip(refs::PAVADIN2(ctx, list, code, list == 170 ? 1 : 0));
    };
    switch (order) {
        case 0: return QStringLiteral("Sąrašas pagal vardą, pavardę");
        case 1: return named(QStringLiteral("Kolektyvas:"), 9, l.collective);
        case 2: return named(QStringLiteral("Padalinys:"), 2, l.unit);
        case 3: return QStringLiteral("Sąrašas pagal tabelinį nr.");
        default: return named(QStringLiteral("Departamentas:"), 170, l.department);
    }
}

// Decides which parts of the two signature blocks print. The head's block exists only when a
// position is given, and a name without one is dropped. The bookkeeper's block is printed in every
// case, with a default position and a blank line to fill in for a missing name.
Signatures signatures(const ReserveParams& p) {
    const QString line = QStringLiteral("_______________"), name = QStringLiteral("_________________");
    Signatures s;
    s.headPosition = p.headPosition.trimmed();
    s.headName = p.headName.trimmed();
    if (!s.headPosition.isEmpty()) {
        s.headLine = line;
        s.headCaption = QStringLiteral("(parašas)");
        if (s.headName.isEmpty()) {
            s.headName = name;
            s.headNameCaption = QStringLiteral("(pavardė)");
        }
    } else {
        s.headName.clear();
    }
    s.bookPosition = p.bookPosition.trimmed();
    s.bookName = p.bookName.trimmed();
    s.bookLine = line;
    s.bookCaption = QStringLiteral("(parašas)");
    if (s.bookPosition.isEmpty()) s.bookPosition = QStringLiteral("Buhalteris");
    // A name entered without a position is also replaced by the blank line, so it does not appear
    // beside the default position. The parameter is tested because s.bookPosition has been filled
    // by now.
    if (s.bookName.isEmpty() || p.bookPosition.trimmed().isEmpty()) {
        s.bookName = name;
        s.bookNameCaption = QStringLiteral("(pavardė)");
    }
    return s;
}

// ---------------------------------------------------------------- reading

namespace {

int monthIndexOf(int32_t day) {
    const QDate d = st::dateOfDay(day);
    // Neighbouring months differ by 1 across a year's end: December 2023 is 24287 and January 2024
    // is 24288. An invalid day gives 0.
    return d.isValid() ? d.year() * 12 + d.month() - 1 : 0;
}

}  // namespace

// Both searches need `pay` ascending by TN, which readReserveRows() ensures by its key or its
// sort. The span points into `pay` and holds only while that vector is unchanged; an employee with
// no lines gets an empty one.
std::span<const db::DUT01_Rec> ReserveRows::payOf(int tn) const {
    auto lo = std::lower_bound(pay.begin(), pay.end(), tn, [](const db::DUT01_Rec& l, int t) { return l.TN < t; });
    auto hi = std::upper_bound(lo, pay.end(), tn, [](int t, const db::DUT01_Rec& l) { return t < l.TN; });
    return {lo, hi};
}

// Relies on the employees being in ascending TN order. The pointer refers to the vector's own
// element, and is null when the number is not there.
const Employee* ReserveRows::employee(int tn) const {
    auto it = std::lower_bound(employees.begin(), employees.end(), tn, [](const Employee& e, int t) { return e.card.TN < t; });
    return it != employees.end() && it->card.TN == tn ? &*it : nullptr;
}

// Loads in one go what the count and the averages need, so that the lines are later worked out
// from memory. The company record is taken from the ZIM14 buffer as it stands, so the caller must
// have it filled.
ReserveRows readReserveRows(st::Context& ctx, const ReserveParams& p) {
    ReserveRows r;
    r.company = ReserveCompany::of(ctx.table<db::ZIM14>().rec);
    r.vacations = readCompany(ctx, newRulesStart());
    // TN is a 16-bit number, so without a chosen employee the whole range of that type is asked
    // for.
    const int fromTn = p.tn != 0 ? p.tn : std::numeric_limits<int16_t>::min();
    const int toTn = p.tn != 0 ? p.tn : std::numeric_limits<int16_t>::max();
    r.employees = readEmployees(ctx, fromTn, toTn);
    {
        auto& k = ctx.table<db::KAL>();
        ui::TableUse use(k);
        k.clear();
        k.set(db::KAL::M_KEY);
        while (k.next()) r.calendar.add(k.rec);
        auto& d = ctx.table<db::DRKM>();
        ui::TableUse useCodes(d);
        d.clear();
        d.set(db::DRKM::DRK_KEY);
        while (d.next()) r.codes.rows[d.rec.DRK] = d.rec;
    }
    // The months the averages ask for: the period with its yearly-bonus
    // window, and the three months before the report date's.
    int lo = monthIndexOf(p.date) - 2, hi = monthIndexOf(p.date);
    if (!p.months.empty()) {
        // For a period of March to May 2024 the low end moves back to June 2023, eleven months
        // before the last one.
        lo = std::min(lo, monthIndexOf(p.months.back()) - 11);
        lo = std::min(lo, monthIndexOf(p.months.front()));
        hi = std::max(hi, monthIndexOf(p.months.back()));
    }
    {
        // One employee's lines by his key; everyone's in the order they are
        // stored, each employee's sorted as the key would give them.
        auto& t = ctx.table<db::DUT01>();
        ui::TableUse use(t);
        t.clear();
        // Months are compared by the same index as monthIndexOf(), so a window across a year's end
        // needs no special case.
        auto keep = [&] {
            const int m = int(t.rec.MTU) * 12 + int(t.rec.MU) - 1;
            if (m >= lo && m <= hi) r.pay.push_back(t.rec);
        };
        if (p.tn != 0) {
            t.rec.TN = int16_t(p.tn);
            // The walk starts at the employee's first line and stops at the next number, so other
            // employees' lines are not read through.
            t.setFrom(db::DUT01::MU_KEY);
            while (t.next() && t.rec.TN == p.tn) keep();
        } else {
            t.set(-1);
            while (t.next()) keep();
            auto key = [](const db::DUT01_Rec& a) { return std::make_tuple(int(a.TN), int(a.MTU), int(a.MU), int(a.DRK)); };
            auto before = [&](const db::DUT01_Rec& a, const db::DUT01_Rec& b) { return key(a) < key(b); };
            // payOf() searches by TN and would miss lines in an unsorted vector. The check saves
            // the sort when the stored order already fits; a stable sort keeps lines with equal
            // keys in their stored order.
            if (!std::is_sorted(r.pay.begin(), r.pay.end(), before)) std::stable_sort(r.pay.begin(), r.pay.end(), before);
        }
    }
    // The schedules of the months compared, only when a card asks for them.
    const bool compared =
        std::any_of(r.employees.begin(), r.employees.end(), [](const Employee& e) { return db::positionOn(e.card.PAP4, 24); });
    if (compared && !p.months.empty()) {
        auto& g = ctx.table<db::DTGRAF>();
        ui::TableUse use(g);
        // At most the first three months of the period are read, even when it is a year.
        for (size_t i = 0; i < std::min<size_t>(3, p.months.size()); ++i) {
            const QDate d = st::dateOfDay(p.months[i]);
            for (int kind = 0; kind <= 3; ++kind) {
                g.clear();
                g.rec.POZ = uint8_t(kind);
                g.rec.METAI = int16_t(d.year());
                g.rec.MENUO = uint8_t(d.month());
                g.setFrom(db::DTGRAF::UNI_KEY);
                // setFrom() only places the walk at the first row of this kind and month, so all
                // three fields are tested to stop where the next group begins.
                while (g.next() && g.rec.POZ == kind && g.rec.METAI == d.year() && g.rec.MENUO == d.month())
                    r.schedules.rows.push_back(g.rec);
            }
        }
    }
    ctx.error().clear();
    return r;
}

// Selects the employees, counts the one position each is reported by, and sorts the lines. The
// cheap tests on the card come first; those that take the context and may need tables run only for
// cards that passed them.
std::vector<ReserveLine> SURINKIMAS(st::Context& ctx, const ReserveRows& rows, const ReserveParams& p) {
    ui::TableUses uses{ctx.table<db::TAISEIL>(), ctx.table<db::PASKYR>()};
    const CountParams cp = p.count(p.wholeDays);
    std::vector<ReserveLine> out;
    for (const Employee& e : rows.employees) {
        const db::ZM01D_Rec& z = e.card;
        if (p.tn != 0 && z.TN != p.tn) continue;
        if (p.unit != 0 && z.ST != p.unit) continue;
        if (p.department != 0 && z.DEPART != p.department) continue;
        if (z.NAUD_POZ != 0 || usr::NE_PERS_F1(z) == 1) continue;
        const int position = reservePosition(ctx, z, p.date);
        if (position == 0 || usr::TAIS_RINK(ctx, z) == 0) continue;
        out.push_back(countPosition(e, rows.vacations, position, cp));
    }
    // Every case returns the same tuple type, with fixed values in the parts it does not use,
    // because a lambda can have only one return type. The first part of orders 1, 2 and 4 is the
    // code printLine() groups by.
    auto keys = [&](const ReserveLine& l) {
        switch (p.order) {
            case 1: return std::make_tuple(l.collective, nameOrder(l.name), 0);
            case 2: return std::make_tuple(l.unit, nameOrder(l.name), 0);
            case 3: return std::make_tuple(0, QByteArray(), l.tn);
            case 4: return std::make_tuple(l.department, nameOrder(l.name), 0);
            default: return std::make_tuple(0, nameOrder(l.name), 0);
        }
    };
    // Stable, so lines with equal keys, such as namesakes in one unit, stay in the order of the
    // employees read.
    std::stable_sort(out.begin(), out.end(), [&](const ReserveLine& a, const ReserveLine& b) { return keys(a) < keys(b); });
    return out;
}

Average lineAverage(const ReserveRows& rows, const ReserveLine& l, const ReserveParams& p) {
    // Without the employee's card there is nothing to average, and the default result stands.
    const Employee* e = rows.employee(l.tn);
    if (!e) return {};
    EarningsQuery q;
    q.position = l.position;
    q.date = p.date;
    q.newRules = rows.vacations.newRules;
    q.kind = p.periodKind;
    q.unit = p.unit;
    q.months = p.months;
    return averageDaily(e->card, rows.payOf(l.tn), rows.codes, rows.calendar, rows.schedules, rows.company.earnings, q);
}

namespace {

QString number(const st::Decimal& d) { return d.toString(); }

// ---------------------------------------------------------------- layout

struct Current {
    // The layout keeps a pointer to this struct and reads it while a band prints, so all four
    // fields must be filled before the detail is issued.
    ReserveLine line;
    LineFigures f;
    QString caption;
    int64_t group = 0;
};

const FontSpec kBody = font(QStringLiteral("Arial"), 8);
const FontSpec kHead = font(QStringLiteral("Arial"), 8, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 12, true);

// Describes the page once for the whole run. The period, remark and signatures are fixed when it
// is built, while line values are read through `cur` at print time, so `cur` must outlive the
// layout.
Layout reserveLayout(const ReportSession& s, const ReserveParams& p, const QString& remark, const Signatures& sig,
                     const Current* cur) {
    Layout l;
    l.title = kReserveTitle;
    l.landscape = true;
    l.marginLeft = l.marginRight = 450;
    // Fifteen edges make fourteen columns, numbered 0 to 13; the cells, headings and totals below
    // use these numbers.
    const RuledTable t({0, 2300, 2600, 3250, 3900, 4550, 5200, 5850, 6500, 7350, 8200, 8550, 9050, 10000, 10750},
                       {20, 15, 170, kHead, Qt::AlignHCenter}, {30, 15, 170, kBody}, 5);
    const int right = t.right();
    Band h = listPageHead(s, QStringLiteral("DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS"), kBody, pageNumber, QStringLiteral("yyyy-MM-dd"),
                          right);
    h.elements.push_back(field(
        0, 880, right, 180, QStringLiteral("@d17b"), [d = p.date](const RunInfo&) { return Value(int64_t(d)); }, kBody,
        Qt::AlignHCenter));
    h.elements.push_back(text(0, 1060, right, 180,
                              QStringLiteral("Nagrinėjami atostogų įsakymai iki: ") + dottedDate(p.ordersUntil), kBody,
                              Qt::AlignHCenter));
    const int top = 1290, hh = 400;
    // The pairs are half-open column ranges: {2, 4} stands over columns 2 and 3, {11, 13} over 11
    // and 12. The head's own height is part of the sum, so the band grows with it.
    h.height =
        top +
        t.head(h, top, hh, 200,
               {{2, 4, QStringLiteral("Panaudota atostogų")},
                {4, 6, QStringLiteral("Priklauso dienų")},
                {6, 8, QStringLiteral("Dienų likutis")},
                {8, 10, QStringLiteral("Atostoginių rezervas")},
                {11, 13, QStringLiteral("Išeitinė išmoka")}},
               {QStringLiteral("Darbuotojas"), QStringLiteral("Sav."), QStringLiteral("Kalen. d."), QStringLiteral("Darbo d."),
                QStringLiteral("Kalen. d."), QStringLiteral("Darbo d."), QStringLiteral("Kalen. d."), QStringLiteral("Darbo d."),
                QStringLiteral("Kalen. d."), QStringLiteral("Darbo d."), QStringLiteral("Etat.\nnr."), QStringLiteral("Atl. sk."),
                QStringLiteral("Išmoka"), QStringLiteral("Vidurkis")}) +
        20;
    l.pageHeader = h;

    Group g;
    // A changed value starts a new group and prints its caption. Orders by name and staff number
    // hold 0 throughout and so get a single caption.
    g.key = [cur] { return Value(cur->group); };
    Band gh;
    gh.height = 230;
    gh.keepWithNext = true;
    gh.elements.push_back(field(
        0, 30, right, 190, QString(), [cur](const RunInfo&) { return Value(cur->caption); }, kHead));
    g.header = gh;
    l.groups.push_back(std::move(g));

    Band d = t.row(200, RuledTable::Rules::Sides);
    d.elements.push_back(line(0, 200, right, 0, 3));
    t.cell(d, 0, [cur](const RunInfo&) { return Value(QStringLiteral("%1 ").arg(cur->line.tn, 5) + cur->line.name.left(35)); });
    t.cell(
        d, 1, [cur](const RunInfo&) { return Value(cur->f.week); }, Qt::AlignHCenter);
    auto num = [&](int c, const QString& pic, std::function<st::Decimal()> v, bool calendar) {
        t.cell(
            d, c,
            [cur, v, calendar](const RunInfo&) {
                // Calendar columns of a line counted in working days print empty, since the figure
                // there would be working days under a calendar heading.
                if (calendar && cur->f.calendarHidden) return Value(QString());
                return Value(v());
            },
            Qt::AlignRight, pic);
    };
    num(
        2, QStringLiteral("@n_10.2b"), [cur] { return cur->line.used; }, true);
    num(
        3, QStringLiteral("@n_10.2b"), [cur] { return cur->f.usedWorking; }, false);
    num(
        4, QStringLiteral("@n-_10.2b"), [cur] { return cur->line.due; }, true);
    num(
        5, QStringLiteral("@n_7.2b"), [cur] { return cur->f.dueWorking; }, false);
    num(
        6, QStringLiteral("@n-_10.2b"), [cur] { return cur->f.left; }, true);
    num(
        7, QStringLiteral("@n-_10.2b"), [cur] { return cur->f.leftWorking; }, false);
    // The calendar-day reserve has no figure of its own: it prints blank.
    t.cell(d, 8, [](const RunInfo&) { return Value(QString()); });
    num(
        9, QStringLiteral("@n-_10.2b"), [cur] { return cur->f.reserve; }, false);
    t.cell(
        d, 10, [cur](const RunInfo&) { return Value(int64_t(cur->line.position)); }, Qt::AlignRight, QStringLiteral("@n3"));
    num(
        11, QStringLiteral("@n-_6.2b"), [cur] { return cur->f.months; }, false);
    num(
        12, QStringLiteral("@n-_13.2b"), [cur] { return cur->f.severance; }, false);
    num(
        13, QStringLiteral("@n-_10.2b"), [cur] { return cur->f.average; }, false);
    // The index is the one the walk passes to e.detail().
    l.details[0] = d;

    Band sum;
    sum.height = 1500;
    sum.elements.push_back(line(0, 10, right, 0, 5));
    sum.elements.push_back(text(t.left(0) + 30, 40, 2000, 190, QStringLiteral("Iš viso:"), kHead));
    // Adds up the line values already rounded to two places, so the total equals the sum of the
    // printed column.
    sum.elements.push_back(total(
        t.left(9), 40, t.right(9) - t.left(9) - 30, 190, QStringLiteral("@n-_13.2b"), Tally::Sum, Reset::Report,
        [cur](const RunInfo&) { return Value(cur->f.reserve); }, kHead));
    // The total starts at column 11 and runs over 12 as well, giving its longer number more room
    // than the column of amounts has.
    sum.elements.push_back(total(
        t.left(11), 40, t.right(12) - t.left(11) - 30, 190, QStringLiteral("@n-_17.2b"), Tally::Sum, Reset::Report,
        [cur](const RunInfo&) { return Value(cur->f.severance); }, kHead));
    sum.elements.push_back(text(0, 300, right, 190, remark, kBody));
    // The caption sits 190 below its line and is 170 high. The second signer, at 1050, therefore
    // ends at 1410, inside the band's height of 1500; a third would need a taller band.
    auto signer = [&](int y, const QString& position, const QString& sign, const QString& signCaption, const QString& name,
                      const QString& nameCaption) {
        sum.elements.push_back(text(0, y, 3000, 190, position, kHead));
        sum.elements.push_back(text(3200, y, 2000, 190, sign, kBody));
        sum.elements.push_back(text(3200, y + 190, 2000, 170, signCaption, kBody, Qt::AlignHCenter));
        sum.elements.push_back(text(5600, y, 3000, 190, name, kBody));
        sum.elements.push_back(text(5600, y + 190, 3000, 170, nameCaption, kBody, Qt::AlignHCenter));
    };
    signer(650, sig.headPosition, sig.headLine, sig.headCaption, sig.headName, sig.headNameCaption);
    signer(1050, sig.bookPosition, sig.bookLine, sig.bookCaption, sig.bookName, sig.bookNameCaption);
    l.summary = sum;
    return l;
}

// What a line prints: its figures, its group, its export line; a line
// whose average met no norms is named in `missing`.
void printLine(st::Context& ctx, const ReserveRows& rows, const ReserveParams& p, const ReserveLine& l, Current* cur,
               ExportRun& out, QStringList& missing) {
    static const db::ZM01D_Rec blank{};
    const Employee* emp = rows.employee(l.tn);
    const Average a = lineAverage(rows, l, p);
    if (a.missingNorms) missing.push_back(QString::number(l.tn) + QLatin1Char(' ') + app::rclip(l.name));
    cur->line = l;
    // The cleared card stands in for an employee not found, so the line still prints; its average
    // is then the default one.
    cur->f = lineFigures(l, emp ? emp->card : blank, rows.company, p, a, rows.vacations.newRules);
    // Must follow the same choice as the sort in SURINKIMAS(), otherwise equal groups would not
    // come together.
    cur->group = p.order == 1 ? l.collective : p.order == 2 ? l.unit : p.order == 4 ? l.department : 0;
    cur->caption = groupCaption(ctx, p.order, l);
    const LineFigures& f = cur->f;
    // The fourteen values stand in the order of the headings written by ATA52_R5. The calendar-day
    // reserve is written as zero here though it prints blank, and the calendar columns are not
    // hidden as they are on paper.
    out.line({QString::number(l.tn), l.name, f.week, number(l.used), number(f.usedWorking), number(l.due), number(f.dueWorking),
              number(f.left), number(f.leftWorking), number(st::Decimal(0, 2)), number(f.reserve), number(f.months),
              number(f.severance), number(f.average)});
}

}  // namespace

// Reads its own rows for callers that want only the lines; a caller that also needs averages
// should read the rows once and use the other form.
std::vector<ReserveLine> SURINKIMAS(st::Context& ctx, const ReserveParams& p) {
    return SURINKIMAS(ctx, readReserveRows(ctx, p), p);
}

// Runs the report from reading to preview. The rows stay alive for the whole run, because the
// averages are worked out line by line during the walk rather than beforehand.
RunResult ATA52_R5(st::Context& ctx, Host& host, const ReportSession& s, const ReserveParams& p) {
    const ReserveRows rows = readReserveRows(ctx, p);
    std::vector<ReserveLine> lines = SURINKIMAS(ctx, rows, p);
    const QString remark =
        p.recount ? QStringLiteral("*- Darbo dienų likutis perskaičiuotas iš kalendorinių dienų likučio!") : QString();
    ExportRun out;
    out.line({QStringLiteral("DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS")});
    out.line({remark});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Vardas, pavardė"), QStringLiteral("Savaitės trukmė"),
              QStringLiteral("Panaudota atostogų Kal.d."), QStringLiteral("Panaudota atostogų Darbo d."),
              QStringLiteral("Priklauso dienų Kal.d."), QStringLiteral("Priklauso dienų Darbo d."),
              QStringLiteral("Likutis Kal.d."), QStringLiteral("Likutis Darbo d."), QStringLiteral("Atostoginių rezervas Kal.d."),
              QStringLiteral("Atostoginių rezervas Darbo d."), QStringLiteral("Išeitinė komp. atl. mėn. sk."),
              QStringLiteral("Išeitinės komp. suma"), QStringLiteral("Dienos uždarbio vidurkis")});
    // Declared before the walk and the layout, which both keep its address.
    Current cur;
    QStringList missing;
    ListWalk<ReserveLine> walk(std::move(lines), [&](Engine& e, const ReserveLine& l) {
        // Fills `cur` first; the detail printed next reads its values from there.
        printLine(ctx, rows, p, l, &cur, out, missing);
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    ro.tellEmpty = true;
    ro.afterWalk = [&out] { out.commit(); };
    RunResult r = runReport(host, walk, reserveLayout(s, p, remark, signatures(p), &cur), ro);
    // An empty run commits too, so the export then holds just its title and headings.
    if (r.empty) out.commit();
    if (!r.cancelled && !missing.isEmpty()) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio");
        m.icon = ui::Icon::Exclamation;
        // Names the first 20 lines and then gives the number of all: with 25 missing, 20 are
        // listed and the last entry says 25 in total. A cancelled run skips the message, as its
        // list may be incomplete.
        m.text =
            QStringLiteral("Mėnesių kalendoriuje nėra darbo dienų ar valandų normų: šių eilučių vidurkis neapskaičiuotas:|") +
            missing.mid(0, 20).join(QLatin1Char('|')) +
            (missing.size() > 20 ? QStringLiteral("|... (iš viso %1)").arg(missing.size()) : QString());
        ui::messageSeam().ask(m);
    }
    return r;
}

}  // namespace hr::vac::reserve
