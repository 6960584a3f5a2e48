// The demo company's working time of the current month: the working-time
// codes, the company schedule, every employee's sheet filled from it by the
// monthly fill, and the sheets of one work group (with a fixed pay part, a
// tariff category and a few days of mobile work, and the month's payroll
// calendar amount), so that the timesheet windows, the working-time sheet
// prints and the group's pay sheets have rows to show at once.
#include "hr/core/new_data.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/month_codes.h"
#include "hr/timesheets/month_runs.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QDate>

#include <algorithm>

namespace hr {

namespace {

// The work group of the demo: the production department (groups are
// departments while company option 29 is off).
constexpr int kDemoGroup = 3;

db::DTGRAF_Rec companySchedule(st::Context& ctx, const QDate& first) {
    db::DTGRAF_Rec g{};
    g.NR = 1;
    g.POZ = 0;
    g.METAI = int16_t(first.year());
    g.MENUO = uint8_t(first.month());
    g.ETAT_NR = uint8_t(defaultPositionNumber(first.year(), first.month()));
    g.DST = 5;
    g.KOM = QStringLiteral("Įmonės darbo grafikas");
    g.D_NR = QStringLiteral("1");
    MonthDays m = emptyMonth(ctx, g);
    for (int wd = 1; wd <= 5; ++wd) {
        g.DDT[size_t(wd - 1)] = st::Decimal(800, 2);
        applyWeekdayLength(m, wd, st::Decimal(800, 2));
    }
    storeMonth(m, g);
    return g;
}

bool groupSheets(st::Context& ctx, const db::DTGRAF_Rec& g) {
    auto& cards = ctx.table<db::ZM01D>();
    auto& s = ctx.table<db::DGTABEL>();
    int n = 0;
    cards.set(db::ZM01D::TN_KEY);
    std::vector<db::ZM01D_Rec> members;
    const int32_t first = st::dayNumber(g.METAI, g.MENUO, 1);
    while (cards.next())
        if (cards.rec.ST == kDemoGroup && (cards.rec.ATDAT == 0 || cards.rec.ATDAT >= first)) members.push_back(cards.rec);
    ctx.error().clear();
    for (const db::ZM01D_Rec& c : members) {
        s.clear();
        s.rec.GRUPE = kDemoGroup;
        s.rec.METAI = g.METAI;
        s.rec.MENUO = g.MENUO;
        s.rec.TN = c.TN;
        s.rec.ETAT_NR = 1;
        s.rec.ETATAS = st::Decimal(1);
        s.rec.PAREIGOS = c.PAR;
        s.rec.DGRNN = g.NR;
        s.rec.PVT = c.PVT.str();
        // A member who leaves in the month works up to the day he leaves.
        const size_t days = c.ATDAT == 0 ? 31 : size_t(std::min<int32_t>(31, c.ATDAT - first + 1));
        for (size_t d = 0; d < days; ++d) {
            s.rec.ROD[d][0] = g.ROD[d];
            s.rec.VAL[d][0] = g.VAL[d];
        }
        // A little of everything: the first has two days of vacation, the
        // second overtime on the first working day, the third works five
        // days on the move.
        int mobile = 0;
        for (size_t d = 0; d < days && c.ATDAT == 0; ++d) {
            if (g.ROD[d] != kWorked) continue;
            if (n == 0 && (d == 1 || d == 2)) s.rec.ROD[d][0] = 16;
            if (n == 1) {
                s.rec.ROD[d][1] = 2;
                s.rec.VAL[d][1] = st::Decimal(200, 2);
                break;
            }
            if (n == 2 && mobile++ < 5) s.rec.ROD[d][0] = 40;
        }
        s.rec.PDUD = st::Decimal(120000, 2);
        if (!s.add()) return false;
        // The group is paid by the first tariff category.
        cards.clear();
        cards.rec.TN = c.TN;
        if (cards.get(db::ZM01D::TN_KEY)) {
            cards.rec.TKA = 1;
            if (!cards.put()) return false;
        }
        if (c.ATDAT == 0) ++n;
    }
    auto& t = ctx.table<db::TKAT>();
    t.clear();
    t.rec.TKA = 1;
    t.rec.TKPAV = QStringLiteral("Gamybos darbuotojai");
    t.rec.TKF = st::Decimal(50000, 4);
    if (!t.add()) return false;
    // The month's payroll calendar row, which the social-insurance demo may
    // have written already.
    auto& k = ctx.table<db::KAL>();
    k.clear();
    k.rec.MET = g.METAI;
    k.rec.M = g.MENUO;
    const bool present = k.get(db::KAL::M_KEY);
    if (!present) {
        ctx.error().clear();
        k.clear();
        k.rec.MET = g.METAI;
        k.rec.M = g.MENUO;
    }
    k.rec.PMI = st::Decimal(40000, 2);
    return present ? k.put() : k.add();
}

}  // namespace

bool writeDemoSheets(st::Context& ctx, const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    auto& p = ctx.table<db::PAVAD>();
    auto& g = ctx.table<db::DTGRAF>();
    ui::TableUse useP(p, 1), useG(g, 1), useH(ctx.table<db::SVENTINES>(), 1), useT(ctx.table<db::DTABEL>(), 1),
        useA(ctx.table<db::DTALIAS>(), 1), useZ(ctx.table<db::ZM01D>(), 1), useZA(ctx.table<db::ZM01A>(), 1),
        useO(ctx.table<db::PASKYR>(), 1), useV(ctx.table<db::ATOST>(), 1), useVT(ctx.table<db::ATOIST>(), 1),
        useB(ctx.table<db::BIULDAT>(), 1), useK(ctx.table<db::KOM_DIRB>(), 1), useQ(ctx.table<db::KVALIF>(), 1),
        useC(ctx.table<db::ZIM14>(), 1), useS(ctx.table<db::DGTABEL>(), 1), useTK(ctx.table<db::TKAT>(), 1),
        useKL(ctx.table<db::KAL>(), 1);
    INIT_139(ctx);
    g.rec = companySchedule(ctx, first);
    if (!g.add()) return false;
    const MonthFill fill = prepareMonthFill(ctx, first.year(), first.month());
    FillRun run;
    run.scope = 0;
    run.sheet.METAI = int16_t(first.year());
    run.sheet.MENUO = uint8_t(first.month());
    run.sheet.ETAT_NR = 1;
    run.sheet.DGRNN = 1;
    const FillCount made = TAB_NEW_F_RUN(ctx, fill, run);
    if (made.failed != 0 || made.added == 0) return false;
    g.clear();
    g.rec.NR = 1;
    if (!g.get(db::DTGRAF::NE_KEY)) return false;
    return groupSheets(ctx, g.rec);
}

}  // namespace hr
