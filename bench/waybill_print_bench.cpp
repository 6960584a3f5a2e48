// The waybill printouts beside the limits of their collections
// (bench_limit.h: the tables they read read once): the journal over 10,000
// issued waybills of a month with their first lines, and the simple
// printout of each of 500 drivers' months, 10,000 lines in all, each to all
// pages and on to a PDF file, per 1,000 rows.  The band engine's own cost
// per 1,000 rows is bench/report_bench's BM_WalkToPages and BM_WalkToPdf; a
// row here draws more than its 3, so the pages are also given per drawing,
// beside its per_drawing.  BENCH_PG (or SUITE_TEST_PG) selects the server;
// BENCH_REPS the rounds (medians are printed).
#include "bench_answers.h"
#include "bench_limit.h"
#include "fleet/waybills/kel_lapas_r.h"
#include "fleet/waybills/kl_zurnal_r.h"
#include "report/output.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int kYear = 2026, kMonth = 3;

// A host that renders every page, and writes the PDF when asked.
struct PagesHost : rpt::Host {
    int pages = 0;
    size_t drawings = 0;  // of the pages, as report_bench counts them
    QString pdf;          // empty: pages only
    bool progress(rpt::Batches& b) override {
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        pages += d.count();
        for (const rpt::Page& p : d.pages) drawings += p.ops.size();
        if (!pdf.isEmpty()) rpt::writePdf(d, pdf, {d.title, {}, false, {}});
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

template <typename F>
void slices(st::Context& ctx, st::Table& t, int n, F&& add) {
    t.create();
    t.open();
    for (int i = 0; i < n;) {
        ctx.begin(30, {&t});
        for (int k = 0; k < 5000 && i < n; ++k, ++i) add(i);
        ctx.commit();
    }
    t.close();
}

// 500 drivers, 50 vehicles, a waybill a line: each driver's 20 lines of
// the month on the waybills the journal lists, each driver on one vehicle,
// every fifth on two.
void load(st::Context& ctx, int drivers, int waybills) {
    auto& z = ctx.table<db::ZM01D>();
    slices(ctx, z, drivers, [&](int i) {
        z.clear();
        z.rec.TN = int16_t(i + 1);
        z.rec.PVT = QStringLiteral("Vairuotojas Ąžuolaitis %1").arg(i + 1);
        z.add();
    });
    auto& a = ctx.table<db::AUT>();
    slices(ctx, a, 50, [&](int i) {
        a.clear();
        a.rec.INV = 1000 + i;
        a.rec.MAR = QStringLiteral("Markė %1").arg(i);
        a.rec.VALN = QStringLiteral("LT%1").arg(i, 4, 10, QLatin1Char('0'));
        a.add();
    });
    auto& p = ctx.table<db::PAVAD>();
    slices(ctx, p, 1, [&](int) {
        p.clear();
        p.rec.ZNR = 141;
        p.rec.KOD = 1;
        p.rec.PAV = QStringLiteral("KL");
        p.rec.PAP1 = 1;
        p.rec.PAP2 = 999999;
        p.rec.PAP3 = 6;
        p.add();
    });
    auto& k = ctx.table<db::KLAPAI>();
    slices(ctx, k, waybills, [&](int i) {
        k.clear();
        k.rec.MT = kYear;
        k.rec.M = kMonth;
        k.rec.TN = int16_t(1 + i % drivers);
        k.rec.INV = 1000 + i % 50;
        k.rec.SER = QStringLiteral("KL");
        k.rec.NR = (i * 7919) % waybills + 1;
        k.add();
    });
    auto& b = ctx.table<db::F44B>();
    slices(ctx, b, waybills, [&](int i) {
        b.clear();
        b.rec.MT = kYear;
        b.rec.M = kMonth;
        b.rec.TN = int16_t(1 + i % drivers);
        // A driver keeps to one vehicle; every fifth takes a second one on
        // every other day's line.
        const int tn = 1 + i % drivers;
        b.rec.INV = 1000 + tn % 49 + (tn % 5 == 0 && (i / drivers) % 2 == 1 ? 1 : 0);
        b.rec.NR = i + 1;
        b.rec.D = uint8_t(1 + (i / drivers) % 28);
        b.rec.D1 = b.rec.D % 3 == 0 ? uint8_t(b.rec.D + 1) : uint8_t(0);
        b.rec.SSAK2 = QStringLiteral("KL");
        b.rec.DN = (i * 7919) % waybills + 1;
        b.rec.AR = 10 + i % 300;
        b.rec.MARSRUT = QStringLiteral("Vilnius - Kaunas - Klaipėda %1").arg(i % 97);
        b.rec.KURO_TIPAS = QStringLiteral("S");
        b.add();
    });
}

std::vector<db::F44A_Rec> driverMonths(int drivers) {
    std::vector<db::F44A_Rec> out;
    for (int i = 0; i < drivers; ++i) {
        db::F44A_Rec m{};
        m.MT = kYear;
        m.M = kMonth;
        m.TN = int16_t(i + 1);
        m.PVT = QStringLiteral("Vairuotojas Ąžuolaitis %1").arg(i + 1);
        out.push_back(m);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchAnswers answers;
    BenchStore b;
    const int reps = BenchStore::reps(3);
    const int rows = BenchStore::rows(10000);
    const int drivers = 500;
    load(*b.ctx, drivers, rows);
    b.settle();
    st::Context& ctx = *b.ctx;
    rpt::ReportSession s;
    s.company[0] = QStringLiteral("UAB \"Vežėjas\"");
    const QString pdf = b.dir.filePath(QStringLiteral("work.pdf"));

    printHeader();
    // The journal: its collection beside its limit, then to pages and to a PDF.
    size_t journalRows = 0;
    limit::Limit journalRead(b);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::KLAPAI>(), &ctx.table<db::F44B>(), &ctx.table<db::ZM01D>(),
                                           &ctx.table<db::AUT>(), &ctx.table<db::PAVAD>()})
        journalRead.reads(*t);
    const Pairing collected = limit::beside("journal collection", reps, journalRead, [&] {
        const double t0 = benchNow();
        journalRows = fleet::journalRows(ctx, kYear, kMonth).size();
        return benchNow() - t0;
    });
    printPairing(b, collected);
    const double collect = median(collected.mine);
    PagesHost host;
    const double pages = medianTime(reps, [&] {
        host.pages = 0;
        host.drawings = 0;
        fleet::journalReport(ctx, host, s, kYear, kMonth);
    });
    const int journalPages = host.pages;
    const size_t journalDrawings = host.drawings;
    host.pdf = pdf;
    const double toPdf = medianTime(reps, [&] { fleet::journalReport(ctx, host, s, kYear, kMonth); });
    host.pdf.clear();
    const double per = 1e6 / double(journalRows);
    std::printf(
        "%s: VOD_keliones_lapu_zurnalas %zu rows, %d pages: to pages %.2f ms (%.2f ms per 1,000 rows; %.2f without the "
        "collection), to PDF %.2f ms (%.2f ms per 1,000 rows; %.2f without the collection)\n",
        b.backendName(), journalRows, journalPages, pages * 1e3, pages * per, (pages - collect) * per, toPdf * 1e3, toPdf * per,
        (toPdf - collect) * per);
    // report_bench's rows have 3 drawings each: these figures per drawing
    // are the ones to set beside its per_drawing.
    std::printf("%s: VOD_keliones_lapu_zurnalas %.1f drawings a row; to pages without the collection %.3f us per drawing\n",
                b.backendName(), double(journalDrawings) / double(journalRows),
                (pages - collect) * 1e6 / double(journalDrawings));

    // The simple printout of every driver's month, from the simple
    // waybills' window, which holds the lines, vehicles and lists open.
    std::vector<std::unique_ptr<ui::TableUse>> held;
    for (st::Table* t : {static_cast<st::Table*>(&ctx.table<db::F44B>()), static_cast<st::Table*>(&ctx.table<db::AUT>()),
                         static_cast<st::Table*>(&ctx.table<db::PAVAD>())})
        held.push_back(std::make_unique<ui::TableUse>(*t, 1));
    const std::vector<db::F44A_Rec> months = driverMonths(drivers);
    size_t lines = 0;
    for (const db::F44A_Rec& m : months) lines += fleet::simpleWaybillLines(ctx, m).size();
    limit::Limit linesRead(b);
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::F44B>(), &ctx.table<db::AUT>(), &ctx.table<db::PAVAD>()})
        linesRead.reads(*t);
    const Pairing walked = limit::beside("simple waybills' lines", reps, linesRead, [&] {
        const double t0 = benchNow();
        for (const db::F44A_Rec& m : months) fleet::simpleWaybillLines(ctx, m);
        return benchNow() - t0;
    });
    printPairing(b, walked);
    const double walk = median(walked.mine);
    const fleet::Approver approver;
    const double sheetPages = medianTime(reps, [&] {
        host.pages = 0;
        host.drawings = 0;
        for (const db::F44A_Rec& m : months) fleet::simpleWaybillReport(ctx, host, s, m, approver);
    });
    const int simplePages = host.pages;
    const size_t simpleDrawings = host.drawings;
    host.pdf = pdf;
    const double sheetPdf = medianTime(reps, [&] {
        for (const db::F44A_Rec& m : months) fleet::simpleWaybillReport(ctx, host, s, m, approver);
    });
    const double perLine = 1e6 / double(lines);
    std::printf(
        "%s: VOD_keliones_lapas %d drivers, %zu lines, %d pages: to pages %.2f ms (%.2f ms per 1,000 lines; %.2f without the "
        "collection), to PDF %.2f ms (%.2f ms per 1,000 lines; %.2f without the collection)\n",
        b.backendName(), drivers, lines, simplePages, sheetPages * 1e3, sheetPages * perLine, (sheetPages - walk) * perLine,
        sheetPdf * 1e3, sheetPdf * perLine, (sheetPdf - walk) * perLine);
    std::printf("%s: VOD_keliones_lapas %.1f drawings a line; to pages without the collection %.3f us per drawing\n",
                b.backendName(), double(simpleDrawings) / double(lines), (sheetPages - walk) * 1e6 / double(simpleDrawings));
    return 0;
}
