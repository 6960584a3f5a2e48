// The vacation engine: one working year's figures of every employee (1,000
// employees with 10 vacations and 2 entitlement changes each, BENCH_ROWS
// to change), one employee's balance list over 30 working years and 300
// vacations, and 1,000 vacations saved with 20 day rows each, a
// transaction each.  Each database part is put beside its limit
// (bench_limit.h): the tables read once, the rows written in one
// transaction; medians of alternating rounds.  BENCH_PG (or SUITE_TEST_PG)
// selects the server; without it the embedded store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "hr/vacations/balance_list.h"
#include "hr/vacations/entitlement.h"
#include "hr/vacations/seniority.h"
#include "hr/vacations/stored_balance.h"
#include "tables/absence.h"
#include "tables/positions.h"
#include "tables/worktime.h"

#include <cstdio>

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

// Fills the two tables for employees 1 to rows, which main reads back by the same range. TN is 16
// bits wide, so rows, and the one employee more that main adds, must stay within 32,767.
void addRows(st::Context& ctx, int rows) {
    auto& a = ctx.table<db::ATOST>();
    auto& p = ctx.table<db::PRATOST>();
    int32_t id = 1;
    // The inner loop advances tn, so this one only starts the next transaction. A full transaction
    // takes 500 employees with 12 rows each, 6,000 rows; the default 1,000 employees make two.
    for (int tn = 1; tn <= rows;) {
        ctx.begin(30, {&a, &p});
        for (int n = 0; n < 500 && tn <= rows; ++n, ++tn) {
            for (int v = 0; v < 10; ++v) {
                a.clear();
                a.rec.TN = int16_t(tn);
                // The tenth vacation, in 2024, gets type 5, the type whose class main sets by hand
                // before it calculates.
                a.rec.TIPAS = int16_t(v == 9 ? 5 : 0);
                // Starts spread over 1 to 20 July by employee number: for tn 7 and v 0 the
                // vacation runs from 8 to 21 July 2015, 14 days with both ends counted, and AD is
                // 28 June.
                a.rec.APR = D(2015 + v, 7, 1 + tn % 20);
                a.rec.APB = a.rec.APR + 13;
                a.rec.LT0 = D(2015 + v, 1, 1);
                a.rec.LT = D(2015 + v, 12, 31);
                a.rec.AD = a.rec.APR - 10;
                // Numbers run on across employees and transactions. They must stay below 900000,
                // where the long-serving employee's vacations begin.
                a.rec.ID = id++;
                a.add();
            }
            for (int c = 0; c < 2; ++c) {
                p.clear();
                p.rec.TN = int16_t(tn);
                // Two changes, on 1 March 2018 with 30 and 22, and on 1 March 2022 with 31 and 23.
                p.rec.METAI = D(2018 + 4 * c, 3, 1);
                p.rec.DNSK = int16_t(30 + c);
                p.rec.DD = int16_t(22 + c);
                p.rec.ETAT_NR = 1;
                p.add();
            }
        }
        ctx.commit();
    }
}

}  // namespace

// The parts run in a fixed order on one store: the year's figures come before the long-serving
// employee is added, and the saved vacations come last, so neither adds rows to the first
// measurement.
int main() {
    BenchStore s;
    const int rows = BenchStore::rows(1000);
    const int reps = BenchStore::reps(3);
    std::fprintf(stderr, "preparing %d employees on %s...\n", rows, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, rows);
    st::Context& ctx = *s.ctx;
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTA>(), &ctx.table<db::ATOSTD>(),
             &ctx.table<db::PRATOST>(), &ctx.table<db::BIULDAT>(), &ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>()})
        t->open();
    addRows(ctx, rows);
    s.settle();
    // Read once, outside every timing, and shared by the figures and the balance list.
    hr::vac::Company c = hr::vac::readCompany(ctx, hr::vac::newRulesStart());
    // Changes only this copy in memory; the stored rules stay as they are. It has to come before
    // the first calculation on the type 5 vacations.
    c.types.cls[5] = 1;

    // One working year's figures for everybody: the reading beside its limit.
    printHeader();
    limit::Limit l(s);
    // No condition is given, so the limit reads these eight tables whole.
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTA>(), &ctx.table<db::ATOSTD>(),
             &ctx.table<db::PRATOST>(), &ctx.table<db::BIULDAT>(), &ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>()})
        l.reads(*t);
    std::vector<double> figures;
    size_t employees = 0;
    st::Decimal sum(0);
    // Only the reading time is returned to be set beside the limit, since the limit calculates
    // nothing. The calculations follow in the same round and are timed apart.
    const Pairing read = limit::beside("a year's figures, reading", reps, l, [&] {
        const double t0 = benchNow();
        const std::vector<hr::vac::Employee> all = hr::vac::readEmployees(ctx, 1, rows);
        const double took = benchNow() - t0;
        // Started anew each round, so the total printed is that of one round, not of all of them.
        sum = st::Decimal(0);
        for (const hr::vac::Employee& e : all) {
            const hr::vac::YearQuery q{1, 2023, e.card.DPDAT, 0, false};
            sum += hr::vac::ATOST_TRUKME3N(e, c, q, true).days;
            sum += st::Decimal(hr::vac::STAZAS(e, 2023, e.card.DPDAT, 0, 1));
            sum += hr::vac::ATOST_LIK2N(e, c, 1, D(2023, 6, 30), true);
        }
        // Counted from t0, so this figure holds the reading as well as the calculations.
        figures.push_back(benchNow() - t0);
        employees = all.size();
        return took;
    });
    printPairing(s, read);
    // A median of 0.05 s over 2,000 employees prints as 50.0 ms and 25.0 ms a 1,000. The lower
    // bound of 1 keeps an empty result from dividing by zero.
    std::printf("    %zu employees: with their figures %.1f ms (%.1f ms a 1,000) [%s]\n", employees, 1000 * median(figures),
                1000 * median(figures) * 1000 / double(std::max<size_t>(1, employees)), sum.toString(2).toStdString().c_str());

    // One employee's balance list: 30 working years, 300 vacations.
    {
        auto& a = ctx.table<db::ATOST>();
        auto& z = ctx.table<db::ZM01D>();
        // The first number after those addRows used, so the 300 vacations below are all this
        // employee has.
        const int tn = rows + 1;
        ctx.begin(30, {&a, &z});
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QStringLiteral("Ilgametis Darbuotojas");
        z.rec.DPDAT = D(1996, 3, 1);
        // Kept on calendar days: every working year is counted and listed.
        db::setPosition(z.rec.PAP4, 26, QLatin1Char('1'));
        z.add();
        for (int v = 0; v < 300; ++v) {
            a.clear();
            a.rec.TN = int16_t(tn);
            a.rec.TIPAS = int16_t(v % 10 == 9 ? 5 : 0);
            // Ten vacations to a working year, 30 days apart: v 25 starts 150 days after 10 March
            // 1998, on 7 August, and ends on 11 August. The tenth starts on 5 December, still
            // inside its year.
            a.rec.APR = D(1996 + v / 10, 3, 10) + (v % 10) * 30;
            a.rec.APB = a.rec.APR + 4;
            a.rec.LT0 = D(1996 + v / 10, 3, 1);
            a.rec.LT = D(1997 + v / 10, 2, 28);
            a.rec.AD = a.rec.APR - 5;
            // Above the numbers of addRows and below 2000000, so the clean-up further down leaves
            // these rows alone.
            a.rec.ID = 900000 + v;
            a.add();
        }
        ctx.commit();
        db::ATOST_Rec vacation{};
        vacation.TN = int16_t(tn);
        for (int rep = 0; rep < reps; ++rep) {
            const double t0 = benchNow();
            const hr::vac::Employee e = hr::vac::readEmployee(ctx, z.rec);
            // 1 February 2026 falls in the thirtieth working year, which began on 1 March 2025.
            const std::vector<hr::vac::BalanceRow> list = hr::vac::balanceList(e, c, vacation, D(2026, 2, 1), 2026, true);
            const double took = benchNow() - t0;
            std::printf("%s: balance list of %zu working years over %zu vacations in %.1f ms\n", s.backendName(), list.size(),
                        e.vacations.size(), 1000 * took);
        }
    }

    // Vacations saved with their day rows, a transaction each, beside the
    // limit that adds the same rows in one transaction; the rows go again
    // before each round, so that each saves them anew.
    {
        auto& a = ctx.table<db::ATOST>();
        auto& d = ctx.table<db::ATOSTD>();
        // The reads above closed what they opened.
        for (st::Table* t : std::initializer_list<st::Table*>{&a, &d})
            if (!t->isOpen()) t->open();
        const int n = 1000;
        limit::Limit saved(s);
        saved.writes(a);
        saved.writes(d);
        // Takes out what a round saved, known by an ID of 2000000 or more. Before anything is
        // saved it finds no rows and deletes nothing.
        auto drop = [&] {
            ctx.begin(30, {&a, &d});
            d.clear();
            d.rec.ID = 2000000;
            // In ID order the saved day rows stand together at the end, so the walk starts at the
            // first of them.
            d.setFrom(db::ATOSTD::ID_KEY);
            std::vector<int64_t> gone;
            while (d.next()) gone.push_back(d.position());
            // Positions are gathered first and deleted afterwards, so no row vanishes under the
            // walk that is reading it.
            for (int64_t p : gone)
                if (d.getPosition(p)) d.del();
            gone.clear();
            a.clear();
            // This walk goes by employee, where saved vacations lie among the prepared ones, so
            // each row's ID must be checked.
            a.set(db::ATOST::TN_KEY);
            while (a.next())
                if (a.rec.ID >= 2000000) gone.push_back(a.position());
            for (int64_t p : gone)
                if (a.getPosition(p)) a.del();
            ctx.commit();
            s.settle();
        };
        const Pairing p = limit::beside("1,000 vacations saved", reps, saved,
                                        [&] {
                                            const double t0 = benchNow();
                                            for (int i = 0; i < n; ++i) {
                                                // Each vacation commits its own 21 rows, which makes
                                                // 1,000 commits a round.
                                                ctx.begin(2, {&a, &d});
                                                a.clear();
                                                // With fewer than 1,000 employees the numbers wrap:
                                                // with 300, vacation 300 goes to employee 1 again.
                                                a.rec.TN = int16_t(1 + i % rows);
                                                a.rec.APR = D(2026, 1, 5);
                                                a.rec.APB = D(2026, 2, 1);
                                                a.rec.ID = 2000000 + i;
                                                a.rec.PAG = 20;
                                                if (!a.add()) std::fprintf(stderr, "vacation: %d\n", ctx.errorCode());
                                                for (int day = 0; day < 20; ++day) {
                                                    d.clear();
                                                    d.rec.ID = 2000000 + i;
                                                    // Twenty days in a row, 5 to 24 January, weekends
                                                    // included.
                                                    d.rec.DAT = D(2026, 1, 5) + day;
                                                    d.rec.POZ = 1;
                                                    if (!d.add()) std::fprintf(stderr, "day row: %d\n", ctx.errorCode());
                                                }
                                                ctx.commit();
                                            }
                                            return benchNow() - t0;
                                        },
                                        {.prepare = drop});
        printPairing(s, p);
        std::printf("    %.3f ms a vacation (ours a transaction a vacation, the limit one for all: %s)\n",
                    median(p.mine) * 1000 / n, saved.difference().c_str());
    }
    return 0;
}
