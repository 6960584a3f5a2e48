// The automatic filling of one month for the whole company: 1,000 employees
// (BENCH_ROWS to change), a company schedule, every tenth employee on a
// vacation and every fifteenth on sick leave; first every sheet new, then
// every sheet formed again after "P&errašyti visus", both passes in each of
// several rounds (BENCH_REPS), medians printed.  Each pass is put
// beside its limit (bench_limit.h): the rows the fill reads read once and
// the sheets it added or formed again written in one transaction, and the
// statements the fill sent are counted.  BENCH_PG (or SUITE_TEST_PG) names a server: the embedded store
// and the server are then measured in the same run, round by round in turn,
// and their ratio printed; without it the embedded store alone.
#include "bench_employees.h"
#include "bench_limit.h"
#include "hr/timesheets/month_runs.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/warnings.h"

#include <cstdio>

namespace {

constexpr int kYear = 2020, kMonth = 6;  // the month every bench employee works in

// The overwrite question answered "P&errašyti visus", anything else by its
// default button.
struct Answers final : ui::MessageSeam {
    Answers() { ui::setMessageSeam(this); }
    ~Answers() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override { return m.labels.size() == 4 ? 1 : m.defaultButton; }
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

void addMonth(st::Context& ctx, int rows) {
    auto& g = ctx.table<db::DTGRAF>();
    auto& a = ctx.table<db::ATOST>();
    auto& b = ctx.table<db::BIULDAT>();
    ctx.begin(30, {&g, &a, &b});
    g.clear();
    g.rec.NR = 1;
    g.rec.POZ = 0;
    g.rec.METAI = kYear;
    g.rec.MENUO = kMonth;
    g.rec.ETAT_NR = 1;
    for (int d = 1; d <= 30; ++d) {
        const int wd = QDate(kYear, kMonth, d).dayOfWeek();
        g.rec.ROD[size_t(d - 1)] = int16_t(wd >= 6 ? 36 : 3);
        g.rec.VAL[size_t(d - 1)] = wd >= 6 ? st::Decimal(0) : st::Decimal(800, 2);
    }
    g.add();
    for (int tn = 10; tn <= rows; tn += 10) {
        a.clear();
        a.rec.ID = tn;
        a.rec.TN = int16_t(tn);
        a.rec.APR = st::dayNumber(kYear, kMonth, 8);
        a.rec.APB = st::dayNumber(kYear, kMonth, 19);
        a.rec.ET_NR = 9;
        a.add();
    }
    for (int tn = 15; tn <= rows; tn += 15) {
        b.clear();
        b.rec.TN = int16_t(tn);
        b.rec.NR = tn;
        b.rec.PR_DATA = st::dayNumber(kYear, kMonth, 22);
        b.rec.PAB_DATA = st::dayNumber(kYear, kMonth, 26);
        b.add();
    }
    ctx.commit();
}

// One store's bench: its data, the fill's run and its limits, and each
// pass's timings round by round.
struct Side {
    BenchStore s;
    int rows;
    hr::FillRun run;
    struct Pass {
        Pairing p;
        std::unique_ptr<limit::Limit> limit;
        hr::FillCount n;
    } passes[2];

    Side(bool server, int employees) : s(server), rows(employees) {
        std::fprintf(stderr, "preparing %d employees on %s...\n", rows, s.backendName());
        createAllTables(*s.ctx);
        addEmployees(*s.ctx, rows);
        st::Context& ctx = *s.ctx;
        ctx.table<db::ZIM14>().open();
        ctx.table<db::ZIM14>().clear();
        ctx.table<db::ZIM14>().add();
        for (st::Table* t : std::initializer_list<st::Table*>{
                 &ctx.table<db::DTABEL>(), &ctx.table<db::DTALIAS>(), &ctx.table<db::ZM01D>(), &ctx.table<db::ZM01A>(),
                 &ctx.table<db::PASKYR>(), &ctx.table<db::DTGRAF>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOIST>(),
                 &ctx.table<db::BIULDAT>(), &ctx.table<db::KOM_DIRB>(), &ctx.table<db::KVALIF>(), &ctx.table<db::PAVAD>()})
            t->open();
        addMonth(ctx, rows);
        s.settle();
        run.scope = 0;
        run.sheet.METAI = kYear;
        run.sheet.MENUO = kMonth;
        run.sheet.ETAT_NR = 1;
        run.sheet.DGRNN = 1;
        const char* names[2] = {"new sheets", "formed again"};
        for (int p = 0; p < 2; ++p) {
            passes[p].p.name = names[p];
            passes[p].limit = std::make_unique<limit::Limit>(s);
            limit::Limit& l = *passes[p].limit;
            for (st::Table* t : std::initializer_list<st::Table*>{
                     &ctx.table<db::ZM01A>(), &ctx.table<db::DTGRAF>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOIST>(),
                     &ctx.table<db::BIULDAT>(), &ctx.table<db::KOM_DIRB>(), &ctx.table<db::KVALIF>(), &ctx.table<db::PASKYR>(),
                     &ctx.table<db::PAVAD>(), &ctx.table<db::ZIM14>(), &ctx.table<db::DTALIAS>()})
                l.reads(*t);
            l.writes(ctx.table<db::DTALIAS>());
        }
    }

    // Both passes, each beside its limit: the sheets go first (outside what
    // is timed), so that the first pass adds them all.
    void round(int r) {
        st::Context& ctx = *s.ctx;
        passes[0].limit->empty(ctx.table<db::DTALIAS>());
        for (Pass& pass : passes) {
            limit::Limit& l = *pass.limit;
            Recording rec;
            if (r > 0) rec.stop();
            l.before();
            const double t0 = benchNow();
            const hr::MonthFill f = hr::prepareMonthFill(ctx, kYear, kMonth);
            pass.n = hr::TAB_NEW_F_RUN(ctx, f, run);
            pass.p.mine.push_back(benchNow() - t0);
            rec.stop();
            pass.p.trips = rec.trips();
            l.after();
            if (r == 0) l.check(rec.log);
            pass.p.raw.push_back(l.run());
            pass.p.failures = l.failures();
        }
    }

    void print(int reps) const {
        for (const Pass& p : passes) {
            printPairing(s, p.p);
            std::printf(
                "    %d employees: %d added, %d formed again, %d failed (%.2f ms a sheet, %.1f statements an "
                "employee); the limit: %s; medians of %d rounds\n",
                rows, p.n.added, p.n.rewritten, p.n.failed, 1000.0 * median(p.p.mine) / std::max(1, p.n.added + p.n.rewritten),
                double(p.p.trips) / std::max(1, rows), p.limit->difference().c_str(), reps);
        }
    }
};

}  // namespace

// With a server, the embedded store is measured in the same run, round by
// round in turn with the server, and the server's medians are put beside it.
int main() {
    Answers answers;
    const int rows = BenchStore::rows(1000);
    std::vector<std::unique_ptr<Side>> sides;
    sides.push_back(std::make_unique<Side>(false, rows));
    if (!BenchStore::pgServer().isEmpty()) sides.push_back(std::make_unique<Side>(true, rows));
    // Rounds (BENCH_REPS) of both passes, ours and the raw side's in turn,
    // each store in turn, so that the load drift of a shared machine lands
    // on all; medians.
    const int reps = BenchStore::reps(5);
    for (int r = 0; r < reps; ++r)
        for (auto& side : sides) side->round(r);
    printHeader();
    for (auto& side : sides) side->print(reps);
    if (sides.size() == 2) {
        for (int p = 0; p < 2; ++p) {
            const double lite = median(sides[0]->passes[p].p.mine), server = median(sides[1]->passes[p].p.mine);
            const double first = sides[1]->passes[p].p.mine.front() / std::max(1e-9, sides[0]->passes[p].p.mine.front());
            std::printf("PostgreSQL / SQLite in this run, %s: %.2f (first round: %.2f)\n", sides[0]->passes[p].p.name.c_str(),
                        lite > 0 ? server / lite : 0.0, first);
        }
    }
    std::fflush(stdout);
    return 0;
}
