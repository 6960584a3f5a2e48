// The working-time sheet print over one month of 1,000 timesheets
// (BENCH_ROWS to change): the reading of the month's rows and the row
// engine, beside a raw sqlite3 (or libpq) replay of the same statements,
// and then the pages and the PDF of the standard layout; the same for the
// detailed layout with the new overtime (TAB_SPV4), and the working-time
// detail (TAB_DET_R) over three months of those timesheets.  BENCH_PG (or
// SUITE_TEST_PG) selects the server; without it the embedded store is
// measured.
#include "hr/timesheets/period_reports.h"
#include "hr/timesheets/tab_spv.h"
#include "report/output.h"
#include "storage/run.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include "bench_employees.h"
#include "bench_report_host.h"
#include "bench_store.h"

#include <QDate>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int kYear = 2020, kMonth = 6;

void addMonth(st::Context& ctx, int rows) {
    auto& g = ctx.table<db::DTGRAF>();
    auto& t = ctx.table<db::DTABEL>();
    ctx.begin(30, {&g, &t});
    g.clear();
    g.rec.NR = 1;
    g.rec.POZ = 0;
    g.rec.METAI = kYear;
    g.rec.MENUO = kMonth;
    g.rec.ETAT_NR = 1;
    g.rec.D_NR = QStringLiteral("1");
    for (int d = 1; d <= 30; ++d) {
        const int wd = QDate(kYear, kMonth, d).dayOfWeek();
        g.rec.ROD[size_t(d - 1)] = int16_t(wd >= 6 ? 36 : 3);
        g.rec.VAL[size_t(d - 1)] = wd >= 6 ? st::Decimal(0) : st::Decimal(800, 2);
    }
    g.add();
    for (int tn = 1; tn <= rows; ++tn) {
        t.clear();
        t.rec.DGRNN = 1;
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QStringLiteral("Pavardenis %1 Vardenis").arg(tn, 5, 10, QLatin1Char('0'));
        t.rec.ST = int16_t(tn % 20);
        t.rec.METAI = kYear;
        t.rec.MENUO = kMonth;
        t.rec.ETAT_NR = 1;
        t.rec.ETATAS = st::Decimal(1);
        for (size_t d = 0; d < 30; ++d) {
            t.rec.ROD[d][0] = g.rec.ROD[d];
            t.rec.VAL[d][0] = g.rec.VAL[d];
            if (d == size_t(tn % 25) && g.rec.ROD[d] == 3) t.rec.ROD[d][0] = 16;  // a vacation day
            if (d == 2) t.rec.ROD[d][1] = 2, t.rec.VAL[d][1] = st::Decimal(130, 2);
        }
        t.add();
    }
    ctx.commit();
}

// ---- the detailed layout with the new overtime and the working-time detail

// Pages and PDF of a document, in seconds each.
std::pair<double, bool> savedPdf(const rpt::Document& doc) {
    QTemporaryDir dir;
    QString error;
    const double t = benchNow();
    const bool ok = rpt::writePdf(doc, dir.filePath(QStringLiteral("bench.pdf")), {}, &error);
    return {benchNow() - t, ok};
}

bool newOvertimeCase(BenchStore& s, int rows) {
    st::Context& ctx = *s.ctx;
    const hr::SheetChoice choice;
    int built = 0, failures = 0;
    std::vector<double> engine;
    // The reading beside the raw loop; the row engine after it, apart.
    Pairing p = alternate("TAB_SPV4 reading", BenchStore::reps(3), [&] {
        const double t0 = benchNow();
        const std::vector<db::DTABEL_Rec> sheets = hr::monthSheets(ctx, kYear, kMonth, choice);
        std::set<int32_t> linked;
        std::set<int> staff;
        for (const auto& r : sheets) {
            linked.insert(r.DGRNN);
            staff.insert(r.TN);
        }
        const hr::SheetMonth m = hr::readSheetMonth(ctx, kYear, kMonth, linked, staff);
        const double read = benchNow() - t0;
        hr::ObjectSummary q;
        built = 0;
        for (const auto& r : sheets) {
            const hr::SheetRow row = hr::sheetRowOf(r);
            const auto src = hr::SheetSource::Individual;
            const hr::RowSchedule sc = hr::GRAF_VAL(m, row, src, hr::SheetLayout::NewOvertime);
            built += hr::EIL_ZYMEJIMAI(m, row, sc, src, hr::SheetLayout::NewOvertime, &q).totals[0].isZero() ? 0 : 1;
        }
        engine.push_back(benchNow() - t0 - read);
        return read;
    }, [&](const std::vector<st::SentStatement>& log) {
        Replay replay(s);
        const double t = replay.run(log);
        failures = replay.failures;
        return t;
    });
    p.failures = failures;
    printPairing(s, p);
    std::printf("%s, %d timesheets: TAB_SPV4 row engine %.3f s (%d built)\n", s.backendName(), rows, median(engine), built);
    RenderingHost host;
    hr::SheetPrint print;
    print.year = kYear;
    print.month = kMonth;
    print.sort = 2;
    const double t1 = benchNow();
    const hr::SheetPrintResult r = hr::TAB_SPV4(ctx, host, print);
    const double paged = benchNow() - t1;
    const auto [pdf, ok] = savedPdf(host.doc);
    std::printf("%s, %d timesheets: TAB_SPV4 %zu pages in %.3f s, PDF %s in %.3f s: %.3f s per 1,000 rows\n",
                s.backendName(), rows, host.doc.pages.size(), paged, ok ? "written" : "FAILED", pdf,
                1000.0 * (paged + pdf) / std::max(rows, 1));
    return r.run.response == 1 && ok;
}

// The two months before the benchmark's month: copies of its timesheets.
void addEarlierMonths(st::Context& ctx) {
    auto& t = ctx.table<db::DTABEL>();
    std::vector<db::DTABEL_Rec> month = hr::monthSheets(ctx, kYear, kMonth, hr::SheetChoice{});
    ctx.begin(30, {&t});
    for (int back = 1; back <= 2; ++back)
        for (db::DTABEL_Rec r : month) {
            r.MENUO = uint8_t(kMonth - back);
            t.rec = r;
            t.add();
        }
    ctx.commit();
}

bool detailCase(BenchStore& s, int rows) {
    st::Context& ctx = *s.ctx;
    addEarlierMonths(ctx);
    s.settle();
    hr::DetailChoice c;
    c.from = st::dayNumber(kYear, kMonth - 2, 1);
    c.to = st::dayNumber(kYear, kMonth, 30);
    size_t lines = 0;
    int failures = 0;
    // The reading and the collection of the lines beside the raw loop.
    Pairing p = alternate("TAB_DET_R three months", BenchStore::reps(3), [&] {
        const double t0 = benchNow();
        lines = hr::TAB_DET_lines(ctx, c).size();
        return benchNow() - t0;
    }, [&](const std::vector<st::SentStatement>& log) {
        Replay replay(s);
        const double t = replay.run(log);
        failures = replay.failures;
        return t;
    });
    p.failures = failures;
    printPairing(s, p);
    RenderingHost host;
    const double t1 = benchNow();
    const hr::PeriodResult r = hr::printDetail(ctx, host, c);
    const double paged = benchNow() - t1;
    const auto [pdf, ok] = savedPdf(host.doc);
    const int sheetRows = 3 * rows;
    std::printf("%s, %d timesheets of three months: TAB_DET_R %zu lines, %zu pages in %.3f s, PDF %s in %.3f s: %.3f s per "
                "1,000 sheet rows\n",
                s.backendName(), sheetRows, lines, host.doc.pages.size(), paged, ok ? "written" : "FAILED", pdf,
                1000.0 * (paged + pdf) / std::max(sheetRows, 1));
    return r.run.response == 1 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchStore s;
    const int rows = BenchStore::rows(1000);
    std::fprintf(stderr, "preparing %d timesheets on %s...\n", rows, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, rows);
    st::Context& ctx = *s.ctx;
    ctx.table<db::ZIM14>().open();
    ctx.table<db::ZIM14>().clear();
    ctx.table<db::ZIM14>().add();
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t : hr::sheetPrintTables(ctx, false)) uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    addMonth(ctx, rows);
    s.settle();

    // Reading and the row engine, then the same statements replayed raw.
    const hr::SheetChoice choice;
    double engine = 1e9, reading = 1e9;
    std::vector<st::SentStatement> log;
    int built = 0;
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        Recording rec;
        const double t0 = benchNow();
        std::vector<db::DTABEL_Rec> sheets;
        hr::SheetMonth m;
        {
            // As the print reads: one snapshot.
            const st::Run reads(ctx);
            sheets = hr::monthSheets(ctx, kYear, kMonth, choice);
            std::set<int32_t> linked;
            std::set<int> staff;
            for (const auto& r : sheets) {
                linked.insert(r.DGRNN);
                staff.insert(r.TN);
            }
            m = hr::readSheetMonth(ctx, kYear, kMonth, linked, staff);
        }
        reading = std::min(reading, benchNow() - t0);
        hr::ObjectSummary q;
        built = 0;
        for (const auto& r : sheets) {
            const hr::SheetRow row = hr::sheetRowOf(r);
            const hr::RowSchedule sc = hr::GRAF_VAL(m, row, hr::SheetSource::Individual);
            const hr::SheetLine l = hr::EIL_ZYMEJIMAI(m, row, sc, hr::SheetSource::Individual, hr::SheetLayout::Standard, &q);
            built += l.totals[0].isZero() ? 0 : 1;
        }
        engine = std::min(engine, benchNow() - t0);
        rec.stop();
        log = rec.log;
    }
    double raw = 1e9;
    int failures = 0;
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        Replay replay(s);
        raw = std::min(raw, replay.run(log));
        failures = replay.failures;
    }
    std::printf("%s, %d timesheets: reading and rows %.3f s, of it reading %.3f s (%d built, %zu statements); raw replay "
                "%.3f s (%d failed); ratio %.2f\n",
                s.backendName(), rows, engine, reading, built, log.size(), raw, failures, engine / std::max(raw, 1e-9));

    // The pages and the PDF.
    RenderingHost host;
    hr::SheetPrint p;
    p.year = kYear;
    p.month = kMonth;
    p.sort = 2;
    const double t1 = benchNow();
    const hr::SheetPrintResult r = hr::TAB_SPV2(ctx, host, p);
    const double paged = benchNow() - t1;
    QTemporaryDir dir;
    QString error;
    const double t2 = benchNow();
    const bool ok = rpt::writePdf(host.doc, dir.filePath(QStringLiteral("VIS_tabelis.pdf")), {}, &error);
    const double pdf = benchNow() - t2;
    std::printf("%s, %d timesheets: %zu pages in %.3f s, PDF %s in %.3f s: %.3f s per 1,000 rows\n", s.backendName(), rows,
                host.doc.pages.size(), paged, ok ? "written" : "FAILED", pdf, 1000.0 * (paged + pdf) / std::max(rows, 1));
    const bool newOvertime = newOvertimeCase(s, rows);
    const bool detail = detailCase(s, rows);
    return r.run.response == 1 && ok && newOvertime && detail ? 0 : 1;
}
