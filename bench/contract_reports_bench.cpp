// The contract registers over 5,000 employees (BENCH_ROWS to change) with
// four contracts each: the registration journal (every card with its latest
// contract) and the register of fixed-term contracts (all 20,000 contracts),
// each read and laid out on pages, beside its limit (bench_limit.h: the
// cards and contracts read once), medians of alternating rounds; then the
// journal's PDF, the best of three files.
// BENCH_PG (or SUITE_TEST_PG) selects the server; without it the embedded
// store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "hr/contracts/contract_registers.h"
#include "report/output.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

void addContracts(st::Context& ctx, int employees) {
    auto& s = ctx.table<db::ZMSUT>();
    auto& z = ctx.table<db::ZM01D>();
    s.open();
    z.open();
    int32_t number = 0;
    for (int tn = 1; tn <= employees;) {
        ctx.begin(30, {&s});
        for (int n = 0; n < 1000 && tn <= employees; ++n, ++tn) {
            for (int k = 0; k < 4; ++k) {
                s.clear();
                s.rec.TN = int16_t(tn);
                s.rec.SUTDATA = st::dayNumber(2015 + k, 1, 1);
                s.rec.SUTNR = ++number;
                s.rec.DPDAT = s.rec.SUTDATA.value() + 2;
                s.rec.SUT_TIPAS = uint8_t((tn + k) % 4 == 0 ? 0 : 1 + (tn + k) % 8);
                s.rec.TIPAS_DAT = s.rec.SUT_TIPAS == 0 ? 0 : st::dayNumber(2019 + k, 12, 31);
                s.rec.TIPAS_DAT2 = "iki projekto pabaigos";
                s.rec.DARBD = "Jonaitis Jonas";
                s.rec.UZMOK = "Mėnesinė alga pagal pareigybės koeficientą";
                s.add();
            }
        }
        ctx.commit();
    }
    // The cards keep their latest contract's date and number.
    for (int tn = 1; tn <= employees;) {
        ctx.begin(30, {&z});
        for (int n = 0; n < 1000 && tn <= employees; ++n, ++tn) {
            z.clear();
            z.rec.TN = int16_t(tn);
            if (!z.get(db::ZM01D::TN_KEY)) continue;
            z.rec.SUTDATA = st::dayNumber(2018, 1, 1);
            z.rec.SUTNR = tn * 4;
            z.put();
        }
        ctx.commit();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchStore s;
    const int employees = BenchStore::rows(5000);
    std::fprintf(stderr, "preparing %d employees with %d contracts on %s...\n", employees, employees * 4, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, employees);
    addContracts(*s.ctx, employees);
    st::Context& ctx = *s.ctx;
    ctx.table<db::ZIM14>().open();
    ctx.table<db::ZIM14>().clear();
    ctx.table<db::ZIM14>().add();
    s.settle();
    const rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Įmonės kodas 300000000"), QString()}};

    limit::Limit l(s);
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ZMSUT>(),
                                                          &ctx.table<db::ZIM14>(), &ctx.table<db::PAVAD>()})
        l.reads(*t);
    printHeader();
    rpt::Document journal;
    size_t pages = 0;
    const Pairing j = limit::beside("journal of " + std::to_string(employees) + " cards", BenchStore::reps(3), l, [&] {
        RenderingHost host;
        const double t0 = benchNow();
        hr::contracts::ZUR_R(ctx, host, session);
        const double took = benchNow() - t0;
        pages = host.doc.pages.size();
        journal = std::move(host.doc);
        return took;
    });
    printPairing(s, j);
    std::printf("    %zu pages, %.2f ms per 1,000 cards\n", pages, 1e6 * median(j.mine) / employees);
    BenchFolder dir;
    QString error;
    // The best of a few files, as for the pages: one file alone follows the
    // machine's load more than the writer.
    bool ok = true;
    double pdf = 1e9;
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        const double t0 = benchNow();
        ok = rpt::writePdf(journal, dir.filePath(QStringLiteral("zurnalas.pdf")), {}, &error) && ok;
        pdf = std::min(pdf, benchNow() - t0);
    }
    std::printf("%s, journal PDF %s: %.3f s, %.2f ms per 1,000 rows\n", s.backendName(), ok ? "written" : "FAILED", pdf,
                1e6 * pdf / employees);

    hr::contracts::FixedTermParams p;
    const Pairing t = limit::beside("fixed-term register", BenchStore::reps(3), l, [&] {
        RenderingHost host;
        const double t0 = benchNow();
        hr::contracts::TDS_ZIN_R(ctx, host, session, p);
        const double took = benchNow() - t0;
        pages = host.doc.pages.size();
        return took;
    });
    printPairing(s, t);
    std::printf("    %zu pages over %d contracts, %.2f ms per 1,000 contracts\n", pages, employees * 4,
                1e6 * median(t.mine) / (employees * 4));
    return ok ? 0 : 1;
}
