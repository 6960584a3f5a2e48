// The take-back of a driver's month of waybill lines beside its limit.
//
// A month of 1,000 lines (BENCH_ROWS to change), each with 3 pay lines,
// posted to accounts three levels deep (an expense account with its
// registers and the detailed wages account), is posted (not timed) and then
// taken back by takeBackMonth: payroll rows, month ledger lines and work
// entries, account turnovers with their month rows and registers, mileage,
// pay lines and the lines themselves, in one transaction.  The raw side
// replays through sqlite3 or libpq, in one transaction, the statements ours
// sent, over the same rows made again.  BENCH_PG (or SUITE_TEST_PG) selects
// the server; BENCH_REPS the rounds (the median of each side is printed).
#include "bench_answers.h"
#include "bench_limit.h"
#include "dialogs/mem.h"
#include "fleet/postings/postings.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <cstdio>

namespace {

template <typename D>
st::Tbl<D>& made(st::Context& ctx) {
    auto& t = ctx.table<D>();
    t.create();
    t.open();
    ++t.used();
    return t;
}

db::F44A_Rec driversMonth() {
    db::F44A_Rec a{};
    a.MT = 2024;
    a.M = 3;
    a.TN = 7;
    a.ST = 2;
    a.PVT = QStringLiteral("Jonaitis");
    return a;
}

void account(st::Context& ctx, const char* ssad, int level, const char* parent, int group, const char* stip = "") {
    auto& sp = ctx.table<db::SP>();
    sp.clear();
    sp.rec.SSAD = QString::fromLatin1(ssad);
    sp.rec.SLYG = uint8_t(level);
    sp.rec.ASSAD = QString::fromLatin1(parent);
    sp.rec.GRUPE = uint8_t(group);
    sp.rec.STIP = QString::fromLatin1(stip);
    sp.add();
}

void setUp(st::Context& ctx) {
    made<db::DUT01>(ctx), made<db::CM01>(ctx), made<db::SP>(ctx), made<db::SP_APY>(ctx), made<db::ISL>(ctx);
    made<db::ISL2>(ctx), made<db::MRM1>(ctx), made<db::MRM_DOK>(ctx), made<db::SURIS>(ctx), made<db::VDR>(ctx);
    made<db::SUMDRK>(ctx), made<db::F44B>(ctx), made<db::F44A>(ctx), made<db::PAVAD>(ctx), made<db::ZM01D>(ctx);
    made<db::ZM01DRK>(ctx), made<db::ZIM14>(ctx);
    auto& z = ctx.table<db::ZIM14>();
    z.clear();
    z.rec.VAL_KOD = 1;
    z.add();
    account(ctx, "6", 1, "", 6);
    account(ctx, "60", 2, "6", 6);
    account(ctx, "6010", 3, "60", 6);
    account(ctx, "4", 1, "", 16);
    account(ctx, "44", 2, "4", 16);
    account(ctx, "4460", 3, "44", 16, "Detali");
    auto& e = ctx.table<db::ZM01D>();
    e.clear();
    e.rec.TN = 7;
    e.rec.SSAD = QStringLiteral("6010");
    e.add();
}

// The month's lines and pay lines, posted.
std::vector<db::F44B_Rec> load(st::Context& ctx, int lines) {
    auto& a = ctx.table<db::F44A>();
    auto& b = ctx.table<db::F44B>();
    auto& s = ctx.table<db::SUMDRK>();
    std::vector<db::F44B_Rec> out;
    ctx.begin(60, {&a, &b, &s});
    a.rec = driversMonth();
    a.add();
    for (int i = 0; i < lines; ++i) {
        b.clear();
        b.rec.MT = 2024, b.rec.M = 3, b.rec.D = uint8_t(1 + i % 28), b.rec.TN = 7, b.rec.ST = 2, b.rec.NR = i + 1;
        b.rec.INV = 100 + i % 50, b.rec.AR = 10 + i % 90, b.rec.DIP = QStringLiteral("3");
        b.rec.VAV = st::Decimal(50, 2);  // a month of 1,000 lines stays inside the fields
        b.rec.SSAD1 = QStringLiteral("6010"), b.rec.SSAK1 = QStringLiteral("4460");
        b.add();
        out.push_back(b.rec);
        for (int k = 0; k < 3; ++k) {
            s.clear();
            s.rec.DF = 44, s.rec.MT = 2024, s.rec.M = 3, s.rec.D = b.rec.D, s.rec.NR = b.rec.NR, s.rec.TN = 7;
            s.rec.DRK = int16_t(150 + 10 * k);
            s.rec.S = st::Decimal(1000 + 100 * k + i % 7, 2);
            s.rec.OBJEKTAS = k;
            s.add();
        }
    }
    ctx.commit();
    fleet::PostingRun run(ctx, fleet::Direction::Post, 0, 1, 60);
    if (run.begin()) {
        for (const db::F44B_Rec& l : out) {
            fleet::NURASYMO_ANTR(run, driversMonth(), l);
            fleet::KURO_NURASYMAS(run, driversMonth(), l);
        }
        run.finish();
    }
    return out;
}

// Everything the round made, gone, and the chart's turnovers back to 0.
void clear(st::Context& ctx) {
    std::vector<st::Table*> ts = {&ctx.table<db::DUT01>(),  &ctx.table<db::CM01>(), &ctx.table<db::SP_APY>(),
                                  &ctx.table<db::ISL>(),    &ctx.table<db::ISL2>(), &ctx.table<db::VDR>(),
                                  &ctx.table<db::SUMDRK>(), &ctx.table<db::F44B>(), &ctx.table<db::F44A>()};
    auto& sp = ctx.table<db::SP>();
    std::vector<st::Table*> all = ts;
    all.push_back(&sp);
    ctx.begin(60, all);
    for (st::Table* t : ts) {
        t->set(-1);
        while (t->next()) t->del();
    }
    sp.set(-1);
    while (sp.next()) {
        sp.rec.LAIK_D = st::Decimal(), sp.rec.LAIK_K = st::Decimal();
        sp.put();
    }
    ctx.commit();
    ctx.error().clear();
}

}  // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchAnswers answers;
    BenchStore b;
    const int reps = BenchStore::reps(3);
    const int lines = BenchStore::rows(1000);
    st::Context& ctx = *b.ctx;
    app::mem().GLO_PERDAT = st::dayNumber(2024, 3, 31);
    app::mem().GLO_VID = 1;
    setUp(ctx);
    b.settle();
    printHeader();
    // Ours and the limit alternate round by round, each round over the
    // month loaded and posted again and the server's statistics made.
    std::vector<st::Table*> tables = {&ctx.table<db::DUT01>(),   &ctx.table<db::CM01>(),    &ctx.table<db::SP>(),
                                      &ctx.table<db::SP_APY>(),  &ctx.table<db::ISL>(),     &ctx.table<db::ISL2>(),
                                      &ctx.table<db::MRM1>(),    &ctx.table<db::MRM_DOK>(), &ctx.table<db::SURIS>(),
                                      &ctx.table<db::VDR>(),     &ctx.table<db::SUMDRK>(),  &ctx.table<db::F44B>(),
                                      &ctx.table<db::F44A>(),    &ctx.table<db::PAVAD>(),   &ctx.table<db::ZM01D>(),
                                      &ctx.table<db::ZM01DRK>(), &ctx.table<db::ZIM14>()};
    limit::Limit l(b);
    for (st::Table* t : tables) {
        l.reads(*t);
        l.writes(*t);
    }
    const Pairing p = limit::beside("take back a month of " + std::to_string(lines) + " lines", reps, l,
                                    [&] {
                                        const double t0 = benchNow();
                                        const fleet::TakeBack r = fleet::takeBackMonth(ctx, driversMonth(), 0, 60);
                                        const double s = benchNow() - t0;
                                        if (!r.ok) std::fprintf(stderr, "take-back failed: %s\n", qPrintable(r.message));
                                        return s;
                                    },
                                    {.prepare =
                                         [&] {
                                             load(ctx, lines);
                                             b.settle();
                                         },
                                     .then = [&] { clear(ctx); }});
    printPairing(b, p);
    std::printf("    the limit: %s\n", l.difference().c_str());
    return 0;
}
