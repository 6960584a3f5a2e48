// The vacation reports: the register over 1,000 employees and 10,000
// vacations of one year (BENCH_ROWS employees, ten vacations each), its
// collection beside its limit (bench_limit.h: the tables it reads read
// once), its pages and its PDF; and the entitlement report over 5,000
// cards (five times BENCH_ROWS) beside its own; medians of alternating
// rounds.  BENCH_PG (or
// SUITE_TEST_PG) selects the server; without it the embedded store is
// measured.
#include "hr/vacations/entitlement_report.h"
#include "hr/vacations/vacation_register.h"
#include "report/output.h"
#include "tables/absence.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include "bench_employees.h"
#include "bench_report_host.h"
#include "bench_limit.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

void addVacations(st::Context& ctx, int rows) {
    auto& a = ctx.table<db::ATOST>();
    auto& h = ctx.table<db::SVENTINES>();
    ctx.begin(30, {&h});
    for (auto [m, d] : {std::pair{1, 1}, {2, 16}, {3, 11}, {5, 1}, {6, 24}, {7, 6}, {8, 15}, {11, 1}, {12, 24}, {12, 25}, {12, 26}}) {
        h.clear();
        h.rec.DATA = D(2024, m, d);
        h.rec.PAV = QStringLiteral("Šventė");
        h.add();
    }
    ctx.commit();
    int32_t id = 1;
    for (int tn = 1; tn <= rows;) {
        ctx.begin(30, {&a});
        for (int n = 0; n < 500 && tn <= rows; ++n, ++tn) {
            for (int v = 0; v < 10; ++v) {
                a.clear();
                a.rec.TN = int16_t(tn);
                a.rec.TIPAS = int16_t(v == 9 ? 3 : v == 8 ? 5 : 0);
                a.rec.APR = D(2024, 1 + v, 1 + tn % 20);
                a.rec.APB = a.rec.APR + 6;
                a.rec.AD = a.rec.APR - 10;
                a.rec.AN = QString::number(id);
                a.rec.PAG = 5;
                a.rec.ET_NR = uint8_t(v == 0 ? 9 : 0);
                a.rec.ID = id++;
                a.add();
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
    const int rows = BenchStore::rows(1000);
    const int cards = 5 * rows;
    std::fprintf(stderr, "preparing %d cards and %d vacations on %s...\n", cards, rows * 10, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, rows);
    st::Context& ctx = *s.ctx;
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTA>(),
                                                          &ctx.table<db::ATOSTD>(), &ctx.table<db::PRATOST>(), &ctx.table<db::BIULDAT>(),
                                                          &ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::ZIM14>()})
        uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    addVacations(ctx, rows);
    s.settle();

    // The register of 2024 over the first `rows` employees' vacations.
    hr::vac::RegisterParams p;
    p.from = D(2024, 1, 1);
    p.to = D(2024, 12, 31);
    limit::Limit l(s);
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTA>(),
                                                          &ctx.table<db::ATOSTD>(), &ctx.table<db::PRATOST>(), &ctx.table<db::BIULDAT>(),
                                                          &ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::ZIM14>()})
        l.reads(*t);
    size_t listed = 0;
    const Pairing collected = limit::beside("vacation register", BenchStore::reps(3), l, [&] {
        const double t0 = benchNow();
        listed = hr::vac::SURINKIMAS(ctx, p).size();
        return benchNow() - t0;
    });
    printHeader();
    printPairing(s, collected);
    RenderingHost host;
    const double t1 = benchNow();
    hr::vac::ATOST_ZIN_R(ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, p);
    const double run = benchNow() - t1;
    BenchFolder dir;
    QString error;
    const double t2 = benchNow();
    const bool ok = rpt::writePdf(host.doc, dir.filePath(QStringLiteral("Ataskaita.pdf")), {}, &error);
    const double pdf = benchNow() - t2;
    const double per = 1000.0 / double(std::max<size_t>(1, listed));
    std::printf("    %zu vacations: collected and laid out, %zu pages, in %.1f ms (%.2f ms a 1,000); PDF %s in %.1f ms "
                "(%.1f ms a 1,000)\n",
                listed, host.doc.pages.size(), 1000 * run, 1000 * run * per, ok ? "written" : "FAILED", 1000 * pdf, 1000 * pdf * per);

    // The entitlement report over five times as many cards.
    {
        auto& z = ctx.table<db::ZM01D>();
        for (int i = rows + 1; i <= cards;) {
            ctx.begin(30, {&z});
            for (int n = 0; n < 5000 && i <= cards; ++n, ++i) {
                z.clear();
                z.rec.TN = int16_t(i);
                z.rec.PVT = QStringLiteral("Pavardenis %1 Vardenis").arg(i, 5, 10, QLatin1Char('0'));
                z.rec.SD10 = "0";
                z.rec.L = "V";
                z.rec.POBUDIS = "0";
                z.rec.DPDAT = D(2010 + i % 10, 1 + i % 12, 1);
                z.add();
            }
            ctx.commit();
        }
        s.settle();
    }
    size_t lines = 0;
    const Pairing entitled = limit::beside("entitlement report", BenchStore::reps(3), l, [&] {
        RenderingHost h;
        const double t0 = benchNow();
        hr::vac::ATA53_R(ctx, h, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, D(2024, 6, 1));
        const double took = benchNow() - t0;
        lines = 0;
        for (int pg = 0; pg < h.doc.count(); ++pg) lines += size_t(h.doc.texts(pg).size());
        return took;
    });
    printPairing(s, entitled);
    std::printf("    %d cards, %zu texts\n", cards, lines);
    return ok ? 0 : 1;
}
