// The collection of a month's fuel purchases and their internal transfers
// beside a raw loop: 5,000 purchase documents with 20,000 lines
// (BENCH_ROWS to change), three of four lines fuel, collected into empty
// fuel tables, then collected again with nothing to change and again after
// a third of the documents had a line's quantity corrected; then the month
// split into 20,000 detail lines of 200 card holders and handed over.
// Each runs beside its limit (bench_limit.h): the tables it reads read once
// and the rows it changed written in one transaction, round by round
// (BENCH_REPS rounds).  BENCH_PG (or SUITE_TEST_PG) selects the server.
// The general fuel control walks the same month for 200 vehicles with
// 10,000 waybill lines, their 400 cards and 4,000 card movements, beside
// the same tables read once.
#include "bench_answers.h"
#include "bench_limit.h"
#include "fleet/fuel/collection.h"
#include "fleet/fuel/fuel_control.h"
#include "fleet/fuel/transfers.h"
#include "storage/table_sql.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kYear = 2024, kMonth = 3, kLinesPerDocument = 4;

struct Data : BenchStore {
    int lines = 0;
    Data() {
        lines = BenchStore::rows(20000);
        for (st::Table* t :
             std::initializer_list<st::Table*>{&ctx->table<db::ZM15M>(), &ctx->table<db::FPAGRA>(), &ctx->table<db::F18B>(),
                                               &ctx->table<db::KUR_K>(), &ctx->table<db::KUR_A>(), &ctx->table<db::KUR_B>(),
                                               &ctx->table<db::KUR_D>(), &ctx->table<db::PAVAD>(), &ctx->table<db::ZIM14>()}) {
            t->create();
            t->open();
        }
        auto& m = ctx->table<db::ZM15M>();
        auto& h = ctx->table<db::FPAGRA>();
        auto& b = ctx->table<db::F18B>();
        ctx->begin(60, {&m, &h, &b});
        for (int nn = 1; nn <= 4; ++nn) {
            m.clear();
            m.rec.NN = nn;
            m.rec.VK = nn == 4 ? QStringLiteral("TEPALAI") : nn % 2 ? QStringLiteral("KURAS_S") : QStringLiteral("KURAS_D");
            m.add();
        }
        for (int i = 0; i < lines; ++i) {
            const int doc = i / kLinesPerDocument;
            if (i % kLinesPerDocument == 0) {
                h.clear();
                h.rec.DOKNR = 865;
                h.rec.DATA = st::dayNumber(kYear, kMonth, 1 + doc % 31);
                h.rec.SER = QStringLiteral("KS");
                h.rec.DN = 1 + doc;
                h.rec.TP = 100 + doc % 50;
                h.add();
            }
            b.clear();
            b.rec.DOKNR = 865;
            b.rec.DATA = st::dayNumber(kYear, kMonth, 1 + doc % 31);
            b.rec.SER = QStringLiteral("KS");
            b.rec.DN = 1 + doc;
            b.rec.EIL_NR = int16_t(1 + i % kLinesPerDocument);
            b.rec.NN = 1 + i % kLinesPerDocument;
            b.rec.KIEKIS = st::Decimal(10000 + i % 977 * 10, 3);
            b.rec.SP = i % 50 == 0 ? QStringLiteral("1") : QString();
            b.rec.G = int16_t(1 + doc % 200);
            b.add();
            if (i % 5000 == 4999) {
                ctx->commit();
                ctx->begin(60, {&m, &h, &b});
            }
        }
        ctx->commit();
        ctx->error().clear();
    }
    // A statement on the database of the table it names.
    void exec(st::Table& t, const std::string& sql) {
        st::ErrorState e;
        st::Connection* c = ctx->connection(t.state().loc.kind);
        if (!c->exec(sql, e)) std::fprintf(stderr, "%s\n", qPrintable(e.text));
    }
    // Every fuel line split by card and receipt: one detail line each, and
    // a second one on every third line (20,000 of 15,000 lines), 200 card
    // holders in turn; the
    // documents split and not handed over.
    int split() {
        auto& a = ctx->table<db::KUR_A>();
        auto& b = ctx->table<db::KUR_B>();
        // The runs close what they opened.
        for (st::Table* t : std::initializer_list<st::Table*>{&a, &b})
            if (!t->isOpen()) t->open();
        std::vector<db::KUR_A_Rec> lines;
        a.set(db::KUR_A::INV_KEY);
        while (a.next()) lines.push_back(a.rec);
        int details = 0;
        ctx->begin(60, {&a, &b});
        for (size_t i = 0; i < lines.size(); ++i) {
            const db::KUR_A_Rec& l = lines[i];
            const bool two = i % 3 == 0;
            const st::Decimal first = two ? l.K.value().div(st::Decimal(2), 3) : l.K.value();
            for (int part = 0; part < (two ? 2 : 1); ++part) {
                b.clear();
                b.rec.DAT = l.DAT;
                b.rec.SER = l.SER;
                b.rec.DN = l.DN;
                b.rec.EIL_NRA = l.EIL_NR;
                b.rec.NN = l.NN;
                b.rec.EIL_NR = part + 1;
                b.rec.MA = int16_t(1 + details % 200);
                b.rec.KORT_NR = QStringLiteral("K-%1").arg(1 + details % 200);
                b.rec.CEK_NR = QString::number(details);
                b.rec.K = part == 0 ? first : l.K.value() - first;
                b.add();
                ++details;
            }
        }
        a.set(db::KUR_A::INV_KEY);
        while (a.next()) {
            a.rec.K_PASK = a.rec.K.value();
            a.put();
        }
        ctx->commit();
        return details;
    }
    // The month as before its transfers.
    void unhand() {
        for (st::Table* t : std::initializer_list<st::Table*>{&ctx->table<db::FPAGRA>(), &ctx->table<db::F18B>()})
            exec(*t, "DELETE FROM " + t->state().loc.table + " WHERE " +
                         st::sql::columnName(t->decl().fieldIndex("DOKNR"), 0, false) + "=87");
        exec(ctx->table<db::KUR_D>(), "DELETE FROM " + ctx->table<db::KUR_D>().state().loc.table);
        // The marks through the tables: a row's stored image is theirs.
        auto& a = ctx->table<db::KUR_A>();
        auto& k = ctx->table<db::KUR_K>();
        for (st::Table* t : std::initializer_list<st::Table*>{&a, &k})
            if (!t->isOpen()) t->open();
        ctx->begin(60, {&a, &k});
        a.set(db::KUR_A::INV_KEY);
        while (a.next())
            if (a.rec.VID_DN != 0) {
                a.rec.VID_DAT = 0;
                a.rec.VID_DN = 0;
                a.put();
            }
        k.set(db::KUR_K::INV_KEY);
        while (k.next())
            if (k.rec.PERD_POZ != 1) {
                k.rec.PERD_POZ = 1;
                k.put();
            }
        ctx->commit();
        ctx->error().clear();
    }
    void clearFuel() {
        st::Connection* c = ctx->connection(st::StoreKind::Shared);
        st::ErrorState e;
        for (st::Table* t : std::initializer_list<st::Table*>{&ctx->table<db::KUR_K>(), &ctx->table<db::KUR_A>()})
            if (!c->exec("DELETE FROM " + t->state().loc.table, e)) std::fprintf(stderr, "%s\n", qPrintable(e.text));
        // The log of the writes so far goes into the database now: the side
        // timed next does not pay for the other's or for this reset's.
        if (!pg()) c->exec("PRAGMA wal_checkpoint(TRUNCATE)", e);
    }
};

double collect(Data& d, int expectAdded) {
    const double t0 = benchNow();
    const fleet::CollectionResult r = fleet::KURO_SURINKIMAS(*d.ctx, kYear, kMonth);
    const double s = benchNow() - t0;
    if (!r.done || r.added != expectAdded || r.changed != 0)
        std::fprintf(stderr, "collection: done %d, added %d, changed %d: %s\n", int(r.done), r.added, r.changed,
                     qPrintable(r.failure));
    return s;
}

// The quantity of the first line of every third document goes up by 1.000,
// as corrections in the accounting would leave a month already collected;
// gives how many fuel lines the next run rewrites.
int correctQuantities(Data& d) {
    auto& b = d.ctx->table<db::F18B>();
    if (!b.isOpen()) b.open();
    d.ctx->begin(60, {&b});
    b.clear();
    b.rec.DOKNR = 865;
    b.rec.DATA = st::dayNumber(kYear, kMonth, 1);
    b.setFrom(db::F18B::INV_KEY);
    std::vector<int64_t> corrected;
    while (b.next() && b.rec.DOKNR == 865)
        if (b.rec.EIL_NR == 1 && b.rec.DN % 3 == 0) corrected.push_back(b.position());
    for (int64_t at : corrected) {
        b.getPosition(at);
        b.rec.KIEKIS = b.rec.KIEKIS.value() + st::Decimal(1000, 3);
        if (!b.put()) std::fprintf(stderr, "correction: %s\n", qPrintable(d.ctx->error().text));
    }
    d.ctx->commit();
    d.ctx->error().clear();
    return int(corrected.size());
}

double recollect(Data& d, int expectChanged) {
    const double t0 = benchNow();
    const fleet::CollectionResult r = fleet::KURO_SURINKIMAS(*d.ctx, kYear, kMonth);
    const double s = benchNow() - t0;
    if (!r.done || r.added != 0 || r.changed != expectChanged)
        std::fprintf(stderr, "collection: done %d, added %d, changed %d: %s\n", int(r.done), r.added, r.changed,
                     qPrintable(r.failure));
    return s;
}

// The fuel control's month: 200 vehicles, each the responsible employee's
// of the purchase lines of its number, with both cards, a few movements a
// card, a norm row, and 50 waybill lines of the month a vehicle.
constexpr int kVehicles = 200, kLinesPerVehicle = 50;

void addFuelControlRows(Data& d) {
    st::Context& ctx = *d.ctx;
    auto& a = ctx.table<db::AUT>();
    auto& n = ctx.table<db::AUT_NORM>();
    auto& h = ctx.table<db::MAT_AUT>();
    auto& k = ctx.table<db::MEDKOR>();
    auto& m = ctx.table<db::MEDDOK>();
    auto& w = ctx.table<db::F44B>();
    for (st::Table* t : std::initializer_list<st::Table*>{&a, &n, &h, &k, &m, &w, &ctx.table<db::KORTA>()}) {
        t->create();
        t->open();
    }
    ctx.begin(60, {&a, &n, &h, &k, &m, &w});
    for (int v = 1; v <= kVehicles; ++v) {
        a.clear();
        a.rec.INV = v;
        a.rec.MAR = v % 3 ? QStringLiteral("VW") : QStringLiteral("Audi");
        a.rec.VALN = QStringLiteral("AB%1").arg(v, 4, 10, QLatin1Char('0'));
        a.rec.BAK_S = int16_t(60 + v % 40);
        a.rec.BAK_D = v % 4 ? 0 : 40;
        a.rec.KMS_SSAD = QStringLiteral("2011");
        a.rec.KMS_NN = 1000 + v;
        a.rec.KMS_MA = int16_t(v);
        a.rec.KMD_SSAD = QStringLiteral("2012");
        a.rec.KMD_NN = 2000 + v;
        a.rec.KMD_MA = int16_t(v);
        a.add();
        n.clear();
        n.rec.INV = v;
        n.rec.GAL_PRAD = st::dayNumber(kYear, 1, 1);
        n.rec.KN_UZ_V = st::Decimal(25, 2);
        n.rec.KN_UZ_Z = st::Decimal(30, 2);
        n.add();
        h.clear();
        h.rec.AUT = v;
        h.rec.MAT = v;
        h.add();
        for (int gas = 0; gas < 2; ++gas) {
            k.clear();
            k.rec.SSAD = gas ? QStringLiteral("2012") : QStringLiteral("2011");
            k.rec.NN = (gas ? 2000 : 1000) + v;
            k.rec.MA = int16_t(v);
            k.rec.LK = st::Decimal(40000 + v * 10, 3);
            k.add();
            for (int i = 0; i < 10; ++i) {
                m.clear();
                m.rec.SSAD = k.rec.SSAD.str();
                m.rec.NN = k.rec.NN;
                m.rec.MA = int16_t(v);
                m.rec.DATA = st::dayNumber(kYear, kMonth - 1 + i / 4, 1 + i * 3);
                m.rec.DN = i + 1;
                m.rec.PI = uint8_t(i % 2);
                m.rec.K = st::Decimal(5000 + i * 100, 3);
                m.add();
            }
        }
        for (int l = 0; l < kLinesPerVehicle; ++l) {
            w.clear();
            w.rec.MT = int16_t(kYear);
            w.rec.M = uint8_t(kMonth);
            w.rec.INV = v;
            w.rec.TN = int16_t(1 + (v + l) % 300);
            w.rec.D = uint8_t(1 + l % 28);
            w.rec.D1 = uint8_t(l % 5 ? 0 : 1 + l % 28 + 2);
            w.rec.NR = l + 1;
            w.rec.AR = 100 + l;
            w.rec.RS = int16_t(l % 3);
            w.rec.KURO_TIPAS = (v % 4 || l % 2) ? QStringLiteral("S") : QStringLiteral("D");
            w.rec.KURAS = st::Decimal(8000 + l * 10, 3);
            w.rec.KURAS_D = st::Decimal(6000 + l * 10, 3);
            w.rec.OK1 = int16_t(v);
            w.rec.SSAD1 = QStringLiteral("2011");
            w.rec.KURO_NN = 1000 + v;
            w.rec.KNT = QStringLiteral("V");
            w.add();
        }
        if (v % 50 == 0) {
            ctx.commit();
            ctx.begin(60, {&a, &n, &h, &k, &m, &w});
        }
    }
    ctx.commit();
    ctx.error().clear();
}

// The general control's data walk: every vehicle of the month's lines,
// built and checked from memory.
double fuelControl(Data& d, size_t* listed) {
    const double t0 = benchNow();
    const std::vector<int32_t> out = fleet::vehiclesOutOfRange(fleet::readFuelControl(*d.ctx, kYear, kMonth));
    const double s = benchNow() - t0;
    *listed = out.size();
    return s;
}

void fuelControlPairing(Data& d, int reps) {
    st::Context& ctx = *d.ctx;
    limit::Limit l(d);
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::AUT>(), &ctx.table<db::AUT_NORM>(), &ctx.table<db::MAT_AUT>(), &ctx.table<db::MEDKOR>(),
             &ctx.table<db::MEDDOK>(), &ctx.table<db::F44B>(), &ctx.table<db::KORTA>(), &ctx.table<db::KUR_A>(),
             &ctx.table<db::KUR_B>(), &ctx.table<db::F18B>(), &ctx.table<db::ZM15M>()})
        l.reads(*t);
    size_t listed = 0;
    const Pairing p = limit::beside("general fuel control", reps, l, [&] { return fuelControl(d, &listed); });
    printPairing(d, p);
    std::fprintf(stderr, "fuel control: %zu of %d vehicles out of range\n", listed, kVehicles);
}

}  // namespace

int main() {
    std::fprintf(stderr, "preparing...\n");
    BenchAnswers answers;
    Data d;
    addFuelControlRows(d);
    d.settle();
    const int fuelLines = d.lines - d.lines / kLinesPerDocument;
    std::fprintf(stderr, "%d purchase lines on %s\n", d.lines, d.backendName());
    const int reps = BenchStore::reps(3);
    st::Context& ctx = *d.ctx;
    printHeader();
    // The collection reads the month's purchase documents and lines and the
    // fuel rows there, and writes the fuel rows.
    limit::Limit l(d);
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::FPAGRA>(), &ctx.table<db::F18B>(), &ctx.table<db::ZM15M>(), &ctx.table<db::KUR_K>(),
             &ctx.table<db::KUR_A>(), &ctx.table<db::PAVAD>(), &ctx.table<db::ZIM14>()})
        l.reads(*t);
    l.writes(ctx.table<db::KUR_K>());
    l.writes(ctx.table<db::KUR_A>());
    auto show = [&](const Pairing& p) {
        printPairing(d, p);
        std::printf("    the limit: %s\n", l.difference().c_str());
    };
    show(limit::beside("collect a new month", reps, l, [&] { return collect(d, fuelLines); },
                       {.prepare = [&] { d.clearFuel(); }}));
    show(limit::beside("collect again, nothing changed", reps, l, [&] { return collect(d, 0); }));
    int corrected = 0;
    show(limit::beside("collect again, lines corrected", reps, l, [&] { return recollect(d, corrected); },
                       {.prepare = [&] { corrected = correctQuantities(d); }}));
    // The month as the accounting has it now, then split.
    fleet::KURO_SURINKIMAS(ctx, kYear, kMonth);
    const int details = d.split();
    limit::Limit h(d);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::KUR_K>(), &ctx.table<db::KUR_A>(), &ctx.table<db::KUR_B>(),
                                           &ctx.table<db::KUR_D>(), &ctx.table<db::FPAGRA>(), &ctx.table<db::F18B>(),
                                           &ctx.table<db::ZM15M>(), &ctx.table<db::PAVAD>(), &ctx.table<db::ZIM14>()})
        h.reads(*t);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::KUR_K>(), &ctx.table<db::KUR_A>(), &ctx.table<db::KUR_D>(),
                                           &ctx.table<db::FPAGRA>(), &ctx.table<db::F18B>(), &ctx.table<db::PAVAD>()})
        h.writes(*t);
    const Pairing handed = limit::beside("hand the month over", reps, h,
                                         [&] {
                                             const double t0 = benchNow();
                                             const fleet::TransferResult r = fleet::VIDINIS_PERDAVIMAS(ctx, kYear, kMonth);
                                             const double s = benchNow() - t0;
                                             if (!r.done || r.lines != details || r.headers != 200)
                                                 std::fprintf(stderr, "transfers: done %d, lines %d of %d, headers %d: %s\n",
                                                              int(r.done), r.lines, details, r.headers, qPrintable(r.failure));
                                             return s;
                                         },
                                         {.prepare = [&] { d.unhand(); }});
    printPairing(d, handed);
    std::printf("    the limit: %s\n", h.difference().c_str());
    fuelControlPairing(d, reps);
    return 0;
}
