// The staff reports over many rows (BENCH_ROWS employees, 30,000 unless
// changed): the qualification-upgrades report over three upgrades an
// employee, one in nine of them in the period, its selection beside its limit
// (bench_limit.h: the employees, upgrades, names and rule-set rows read
// once) and its run to a PDF; then the participants' register over 20,000
// rows the same way; the issued-inventory reports over 60,000 issued rows
// of 500 items ("Detali" and "Bendra"), the hygiene booklets list and the
// incentives list over the same employees.  Medians of alternating rounds.  BENCH_PG (or
// SUITE_TEST_PG) selects the server; without it the embedded store is
// measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "hr/staff/hygiene_prints.h"
#include "hr/staff/incentive_prints.h"
#include "hr/staff/inventory_prints.h"
#include "hr/staff/kval_r.h"
#include "hr/staff/training_prints.h"
#include "report/output.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Loads three KVALIF rows for each employee. The table must already exist, as this only opens it,
// and staff numbers go into 16 bits, so the count of employees has to stay within 32,767.
void addUpgrades(st::Context& ctx, int employees) {
    auto& k = ctx.table<db::KVALIF>();
    k.open();
    for (int tn = 1; tn <= employees;) {
        ctx.begin(30, {&k});
        // The staff number advances here and not in the outer loop, which only starts the next
        // transaction where this one stopped: 1,500 employees, so 4,500 rows, a commit, and 20
        // commits for 30,000 employees.
        for (int n = 0; n < 1500 && tn <= employees; ++n, ++tn)
            for (int i = 0; i < 3; ++i) {
                k.clear();
                k.rec.TN = int16_t(tn);
                // One in nine in the year measured.
                k.rec.LD = st::dayNumber(2020 + (tn * 3 + i) % 9, 1 + tn % 12, 1 + tn % 28);
                // Differs for every row, as i stays below 3: employee 1 gets L-3 to L-5, employee
                // 2 L-6 to L-8.
                k.rec.LN = QStringLiteral("L-%1").arg(tn * 3 + i);
                // Both dates are counted back from LD, which therefore has to be set first.
                k.rec.KUR_PR = k.rec.LD.value() - 10;
                k.rec.KUR_PB = k.rec.LD.value() - 5;
                k.rec.SPEC = int16_t(1 + tn % 5);
                k.rec.ET_NR = uint8_t(i);
                k.rec.TRUK_V = 16;
                k.add();
            }
        ctx.commit();
    }
}

// Fills the register in commits of 5,000 rows, with i carried from one transaction to the next as
// in addUpgrades.
void addParticipants(st::Context& ctx, int rows) {
    auto& p = ctx.table<db::DSSASM>();
    p.open();
    for (int i = 1; i <= rows;) {
        ctx.begin(30, {&p});
        for (int n = 0; n < 5000 && i <= rows; ++n, ++i) {
            p.clear();
            // Some 50 rows share an ID: rows 1 to 49 get 1, rows 50 to 99 get 2, and row 20,000
            // alone gets 401.
            p.rec.ID = 1 + i / 50;
            // The remainder keeps the number between 1 and 30,000, within 16 bits however many
            // rows are asked for. It does not follow the count of employees, so a smaller bench
            // has participants without a card.
            p.rec.TN = int16_t(i % 30000 + 1);
            // Padded with zeros to five digits, so that the names sort as text in the order of
            // their numbers: 00042 comes before 00100.
            p.rec.PVT = QStringLiteral("Pavardenis %1 Vardenis").arg(i, 5, 10, QLatin1Char('0'));
            p.rec.ST = int16_t(i % 20);
            p.rec.PAR = int16_t(i % 7);
            p.rec.MOK_DAT = st::dayNumber(2024, 1 + i % 12, 1);
            p.rec.SMOK_DAT = p.rec.MOK_DAT.value() + 365;
            p.add();
        }
        ctx.commit();
    }
}

// Two issued rows an employee of 500 item codes (one in ten returned), a
// booklet and an order each.
void addRecords(st::Context& ctx, int employees) {
    auto& inv = ctx.table<db::INVENTORIUS>();
    auto& hig = ctx.table<db::ZMHIG>();
    auto& pn = ctx.table<db::PASKNUOB>();
    for (st::Table* t : std::initializer_list<st::Table*>{&inv, &hig, &pn}) t->open();
    for (int tn = 1; tn <= employees;) {
        // One transaction covers all three tables, so an employee's issued rows, booklet and order
        // are stored together.
        ctx.begin(30, {&inv, &hig, &pn});
        for (int n = 0; n < 1500 && tn <= employees; ++n, ++tn) {
            for (int i = 0; i < 2; ++i) {
                inv.clear();
                inv.rec.TN = int16_t(tn);
                inv.rec.INV_DATA = st::dayNumber(2023, 1 + tn % 12, 1 + i);
                // Codes run from 1 to 500 and start again after 250 employees: employee 249 gets
                // 499 and 500, employee 250 gets 1 and 2. With 30,000 employees each item has 120
                // rows for the totals to gather.
                inv.rec.KOD = 1 + (tn * 2 + i) % 500;
                inv.rec.KIEKIS = st::Decimal(1 + i);
                // The second argument is the count of decimals, so the values run from 0.10 to
                // 0.99.
                inv.rec.VERTE = st::Decimal(int64_t(10 + tn % 90), 2);
                // Employee 9 has this on the second row and employee 10 on the first, never on
                // both rows of one employee.
                inv.rec.STATUSAS = (tn + i) % 10 == 0 ? 1 : 0;
                inv.add();
            }
            hig.clear();
            hig.rec.TN = int16_t(tn);
            hig.rec.NR = QStringLiteral("HK-%1").arg(tn);
            hig.rec.A_DATA = st::dayNumber(2024, 1 + tn % 12, 1);
            // Every third employee keeps 0 here, so the list meets rows with and without this
            // date.
            hig.rec.B_DATA = tn % 3 ? hig.rec.A_DATA.value() + 365 : 0;
            hig.add();
            pn.clear();
            pn.rec.TN = int16_t(tn);
            pn.rec.ID = st::dayNumber(2024, 1 + tn % 12, 1 + tn % 28);
            pn.rec.PN = tn % 2 ? "1" : "0";
            pn.rec.PAV = QStringLiteral("Įsakymas %1").arg(tn);
            pn.add();
        }
        ctx.commit();
    }
}

// The run to a PDF: the best of a few files, as one alone follows the
// machine's load more than the writer.
void printRun(const BenchStore& s, const char* what, const rpt::Document& doc, int rows) {
    BenchFolder dir;
    QString error;
    bool ok = true;
    // Starts above any real time, so the first round always replaces it.
    double pdf = 1e9;
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        const double t0 = benchNow();
        // The call stands before "&& ok" on purpose: the other way round, a failure would skip the
        // later writes, and their near-zero times would be taken as the best. One failed round
        // marks the whole result as FAILED.
        ok = rpt::writePdf(doc, dir.filePath(QStringLiteral("staff.pdf")), {}, &error) && ok;
        pdf = std::min(pdf, benchNow() - t0);
    }
    // Seconds times 1,000 give milliseconds, and times 1,000 again the cost of 1,000 rows: 0.5 s
    // for 10,000 rows is 50 ms. An empty report is divided by 1 instead of 0.
    std::printf("%s, %s PDF %s: %zu pages, %.3f s, %.2f ms per 1,000 printed rows\n", s.backendName(), what,
                ok ? "written" : "FAILED", doc.pages.size(), pdf, 1e6 * pdf / std::max(rows, 1));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is built, so this must come first;
    // the bench then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchStore s;
    const int employees = BenchStore::rows(30000);
    std::fprintf(stderr, "preparing %d employees, %d upgrades and 20,000 participants on %s...\n", employees, employees * 3,
                 s.backendName());
    // The tables are made before the fills, which only open them, and everything is loaded and
    // settled before the first measurement.
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, employees);
    addUpgrades(*s.ctx, employees);
    addParticipants(*s.ctx, 20000);
    addRecords(*s.ctx, employees);
    st::Context& ctx = *s.ctx;
    s.settle();
    // Held for the whole bench: a report's own uses then leave them open
    // for the selections measured after it.
    ui::TableUses held(std::vector<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::KVALIF>(), &ctx.table<db::DSSASM>(),
                                               &ctx.table<db::PAVAD>(), &ctx.table<db::TAISEIL>(), &ctx.table<db::INVENTORIUS>(),
                                               &ctx.table<db::ZMHIG>(), &ctx.table<db::PASKNUOB>(), &ctx.table<db::SODRA2>()});
    if (!held.ok()) {
        std::fprintf(stderr, "%s cannot be opened\n", qPrintable(held.failedName()));
        return 1;
    }
    const rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QString(), QString()}};
    hr::staff::UpgradeParams p;
    // With the dates addUpgrades gives, 2024 needs a remainder of 4 by 9, which only i = 1 of
    // employees 1, 4, 7 and so on has: (1 * 3 + 1) % 9 = 4. That makes 10,000 of 90,000 rows for
    // 30,000 employees.
    p.from = st::dayNumber(2024, 1, 1);
    p.to = st::dayNumber(2024, 12, 31);
    p.status = 2;
    printHeader();

    limit::Limit upgrades(s);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::KVALIF>(), &ctx.table<db::TAISEIL>()})
        upgrades.reads(*t);
    // Set anew by each round of the selection below; the last count then serves as the divisor for
    // the run and the PDF.
    size_t taken = 0;
    const Pairing selection = limit::beside("upgrades report's selection", BenchStore::reps(5), upgrades, [&] {
        const double t0 = benchNow();
        taken = hr::staff::upgradeRows(ctx, p).size();
        return benchNow() - t0;
    });
    printPairing(s, selection);
    RenderingHost host;
    // The run is timed once, not as a median; it leaves its pages in host.doc, which printRun
    // writes out afterwards.
    double run = benchNow();
    hr::staff::KVAL_R(ctx, host, session, p);
    run = benchNow() - run;
    std::printf("    %zu upgrades printed: the run %.3f s, %.2f ms per 1,000 rows\n", taken, run,
                1e6 * run / std::max<size_t>(taken, 1));
    printRun(s, "upgrades report", host.doc, int(taken));

    limit::Limit participants(s);
    participants.reads(ctx.table<db::DSSASM>());
    const Pairing rowsRead = limit::beside("participants' register's selection", BenchStore::reps(5), participants, [&] {
        const double t0 = benchNow();
        hr::staff::allParticipants(ctx);
        return benchNow() - t0;
    });
    printPairing(s, rowsRead);
    RenderingHost reg;
    double registerRun = benchNow();
    hr::staff::DSSASM_R(ctx, reg);
    registerRun = benchNow() - registerRun;
    // The count is written out here, in the next call, in the progress message and in the call of
    // addParticipants; change them together, or the cost per row is wrong.
    std::printf("    20,000 rows: the run %.3f s, %.2f ms per 1,000 rows\n", registerRun, 1e6 * registerRun / 20000);
    printRun(s, "participants' register", reg.doc, 20000);

    // The issued-inventory reports: the rows with their cards read once.
    const hr::staff::InventoryParams all;
    // One limit serves both selections below, as the two are set beside the same tables.
    limit::Limit issued(s);
    issued.reads(ctx.table<db::INVENTORIUS>());
    issued.reads(ctx.table<db::ZM01D>());
    size_t detailed = 0;
    printPairing(s, limit::beside("issued inventory \"Detali\" selection", BenchStore::reps(5), issued, [&] {
                     const double t0 = benchNow();
                     detailed = hr::staff::issuedRowsOf(ctx, all).size();
                     return benchNow() - t0;
                 }));
    printPairing(s, limit::beside("issued inventory \"Bendra\" selection", BenchStore::reps(5), issued, [&] {
                     const double t0 = benchNow();
                     hr::staff::issuedTotals(ctx, all);
                     return benchNow() - t0;
                 }));
    RenderingHost inventory;
    double inventoryRun = benchNow();
    hr::staff::INVENTOR_R2(ctx, inventory, session, all);
    inventoryRun = benchNow() - inventoryRun;
    std::printf("    %zu issued rows: the run %.3f s\n", detailed, inventoryRun);
    printRun(s, "issued inventory", inventory.doc, int(detailed));

    limit::Limit booklets(s);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ZMHIG>(), &ctx.table<db::SODRA2>()})
        booklets.reads(*t);
    // The booklets' A_DATA runs from 1 January to 1 December 2024, so this date falls in the
    // middle of them.
    const hr::staff::HygieneParams hygiene{2, 0, st::dayNumber(2024, 6, 1)};
    size_t listed = 0;
    printPairing(s, limit::beside("hygiene booklets list's selection", BenchStore::reps(5), booklets, [&] {
                     const double t0 = benchNow();
                     listed = hr::staff::hygieneLines(ctx, hygiene).size();
                     return benchNow() - t0;
                 }));
    RenderingHost hygieneHost;
    // Not timed: it only builds the pages for the PDF measured next.
    hr::staff::ZMHIG_R(ctx, hygieneHost, session, hygiene);
    printRun(s, "hygiene booklets list", hygieneHost.doc, int(listed));

    limit::Limit orders(s);
    orders.reads(ctx.table<db::ZM01D>());
    orders.reads(ctx.table<db::PASKNUOB>());
    // The period takes in every order date that addRecords makes, as those fall on days 1 to 28 of
    // the months of 2024.
    const hr::staff::IncentiveListParams year{2, 0, st::dayNumber(2024, 1, 1), st::dayNumber(2024, 12, 31)};
    size_t ordered = 0;
    printPairing(s, limit::beside("incentives list's selection", BenchStore::reps(5), orders, [&] {
                     const double t0 = benchNow();
                     ordered = hr::staff::incentiveLines(ctx, year).size();
                     return benchNow() - t0;
                 }));
    RenderingHost ordersHost;
    hr::staff::PASKNUOB_R(ctx, ordersHost, session, year);
    printRun(s, "incentives list", ordersHost.doc, int(ordered));
    return 0;
}
