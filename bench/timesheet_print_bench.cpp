// The working-time sheet print over one month of 1,000 timesheets
// (BENCH_ROWS to change): the reading of the month's rows and the row
// engine, beside a raw sqlite3 (or libpq) replay of the same statements,
// and then the pages and the PDF of the standard layout.  BENCH_PG (or
// SUITE_TEST_PG) selects the server; without it the embedded store is
// measured.
#include "hr/timesheets/tab_spv.h"
#include "report/output.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include "bench_employees.h"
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

struct RenderingHost : rpt::Host {
    rpt::Document doc;
    bool progress(rpt::Batches& b) override {
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        doc = d;
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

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
        const std::vector<db::DTABEL_Rec> sheets = hr::monthSheets(ctx, kYear, kMonth, choice);
        std::set<int32_t> linked;
        std::set<int> staff;
        for (const auto& r : sheets) {
            linked.insert(r.DGRNN);
            staff.insert(r.TN);
        }
        const hr::SheetMonth m = hr::readSheetMonth(ctx, kYear, kMonth, linked, staff);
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
    return r.run.response == 1 && ok ? 0 : 1;
}
