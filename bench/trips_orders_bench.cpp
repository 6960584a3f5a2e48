// The trip orders over many rows: 1,000 new orders in a row, each added
// as the order form adds it when it opens (the form engine's reservation,
// the order numbered from the first free blank of the trip orders in the
// transaction that adds it, one transaction an order) and saved with
// nothing typed (the engine's Tęsti); then the business trips report for one month over 50,000
// trip lines spread over ten years (BENCH_ROWS to change), its selection
// and its run to a PDF.  Each is put beside its limit (bench_limit.h): for
// the orders the free blanks and the orders read once and the 1,000
// blanks issued and orders added in one transaction; for the report the
// trip lines of the key range the report reads (from the start of the date
// key to the period's end), the orders, the employees and the rule set
// read once.  Medians of alternating rounds.  BENCH_PG (or SUITE_TEST_PG)
// selects the server; without it the embedded store is measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "forms/form_core.h"
#include "hr/trips/komand_r.h"
#include "hr/trips/trips.h"
#include "series/series.h"
#include "storage/add_group.h"
#include "storage/table_sql.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kOrders = 1000;
constexpr int kEmployees = 2000;

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

std::string column(const st::TableDecl& d, const char* field) { return st::sql::columnName(d.fieldIndex(field), 0, false); }

// The register as a round starts: blanks 1 to kOrders + 10 of the series
// KM free, and no order.
void freshRegister(st::Context& ctx) {
    auto& b = ctx.table<db::BLNK>();
    auto& a = ctx.table<db::KOM_DIRA>();
    ctx.begin(30, {&b, &a});
    a.set(-1);
    while (a.next()) a.del();
    b.set(-1);
    while (b.next()) b.del();
    st::AddGroup group;
    for (int nr = 1; nr <= kOrders + 10; ++nr) {
        b.clear();
        b.rec.TIP = uint8_t(series::TripOrders);
        b.rec.POZ = series::Free;
        b.rec.SER = QStringLiteral("KM");
        b.rec.NR = nr;
        group.add(b);
    }
    group.send();
    ctx.commit();
}

// 50,000 trip lines (or as asked) over 2015 to 2024, one order to ten lines.
void addTrips(st::Context& ctx, int lines) {
    auto& a = ctx.table<db::KOM_DIRA>();
    auto& b = ctx.table<db::KOM_DIRB>();
    const int32_t first = D(2015, 1, 1), days = D(2024, 12, 31) - first;
    for (int i = 0; i < lines;) {
        ctx.begin(30, {&a, &b});
        st::AddGroup group;
        for (int n = 0; n < 5000 && i < lines; ++n, ++i) {
            const int32_t from = first + int32_t(int64_t(i) * days / lines);
            if (i % 10 == 0) {
                a.clear();
                a.rec.ID = 1 + i / 10;
                a.rec.IDATA = from - 5;
                a.rec.ISER = QStringLiteral("KM");
                a.rec.INR = QString::number(1 + i / 10);
                group.add(a);
            }
            b.clear();
            b.rec.ID = 1 + i / 10;
            b.rec.TN = int16_t(1 + (i * 7) % kEmployees);
            b.rec.NUO = from;
            b.rec.IKI = from + i % 5;
            b.rec.TIKSLAS_A = QStringLiteral("Kaunas, UAB \"Tiekimas\" %1").arg(i % 97);
            b.rec.TIKSLAS_B = QStringLiteral("Sutarties derybos");
            group.add(b);
        }
        group.send();
        ctx.commit();
    }
}

void printRun(const BenchStore& s, const rpt::Document& doc, int rows) {
    bool ok = true;
    const double pdf = bestPdfSeconds(doc, BenchStore::reps(3), &ok);
    std::printf("%s, trips report PDF %s: %zu pages, %.3f s, %.3f s per 1,000 printed trips\n", s.backendName(),
                ok ? "written" : "FAILED", doc.pages.size(), pdf, 1000 * pdf / std::max(rows, 1));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchStore s;
    st::Context& ctx = *s.ctx;
    const int lines = BenchStore::rows(50000);
    const int reps = BenchStore::reps(5);
    std::fprintf(stderr, "preparing %d employees and %d trip lines on %s...\n", kEmployees, lines, s.backendName());
    createAllTables(ctx);
    addEmployees(ctx, kEmployees);
    auto& blanks = ctx.table<db::BLNK>();
    auto& orders = ctx.table<db::KOM_DIRA>();
    auto& trips = ctx.table<db::KOM_DIRB>();
    // Held open for the whole run, as the windows hold them.
    for (st::Table* t : std::initializer_list<st::Table*>{&blanks, &orders, &trips, &ctx.table<db::ZM01D>(),
                                                          &ctx.table<db::TAISEIL>(), &ctx.table<db::BLNKA>()})
        ui::useTable(*t, 1);
    printHeader();

    // The new orders, one at a time as the clerks open and save them: each
    // through the order form's own declaration of the add, run by the form
    // engine.
    {
        limit::Limit l(s);
        l.reads(blanks, "WHERE " + column(db::BLNK::decl(), "TIP") + "=" + std::to_string(series::TripOrders) + " AND " +
                            column(db::BLNK::decl(), "POZ") + "=" + std::to_string(series::Free));
        l.reads(orders);
        l.writes(blanks);
        l.writes(orders);
        series::FirstFree outcome;
        fm::FormDecl form;
        hr::trips::addsNewOrders(form, ctx, &outcome);
        int numbered = 0, unsaved = 0;
        const Pairing p = limit::beside("1,000 new orders", reps, l,
                                        [&] {
                                            numbered = unsaved = 0;
                                            const double t0 = benchNow();
                                            for (int i = 0; i < kOrders; ++i) {
                                                orders.clear();
                                                fm::GLOBALREQUEST(ctx) = fm::R_INSERT;
                                                fm::FormCore core(ctx, orders, form);
                                                if (!core.prepare()) continue;
                                                if (outcome.outcome == series::Outcome::Issued) ++numbered;
                                                // Tęsti with nothing typed, as the clerk saves the
                                                // order as it opened.
                                                if (core.complete() != fm::FormCore::Outcome::Close) ++unsaved;
                                            }
                                            return benchNow() - t0;
                                        },
                                        {.prepare = [&] {
                                            freshRegister(ctx);
                                            s.settle();
                                        }});
        printPairing(s, p);
        std::printf("    %s%s%s\n", l.difference().c_str(), numbered == kOrders ? "" : "   (ours numbered fewer)",
                    unsaved == 0 ? "" : "   (some not saved)");
        const double ratio = median(p.raw) > 0 ? median(p.mine) / median(p.raw) : 0;
        std::printf("    %.1f statements an order; %.2f times the limit (goal 1.3), which adds all %d in one transaction\n",
                    double(p.trips) / kOrders, ratio, kOrders);
    }

    // The report for June 2020: the selection beside its limit, then the
    // run and its PDF.
    {
        freshRegister(ctx);
        addTrips(ctx, lines);
        s.settle();
        hr::trips::TripParams p{D(2020, 6, 1), D(2020, 6, 30), 0, {}};
        limit::Limit l(s);
        l.reads(trips, "WHERE " + column(db::KOM_DIRB::decl(), "NUO") + "<=" + std::to_string(p.to));
        l.reads(orders);
        l.reads(ctx.table<db::ZM01D>());
        l.reads(ctx.table<db::TAISEIL>());
        size_t listed = 0;
        const Pairing sel = limit::beside("trips report's selection", reps, l, [&] {
            const double t0 = benchNow();
            listed = hr::trips::tripRows(ctx, p).size();
            return benchNow() - t0;
        });
        printPairing(s, sel);
        RenderingHost host;
        double run = benchNow();
        hr::trips::KOMAND_R(ctx, host, rpt::ReportSession{{QStringLiteral("UAB Bandymas")}}, p);
        run = benchNow() - run;
        std::printf("    %zu trips listed: the run %.3f s, %.3f s per 1,000 printed trips\n", listed, run,
                    1000 * run / double(std::max<size_t>(listed, 1)));
        printRun(s, host.doc, int(listed));
    }
    return 0;
}
