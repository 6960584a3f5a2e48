/*
 * Counts one employee's vacation days by working year and prints them as a table. ATOST_PAN_R
 * reads the vacations in key order, loads the holidays over their span and hands both to
 * usageYears. The resulting rows are walked one at a time through a single UsageYear that the
 * layout's cells read while printing. The parameters travel separately through the shared
 * hr::state().
 */
#include "hr/vacations/usage_report.h"

#include "dialogs/values.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/vacations/entitlement.h"
#include "report/ruled_table.h"
#include "tables/absence.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>

namespace hr::vac {

using namespace rpt;

UsageParams UsageParams::defaults(const db::ZM01D_Rec& card, const QDate& today) {
    UsageParams p;
    p.firstYear = card.DPDAT != 0 ? st::dateOfDay(card.DPDAT).year() : today.year();
    p.until = st::dayNumber(today);
    return p;
}

UsageParams UsageParams::current() {
    UsageParams p;
    p.firstYear = hr::state().MET;
    p.until = hr::state().LAIK_DAT;
    return p;
}

// Writes the two fields that current() reads back, so a later store() replaces what an earlier one
// left.
void UsageParams::store() const {
    hr::state().MET = firstYear;
    hr::state().LAIK_DAT = until;
}

QString UsageYear::text() const { return dottedDate(from) + QStringLiteral(" / ") + dottedDate(to); }

// Works in three passes: lists the years, trims the vacations so that no day is held twice, then
// spreads each one over the years. The trimming looks only at the last period kept, so the
// vacations must come in order of start date.
std::vector<UsageYear> usageYears(int32_t hire, const std::vector<db::ATOST_Rec>& vacations, const TypeRows& types,
                                  const Holidays& h, const UsageParams& p) {
    std::vector<UsageYear> years;
    if (hire == 0 || p.until == 0) return years;
    const int lastYear = st::dateOfDay(p.until).year();
    for (int y = p.firstYear; y <= lastYear; ++y) {
        const int32_t s = anniversary(hire, y);
        // A year that has not begun by p.until is not listed, but the last one listed may end
        // after it. With an anniversary on 15 March and until on 1 February 2017, the list ends
        // with the year begun in 2016.
        if (s > p.until) break;
        years.push_back({s, anniversary(hire, y + 1) - 1});
    }
    // The passes below take years.front(), which needs at least one year.
    if (years.empty()) return years;
    struct Period {
        int32_t from, to;
        int cls, kind;
    };
    std::vector<Period> periods;
    for (const db::ATOST_Rec& r : vacations) {
        auto it = types.find(r.TIPAS);
        // cls 1 puts the days in both unpaid and special, kind 1 alone puts them in special only,
        // and annual days have both at 0.
        const int cls = it == types.end() ? 0 : (it->second.TIPAS == 0 ? 0 : 1);
        const int kind = it == types.end() ? 0 : (it->second.RUSIS == 0 ? 0 : 1);
        Period q{r.APR, vacationEnd(r), cls, kind};
        if (!periods.empty()) {
            const Period& kept = periods.back();
            if (q.from >= kept.from && q.to <= kept.to) continue;
            // Only the part beyond the kept period remains: after one from the 1st to the 10th,
            // one from the 8th to the 15th becomes the 11th to the 15th.
            if (q.from >= kept.from && q.from <= kept.to && q.to > kept.to) q.from = kept.to + 1;
        }
        periods.push_back(q);
    }
    for (Period q : periods) {
        // Only the days inside the listed years count.
        int32_t s = std::max(q.from, years.front().from);
        const int32_t e = q.to;
        // A vacation that ended before the first listed year has nothing left once its start is
        // moved up.
        if (e < s) continue;
        // Holidays are counted over the whole remaining vacation, before it is split between
        // years, and only for annual days.
        int holidays = q.cls == 0 && q.kind == 0 ? h.countIn(s, e) : 0;
        for (UsageYear& y : years) {
            int n = 0;
            bool goesOn = false;
            if (s >= y.from && e <= y.to) {
                n = e - s + 1;
            } else if (s >= y.from && s <= y.to && e > y.to) {
                n = y.to - s + 1;
                goesOn = true;
            } else {
                // The first day still to be counted lies outside this year, so a later one may
                // hold it.
                continue;
            }
            if (q.cls == 1) {
                y.unpaid += n;
                y.special += n;
            } else if (q.kind == 1) {
                y.special += n;
            } else {
                // Every holiday of an annual vacation comes off in the first
                // year it touches.
                y.annual += n - holidays;
                // Cleared so that the next year does not deduct them again. For 12 to 21 March
                // with one holiday and a year starting on 15 March, the first year gets 3 - 1 = 2
                // days and the second 7.
                holidays = 0;
            }
            if (!goesOn) break;
            // The rest goes on from the first day of the next year; days beyond the last listed
            // year are left uncounted.
            s = y.to + 1;
        }
    }
    return years;
}

namespace {

const FontSpec kBody = font(QStringLiteral("Arial"), 9);
const FontSpec kHead = font(QStringLiteral("Arial"), 9, true);

// The cells keep the pointer cur, not a copy of the row, so the object must outlive the report run
// and be filled before each detail band.
Layout usageLayout(const ReportSession& s, const db::ZM01D_Rec& card, const UsageYear* cur) {
    Layout l;
    l.title = kUsageTitle;
    const RuledTable t({0, 2600, 3700, 4800, 6100, 7200}, {20, 40, 190, kHead, Qt::AlignHCenter}, {40, 20, 190, kBody}, 10);
    Band h;
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(0, i * 180, 4500, 180, s.company[i], kBody));
    h.elements.push_back(field(
        4800, 0, 2400, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page)); }, kBody,
        Qt::AlignRight));
    h.elements.push_back(text(4800, 180, 2400, 180, dottedDate(st::dayNumber(s.printed.date())), kBody, Qt::AlignRight));
    h.elements.push_back(text(4800, 360, 2400, 180, s.printed.time().toString(QStringLiteral("HH:mm")), kBody, Qt::AlignRight));
    h.elements.push_back(text(0, 700, t.right(), 260, QStringLiteral("Atostogų panaudojimo informacija"),
                              font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    h.elements.push_back(text(0, 1000, t.right(), 200,
                              QString::number(card.TN) + QStringLiteral("  ") + app::rclip(card.PVT.str()), kHead,
                              Qt::AlignHCenter));
    const int top = 1300, hh = 260;
    h.height = top + t.head(h, top, hh,
                            {QStringLiteral("Per laikotarpį"), QStringLiteral("Kasmetinės"), QStringLiteral("Tikslinės"),
                             QStringLiteral("(iš jų neapmokamos)"), QStringLiteral("Viso")});
    l.pageHeader = h;
    Band d = t.row(230);
    t.cell(d, 0, [cur](const RunInfo&) { return Value(cur->text().left(25)); });
    // Takes a function instead of a number because the layout is built before cur holds any row.
    auto num = [&](int c, std::function<int()> v, const QString& pic) {
        t.cell(
            d, c, [v](const RunInfo&) { return Value(int64_t(v())); }, Qt::AlignRight, pic);
    };
    num(
        1, [cur] { return cur->annual; }, QStringLiteral("@n5b"));
    num(
        2, [cur] { return cur->special; }, QStringLiteral("@n5b"));
    num(
        3, [cur] { return cur->unpaid; }, QStringLiteral("@n5b"));
    num(
        4, [cur] { return cur->total(); }, QStringLiteral("@n5"));
    l.details[0] = d;
    return l;
}

}  // namespace

RunResult ATOST_PAN_R(st::Context& ctx, Host& host, const ReportSession& s, const db::ZM01D_Rec& card, const UsageParams& p) {
    if (card.DPDAT == 0) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Trūksta duomenų");
        m.text = QStringLiteral("Nėra priėmimo į darbą datos");
        m.icon = ui::Icon::Information;
        ui::messageSeam().ask(m);
        return {};
    }
    std::vector<db::ATOST_Rec> vacations;
    {
        auto& a = ctx.table<db::ATOST>();
        ui::TableUse use(a, 1);
        // With the other key fields cleared, setting TN alone starts the read at the employee's
        // first row; the loop ends at the first row of another employee.
        a.clear();
        a.rec.TN = card.TN;
        a.setFrom(db::ATOST::TN_KEY);
        while (a.next() && a.rec.TN == card.TN) vacations.push_back(a.rec);
        ctx.error().clear();
    }
    int32_t from = 0, to = 0;
    // Finds the span the holidays are needed for. The latest end is searched for separately, since
    // the vacation that starts last need not end last.
    for (const db::ATOST_Rec& r : vacations) {
        if (from == 0 || r.APR < from) from = r.APR;
        to = std::max(to, vacationEnd(r));
    }
    // Without vacations from and to stay 0, so there is no span to read.
    const Holidays h = vacations.empty() ? Holidays{} : readHolidays(ctx, from, to);
    UsageYear cur;
    // The row is copied into cur before the detail band is issued; the other order would print the
    // previous row's figures.
    ListWalk<UsageYear> walk(usageYears(card.DPDAT, vacations, readTypes(ctx), h, p), [&cur](Engine& e, const UsageYear& y) {
        cur = y;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk, usageLayout(s, card, &cur), ro);
}

}  // namespace hr::vac
