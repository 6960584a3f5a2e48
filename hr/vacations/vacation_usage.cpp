/*
 * Gathers the annual vacations of the employees who pass the run's filters, one row each, counts
 * their days and prints them grouped by unit and employee. SURINKIMAS and ATA52_R4 both go through
 * collect, which reads cards and vacations into memory, writes the rows to a work table of the
 * run's own and reads them back; sortRows orders them afterwards. DIENOS does the counting and
 * turns to the timesheet schedules only for an interrupted vacation. When printing, the walk puts
 * a row into one shared Current, from which the layout's fields read.
 */
#include "hr/vacations/vacation_usage.h"

#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/vacations/report_rows.h"
#include "hr/vacations/seniority.h"
#include "report/ruled_table.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "storage/store.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <optional>

namespace hr::vac::usage {

using namespace rpt;

// The schedule flag lives in hr::state(), apart from the base's choices. order is not read here
// and stays 0, the order by name, until the caller sets it.
UsageChoice UsageChoice::current() {
    UsageChoice c;
    c.load();
    c.bySchedules = hr::state().DARB_GRAF_POZ;
    return c;
}

void UsageChoice::store() const {
    save();
    hr::state().DARB_GRAF_POZ = bySchedules;
}

void UsageChoice::resetForRun(const QDate& today) {
    ReportChoice::resetForRun(today);
    hr::state().DARB_GRAF_POZ = false;
}

// Both ends count, and from after to gives 0. The 5 asks isWorkingDay for a five-day week,
// whatever week the employee works.
int DARBO_DIENOS(int32_t from, int32_t to, const Holidays& h) {
    int n = 0;
    for (int32_t d = from; d <= to; ++d)
        if (isWorkingDay(d, 5, h)) ++n;
    return n;
}

// Without an interruption the working days are the figure recorded in PD; with one they are
// counted anew over the whole span. AT_NUTR is the last day taken, so the rest starts on the next
// day: days 100 to 113 cut at 106 give 14 calendar days less the holidays, and 113 - 106 = 7 not
// taken, days 107 to 113.
DayCounts DIENOS(const db::ATAP01_Rec& r, const Holidays& h, const ScheduleDays& bySchedule) {
    DayCounts c;
    const int32_t from = r.AT_PR, to = r.AT_PB, cut = r.AT_NUTR;
    if (from == 0 || to == 0) return c;
    c.calendar = to - from + 1 - h.countIn(from, to);
    if (cut == 0) {
        c.working = int(r.PD.value().toInt());
        return c;
    }
    c.notTakenCalendar = to - cut;
    auto working = [&](int32_t a, int32_t b) { return bySchedule ? bySchedule(a, b) : DARBO_DIENOS(a, b, h); };
    c.working = working(from, to);
    c.notTakenWorking = working(cut + 1, to);
    return c;
}

// Asks scheduleOf once for each month touched: 28 January to 3 February is done as 28 to 31
// January and then 1 to 3 February. In a month with a schedule its values alone decide, so a
// weekend or holiday with hours counts; h matters only for the months without one.
int scheduledDays(int32_t from, int32_t to, const Holidays& h,
                  const std::function<const db::DTGRAF_Rec*(int year, int month)>& scheduleOf) {
    int n = 0;
    for (int32_t d = from; d <= to;) {
        const QDate day = st::dateOfDay(d);
        const int32_t monthEnd = std::min(to, st::dayNumber(day.year(), day.month(), day.daysInMonth()));
        if (const db::DTGRAF_Rec* g = scheduleOf(day.year(), day.month())) {
            // VAL starts at index 0, so the 28th is VAL[27]; a value of 0 is a day not counted.
            for (int32_t x = d; x <= monthEnd; ++x)
                if (!g->VAL[size_t(st::dateOfDay(x).day() - 1)].value().isZero()) ++n;
        } else {
            n += DARBO_DIENOS(d, monthEnd, h);
        }
        d = monthEnd + 1;
    }
    return n;
}

namespace {

// The run's work table: the layout of ATAP01 under a name of the run's own
// in the work directory (the process and the run's serial in it, as two
// programs of a workstation share the directory), made empty for the run
// and removed after it.  A table a program that is gone left is removed
// when the next run starts.
class OwnWorkTable {
public:
    // t is given the address of state_, so state_ must stay declared before it. The serial runs
    // through the whole process, which keeps two runs of one program apart as well.
    explicit OwnWorkTable(st::Context& ctx) : ctx_(ctx), state_(db::ATAP01::decl()), t(ctx, &state_) {
        static std::atomic<int> serial{0};
        sweep();
        t.setName(nameOf(QCoreApplication::applicationPid(), ++serial));
    }
    // Clearing the error keeps a failed removal from showing up in later work, but it also drops
    // the error of the run itself: its text must be taken while this object lives.
    ~OwnWorkTable() {
        t.remove();
        ctx_.error().clear();
    }
    OwnWorkTable(const OwnWorkTable&) = delete;
    OwnWorkTable& operator=(const OwnWorkTable&) = delete;
    // The name is the run's own: there is nothing to empty first.
    bool make() { return t.create() && t.open(st::M_READWRITE | st::M_DENY_WRITE); }

private:
    QString nameOf(int64_t pid, int serial) const {
        return ctx_.store().workDir() + QStringLiteral("/Atap01vi_%1_%2.dat").arg(pid).arg(serial);
    }
    // Takes the process id and serial from a name such as _4711_2 and removes the table if that
    // process no longer runs. The name rebuilt from the two numbers must locate the very same
    // table, because the pattern alone would match other names holding two numbers. Other runs of
    // this process keep theirs, as its id is running.
    void sweep() {
        static const QRegularExpression pair(QStringLiteral("_(\\d+)_(\\d+)"));
        for (const std::string& table : ctx_.workTablesOf(db::ATAP01::decl())) {
            const QRegularExpressionMatch m = pair.match(QString::fromStdString(table));
            if (!m.hasMatch()) continue;
            const int64_t pid = m.captured(1).toLongLong();
            const QString name = nameOf(pid, m.captured(2).toInt());
            if (st::processRunning(pid) || ctx_.store().locate(name).table != table) continue;
            st::TableState s(db::ATAP01::decl());
            st::Tbl<db::ATAP01> left(ctx_, &s);
            left.setName(name);
            left.remove();
        }
        ctx_.error().clear();
    }
    st::Context& ctx_;
    st::TableState state_;

public:
    st::Tbl<db::ATAP01> t;
};

bool works(st::Context& ctx, const db::ZM01D_Rec& card, int32_t date, int position) {
    return usr::DARB_DIRB3(ctx, card.TN, date, hireDate(card, position), dismissalDate(card, position), position) == 1;
}

// The schedules of an employee's timesheets, month by month, read when an
// interrupted vacation first asks.
class TimesheetSchedules {
public:
    explicit TimesheetSchedules(st::Context& ctx) : ctx_(ctx) {}
    // Tries the timesheet of the position itself, then slot 0, which stands for the month as a
    // whole. The result is nullptr without a timesheet, without a schedule number on it or when
    // DTGRAF lacks that number; the caller then counts by the calendar. The pointer holds as long
    // as this object, since map entries do not move.
    const db::DTGRAF_Rec* of(int tn, int position, int year, int month) {
        if (tn != tn_) load(tn);
        auto it = months_.find({year, month, position});
        if (it == months_.end()) it = months_.find({year, month, 0});
        if (it == months_.end() || it->second == 0) return nullptr;
        auto g = schedules_.find(it->second);
        // Schedules are kept across employees. A number not found is kept too, as an empty entry,
        // so it is not looked up again.
        if (g == schedules_.end()) {
            auto& t = ctx_.table<db::DTGRAF>();
            t.clear();
            t.rec.NR = it->second;
            g = schedules_.emplace(it->second, t.get(db::DTGRAF::NE_KEY) ? std::optional(t.rec) : std::nullopt).first;
            ctx_.error().clear();
        }
        return g->second ? &*g->second : nullptr;
    }

private:
    // Only one employee's months are held at a time, so callers should ask employee by employee.
    // emplace leaves an existing key alone: if positions 2 and 3 both have a timesheet for a month
    // and 2 is read first, slot 0 keeps the schedule of 2.
    void load(int tn) {
        tn_ = tn;
        months_.clear();
        auto& t = ctx_.table<db::DTABEL>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.setFrom(db::DTABEL::TN_UNI_KEY);
        while (t.next() && t.rec.TN == tn) {
            months_.emplace(std::make_tuple(int(t.rec.METAI), int(t.rec.MENUO), int(t.rec.ETAT_NR)), t.rec.DGRNN.value());
            months_.emplace(std::make_tuple(int(t.rec.METAI), int(t.rec.MENUO), 0), t.rec.DGRNN.value());
        }
        ctx_.error().clear();
    }
    st::Context& ctx_;
    int tn_ = std::numeric_limits<int>::min();
    std::map<std::tuple<int, int, int>, int32_t> months_;
    std::map<int32_t, std::optional<db::DTGRAF_Rec>> schedules_;
};

// The order of the sort window's entry: its leading keys, then the first
// day and the position.
void sortRows(std::vector<UsageRow>& rows, int order) {
    // One tuple serves all the orders, with the unused places held constant: order 2 compares (ST,
    // name, 0, first day, position), order 3 (0, empty, TN, first day, position), and order 0 in
    // effect starts at the name.
    auto keys = [order](const db::ATAP01_Rec& r) {
        const int32_t lead = order == 1 ? int(r.KKL) : order == 2 ? int(r.ST) : order == 4 ? int(r.DEPART) : 0;
        return std::make_tuple(lead, order == 3 ? QByteArray() : nameOrder(r.PVT.str()), order == 3 ? int(r.TN) : 0,
                               int32_t(r.AT_PR), int(r.ET_NR));
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const UsageRow& a, const UsageRow& b) { return keys(a.row) < keys(b.row); });
}

}  // namespace

namespace {

// rows must come in empty, since the table's records are matched to it by place at the end. On
// false, after a failed make, add or send, rows may be partly filled.
bool collect(st::Context& ctx, const UsageChoice& c, OwnWorkTable& work, std::vector<UsageRow>& rows) {
    if (!work.make()) return false;
    st::Run run(ctx);
    ui::TableUses uses{ctx.table<db::ZM01D>(), ctx.table<db::ATOST>(), ctx.table<db::TAISEIL>(), ctx.table<db::PASKYR>()};
    // The timesheets and their schedules only when the days follow them.
    std::optional<ui::TableUses> schedulesUse;
    if (c.bySchedules) schedulesUse.emplace(std::vector<st::Table*>{&ctx.table<db::DTABEL>(), &ctx.table<db::DTGRAF>()});
    const int32_t lower = c.firstYear != 0 ? st::dayNumber(c.firstYear, 1, 1) : 0;
    std::vector<db::ZM01D_Rec> cards;
    {
        auto& z = ctx.table<db::ZM01D>();
        z.clear();
        // With no employee chosen the walk starts at the smallest number the field can hold; with
        // one chosen, the break stops it at the next number.
        z.rec.TN = int16_t(c.tn != 0 ? c.tn : std::numeric_limits<int16_t>::min());
        z.setFrom(db::ZM01D::TN_KEY);
        while (z.next()) {
            if (c.tn != 0 && z.rec.TN != c.tn) break;
            cards.push_back(z.rec);
        }
    }
    std::map<int, std::vector<db::ATOST_Rec>> vacations;
    {
        auto& a = ctx.table<db::ATOST>();
        a.clear();
        a.rec.TN = int16_t(c.tn != 0 ? c.tn : std::numeric_limits<int16_t>::min());
        a.setFrom(db::ATOST::TN_KEY);
        while (a.next()) {
            if (c.tn != 0 && a.rec.TN != c.tn) break;
            // LT0, the start of the working year, must lie from 1 January of the first year to
            // ordersUntil, both included. An employee without such a vacation gets no map entry
            // and is passed over below.
            if (hr::isAnnualType(a.rec.TIPAS) && a.rec.LT0 <= c.ordersUntil && a.rec.LT0 >= lower)
                vacations[a.rec.TN].push_back(a.rec);
        }
    }
    ctx.error().clear();
    // The span of all dated vacations, so the holidays are read once for everyone; last stays 0
    // when there are none.
    int32_t first = std::numeric_limits<int32_t>::max(), last = 0;
    for (const auto& [tn, list] : vacations)
        for (const db::ATOST_Rec& r : list)
            if (r.APR != 0 && r.APB != 0) {
                first = std::min(first, r.APR.value());
                last = std::max(last, r.APB.value());
            }
    const Holidays h = last != 0 ? readHolidays(ctx, first, last) : Holidays{};
    TimesheetSchedules schedules(ctx);
    auto& t = work.t;
    st::AddGroup adds;
    for (const db::ZM01D_Rec& z : cards) {
        if (c.unit != 0 && z.ST != c.unit) continue;
        if (c.department != 0 && z.DEPART != c.department) continue;
        auto v = vacations.find(z.TN);
        if (v == vacations.end()) continue;
        // Work in one of the four positions on the date is enough, but a single failed test on the
        // card leaves out all of the employee's vacations.
        int held = 0;
        for (int n = 1; n <= 4; ++n) held += works(ctx, z, c.date, n) ? 1 : 0;
        if (held == 0 || z.DPDAT == 0 || z.NAUD_POZ != 0 || usr::NE_PERS_F1(z) == 1 || usr::TAIS_RINK(ctx, z) == 0) continue;
        for (const db::ATOST_Rec& r : v->second) {
            t.clear();
            db::ATAP01_Rec& w = t.rec;
            w.PVT = z.PVT.str();
            w.KKL = z.KKL;
            w.ST = z.ST;
            w.DEPART = z.DEPART;
            w.TN = z.TN;
            w.DPDATA = z.DPDAT;
            w.AT_PR = r.APR;
            w.AT_PB = r.APB;
            w.UZLAIKNUO = r.LT0;
            w.UZLAIKIKI = r.LT;
            w.LT = r.LT;
            w.AT_NUTR = r.ND;
            w.PD = st::Decimal(int(r.PAG));
            // ATOST numbers the positions from 0 and the work table from 1, so 0 becomes 1 and 3
            // becomes 4; 10 marks all positions and prints as V.
            w.ET_NR = uint8_t(r.ET_NR == hr::kAllPositions ? 10 : r.ET_NR + 1);
            if (!adds.add(t)) return false;
            const int position = r.ET_NR == hr::kAllPositions ? 0 : int(r.ET_NR) + 1;
            ScheduleDays bySchedule;
            if (c.bySchedules)
                bySchedule = [&, tn = int(z.TN), position](int32_t a, int32_t b) {
                    return scheduledDays(a, b, h, [&](int y, int m) { return schedules.of(tn, position, y, m); });
                };
            // Exactly one row goes in per add, in the same order, as the read-back depends on it.
            // w is the table's own buffer, copied here before the next clear().
            rows.push_back({w, DIENOS(w, h, bySchedule)});
        }
    }
    if (!adds.send()) return false;
    // The rows as the table holds them, in the order they were added: the
    // counts go with them by their place.
    t.clear();
    t.set(-1);
    size_t i = 0;
    while (t.next() && i < rows.size()) rows[i++].row = t.rec;
    ctx.error().clear();
    return true;
}

}  // namespace

// The caller gets copies, as the work table goes when this returns. Sorting has to wait until
// collect is done: earlier it would part the rows from their places in the table.
bool SURINKIMAS(st::Context& ctx, const UsageChoice& c, std::vector<UsageRow>& rows) {
    OwnWorkTable work(ctx);
    rows.clear();
    if (!collect(ctx, c, work, rows)) return false;
    sortRows(rows, c.order);
    return true;
}

namespace {

const FontSpec kBody = font(QStringLiteral("Arial"), 8);
const FontSpec kBold = font(QStringLiteral("Arial"), 8, true);
const FontSpec kHead = font(QStringLiteral("Times New Roman"), 8, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 12, true);

struct Current {
    UsageRow r;
    QString unitName;  // PAV_
};

QString span(int32_t a, int32_t b) {
    if (a == 0 && b == 0) return QString();
    return dashedDate(a) + QLatin1Char('-') + dashedDate(b);
}

// The fields read cur when they are printed, not now, so cur may still be empty here but must
// outlive the layout. Groups are added from the outside in.
Layout usageLayout(const ReportSession& s, const Current* cur) {
    Layout l;
    l.title = kUsageTitle;
    const RuledTable t({0, 1900, 2400, 2900, 4800, 5800, 6300, 6800, 7250}, {20, 10, 170, kHead, Qt::AlignHCenter},
                       {30, 15, 170, kBody}, 5);
    const int right = t.right();
    Band h = listPageHead(s, QStringLiteral("DARBUOTOJŲ ATOSTOGŲ PANAUDOJIMAS"), kBody, pageNumber, QStringLiteral("yyyy-MM-dd"),
                          right);
    h.elements.push_back(text(0, 880, right, 180, QStringLiteral("(Šiai dienai dirbantiems)"), kBody, Qt::AlignHCenter));
    h.height = 1100;
    l.pageHeader = h;

    Group unit;
    unit.key = [cur] { return Value(int64_t(cur->r.row.ST)); };
    Band uh;
    uh.height = 230;
    uh.keepWithNext = true;
    uh.elements.push_back(field(
        0, 30, right, 190, QString(),
        [cur](const RunInfo&) {
            return Value(QStringLiteral("Padalinys: ") + QString::number(cur->r.row.ST) + QLatin1Char(' ') + cur->unitName);
        },
        kBold));
    unit.header = uh;
    l.groups.push_back(std::move(unit));

    Group emp;
    emp.key = [cur] { return Value(int64_t(cur->r.row.TN)); };
    Band eh;
    eh.keepWithNext = true;
    eh.elements.push_back(line(0, 20, right, 0, 8));
    eh.elements.push_back(field(
        0, 60, 3600, 180, QString(), [cur](const RunInfo&) { return Value(cur->r.row.PVT.str()); }, kBold));
    eh.elements.push_back(field(
        3700, 60, 700, 180, QString(), [cur](const RunInfo&) { return Value(int64_t(cur->r.row.TN)); }, kBold));
    eh.elements.push_back(field(
        4500, 60, 2700, 180, QString(),
        [cur](const RunInfo&) { return Value(QStringLiteral("Dirba nuo ") + dashedDate(cur->r.row.DPDATA)); }, kBody));
    // The name line ends at 60 + 180 = 240 and the table head starts at 270; its own height and a
    // gap of 20 complete the band.
    eh.height =
        270 +
        t.head(eh, 270, 360, 0, {},
               {QStringLiteral("Atostogauta"), QStringLiteral("K.d."), QStringLiteral("D.d."), QStringLiteral("Už laikotarpį"),
                QStringLiteral("Nutraukta"), QStringLiteral("K.d."), QStringLiteral("D.d."), QStringLiteral("Et.")}) +
        20;
    emp.header = eh;
    Band ef;
    ef.height = 260;
    ef.elements.push_back(field(
        0, 30, 4800, 180, QString(),
        [cur](const RunInfo&) { return Value(QStringLiteral("Atostogos išnaudotos iki ") + dottedDate(cur->r.row.LT)); }, kBold));
    ef.elements.push_back(line(0, 230, right, 0, 8));
    emp.footer = ef;
    l.groups.push_back(std::move(emp));

    Band d = t.row(200, RuledTable::Rules::Sides);
    t.cell(d, 0, [cur](const RunInfo&) { return Value(span(cur->r.row.AT_PR, cur->r.row.AT_PB)); });
    auto count = [&](int c, std::function<int()> v) {
        t.cell(
            d, c, [v](const RunInfo&) { return Value(int64_t(v())); }, Qt::AlignRight, QStringLiteral("@n4b"));
    };
    count(1, [cur] { return cur->r.days.calendar; });
    count(2, [cur] { return cur->r.days.working; });
    t.cell(d, 3, [cur](const RunInfo&) { return Value(span(cur->r.row.UZLAIKNUO, cur->r.row.UZLAIKIKI)); });
    t.cell(
        d, 4, [cur](const RunInfo&) { return Value(dashedDate(cur->r.row.AT_NUTR)); }, Qt::AlignHCenter);
    count(5, [cur] { return cur->r.days.notTakenCalendar; });
    count(6, [cur] { return cur->r.days.notTakenWorking; });
    t.cell(
        d, 7,
        [cur](const RunInfo&) {
            const int n = cur->r.row.ET_NR;
            return Value(n == 10 ? QStringLiteral("V") : QString::number(n));
        },
        Qt::AlignHCenter);
    l.details[0] = d;
    return l;
}

}  // namespace

// The failure message is put together while work still lives, because its destructor clears the
// error. On success the rows move into the walk, and printing no longer reads the table.
RunResult ATA52_R4(st::Context& ctx, Host& host, const ReportSession& s, const UsageChoice& c) {
    std::vector<UsageRow> rows;
    OwnWorkTable work(ctx);
    dlg::LANGAS_P(1, 0);
    const bool made = collect(ctx, c, work, rows);
    dlg::LANGAS_P(0);
    if (!made) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.icon = ui::Icon::Exclamation;
        m.labels = {QStringLiteral("Tęsti")};
        m.defaultButton = 1;
        m.text = QStringLiteral("Klaida valant laikiną failą !|") + ctx.errorText() +
                 QStringLiteral("|Ataskaitos formavimas nutrauktas");
        ui::messageSeam().ask(m);
        return {};
    }
    sortRows(rows, c.order);
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    Current cur;
    // cur is filled before detail(0), so that the keys and fields see the new row.
    ListWalk<UsageRow> walk(std::move(rows), [&](Engine& e, const UsageRow& r) {
        cur.r = r;
        cur.unitName = dlg::PAVADIN(ctx, 2, r.row.ST);
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 1000;
    return runReport(host, walk, usageLayout(s, &cur), ro);
}

}  // namespace hr::vac::usage
