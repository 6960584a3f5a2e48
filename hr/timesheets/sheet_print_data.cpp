/*
 * Reads from the database what a month's sheet print needs, so that rows can then be built from
 * memory. A SheetChoice narrows the employees, monthSheets and groupSheets walk one month of their
 * table by key and copy the rows the choice lets through, and readSheetMonth gathers options,
 * schedules, breaks, cards, absences and names. The linked schedule numbers and staff numbers
 * passed to readSheetMonth limit what it keeps, so the rows have to be read first. The walks share
 * the table buffers and the error state of the context: each sets its key fields before
 * positioning, and the end-of-table code is cleared afterwards.
 */
#include "hr/timesheets/sheet_print_data.h"

#include "dialogs/mem.h"
#include "hr/calendar/sventes.h"
#include "hr/core/state.h"
#include "hr/schedules/schedule.h"
#include "tables/absence.h"
#include "tables/positions.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"

#include <tuple>

namespace hr {

// ---------------------------------------------------------------- the choice

SheetChoice SheetChoice::current(st::Context& ctx) {
    SheetChoice c;
    c.tn = hr::state().ATA.TNA;
    c.st = hr::state().ATA.ST;
    c.kl = hr::state().ATA.KKL;
    // The chosen staff numbers are rows of GRUPES under one fixed key prefix, one number as text
    // in each REIKSME. An empty REIKSME starts the walk at the front of that prefix, and the first
    // row with another prefix ends it.
    auto& g = ctx.table<db::GRUPES>();
    g.clear();
    g.rec.PROG_ID = app::state().PROGID;
    g.rec.ID = 1;
    g.rec.FAILAS = 6;
    g.rec.GRUPE = 1;
    g.rec.REIKSME = QString();
    g.setFrom(db::GRUPES::INV_KEY);
    while (g.next() && g.rec.PROG_ID == app::state().PROGID && g.rec.ID == 1 && g.rec.FAILAS == 6 && g.rec.GRUPE == 1)
        c.group.insert(g.rec.REIKSME.str().trimmed().toInt());
    ctx.error().clear();
    return c;
}

// Writes back the three single values only; the staff list stays in GRUPES, where current() reads
// it again.
void SheetChoice::store() const {
    hr::state().ATA.TNA = tn;
    hr::state().ATA.ST = st;
    hr::state().ATA.KKL = kl;
}

namespace {
// A single staff number outranks the list: with tn 15 and a list of 20 and 30, only 15 passes.
// With neither set, everyone passes.
bool employeeChosen(const SheetChoice& c, int tn) {
    if (c.tn != 0) return tn == c.tn;
    return c.group.empty() || c.group.count(tn) > 0;
}
}  // namespace

// Zero in the department or collective means no restriction; the conditions that are set must all
// hold.
bool TAB_SPV2_R_F1(const SheetChoice& c, const db::DTABEL_Rec& r) {
    if (c.st != 0 && c.st != r.ST) return false;
    if (c.kl != 0 && c.kl != r.KL) return false;
    return employeeChosen(c, r.TN);
}

// Takes the filter as typed text. Blank or non-numeric text converts to 0 and so does not filter.
bool TAB_FILT(const QString& department, const QString& collective, const db::DTABEL_Rec& r) {
    const int st = department.trimmed().toInt(), kl = collective.trimmed().toInt();
    return (st == 0 || st == r.ST) && (kl == 0 || kl == r.KL);
}

// Group sheets carry no department or collective, so only the employee part of the choice applies.
bool TAB_SPV2G_R_F1(const SheetChoice& c, const db::DGTABEL_Rec& r) { return employeeChosen(c, r.TN); }

// ---------------------------------------------------------------- the rows

namespace {
// A walk's end: past the last row (error 33 or none) or a failed read.
SheetRead readEnd(st::Context& ctx, bool any) {
    // The code must be taken before anything clears it. `any` tells a walk that broke off after
    // some rows from one that failed before its first.
    const int code = ctx.errorCode();
    if (code == 0 || code == 33) {
        ctx.error().clear();
        return SheetRead::Done;
    }
    return any ? SheetRead::Broken : SheetRead::NotOpened;
}

// Room for the records of the first n components of the key in the buffer,
// counted by the database from the key without reading a record: a month's
// sheets are large, and each is then copied once.
template <typename Rec>
void makeRoom(st::Context& ctx, st::Table& t, int key, int n, std::vector<Rec>& rows) {
    // The caller must already have put the first n key fields in the record buffer. The count
    // includes rows the choice will reject, so it is an upper limit for the reservation and never
    // changes the result.
    std::vector<int64_t> count;
    if (t.counts({t.keyPrefix(key, n)}, count) && count.size() == 1 && count[0] > 0) rows.reserve(size_t(count[0]));
    ctx.error().clear();  // a table that cannot count is read all the same
}
}  // namespace

std::vector<db::DTABEL_Rec> monthSheets(st::Context& ctx, int year, int month, const SheetChoice& c, SheetRead* how) {
    std::vector<db::DTABEL_Rec> rows;
    auto& t = ctx.table<db::DTABEL>();
    t.clear();
    t.rec.METAI = int16_t(year);
    t.rec.MENUO = uint8_t(month);
    t.rec.PVT = QString();
    makeRoom(ctx, t, db::DTABEL::PVT_KEY, 2, rows);
    t.setFrom(db::DTABEL::PVT_KEY);
    bool any = false;
    while (t.next() && t.rec.METAI == year && t.rec.MENUO == month) {
        // Set before the filter, so a month whose rows are all rejected still counts as one that
        // was read.
        any = true;
        if (TAB_SPV2_R_F1(c, t.rec)) rows.push_back(t.rec);
    }
    const SheetRead end = readEnd(ctx, any);
    if (how) *how = end;
    return rows;
}

std::vector<db::DGTABEL_Rec> groupSheets(st::Context& ctx, int year, int month, int32_t group, const SheetChoice& c,
                                         SheetRead* how) {
    std::vector<db::DGTABEL_Rec> rows;
    auto& t = ctx.table<db::DGTABEL>();
    t.clear();
    t.rec.GRUPE = group;
    t.rec.METAI = int16_t(year);
    t.rec.MENUO = uint8_t(month);
    makeRoom(ctx, t, db::DGTABEL::PVT_KEY, 3, rows);
    t.setFrom(db::DGTABEL::PVT_KEY);
    bool any = false;
    while (t.next() && t.rec.GRUPE == group && t.rec.METAI == year && t.rec.MENUO == month) {
        any = true;
        if (TAB_SPV2G_R_F1(c, t.rec)) rows.push_back(t.rec);
    }
    const SheetRead end = readEnd(ctx, any);
    if (how) *how = end;
    return rows;
}

// ---------------------------------------------------------------- the month

SheetMonth readSheetMonth(st::Context& ctx, int year, int month, const std::set<int32_t>& linked, const std::set<int>& staff) {
    SheetMonth m;
    m.year = year;
    m.month = month;
    // Needs m.year and m.month, which m.days() works from; both bounds are day numbers and
    // inclusive.
    const int32_t first = st::dayNumber(year, month, 1), last = st::dayNumber(year, month, m.days());

    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    z.next();
    const auto& opts = z.rec.STR_POZ;
    m.options.nightCounts = db::positionOn(opts, db::opt::TimesheetPrintSetting);
    m.options.vmMarks = db::positionOn(opts, db::opt::TimesheetPrintVariant);
    m.options.noSearch = db::positionOn(opts, db::opt::TimesheetWithoutSchedule);
    m.options.companyOnAbsence = db::positionOn(opts, db::opt::TimesheetOption);
    m.options.smallType = db::positionOn(opts, db::opt::Spv2Option);
    // This option holds a digit, not a plain switch: 1 to 9 turn it on, while 0, a blank or a
    // letter leave it off.
    const QChar byCollective = db::positionOf(opts, db::opt::ScheduleGroupOption);
    m.options.byCollective = byCollective.isDigit() && byCollective != QLatin1Char('0');

    // The month's schedules of every kind.  Of several company schedules of
    // the month the first in owner, position and share order stands for the
    // company.
    auto& g = ctx.table<db::DTGRAF>();
    // The number comes last to settle ties between schedules alike in the first three fields.
    auto uniOrder = [](const db::DTGRAF_Rec& x) {
        return std::make_tuple(int(x.NN), int(x.ETAT_NR), st::Decimal(x.ETATAS), int32_t(x.NR));
    };
    for (int kind = 0; kind <= 3; ++kind) {
        g.clear();
        g.rec.POZ = uint8_t(kind);
        g.rec.METAI = int16_t(year);
        g.rec.MENUO = uint8_t(month);
        g.setFrom(db::DTGRAF::POZ_KEY);
        while (g.next() && g.rec.POZ == kind && g.rec.METAI == year && g.rec.MENUO == month) {
            m.schedules.emplace(g.rec.NR, g.rec);
            // Only kind 0 competes for the company schedule; the smallest tuple wins whatever
            // order the key delivers the rows in.
            if (kind == 0 && (!m.company || uniOrder(g.rec) < uniOrder(*m.company))) m.company = g.rec;
        }
    }
    // Must run before the breaks are read, since that loop goes over m.schedules and would
    // otherwise miss the linked ones. A number that is not found simply gets no entry.
    for (int32_t nr : linked) {
        if (nr == 0 || m.schedules.count(nr)) continue;
        g.clear();
        g.rec.NR = nr;
        if (g.get(db::DTGRAF::NE_KEY)) m.schedules.emplace(nr, g.rec);
    }
    auto& b = ctx.table<db::DTPERTR>();
    for (const auto& [nr, sched] : m.schedules) {
        std::array<int64_t, 31> minutes{};
        bool any = false;
        b.clear();
        b.rec.GRAF_NR = nr;
        b.setFrom(db::DTPERTR::NR_KEY);
        while (b.next() && b.rec.GRAF_NR == nr) {
            // The day becomes an array index below, so a row outside 1-31 is passed over.
            if (b.rec.DIENA < 1 || b.rec.DIENA > 31) continue;
            const st::Decimal span = MIN_MINUS(b.rec.PERTR_PR, b.rec.PERTR_PAB);
            // Breaks of one day add up: 45 and 15 minutes give 60. A schedule without any usable
            // break row gets no entry in breakMinutes.
            minutes[size_t(b.rec.DIENA - 1)] += span.toInt();
            any = true;
        }
        if (any) m.breakMinutes.emplace(nr, minutes);
    }

    // The cards, leaves and trips of the printed employees.
    auto& a = ctx.table<db::ZM01A>();
    a.set(db::ZM01A::TN_KEY);
    while (a.next())
        if (staff.count(a.rec.TN)) m.cards.emplace(int(a.rec.TN), a.rec);
    // Clips the period to the month and sets one bit per day. A leave from the 28th of the
    // previous month to the 3rd sets bits 0-2, value 7. Stored positions count from 0, so 0
    // becomes position 1, and 9 becomes 0, the entry for every position. Overlapping periods
    // merge, as the bits are only ever added.
    auto mark = [&](int tn, uint8_t stored, int32_t from, int32_t to) {
        if (!staff.count(tn) || to < first || from > last) return;
        const int position = stored == 9 ? 0 : stored + 1;
        uint32_t& bits = m.leaveOrTrip[{tn, position}];
        for (int32_t d = std::max(from, first); d <= std::min(to, last); ++d) bits |= 1u << (d - first);
    };
    // A non-zero ND replaces APB as the last day of the leave.
    auto& v = ctx.table<db::ATOST>();
    v.set(db::ATOST::TN_KEY);
    while (v.next()) mark(v.rec.TN, v.rec.ET_NR, v.rec.APR, v.rec.ND != 0 ? int32_t(v.rec.ND) : int32_t(v.rec.APB));
    auto& k = ctx.table<db::KOM_DIRB>();
    k.set(db::KOM_DIRB::TN_KEY);
    while (k.next()) mark(k.rec.TN, k.rec.ET_NR, k.rec.NUO, k.rec.IKI);

    std::vector<int> typeCodes;
    auto& types = ctx.table<db::ATOIST>();
    types.set(-1);
    while (types.next()) typeCodes.push_back(types.rec.TAB_ROD);
    m.absenceCodes = NEATVYK_ROD(typeCodes);

    auto& p = ctx.table<db::PAVAD>();
    // Names are keyed by list and code together, because the same code can occur in several lists.
    for (int list : {2, 9, 33, 37, 38, 139, 153}) {
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.setFrom(db::PAVAD::NR_KEY);
        while (p.next() && p.rec.ZNR == list) m.names[{list, int(p.rec.KOD)}] = p.rec.PAV.str();
    }

    m.dayMarks = dayTypeMarks(year, month, monthHolidays(ctx, year, month));
    // The walks above run until a read fails or the key changes, so a leftover end code must not
    // reach the caller.
    ctx.error().clear();
    return m;
}

std::set<int32_t> monthHolidays(st::Context& ctx, int year, int month) {
    return holidaysBetween(ctx, st::dayNumber(year, month, 1), st::dayNumber(year, month, daysInMonth(year, month)));
}

// Covers the tables the reads here take from the context, with one of the two sheet tables
// according to `group`. A read added above from another table needs its entry here too.
std::vector<st::Table*> sheetPrintTables(st::Context& ctx, bool group) {
    std::vector<st::Table*> t = {&ctx.table<db::ATOIST>(),    &ctx.table<db::ATOST>(),    &ctx.table<db::DTGRAF>(),
                                 &ctx.table<db::GRUPES>(),    &ctx.table<db::KOM_DIRB>(), &ctx.table<db::PAVAD>(),
                                 &ctx.table<db::SVENTINES>(), &ctx.table<db::ZIM14>(),    &ctx.table<db::ZM01A>(),
                                 &ctx.table<db::DTPERTR>()};
    if (group) t.push_back(&ctx.table<db::DGTABEL>());
    else t.push_back(&ctx.table<db::DTABEL>());
    return t;
}

}  // namespace hr
