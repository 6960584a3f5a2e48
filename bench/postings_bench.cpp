// The postings of waybill lines and their take-back, each beside its limit
// (bench_limit.h: the tables read once and the net row difference written
// in one transaction).
//
// Drivers' months of lines with 3 pay lines each, posted to accounts three
// levels deep (an expense account with its registers and the detailed
// wages account): a month of 1,000 lines taken back by takeBackMonth; 300
// drivers' months of 22 lines taken back in one run (takeBackMonths); the
// same 300 months posted in one run.  A take-back's months are posted
// before its round, untimed.  BENCH_ROWS changes the 1,000; BENCH_PG (or
// SUITE_TEST_PG) selects the server; BENCH_REPS the rounds (the median of
// each side is printed).
#include "bench_answers.h"
#include "bench_limit.h"
#include "dialogs/mem.h"
#include "fleet/postings/postings.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <cstdio>

namespace {

// The table is created before it is opened, because setUp starts on a store that has none of these
// tables. The use count goes up once per call and nothing in this bench lowers it, so call this
// once for each table.
template <typename D>
st::Tbl<D>& made(st::Context& ctx) {
    auto& t = ctx.table<D>();
    t.create();
    t.open();
    ++t.used();
    return t;
}

// The key of one driver's month. Year, month and ST are repeated as constants in load, so a change
// here must be made there too or the lines no longer belong to the month. The name is padded to
// three digits: 7 gives "Vairuotojas 007".
db::F44A_Rec driversMonth(int16_t tn) {
    db::F44A_Rec a{};
    a.MT = 2024;
    a.M = 3;
    a.TN = tn;
    a.ST = 2;
    a.PVT = QStringLiteral("Vairuotojas %1").arg(tn, 3, 10, QLatin1Char('0'));
    return a;
}

// Level and parent are taken as given and not derived from the code, so the caller must keep them
// consistent: "6010" is level 3 under "60".
void account(st::Context& ctx, const char* ssad, int level, const char* parent, int group, const char* stip = "") {
    auto& sp = ctx.table<db::SP>();
    sp.clear();
    sp.rec.SSAD = QString::fromLatin1(ssad);
    sp.rec.SLYG = uint8_t(level);
    sp.rec.ASSAD = QString::fromLatin1(parent);
    sp.rec.GRUPE = uint8_t(group);
    sp.rec.STIP = QString::fromLatin1(stip);
    sp.add();
}

// The same seventeen tables that setUp makes. main registers each one with the limit as both read
// and written, so a table added here has to be made there as well.
std::vector<st::Table*> tables(st::Context& ctx) {
    return {&ctx.table<db::DUT01>(), &ctx.table<db::CM01>(),  &ctx.table<db::SP>(),     &ctx.table<db::SP_APY>(),
            &ctx.table<db::ISL>(),   &ctx.table<db::ISL2>(),  &ctx.table<db::MRM1>(),   &ctx.table<db::MRM_DOK>(),
            &ctx.table<db::SURIS>(), &ctx.table<db::VDR>(),   &ctx.table<db::SUMDRK>(), &ctx.table<db::F44B>(),
            &ctx.table<db::F44A>(),  &ctx.table<db::PAVAD>(), &ctx.table<db::ZM01D>(),  &ctx.table<db::ZM01DRK>(),
            &ctx.table<db::ZIM14>()};
}

// Runs once, before the rounds. The accounts, employees and the ZIM14 row it adds stay for the
// whole run; clear() only resets the accounts' turnovers.
void setUp(st::Context& ctx, int drivers) {
    made<db::DUT01>(ctx), made<db::CM01>(ctx), made<db::SP>(ctx), made<db::SP_APY>(ctx), made<db::ISL>(ctx);
    made<db::ISL2>(ctx), made<db::MRM1>(ctx), made<db::MRM_DOK>(ctx), made<db::SURIS>(ctx), made<db::VDR>(ctx);
    made<db::SUMDRK>(ctx), made<db::F44B>(ctx), made<db::F44A>(ctx), made<db::PAVAD>(ctx), made<db::ZM01D>(ctx);
    made<db::ZM01DRK>(ctx), made<db::ZIM14>(ctx);
    auto& z = ctx.table<db::ZIM14>();
    z.clear();
    z.rec.VAL_KOD = 1;
    z.add();
    // Two chains, each parent added before its child: 6, 60, 6010 and 4, 44, 4460. The two level 3
    // codes are the ones load writes into SSAD1 and SSAK1 of each line, so they must exist before
    // anything is posted.
    account(ctx, "6", 1, "", 6);
    account(ctx, "60", 2, "6", 6);
    account(ctx, "6010", 3, "60", 6);
    account(ctx, "4", 1, "", 16);
    account(ctx, "44", 2, "4", 16);
    account(ctx, "4460", 3, "44", 16, "Detali");
    auto& e = ctx.table<db::ZM01D>();
    ctx.begin(60, {&e});
    for (int tn = 1; tn <= drivers; ++tn) {
        e.clear();
        e.rec.TN = int16_t(tn);
        e.rec.SSAD = QStringLiteral("6010");
        e.add();
    }
    ctx.commit();
}

// The drivers' months of `lines` lines each, with their pay lines; posted
// when `post`.
std::vector<db::F44A_Rec> load(st::Context& ctx, const std::vector<int16_t>& drivers, int lines, bool post) {
    auto& a = ctx.table<db::F44A>();
    auto& b = ctx.table<db::F44B>();
    auto& s = ctx.table<db::SUMDRK>();
    std::vector<db::F44A_Rec> months;
    std::vector<std::pair<db::F44A_Rec, db::F44B_Rec>> all;
    // One transaction holds the months, lines and pay lines of all the drivers.
    ctx.begin(60, {&a, &b, &s});
    for (int16_t tn : drivers) {
        a.rec = driversMonth(tn);
        a.add();
        months.push_back(a.rec);
        for (int i = 0; i < lines; ++i) {
            b.clear();
            // The day runs from 1 to 28 and starts over: i = 27 gives 28, i = 28 gives 1 again. NR
            // does not repeat within a driver, so lines that share a day still differ.
            b.rec.MT = 2024, b.rec.M = 3, b.rec.D = uint8_t(1 + i % 28), b.rec.TN = tn, b.rec.ST = 2, b.rec.NR = i + 1;
            // INV stays within 100 to 149 and shifts with the driver: for driver 7 the first line
            // gets 107, and the line with i = 43 gets 100.
            b.rec.INV = 100 + (tn + i) % 50, b.rec.AR = 10 + i % 90, b.rec.DIP = QStringLiteral("3");
            b.rec.VAV = st::Decimal(50, 2);  // a month of 1,000 lines stays inside the fields
            b.rec.SSAD1 = QStringLiteral("6010"), b.rec.SSAK1 = QStringLiteral("4460");
            b.add();
            all.emplace_back(a.rec, b.rec);
            // Three pay lines tied to the line by day, NR and driver, told apart by DRK 150, 160
            // and 170. The amount varies a little from line to line: i = 8 and k = 2 give 1000 +
            // 200 + 1 = 1201, with two decimals.
            for (int k = 0; k < 3; ++k) {
                s.clear();
                s.rec.DF = 44, s.rec.MT = 2024, s.rec.M = 3, s.rec.D = b.rec.D, s.rec.NR = b.rec.NR, s.rec.TN = tn;
                s.rec.DRK = int16_t(150 + 10 * k);
                s.rec.S = st::Decimal(1000 + 100 * k + i % 7, 2);
                s.rec.OBJEKTAS = k;
                s.add();
            }
        }
    }
    // Committed before posting, so the run below works on stored rows and its writes are no part
    // of the loading transaction.
    ctx.commit();
    if (post) {
        fleet::PostingRun run(ctx, fleet::Direction::Post, 0, 1, 60);
        // The run is told all its months before begin(), and lines are posted only between begin()
        // and finish().
        run.covers(months);
        if (run.begin()) {
            for (const auto& [m, l] : all) {
                fleet::NURASYMO_ANTR(run, m, l);
                fleet::KURO_NURASYMAS(run, m, l);
            }
            run.finish();
        }
    }
    return months;
}

// The months' lines as stored, for a posting run.
std::vector<std::pair<db::F44A_Rec, db::F44B_Rec>> linesOf(st::Context& ctx, const std::vector<db::F44A_Rec>& months) {
    std::vector<std::pair<db::F44A_Rec, db::F44B_Rec>> out;
    auto& b = ctx.table<db::F44B>();
    for (const db::F44A_Rec& m : months) {
        b.clear();
        b.rec.MT = m.MT, b.rec.M = m.M, b.rec.TN = m.TN, b.rec.ST = m.ST;
        // The scan starts at the month's key fields and follows INV_KEY, so the lines need not
        // come back in the order load added them. Comparing TN alone is enough to end a month
        // here, as load gives each driver just one.
        b.setFrom(db::F44B::INV_KEY);
        while (b.next() && b.rec.TN == m.TN) out.emplace_back(m, b.rec);
    }
    // The last driver's scan can run off the end of the table; an error left by that must not be
    // taken for a failure of later work.
    ctx.error().clear();
    return out;
}

// Everything the round made, gone, and the chart's turnovers back to 0.
void clear(st::Context& ctx) {
    // The accounts are not in this list: setUp adds them only once, so the next round needs the
    // rows kept and just their two sums zeroed.
    std::vector<st::Table*> ts = {&ctx.table<db::DUT01>(),  &ctx.table<db::CM01>(), &ctx.table<db::SP_APY>(),
                                  &ctx.table<db::ISL>(),    &ctx.table<db::ISL2>(), &ctx.table<db::VDR>(),
                                  &ctx.table<db::SUMDRK>(), &ctx.table<db::F44B>(), &ctx.table<db::F44A>()};
    auto& sp = ctx.table<db::SP>();
    std::vector<st::Table*> all = ts;
    all.push_back(&sp);
    ctx.begin(60, all);
    for (st::Table* t : ts) {
        t->clear();
        t->delRange(0, 0);
    }
    sp.set(-1);
    while (sp.next()) {
        sp.rec.LAIK_D = st::Decimal(), sp.rec.LAIK_K = st::Decimal();
        sp.put();
    }
    ctx.commit();
    ctx.error().clear();
}

}  // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchAnswers answers;
    BenchStore b;
    const int reps = BenchStore::reps(3);
    const int lines = BenchStore::rows(1000);
    // 6,600 lines with 19,800 pay lines in each round.
    const int drivers = 300, driverLines = 22;
    st::Context& ctx = *b.ctx;
    // The last day of the month that driversMonth and load use; move them together.
    app::mem().GLO_PERDAT = st::dayNumber(2024, 3, 31);
    app::mem().GLO_VID = 1;
    setUp(ctx, drivers);
    b.settle();
    printHeader();
    limit::Limit l(b);
    for (st::Table* t : tables(ctx)) {
        l.reads(*t);
        l.writes(*t);
    }
    std::vector<int16_t> everyone;
    for (int tn = 1; tn <= drivers; ++tn) everyone.push_back(int16_t(tn));
    // Only takeBackMonths is inside the timed span. A failure is reported on stderr and the time
    // is still returned, so read the medians together with stderr.
    const auto takeBack = [&](const std::vector<db::F44A_Rec>& months) {
        const double t0 = benchNow();
        const fleet::TakeBack r = fleet::takeBackMonths(ctx, months, 0, 60);
        const double s = benchNow() - t0;
        if (!r.ok) std::fprintf(stderr, "take-back failed: %s\n", qPrintable(r.message));
        return s;
    };
    // Ours and the limit alternate round by round, each round over the
    // months loaded (and posted) again and the server's statistics made.
    std::vector<db::F44A_Rec> months;
    // The lambdas hold months by reference: prepare refills it each round, and the timed call then
    // sees that round's months.
    const Pairing one =
        limit::beside("take back a month of " + std::to_string(lines) + " lines", reps, l, [&] { return takeBack(months); },
                      {.prepare =
                           [&] {
                               months = load(ctx, {7}, lines, true);
                               b.settle();
                           },
                       .then = [&] { clear(ctx); }});
    printPairing(b, one);
    // Printed before the next measurement, which uses the same limit object again.
    std::printf("    the limit: %s\n", l.difference().c_str());
    std::fflush(stdout);
    const std::string many = std::to_string(drivers) + " x " + std::to_string(driverLines) + " lines";
    const Pairing back = limit::beside("take back " + many + " in one run", reps, l, [&] { return takeBack(months); },
                                       {.prepare =
                                            [&] {
                                                months = load(ctx, everyone, driverLines, true);
                                                b.settle();
                                            },
                                        .then = [&] { clear(ctx); }});
    printPairing(b, back);
    std::printf("    the limit: %s\n", l.difference().c_str());
    std::fflush(stdout);
    std::vector<std::pair<db::F44A_Rec, db::F44B_Rec>> posted;
    const Pairing post =
        limit::beside("post " + many + " in one run", reps, l,
                      [&] {
                          const double t0 = benchNow();
                          fleet::PostingRun run(ctx, fleet::Direction::Post, 0, 1, 60);
                          run.covers(months);
                          bool ok = run.begin();
                          // The first failure short-circuits the rest, so the remaining lines are
                          // not posted.
                          for (const auto& [m, line] : posted)
                              ok = ok && fleet::NURASYMO_ANTR(run, m, line) && fleet::KURO_NURASYMAS(run, m, line);
                          // finish() stands on the left of the && so that it runs even after a
                          // failed line, and its work falls inside the measured time.
                          ok = run.finish() && ok;
                          const double s = benchNow() - t0;
                          if (!ok) std::fprintf(stderr, "posting failed: %s\n", qPrintable(run.failure()));
                          return s;
                      },
                      {.prepare =
                           [&] {
                               // Loaded without posting, since the posting itself is timed here.
                               // The lines are read back before the timer starts, which keeps that
                               // scan out of the result.
                               months = load(ctx, everyone, driverLines, false);
                               posted = linesOf(ctx, months);
                               b.settle();
                           },
                       .then = [&] { clear(ctx); }});
    printPairing(b, post);
    std::printf("    the limit: %s\n", l.difference().c_str());
    return 0;
}
