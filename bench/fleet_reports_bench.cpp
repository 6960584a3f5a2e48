// The indicator statements beside their limits (bench_limit.h: the tables
// they read read once): 500 vehicles (every fiftieth a vessel) with their
// norms and responsible, 200 drivers in 50 units, 100,000 waybill lines
// over the twelve months of a year (BENCH_ROWS to change) and 20,000
// accounting document lines, half of them write-offs (kind 20).
// - the department statement of the twelve months: its selection and line
//   computation beside the tables read once;
// - the same run to all pages and on to a PDF, per 1,000 printed lines,
//   and to pages with its export to a file beside it without;
// - the vehicle statement's collection, the write-off scan reading the
//   period's kind-20 lines once, beside the tables read once (the document
//   lines of kind 20 in the period only).
// BENCH_PG (or SUITE_TEST_PG) selects the server; BENCH_REPS the rounds
// (medians are printed, with the load average).
#include "bench_answers.h"
#include "bench_limit.h"
#include "fleet/reports/statement_reports.h"
#include "fleet/reports/statements.h"
#include "report/export.h"
#include "report/output.h"
#include "storage/table_sql.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kYear = 2024, kVehicles = 500, kDrivers = 200, kUnits = 50;

template <typename F>
void slices(st::Context& ctx, st::Table& t, int n, F&& add) {
    t.create();
    t.open();
    for (int i = 0; i < n;) {
        ctx.begin(30, {&t});
        for (int k = 0; k < 5000 && i < n; ++k, ++i) add(i);
        ctx.commit();
    }
}

void load(st::Context& ctx, int lines) {
    auto& a = ctx.table<db::AUT>();
    slices(ctx, a, kVehicles, [&](int i) {
        a.clear();
        a.rec.INV = i + 1;
        a.rec.GR = QString::number(i % 50 == 49 ? 7 : 1 + i % 6);
        a.rec.MAR = QStringLiteral("Markė %1").arg(i % 40);
        a.rec.VALN = QStringLiteral("LT%1").arg(i, 4, 10, QLatin1Char('0'));
        a.rec.KMS_MA = int16_t(1 + i % 100);
        a.rec.KMS_NN = 1000 + i;
        a.add();
    });
    auto& n = ctx.table<db::AUT_NORM>();
    slices(ctx, n, kVehicles * 2, [&](int i) {
        n.clear();
        n.rec.INV = i / 2 + 1;
        n.rec.GAL_PRAD = st::dayNumber(kYear - 1 + i % 2, 1 + (i % 2) * 5, 1);
        n.rec.KNR = st::Decimal(2500 + i % 700, 2);
        n.rec.KNT = st::Decimal(150, 2);
        n.rec.KNR_D = st::Decimal(3100, 2);
        n.rec.KN_UZ_V = st::Decimal(25, 2);
        n.rec.PIL_SV = st::Decimal(850, 2);
        n.rec.LAIS_SV = st::Decimal(300, 2);
        n.add();
    });
    auto& m = ctx.table<db::MAT_AUT>();
    slices(ctx, m, kVehicles, [&](int i) {
        m.clear();
        m.rec.AUT = i + 1;
        m.rec.MAT = 1 + i % 100;
        m.add();
    });
    auto& p = ctx.table<db::PAVAD>();
    slices(ctx, p, 100 + kUnits, [&](int i) {
        p.clear();
        p.rec.ZNR = i < 100 ? 1 : 2;
        p.rec.KOD = int16_t(i < 100 ? i + 1 : i - 99);
        p.rec.PAV = i < 100 ? QStringLiteral("Atsakingas Ąžuolaitis %1").arg(i + 1) : QStringLiteral("Padalinys %1").arg(i - 99);
        p.add();
    });
    auto& z = ctx.table<db::ZM01D>();
    slices(ctx, z, kDrivers, [&](int i) {
        z.clear();
        z.rec.TN = int16_t(i + 1);
        z.rec.PVT = QStringLiteral("Vairuotojas Žemaitis %1").arg(i + 1);
        z.add();
    });
    auto& b = ctx.table<db::F44B>();
    slices(ctx, b, lines, [&](int i) {
        b.clear();
        b.rec.MT = kYear;
        b.rec.M = uint8_t(1 + i % 12);
        const int tn = 1 + (i / 12) % kDrivers;
        b.rec.TN = int16_t(tn);
        b.rec.ST = int16_t(1 + tn % kUnits);
        // A driver keeps to three vehicles.
        b.rec.INV = 1 + (tn * 3 + (i / 2400) % 3) % kVehicles;
        b.rec.D = uint8_t(1 + (i / 12) % 28);
        b.rec.NR = i + 1;
        b.rec.AR = 10 + i % 300;
        b.rec.RA = 5 + i % 200;
        b.rec.T = st::Decimal(100 + i % 900, 2);
        b.rec.RS = int16_t(i % 4);
        b.rec.AGV = st::Decimal(i % 5 * 25, 2);
        b.rec.KNT = i % 2 ? QStringLiteral("V") : QStringLiteral("Z");
        const bool gas = i % 7 == 0;
        b.rec.KURO_TIPAS = gas ? QStringLiteral("D") : QStringLiteral("S");
        b.rec.KURAS = st::Decimal(gas ? 0 : 20000 + i % 9000, 3);
        b.rec.KURAS_D = st::Decimal(gas ? 15000 + i % 5000 : 0, 3);
        b.rec.OK1 = int16_t(1 + b.rec.INV % 100);
        b.rec.KURO_NN = 1000 + b.rec.INV - 1;
        b.add();
    });
    auto& d = ctx.table<db::F18B>();
    slices(ctx, d, 20000, [&](int i) {
        d.clear();
        d.rec.DOKNR = i % 2 ? 20 : 865;
        d.rec.DATA = st::dayNumber(kYear, 1 + i % 12, 1 + i % 28);
        d.rec.DN = 1 + i / 4;
        d.rec.EIL_NR = int16_t(1 + i % 4);
        const int inv = 1 + i % kVehicles;
        d.rec.INV = inv;
        d.rec.G = int16_t(1 + inv % 100);
        d.rec.NN = 1000 + inv - 1;
        d.rec.KIEKIS = st::Decimal(10000 + i % 5000, 3);
        d.rec.SP = i % 40 == 1 ? QStringLiteral("1") : QString();
        d.add();
    });
    ctx.error().clear();
}

// A host that renders every page, and writes the PDF when asked.
struct PagesHost : rpt::Host {
    int pages = 0;
    QString pdf;
    bool progress(rpt::Batches& b) override {
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        pages = d.count();
        if (!pdf.isEmpty()) rpt::writePdf(d, pdf, {d.title, {}, false, {}});
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

// The department statement's printed lines: unit headers and totals,
// driver totals, vehicle lines, the grand total.
size_t printedLines(const fleet::StatementLines& d) {
    size_t n = 1;
    const db::F44B_Rec* last = nullptr;
    for (const db::F44B_Rec& b : d.lines) {
        if (!last || last->ST != b.ST) n += 2;
        if (!last || last->ST != b.ST || last->TN != b.TN) n += 1;
        if (!last || last->ST != b.ST || last->TN != b.TN || last->INV != b.INV) n += 1;
        last = &b;
    }
    return n;
}

double loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchAnswers answers;
    BenchStore b;
    const int reps = BenchStore::reps(5);
    const int rows = BenchStore::rows(100000);
    std::fprintf(stderr, "preparing %d waybill lines on %s...\n", rows, b.backendName());
    load(*b.ctx, rows);
    b.settle();
    st::Context& ctx = *b.ctx;
    const fleet::StatementPeriod year{kYear, 1, kYear, 12};
    rpt::ReportSession s;
    s.company[0] = QStringLiteral("UAB \"Vežėjas\"");
    std::printf("load average %.2f\n", loadAverage());
    printHeader();

    // The selection and the line computation of the twelve months.
    // The raw side reads the waybill lines of the range in the key's order,
    // as the statement does.
    auto& lines44 = ctx.table<db::F44B>();
    const auto col = [](st::Table& t, const char* field, bool upper = false) {
        return st::sql::columnName(t.decl().fieldIndex(field), 0, upper);
    };
    // Within the key's index: only the records the key holds.
    const auto within = [](st::Table& t, int key) {
        const std::string& c = st::sql::planFor(t.decl(), t.state().loc.table).optClause[size_t(key)];
        return c.empty() ? std::string() : "(" + c + ") AND ";
    };
    const std::string byUnit = " WHERE " + within(lines44, db::F44B::ST_KEY) + col(lines44, "MT") + ">=" + std::to_string(kYear) +
                               " AND " + col(lines44, "MT") + "<=" + std::to_string(kYear) + " ORDER BY " + col(lines44, "MT") +
                               "," + col(lines44, "M") + "," + col(lines44, "ST") + "," + col(lines44, "TN") + "," +
                               col(lines44, "INV") + "," + col(lines44, "D") + "," + col(lines44, "NR") + ",_id";
    limit::Limit l(b);
    l.reads(lines44, byUnit);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::AUT>(), &ctx.table<db::AUT_NORM>(), &ctx.table<db::MAT_AUT>(),
                                           &ctx.table<db::PAVAD>(), &ctx.table<db::ZM01D>()})
        l.reads(*t);
    size_t lines = 0, printed = 0;
    const Pairing selected = limit::beside("department selection", reps, l, [&] {
        const double t0 = benchNow();
        const fleet::StatementLines d = fleet::readStatementLines(ctx, year, fleet::LineOrder::ByUnit);
        st::Decimal sum;
        for (const db::F44B_Rec& r : d.lines) sum += fleet::indicatorLine(d.book, r, false).NOR1;
        const double t = benchNow() - t0;
        lines = d.lines.size();
        printed = printedLines(d);
        return t;
    });
    printPairing(b, selected);

    // To pages, to pages with the export to a file, to a PDF.
    PagesHost host;
    // The run without and with the export, round by round, so the load
    // drift of a shared machine lands on both.
    const QString exportFile = b.dir.filePath(QStringLiteral("eksportas.csv"));
    std::vector<double> plainRuns, exportRuns;
    for (int r = 0; r < reps; ++r) {
        double t0 = benchNow();
        fleet::departmentStatement(ctx, host, s, year, fleet::ata20_r_kind());
        plainRuns.push_back(benchNow() - t0);
        rpt::setExportSettings({3, QLatin1Char(';'), 1, exportFile});
        t0 = benchNow();
        fleet::departmentStatement(ctx, host, s, year, fleet::ata20_r_kind());
        exportRuns.push_back(benchNow() - t0);
    }
    const double pages = median(plainRuns), exported = median(exportRuns);
    host.pdf = b.dir.filePath(QStringLiteral("rodikliai.pdf"));
    const double pdf = medianTime(reps, [&] { fleet::departmentStatement(ctx, host, s, year, fleet::ata20_r_kind()); });
    host.pdf.clear();
    std::printf(
        "%s: VOD_padaliniu_rodikliai_zin %zu waybill lines, %zu printed lines, %d pages: to pages %.1f ms, with the file "
        "export %.1f ms (+%.1f %%), to PDF %.1f ms (%.3f s per 1,000 printed lines)\n",
        b.backendName(), lines, printed, host.pages, pages * 1e3, exported * 1e3, (exported / pages - 1) * 100, pdf * 1e3,
        pdf * 1000 / double(printed));

    // The vehicle statement's collection: the document lines of kind 20 in
    // the period only.
    limit::Limit v(b);
    v.reads(lines44, " WHERE " + within(lines44, db::F44B::INV_KEY) + col(lines44, "MT") + "=" + std::to_string(kYear) +
                         " ORDER BY " + col(lines44, "MT") + "," + col(lines44, "M") + "," + col(lines44, "TN") + "," +
                         col(lines44, "ST") + "," + col(lines44, "INV") + "," + col(lines44, "D") + "," + col(lines44, "NR") +
                         ",_id");
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::AUT>(), &ctx.table<db::AUT_NORM>(),
                                                          &ctx.table<db::MAT_AUT>(), &ctx.table<db::PAVAD>()})
        v.reads(*t);
    auto& docs = ctx.table<db::F18B>();
    v.reads(docs, " WHERE " + within(docs, db::F18B::INV_KEY) + col(docs, "DOKNR") + "=20 AND " + col(docs, "DATA") +
                      ">=" + std::to_string(year.PR()) + " AND " + col(docs, "DATA") + "<=" + std::to_string(year.PAB()) +
                      " ORDER BY " + col(docs, "DOKNR") + "," + col(docs, "DATA") + "," + col(docs, "SER", true) + "," +
                      col(docs, "DN") + "," + col(docs, "EIL_NR") + ",_id");
    size_t vehicles = 0;
    const Pairing collected = limit::beside("vehicle statement collection", reps, v, [&] {
        const double t0 = benchNow();
        vehicles = fleet::vehicleTotals(ctx, year, false).size();
        return benchNow() - t0;
    });
    printPairing(b, collected);
    std::printf("%s: VOD_automobiliu_rodikliu_zin %zu vehicles; load average %.2f\n", b.backendName(), vehicles, loadAverage());
    return 0;
}
