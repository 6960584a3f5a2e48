// The register of contract changes over 5,000 employees (BENCH_ROWS to
// change) with twenty HR orders each, every other one with two changed
// clauses, for a period of one year: gathered, sorted and laid out on
// pages, beside its limit (bench_limit.h: the cards, orders and clauses
// read once), medians of alternating rounds; then its PDF.  BENCH_PG (or SUITE_TEST_PG) selects the server; without it
// the embedded store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "hr/contracts/change_register.h"
#include "report/output.h"
#include "tables/staff.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kOrders = 20;

void addOrders(st::Context& ctx, int employees) {
    auto& o = ctx.table<db::PASKYR>();
    auto& p = ctx.table<db::PAS_PUNK>();
    o.open();
    p.open();
    for (int tn = 1; tn <= employees;) {
        ctx.begin(30, {&o, &p});
        for (int n = 0; n < 250 && tn <= employees; ++n, ++tn) {
            for (int k = 0; k < kOrders; ++k) {
                o.clear();
                o.rec.TN = int16_t(tn);
                // Ten orders in the year measured, ten before it.
                o.rec.PD = st::dayNumber(2023 + k / 10, 1 + k % 10, 1 + tn % 28);
                o.rec.PR_POZ = k == 0 ? "0" : k == kOrders - 1 && tn % 5 == 0 ? "2" : "1";
                o.rec.ST = int16_t(tn % 20);
                o.rec.PAR = int16_t(tn % 7);
                o.rec.SUTDATA = o.rec.PD.value() + 1;
                o.rec.MA = "Mėnesinė alga 1200 Eur";
                o.rec.IN_ = QString::number(k + 1);
                o.add();
                if (k % 2 == 1) {
                    for (int c : {2, 10}) {
                        p.clear();
                        p.rec.TN = o.rec.TN;
                        p.rec.PD = o.rec.PD;
                        p.rec.ET_NR = o.rec.ET_NR;
                        p.rec.PR_POZ = o.rec.PR_POZ;
                        p.rec.PUNKTAS = uint8_t(c);
                        p.rec.PAKEIT1 = "Pakeista sąlyga";
                        p.add();
                    }
                }
            }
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
    std::fprintf(stderr, "preparing %d employees with %d orders on %s...\n", employees, employees * kOrders, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, employees);
    addOrders(*s.ctx, employees);
    st::Context& ctx = *s.ctx;
    s.settle();
    const rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QString(), QString()}};
    hr::contracts::ChangeRegisterParams p;
    p.from = st::dayNumber(2024, 1, 1);
    p.to = st::dayNumber(2024, 12, 31);
    limit::Limit l(s);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::PASKYR>(), &ctx.table<db::PAS_PUNK>(),
                                           &ctx.table<db::ZIM14>(), &ctx.table<db::PAVAD>()})
        l.reads(*t);
    RenderingHost host;
    const Pairing r = limit::beside("register of changes", BenchStore::reps(3), l, [&] {
        host = RenderingHost();
        const double t0 = benchNow();
        hr::contracts::PAS_ZIN_R(ctx, host, session, p);
        return benchNow() - t0;
    });
    const int orders = employees * kOrders;
    const int rows = employees * kOrders / 2;
    printHeader();
    printPairing(s, r);
    std::printf("    %d orders (%d in the year): %zu pages, %.2f ms per 1,000 orders\n", orders, rows, host.doc.pages.size(),
                1e6 * median(r.mine) / orders);
    BenchFolder dir;
    QString error;
    // The best of a few files: one file alone follows the machine's load
    // more than the writer.
    bool ok = true;
    double pdf = 1e9;
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        const double t0 = benchNow();
        ok = rpt::writePdf(host.doc, dir.filePath(QStringLiteral("Ataskaita.pdf")), {}, &error) && ok;
        pdf = std::min(pdf, benchNow() - t0);
    }
    std::printf("%s, register PDF %s: %.3f s, %.2f ms per 1,000 rows\n", s.backendName(), ok ? "written" : "FAILED", pdf,
                1e6 * pdf / rows);
    return ok ? 0 : 1;
}
