// The automatic filling of one month for the whole company: 1,000 employees
// (BENCH_ROWS to change), a company schedule, every tenth employee on a
// vacation and every fifteenth on sick leave; first every sheet new, then
// every sheet formed again after "P&errašyti visus", both passes in each of
// several rounds (BENCH_REPS), medians printed.  Each pass is put
// beside a raw sqlite3 or libpq program that reads the same rows and writes
// the same sheets in one transaction, and the statements the fill sent are
// counted.  BENCH_PG (or SUITE_TEST_PG) names a server: the embedded store
// and the server are then measured in the same run, round by round in turn,
// and their ratio printed; without it the embedded store alone.
#include "hr/timesheets/month_runs.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/warnings.h"

#include "bench_employees.h"
#include "bench_store.h"
#include "raw_fill.h"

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

// One store's bench: its data, the fill's run and the raw side, and each
// pass's timings round by round.
struct Side {
    BenchStore s;
    int rows;
    hr::FillRun run;
    std::unique_ptr<RawFill> raw;
    struct Pass {
        const char* name;
        std::vector<double> mine, raw;
        hr::FillCount n;
        uint64_t sent = 0;
    } passes[2] = {{"new sheets", {}, {}, {}, 0}, {"formed again", {}, {}, {}, 0}};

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
        std::vector<std::string> reads;
        for (st::Table* t : std::initializer_list<st::Table*>{
                 &ctx.table<db::ZM01A>(), &ctx.table<db::DTGRAF>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOIST>(),
                 &ctx.table<db::BIULDAT>(), &ctx.table<db::KOM_DIRB>(), &ctx.table<db::KVALIF>(),
                 &ctx.table<db::DTALIAS>()})
            reads.push_back(st::quoteIdent(t->state().loc.table));
        raw = std::make_unique<RawFill>(s, reads, st::quoteIdent(ctx.table<db::DTALIAS>().state().loc.table));
    }

    // Both passes, each beside the raw side.
    void round() {
        st::Context& ctx = *s.ctx;
        raw->clearSheets();
        for (int p = 0; p < 2; ++p) {
            const uint64_t sent0 = st::Connection::totalSent();
            const double t0 = benchNow();
            const hr::MonthFill f = hr::prepareMonthFill(ctx, kYear, kMonth);
            passes[p].n = hr::TAB_NEW_F_RUN(ctx, f, run);
            passes[p].mine.push_back(benchNow() - t0);
            passes[p].sent = st::Connection::totalSent() - sent0;
            // The raw side writes the same sheets: anew over the ones just
            // added (deleting them first), or over the rows just formed again.
            raw->takeSheets();
            passes[p].raw.push_back(raw->run(p == 0));
        }
    }

    void print(int reps) const {
        for (const Pass& p : passes) {
            const double took = median(p.mine), rawTook = median(p.raw);
            std::printf("%s, %d employees, %s: %d added, %d formed again, %d failed in %.3f s (%.2f ms a sheet); "
                        "raw %.3f s for %zu sheets (ratio %.1f); %llu statements (%.1f an employee); medians of %d "
                        "rounds%s\n",
                        s.backendName(), rows, p.name, p.n.added, p.n.rewritten, p.n.failed, took,
                        1000.0 * took / std::max(1, p.n.added + p.n.rewritten), rawTook, raw->sheets(),
                        rawTook > 0 ? took / rawTook : 0.0, static_cast<unsigned long long>(p.sent),
                        double(p.sent) / std::max(1, rows), reps, raw->failures ? " (raw writes failed)" : "");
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
        for (auto& side : sides) side->round();
    for (auto& side : sides) side->print(reps);
    if (sides.size() == 2) {
        for (int p = 0; p < 2; ++p) {
            const double lite = median(sides[0]->passes[p].mine), server = median(sides[1]->passes[p].mine);
            const double first = sides[1]->passes[p].mine.front() / std::max(1e-9, sides[0]->passes[p].mine.front());
            std::printf("PostgreSQL / SQLite in this run, %s: %.2f (first round: %.2f)\n",
                        sides[0]->passes[p].name, lite > 0 ? server / lite : 0.0, first);
        }
    }
    std::fflush(stdout);
    return 0;
}
