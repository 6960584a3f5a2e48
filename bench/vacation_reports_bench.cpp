// The vacation reports: the register over 1,000 employees and 10,000
// vacations of one year (BENCH_ROWS employees, ten vacations each), its
// collection beside its limit (bench_limit.h: the tables it reads read
// once), its pages and its PDF; the reserve report over the same employees
// with twelve months of pay lines (five a month each): its reading beside
// its limit, its counting a employee, its pages and PDF a 1,000 lines; the
// usage report's collection with its work table rebuilt, beside a raw
// program reading the same rows and writing and reading back as many in a
// work table of its own; and the entitlement report over 5,000 cards (five
// times BENCH_ROWS) beside its own; medians of alternating rounds.
// BENCH_PG (or SUITE_TEST_PG) selects the server; without it the embedded
// store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "hr/vacations/entitlement_report.h"
#include "hr/vacations/reserve_report.h"
#include "hr/vacations/vacation_register.h"
#include "hr/vacations/vacation_usage.h"
#include "report/output.h"
#include "tables/absence.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QGuiApplication>

#include <cstdio>
#include <sqlite3.h>

namespace {

// Dates are plain day numbers here, so adding 6 to one gives the date six days later, over month
// ends as well.
int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

// Writes the holidays of 2024 in one transaction, then ten vacations an employee in batches.
// Neither table is opened here: main takes both into use before the call.
void addVacations(st::Context& ctx, int rows) {
    auto& a = ctx.table<db::ATOST>();
    auto& h = ctx.table<db::SVENTINES>();
    ctx.begin(30, {&h});
    for (auto [m, d] :
         {std::pair{1, 1}, {2, 16}, {3, 11}, {5, 1}, {6, 24}, {7, 6}, {8, 15}, {11, 1}, {12, 24}, {12, 25}, {12, 26}}) {
        h.clear();
        h.rec.DATA = D(2024, m, d);
        h.rec.PAV = QStringLiteral("Šventė");
        h.add();
    }
    ctx.commit();
    int32_t id = 1;
    // The outer loop has no step of its own: tn moves on in the inner one, which ends a batch
    // after 500 employees, or 5,000 records. With 1,000 employees that makes two transactions.
    for (int tn = 1; tn <= rows;) {
        ctx.begin(30, {&a});
        for (int n = 0; n < 500 && tn <= rows; ++n, ++tn) {
            for (int v = 0; v < 10; ++v) {
                // The record is reused, so clearing it is what keeps LT0 and LT of the row before
                // out of a row whose type doesn't set them.
                a.clear();
                a.rec.TN = int16_t(tn);
                // Of an employee's ten records the first eight are of type 0, the ninth of type 5
                // and the tenth of type 3.
                a.rec.TIPAS = int16_t(v == 9 ? 3 : v == 8 ? 5 : 0);
                // Record v starts in month 1 + v, on a day from 1 to 20, and lasts seven days, so
                // it ends by the 26th and an employee's vacations never overlap. Employee 25 has 6
                // to 12 January, 6 to 12 February and so on to October. More than twelve records
                // would run past December.
                a.rec.APR = D(2024, 1 + v, 1 + tn % 20);
                a.rec.APB = a.rec.APR + 6;
                a.rec.AD = a.rec.APR - 10;
                a.rec.AN = QString::number(id);
                a.rec.PAG = 5;
                if (a.rec.TIPAS == 0) {
                    a.rec.LT0 = D(2024, 1, 1);
                    a.rec.LT = D(2024, 12, 31);
                }
                a.rec.ET_NR = uint8_t(v == 0 ? 9 : 0);
                // Numbers run on over all employees, so each ID is unique; AN above was given the
                // same number, as the step comes only here.
                a.rec.ID = id++;
                a.add();
            }
        }
        ctx.commit();
    }
}

// The payroll calendar of 2024, the pay codes and twelve months of pay lines
// of every employee: salary, an addition, two more lines and a bonus.
void addPay(st::Context& ctx, int rows) {
    auto& k = ctx.table<db::KAL>();
    auto& c = ctx.table<db::DRKM>();
    auto& l = ctx.table<db::DUT01>();
    ctx.begin(30, {&k, &c});
    for (int m = 1; m <= 12; ++m) {
        k.clear();
        k.rec.MET = 2024;
        k.rec.M = uint8_t(m);
        k.rec.DDSR = st::Decimal(21);
        k.rec.DDSR_6 = st::Decimal(25);
        k.rec.SDV1 = st::Decimal(168);
        k.rec.SDV1_6 = st::Decimal(168);
        k.add();
    }
    // The pay lines below are written with this same list of codes. Change both together, or some
    // lines will have no row in DRKM.
    for (int code : {101, 102, 103, 104, 404}) {
        c.clear();
        c.rec.DRK = int16_t(code);
        c.rec.PZ5 = "1";
        c.rec.PZ13 = "1";
        c.add();
    }
    ctx.commit();
    // A batch is 200 employees of 12 months by 5 codes, 12,000 lines in a transaction; 1,000
    // employees make five batches and 60,000 lines.
    for (int tn = 1; tn <= rows;) {
        ctx.begin(30, {&l});
        for (int n = 0; n < 200 && tn <= rows; ++n, ++tn)
            for (int m = 1; m <= 12; ++m)
                for (int code : {101, 102, 103, 104, 404}) {
                    l.clear();
                    l.rec.TN = int16_t(tn);
                    l.rec.MTU = 2024;
                    l.rec.MU = uint8_t(m);
                    l.rec.DRK = int16_t(code);
                    // Only code 101 varies by employee and carries days and hours: employee 7 gets
                    // 1507, employee 499 gets 1999, and employee 500 starts again at 1500. The
                    // other four codes are a flat 50 each.
                    l.rec.S = st::Decimal(code == 101 ? 1500 + tn % 500 : 50);
                    l.rec.AD = st::Decimal(code == 101 ? 21 : 0);
                    l.rec.AV = st::Decimal(code == 101 ? 168 : 0);
                    l.rec.ETATO_NR = 1;
                    l.add();
                }
        ctx.commit();
    }
}

// What the usage report's work table costs a raw program: a table of as
// many columns and keys made in the work database, the rows written in one
// transaction and read back, the table dropped.
void rawWorkTable(const BenchStore& s, size_t rows) {
    sqlite3* db = nullptr;
    sqlite3_open((s.cfg.workDir + QStringLiteral("/darbo.db")).toUtf8().constData(), &db);
    // Waits up to five seconds for a lock that another connection holds on the work database,
    // instead of giving up at once.
    sqlite3_busy_timeout(db, 5000);
    // BEGIN IMMEDIATE takes the write lock at the start, and the transaction stays open until the
    // COMMIT after the inserts. The indexes are made before the rows, so each insert pays for
    // keeping all five up to date.
    sqlite3_exec(
        db,
        "BEGIN IMMEDIATE; CREATE TABLE raw_atap(kkl INT, st INT, pvt BLOB, tn INT, at_pr INT, at_pb INT, uzl_nuo INT, "
        "uzl_iki INT, at_nutr INT, dpdata INT, met INT, laik BLOB, pd INT, id INT, proc INT, pdd INT, psd INT, iisk INT, "
        "depart INT, lt INT, et_nr INT, img BLOB); CREATE INDEX raw_atap1 ON raw_atap(pvt); CREATE INDEX raw_atap2 ON "
        "raw_atap(tn); CREATE INDEX raw_atap3 ON raw_atap(tn, met); CREATE INDEX raw_atap4 ON raw_atap(pvt, met); "
        "CREATE INDEX raw_atap5 ON raw_atap(st, tn, at_pr, et_nr)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    // Can be prepared only once the table exists. The 22 marks match its 22 columns, so a column
    // added above needs a mark here and a new bound in the binding loop.
    sqlite3_prepare_v2(db, "INSERT INTO raw_atap VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &put, nullptr);
    const QByteArray img(140, 'x'), name = QByteArrayLiteral("Pavardenis 00001 Vardenis");
    for (size_t i = 0; i < rows; ++i) {
        for (int c = 1; c <= 22; ++c) {
            // Parameters count from 1: 3 is pvt, 12 is laik and 22 is img, the three BLOB columns.
            // SQLITE_STATIC makes SQLite use the buffers without copying them, so name and img
            // must stay unchanged until the statement is finalized.
            if (c == 3 || c == 12) sqlite3_bind_blob(put, c, name.constData(), int(name.size()), SQLITE_STATIC);
            else if (c == 22) sqlite3_bind_blob(put, c, img.constData(), int(img.size()), SQLITE_STATIC);
            else sqlite3_bind_int64(put, c, int64_t(i) + c);
        }
        sqlite3_step(put);
        // A stepped statement has to be reset before its parameters can be bound again for the
        // next row.
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* get = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM raw_atap ORDER BY rowid", -1, &get, nullptr);
    // Each row adds its first column, i + 1, and the 140 bytes of img, so ten rows give 55 + 1400
    // = 1455. Result columns count from 0, which makes img number 21 here and 22 when bound.
    int64_t sum = 0;
    while (sqlite3_step(get) == SQLITE_ROW) sum += sqlite3_column_int64(get, 0) + sqlite3_column_bytes(get, 21);
    // Has to come before the drop and the close: SQLite refuses to drop a table that a statement
    // is still reading, and to close a connection with statements left.
    sqlite3_finalize(get);
    sqlite3_exec(db, "DROP TABLE raw_atap", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The sum is never negative, so nothing is printed; the test just gives the values read a use.
    if (sum < 0) std::fprintf(stderr, "?");
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is made, so this must be set first. With
    // offscreen the pages can be laid out on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchStore s;
    const int rows = BenchStore::rows(1000);
    // Card numbers are stored as int16_t, so five times BENCH_ROWS must stay within 32,767: at
    // most 6,553 rows.
    const int cards = 5 * rows;
    std::fprintf(stderr, "preparing %d cards and %d vacations on %s...\n", cards, rows * 10, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, rows);
    st::Context& ctx = *s.ctx;
    // Keeps the tables in use until main ends, so that no timed round pays for opening them.
    // Declared after the store, the uses are released before it goes.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTA>(),
                                           &ctx.table<db::ATOSTD>(), &ctx.table<db::PRATOST>(), &ctx.table<db::BIULDAT>(),
                                           &ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::ZIM14>()})
        uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    addVacations(ctx, rows);
    s.settle();

    // The register of 2024 over the first `rows` employees' vacations.
    hr::vac::RegisterParams p;
    p.from = D(2024, 1, 1);
    p.to = D(2024, 12, 31);
    // This limit serves the entitlement report at the end too, so a table added or removed here
    // changes both comparisons.
    limit::Limit l(s);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTA>(),
                                           &ctx.table<db::ATOSTD>(), &ctx.table<db::PRATOST>(), &ctx.table<db::BIULDAT>(),
                                           &ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::ZIM14>()})
        l.reads(*t);
    size_t listed = 0;
    const Pairing collected = limit::beside("vacation register", BenchStore::reps(3), l, [&] {
        const double t0 = benchNow();
        // Only the count is kept. The collected rows are freed at the end of this statement, so
        // the time includes freeing them.
        listed = hr::vac::SURINKIMAS(ctx, p).size();
        return benchNow() - t0;
    });
    printHeader();
    printPairing(s, collected);
    RenderingHost host;
    const double t1 = benchNow();
    // Collects the rows again and lays them out, so this time includes a collection. It is a
    // single run, not a median, and leaves the document in host for the PDF.
    hr::vac::ATOST_ZIN_R(ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, p);
    const double run = benchNow() - t1;
    BenchFolder dir;
    QString error;
    const double t2 = benchNow();
    const bool ok = rpt::writePdf(host.doc, dir.filePath(QStringLiteral("Ataskaita.pdf")), {}, &error);
    const double pdf = benchNow() - t2;
    // Scales a time to 1,000 vacations: with 10,000 listed it is 0.1, so a run of 500 ms prints as
    // 50 ms a 1,000. The floor of 1 avoids dividing by zero when nothing is listed.
    const double per = 1000.0 / double(std::max<size_t>(1, listed));
    std::printf(
        "    %zu vacations: collected and laid out, %zu pages, in %.1f ms (%.2f ms a 1,000); PDF %s in %.1f ms "
        "(%.1f ms a 1,000)\n",
        listed, host.doc.pages.size(), 1000 * run, 1000 * run * per, ok ? "written" : "FAILED", 1000 * pdf, 1000 * pdf * per);

    // The reserve report over the first `rows` employees and their pay.
    std::vector<std::unique_ptr<ui::TableUse>> payUses;
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::KAL>(), &ctx.table<db::DRKM>(), &ctx.table<db::DUT01>()})
        payUses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    // The pay tables must be in use by now, as addPay doesn't open them. Loading only here keeps
    // the pay lines out of the register's measurements.
    addPay(ctx, rows);
    s.settle();
    hr::vac::reserve::ReserveParams rp;
    rp.date = D(2024, 12, 1);
    // The three months before the report's date, all within the year for which addPay wrote lines.
    rp.months = {D(2024, 9, 1), D(2024, 10, 1), D(2024, 11, 1)};
    rp.tn = 0;
    limit::Limit rl(s);
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::ZM01D>(), &ctx.table<db::ATOSTA>(), &ctx.table<db::ATOSTD>(), &ctx.table<db::PRATOST>(),
             &ctx.table<db::BIULDAT>(), &ctx.table<db::ATOIST>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::ZIM14>(),
             &ctx.table<db::KAL>(), &ctx.table<db::DRKM>(), &ctx.table<db::DUT01>()})
        rl.reads(*t);
    // Lives outside the rounds because the counting below works on the rows of the last one; at
    // least one round must therefore have run.
    std::unique_ptr<hr::vac::reserve::ReserveRows> read;
    const Pairing reading = limit::beside("reserve report reading", BenchStore::reps(3), rl, [&] {
        const double t0 = benchNow();
        // The new rows are built before the old ones are freed, so two sets exist for a moment,
        // and from the second round on the time includes freeing the earlier set.
        read = std::make_unique<hr::vac::reserve::ReserveRows>(hr::vac::reserve::readReserveRows(ctx, rp));
        return benchNow() - t0;
    });
    printPairing(s, reading);
    size_t counted = 0;
    // Times the counting alone, on rows already read. The averages are worked out for their cost
    // and dropped. The vector l hides the register's limit of the same name inside this block.
    const double counting = medianTime(BenchStore::reps(3), [&] {
        const std::vector<hr::vac::reserve::ReserveLine> l = hr::vac::reserve::SURINKIMAS(ctx, *read, rp);
        for (const hr::vac::reserve::ReserveLine& line : l) hr::vac::reserve::lineAverage(*read, line, rp);
        counted = l.size();
    });
    std::printf("    %zu of %zu employees counted with their averages in %.1f ms (%.1f us an employee), %zu pay lines\n", counted,
                read->employees.size(), 1000 * counting, 1e6 * counting / double(std::max<size_t>(1, read->employees.size())),
                read->pay.size());
    RenderingHost reserveHost;
    const double r0 = benchNow();
    // Starts from the tables again instead of using the rows in read, so its time covers reading,
    // counting and layout.
    hr::vac::reserve::ATA52_R5(ctx, reserveHost, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, rp);
    const double reserveRun = benchNow() - r0;
    const double p0 = benchNow();
    const bool reserveOk = rpt::writePdf(reserveHost.doc, dir.filePath(QStringLiteral("Rezervas.pdf")), {}, &error);
    const double reservePdf = benchNow() - p0;
    const double perLines = 1000.0 / double(std::max<size_t>(1, counted));
    std::printf(
        "    reserve report: %zu lines, %zu pages, read, counted and laid out in %.1f ms (%.1f ms a 1,000 lines); PDF %s in "
        "%.1f ms (%.1f ms a 1,000 lines)\n",
        counted, reserveHost.doc.pages.size(), 1000 * reserveRun, 1000 * reserveRun * perLines, reserveOk ? "written" : "FAILED",
        1000 * reservePdf, 1000 * reservePdf * perLines);

    // The usage report's collection, its work table rebuilt each time.
    hr::vac::usage::UsageChoice uc;
    uc.date = D(2024, 12, 1);
    uc.ordersUntil = D(2024, 12, 31);
    limit::Limit ul(s);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::SVENTINES>()})
        ul.reads(*t);
    std::vector<hr::vac::usage::UsageRow> usageRows;
    limit::Steps raw;
    // Adds the raw work table to the limit's side. The size is looked up when the step runs, so it
    // writes as many rows as the latest collection left in usageRows, and none while that is
    // empty.
    raw.alsoLimit = [&] { rawWorkTable(s, usageRows.size()); };
    const Pairing used = limit::beside(
        "usage report with work table", BenchStore::reps(3), ul,
        [&] {
            const double t0 = benchNow();
            hr::vac::usage::SURINKIMAS(ctx, uc, usageRows);
            return benchNow() - t0;
        },
        raw);
    printPairing(s, used);
    RenderingHost usageHost;
    const double u0 = benchNow();
    hr::vac::usage::ATA52_R4(ctx, usageHost, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, uc);
    const double usageRun = benchNow() - u0;
    const double u1 = benchNow();
    const bool usageOk = rpt::writePdf(usageHost.doc, dir.filePath(QStringLiteral("Panaudojimas.pdf")), {}, &error);
    const double usagePdf = benchNow() - u1;
    const double perRows = 1000.0 / double(std::max<size_t>(1, usageRows.size()));
    std::printf(
        "    usage report: %zu work rows, %zu pages, collected and laid out in %.1f ms (%.1f ms a 1,000 lines); PDF %s in %.1f "
        "ms "
        "(%.1f ms a 1,000 lines)\n",
        usageRows.size(), usageHost.doc.pages.size(), 1000 * usageRun, 1000 * usageRun * perRows, usageOk ? "written" : "FAILED",
        1000 * usagePdf, 1000 * usagePdf * perRows);

    // The entitlement report over five times as many cards.
    {
        // The extra cards come only now, so the three reports above were measured with the first
        // `rows` employees alone. Moving this up would enlarge the card table for them and for
        // their limits.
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
                // Spreads the dates over 2010 to 2019: card 1001 gets 1 June 2011. The pattern
                // repeats every 60 cards.
                z.rec.DPDAT = D(2010 + i % 10, 1 + i % 12, 1);
                z.add();
            }
            ctx.commit();
        }
        s.settle();
    }
    size_t lines = 0;
    const Pairing entitled = limit::beside("entitlement report", BenchStore::reps(3), l, [&] {
        // A new host each round, so every round fills an empty document. It is made before the
        // clock starts.
        RenderingHost h;
        const double t0 = benchNow();
        hr::vac::ATA53_R(ctx, h, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, D(2024, 6, 1));
        const double took = benchNow() - t0;
        // The texts are counted after the time is taken and from zero each round, so the figure
        // printed is that of the last round, not a sum.
        lines = 0;
        for (int pg = 0; pg < h.doc.count(); ++pg) lines += size_t(h.doc.texts(pg).size());
        return took;
    });
    printPairing(s, entitled);
    std::printf("    %d cards, %zu texts\n", cards, lines);

    // A PDF that couldn't be written makes the run fail; the entitlement report writes none and
    // has no part in this. Slow figures don't change the exit code.
    return ok && reserveOk && usageOk ? 0 : 1;
}
