// The social-insurance e-forms: a 2-SD notice of 1,000 individuals written
// (the document built and its bytes made), and the 2-SD collection over
// 10,000 cards of which 1,000 are dismissed in the period (BENCH_ROWS to
// change the cards), with their contributions and accruals; the 12-SD
// collection over 20,000 vacation records and 5,000 certificates and the
// 14-SD collection of the cards, afresh and again over the notice it made;
// each put beside its limit (bench_limit.h):
// the tables it reads read once and the rows it wrote written in one
// transaction.  Then a 14-SD of 10,000 lines
// written.  BENCH_PG (or SUITE_TEST_PG) selects the server; without it the
// embedded store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "hr/core/state.h"
#include "hr/sodra/collection.h"
#include "hr/sodra/ffdata_12sd.h"
#include "hr/sodra/ffdata_14sd.h"
#include "hr/sodra/sd12_collect.h"
#include "hr/sodra/sd14_collect.h"
#include "hr/sodra/work_list.h"
#include "tables/absence.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <cstdio>

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

// Measures the 2-SD notice alone: the 1,000 records are filled once in memory, and no table is
// touched, so the figure holds no database time. Each round prints its own line instead of
// entering a median.
void writer(int reps) {
    hr::sodra::SDFF_KEP h;
    h.GDRAUD_PAV = QStringLiteral("UAB \"Demonstracinė įmonė\"");
    h.GDRAUD_KOD = QStringLiteral("1234567");
    h.GVAD_PAV = QStringLiteral("Jonaitis Jonas");
    std::vector<hr::sodra::SDFF> people(1000);
    for (size_t i = 0; i < people.size(); ++i) {
        hr::sodra::SDFF& p = people[i];
        p.QPVT = QStringLiteral("VARDENIS PAVARDENIS %1 ŽĖČ").arg(i);
        // The codes run from 38001010000 to 38001010999, beyond what 32 bits hold, hence the
        // int64_t arithmetic.
        p.QASM_KOD = 38001010000 + int64_t(i);
        p.QSOD_SER = QStringLiteral("AB");
        p.QSOD_NR = int32_t(1000000 + i);
        p.QPRIEZ = QStringLiteral("02");
        p.QPRIEZ2 = QStringLiteral("K01");
        // The remainder keeps the day between 1 and 28: i = 27 gives 28 March, i = 28 starts again
        // at 1 March.
        p.QDATA = D(2024, 3, 1 + int(i % 28));
        p.QSUMA1 = st::Decimal(int64_t(123456 + i), 2);
        p.QSUMA2 = st::Decimal(int64_t(2185 + i), 2);
        p.SUT = QStringLiteral("0");
    }
    hr::sodra::FfContext c;
    c.LAIK_PR = D(2024, 3, 1);
    c.today = QDate(2024, 4, 2);
    c.login = QStringLiteral("operatorius");
    for (int rep = 0; rep < reps; ++rep) {
        const double t0 = benchNow();
        // The timed span covers both steps, FFDATA_12SD building the document and writeFfdata
        // turning it into bytes.
        const QByteArray bytes = hr::sodra::writeFfdata(hr::sodra::FFDATA_12SD(h, people, 2, false, c));
        const double took = benchNow() - t0;
        std::printf("a 2-SD of %zu individuals written in %.1f ms (%lld bytes; goal 30 ms)\n", people.size(), 1000 * took,
                    (long long)bytes.size());
    }
}

// Needs the cards of addEmployees to be there already, as it updates them by number and adds none.
// The small lookup tables are filled first in one transaction, then the cards' yearly rows in
// batches.
void addPayroll(st::Context& ctx, int rows) {
    auto& z = ctx.table<db::ZM01D>();
    auto& s = ctx.table<db::SODRA>();
    auto& e = ctx.table<db::DUT01>();
    auto& k = ctx.table<db::KAL>();
    auto& t = ctx.table<db::DRKM>();
    for (st::Table* x : std::initializer_list<st::Table*>{&z, &s, &e, &k, &t, &ctx.table<db::SODRA2>(), &ctx.table<db::ZIM14>()})
        x->open();
    ctx.begin(30, {&k, &t, &ctx.table<db::ZIM14>()});
    for (int m = 1; m <= 12; ++m) {
        k.clear();
        k.rec.MET = 2024;
        k.rec.M = uint8_t(m);
        k.rec.ASOCDR = st::Decimal(177, 2);
        k.rec.MINATL = st::Decimal(924);
        k.rec.DDS = st::Decimal(21);
        k.add();
    }
    // The DUT01 rows added below all carry DRK 1, so this one DRKM row answers for every one of
    // them.
    t.clear();
    t.rec.DRK = 1;
    t.rec.PZ11 = QStringLiteral("1");
    t.add();
    auto& c = ctx.table<db::ZIM14>();
    c.clear();
    c.rec.IP = QStringLiteral("UAB Testas");
    c.rec.SODR_POZ = QStringLiteral("1");
    c.add();
    ctx.commit();
    // Every card a year of pay; one in ten dismissed in March.
    for (int tn = 1; tn <= rows;) {
        // A transaction takes up to 500 cards, which is 12,000 new rows (12 months in two tables)
        // and 50 changed cards. The inner loop advances tn, so the outer one has no step of its
        // own; 10,000 cards make 20 transactions.
        ctx.begin(30, {&z, &s, &e});
        for (int n = 0; n < 500 && tn <= rows; ++n, ++tn) {
            if (tn % 10 == 0) {
                z.clear();
                z.rec.TN = int16_t(tn);
                // A number without a card is passed over: put runs only on a record that get has
                // found.
                if (z.get(db::ZM01D::TN_KEY)) {
                    // The date always falls from 1 to 28 March, inside the period main sets: card
                    // 10 gets 11 March, card 280 gets 1 March. With 10,000 cards this makes 1,000
                    // dismissals.
                    z.rec.ATDAT = D(2024, 3, 1 + tn % 28);
                    z.put();
                }
            }
            for (int m = 1; m <= 12; ++m) {
                s.clear();
                s.rec.TN = int16_t(tn);
                s.rec.MT = s.rec.MTU = 2024;
                s.rec.M = s.rec.MU = uint8_t(m);
                // 21.24 is 1.77 per cent of the 1200 written to DUT01 below, so the two tables
                // agree; change one of these amounts and the others must follow.
                s.rec.S = st::Decimal(2124, 2);
                s.rec.S_N = st::Decimal(2124, 2);
                s.add();
                e.clear();
                e.rec.TN = int16_t(tn);
                // Day 28 exists in every month, February included, so the loop needs no month
                // lengths.
                e.rec.DATA = D(2024, m, 28);
                e.rec.MTU = 2024;
                e.rec.MU = uint8_t(m);
                e.rec.DRK = 1;
                e.rec.S = st::Decimal(1200);
                e.rec.PROC_SDR = st::Decimal(177, 2);
                e.rec.AD = st::Decimal(21);
                e.add();
            }
        }
        ctx.commit();
    }
    for (st::Table* x : std::initializer_list<st::Table*>{&z, &s, &e, &k, &t, &ctx.table<db::SODRA2>()}) x->close();
}

// Fills the absence types first, then the vacations and certificates that are spread over the
// cards in turn. The cards argument must be the number of cards loaded, and above zero, since it
// is the divisor that picks the staff number.
void addAbsences(st::Context& ctx, int cards, int vacations, int certificates) {
    auto& t = ctx.table<db::ATOIST>();
    auto& a = ctx.table<db::ATOST>();
    auto& b = ctx.table<db::BIULDAT>();
    for (st::Table* x : std::initializer_list<st::Table*>{&t, &a, &b}) x->open();
    ctx.begin(30, {&t});
    // Ids 0 to 14 match the i % 15 used for the vacations below, so each vacation's type has its
    // row here.
    for (int id = 0; id <= 14; ++id) {
        t.clear();
        t.rec.ID = id;
        t.rec.PAV = QStringLiteral("Tipas %1").arg(id);
        // Types 2 to 12 are marked, 11 of the 15, which leaves the collection both marked and
        // unmarked vacations to go through.
        t.rec.SD_POZ = id >= 2 && id <= 12 ? 1 : 0;
        t.add();
    }
    ctx.commit();
    for (int i = 0; i < vacations;) {
        ctx.begin(30, {&a});
        for (int n = 0; n < 5000 && i < vacations; ++n, ++i) {
            a.clear();
            // Staff numbers go round from 1 to cards: 20,000 vacations over 10,000 cards give two
            // to each, while 5,000 certificates reach only cards 1 to 5000.
            a.rec.TN = int16_t(1 + i % cards);
            a.rec.TIPAS = int16_t(i % 15);
            // The latest start is 359 days after 1 January, 25 December in the leap year 2024, and
            // its end five days on is 30 December. Every vacation so lies inside the year that
            // main collects.
            a.rec.APR = st::dayNumber(2024, 1, 1) + i % 360;
            a.rec.APB = a.rec.APR + 5;
            // Every seventh vacation has this date, two days after its start; the others keep 0.
            a.rec.ND = i % 7 == 0 ? a.rec.APR + 2 : 0;
            a.rec.ET_NR = uint8_t(i % 3 == 0 ? 1 : 0);
            a.rec.ID = i + 1;
            a.add();
        }
        ctx.commit();
    }
    for (int i = 0; i < certificates;) {
        ctx.begin(30, {&b});
        for (int n = 0; n < 5000 && i < certificates; ++n, ++i) {
            b.clear();
            b.rec.TN = int16_t(1 + i % cards);
            b.rec.SER = "LN";
            b.rec.NR = i + 1;
            b.rec.TIPAS = uint8_t(i % 4);
            b.rec.PR_DATA = st::dayNumber(2024, 1, 1) + i % 360;
            b.rec.PAB_DATA = b.rec.PR_DATA + 4;
            b.add();
        }
        ctx.commit();
    }
}

}  // namespace

int main() {
    const int reps = BenchStore::reps(3);
    writer(reps);

    BenchStore s;
    // Staff numbers are stored as int16_t, so the number of cards has to stay at or below 32767.
    const int rows = BenchStore::rows(10000);
    std::fprintf(stderr, "preparing %d cards on %s...\n", rows, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, rows);
    // Comes after addEmployees, whose cards it marks as dismissed.
    addPayroll(*s.ctx, rows);
    s.settle();
    // The period goes into the shared state before the collection runs, because INIT_DARB below is
    // handed no dates.
    hr::HrState& m = hr::state();
    m.VDARB = QStringLiteral("D");
    m.LAIK_PR = D(2024, 3, 1);
    m.LAIK_PAB = D(2024, 3, 31);
    // Every round starts from the same rows: no earlier dismissals' rows in
    // SODRA2 and no work list, for ours and for the limit alike.
    st::Context& ctx = *s.ctx;
    // The work list is closed before it is removed, and SODRA2 is emptied row by row in one
    // transaction. The error is cleared last, so that nothing left by this tidying is carried into
    // the round that follows.
    auto fresh = [&s] {
        auto& q = hr::sodra::workList(*s.ctx);
        if (q.isOpen()) q.close();
        q.remove();
        auto& r = s.ctx->table<db::SODRA2>();
        if (!r.isOpen()) r.open();
        s.ctx->begin(60, {&r});
        r.set(-1);
        while (r.next()) r.del();
        s.ctx->commit();
        r.close();
        s.ctx->error().clear();
    };
    std::vector<st::Table*> cards = {&ctx.table<db::ZM01D>(), &ctx.table<db::SODRA>(), &ctx.table<db::DUT01>(),
                                     &ctx.table<db::KAL>(),   &ctx.table<db::DRKM>(),  &ctx.table<db::ZIM14>(),
                                     &ctx.table<db::PAVAD>()};
    limit::Limit two(s);
    for (st::Table* t : cards) two.reads(*t);
    // SODRA2 counts on both sides of the limit, read and written, while the work list is only
    // written.
    two.reads(ctx.table<db::SODRA2>());
    two.writes(ctx.table<db::SODRA2>());
    two.writes(hr::sodra::workList(ctx));
    int dismissed = 0;
    // The lambda returns its own elapsed time, so the work of fresh stays out of the collection's
    // figure. The count in dismissed is that of the latest round.
    const Pairing p = limit::beside("2-SD collection", reps, two,
                                    [&] {
                                        const double t0 = benchNow();
                                        dismissed = hr::sodra::INIT_DARB(ctx, 2).rows;
                                        return benchNow() - t0;
                                    },
                                    {.prepare = fresh});
    std::printf("%d cards, %d dismissed in the period; the limit: %s\n", rows, dismissed, two.difference().c_str());

    // The 12-SD collection over 20,000 vacation records and 5,000
    // certificates, and the 14-SD collection of the cards.
    std::fprintf(stderr, "preparing 20000 vacations and 5000 certificates...\n");
    // Added only after the 2-SD rounds, which therefore ran without any of these absence rows.
    addAbsences(ctx, rows, 20000, 5000);
    s.settle();
    const hr::sodra::SD12Choice period{QStringLiteral("S"), D(2024, 1, 1), D(2024, 12, 31), 0};
    limit::Limit twelveReads(s);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOIST>(),
                                           &ctx.table<db::BIULDAT>(), &ctx.table<db::ZIM14>(), &ctx.table<db::PAVAD>()})
        twelveReads.reads(*t);
    size_t leave = 0;
    // No prepare step is given here, and the limit has reads only.
    const Pairing twelve = limit::beside("12-SD collection", reps, twelveReads, [&] {
        const double t0 = benchNow();
        leave = hr::sodra::F12SD_ROWS(ctx, period).size();
        return benchNow() - t0;
    });
    // The 14-SD collected afresh (no notice before it), then again over the
    // notice the first made: its lines deleted at once and added again.
    limit::Limit fourteenRows(s);
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::SODRA14>(),
                                                          &ctx.table<db::PAVAD>(), &ctx.table<db::ZIM14>()})
        fourteenRows.reads(*t);
    fourteenRows.writes(ctx.table<db::SODRA14>());
    fourteenRows.writes(ctx.table<db::PAVAD>());
    int listed = 0;
    const auto collect = [&] {
        const double t0 = benchNow();
        listed = hr::sodra::SD14_COLLECT(ctx, {D(2024, 1, 1), false}).lines;
        return benchNow() - t0;
    };
    // Runs before the afresh rounds and outside collect's own timing. The table use is declared
    // before the transaction begins, so it is released only after the commit.
    const auto noNotice = [&] {
        auto& n = ctx.table<db::SODRA14>();
        const ui::TableUse use(n, 1);
        ctx.begin(30, {&n});
        n.clear();
        n.delRange(db::SODRA14::TN_KEY, 0);
        ctx.commit();
    };
    const Pairing fresh14 = limit::beside("14-SD collected afresh", reps, fourteenRows, collect, {.prepare = noNotice});
    // Kept as text now, because the same limit object serves the next pairing and is asked for its
    // difference again after it.
    const std::string freshLimit = fourteenRows.difference();
    // An untimed run that leaves a notice in place, so that even the first round of the next
    // pairing collects over an existing one.
    collect();
    const Pairing again14 = limit::beside("14-SD collected again", reps, fourteenRows, collect);
    std::printf("12-SD: %zu rows; 14-SD: %d lines; the 14-SD's limit afresh: %s, again: %s\n", leave, listed, freshLimit.c_str(),
                fourteenRows.difference().c_str());
    printPairings(s, {p, twelve, fresh14, again14});

    // A 14-SD of 10,000 lines written (goal: 200 ms).
    std::vector<db::SODRA14_Rec> lines;
    auto& t = ctx.table<db::SODRA14>();
    if (!t.isOpen()) t.open();
    // When the table gives fewer than 10,000 lines, copies of the first one fill the rest, or
    // blank records if there are none. A longer list is not cut, and the count printed is the real
    // one.
    t.set(db::SODRA14::PVT_KEY);
    while (t.next()) lines.push_back(t.rec);
    while (lines.size() < 10000) lines.push_back(lines.empty() ? db::SODRA14_Rec{} : lines.front());
    hr::sodra::SD14_Head h;
    h.insurerName = QStringLiteral("UAB Bandymas");
    h.insurerCode = QStringLiteral("1234567");
    std::vector<double> times;
    qsizetype bytes = 0;
    for (int r = 0; r < reps; ++r) {
        const double t0 = benchNow();
        // Only the writing is timed, as the lines were read beforehand; the size is kept for the
        // printout.
        bytes = hr::sodra::SD14_BYTES(h, lines, false, QStringLiteral("bench"), QDate(2024, 3, 15)).size();
        times.push_back(benchNow() - t0);
    }
    std::printf("14-SD of %zu lines written in %.1f ms (%lld bytes; goal 200 ms)\n", lines.size(), 1000.0 * median(times),
                static_cast<long long>(bytes));
    return 0;
}
