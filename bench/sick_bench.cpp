// The certificate import and the benefit notice's collection over 30,000
// employees (BENCH_ROWS to change): a list of 10,000 certificates read
// whole and imported in one transaction, and 5,000 registered certificates
// collected into a notice with their accruals; and the sickness rate over
// 1,000 employees' timesheets of 12 months.  Each runs beside its limit
// (bench_limit.h): the tables it reads read once and the rows it wrote
// written in one transaction, round by round (BENCH_REPS rounds); the
// import's limit also reads the same list with the same XML reader in a
// plain loop, as a hand-written import would have to.  BENCH_PG (or SUITE_TEST_PG)
// selects the server.
#include "bench_employees.h"
#include "bench_limit.h"
#include "hr/sick/imp_biul.h"
#include "hr/sick/nedarb_r.h"
#include "hr/sick/np_sd.h"
#include "hr/timesheets/monthly.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/worktime.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kListed = 10000;
constexpr int kCollected = 5000;

struct Data : BenchStore {
    int rows = 0;
    Data() {
        rows = BenchStore::rows(30000);
        createAllTables(*ctx);
        addEmployees(*ctx, rows);
        // The identity codes the list names.
        auto& z = ctx->table<db::ZM01D>();
        z.open();
        ctx->begin(60, {&z});
        z.set(db::ZM01D::TN_KEY);
        while (z.next()) {
            z.rec.ASM_KOD = st::Decimal(38000000000LL + z.rec.TN.value(), 0);
            z.put();
        }
        ctx->commit();
        settle();
        // Open as the import's window opens them.
        ctx->table<db::BIULDAT>().open();
        ctx->table<db::SVENTINES>().open();
    }
    // Every row of the table gone, outside what is measured.
    template <typename T>
    void clearAll() {
        auto& b = ctx->table<T>();
        if (!b.isOpen()) b.open();
        ctx->begin(60, {&b});
        b.set(-1);
        while (b.next()) b.del();
        ctx->commit();
        ctx->error().clear();
    }
    void clearCertificates() { clearAll<db::BIULDAT>(); }
    void clearLines() { clearAll<db::NP_SDB>(); }
};

// The authority's list: one element a line under the "ns3" prefix.
QByteArray list(int count, int round) {
    QByteArray x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ns3:PazymejimuSarasas xmlns:ns3=\"http://www.sodra.lt/epazymos\">\n";
    for (int i = 1; i <= count; ++i) {
        const QDate from = QDate(2024, 3, 1).addDays((i + round) % 20);
        auto e = [&x](const char* n, const QByteArray& v) { x += "    <ns3:" + QByteArray(n) + ">" + v + "</ns3:" + n + ">\n"; };
        x += "  <ns3:Eilute>\n";
        e("AsmensKodas", QByteArray::number(38000000000LL + i));
        e("PazymejimoTipas", "Nedarbingumo pa\xc5\xbeym\xc4\x97jimas");
        e("PazymejimoSerija", "NA");
        e("PazymejimoNumeris", QByteArray::number(round * 100000 + i));
        e("LaikotarpisNuo", from.toString(Qt::ISODate).toLatin1());
        e("LaikotarpisIki", from.addDays(4).toString(Qt::ISODate).toLatin1());
        e("NedarbingumoPriezastis", "Liga");
        e("ArReikiaDraudejuiMoketi", "Taip");
        x += "  </ns3:Eilute>\n";
    }
    return x + "</ns3:PazymejimuSarasas>\n";
}

// The list read as a hand-written loop would read it: every token of the
// reader, each certificate's element texts seen where the reader keeps them.
// Returns the certificates met.
int plainRead(const QByteArray& bytes) {
    QXmlStreamReader x(bytes);
    int certificates = 0;
    qsizetype seen = 0;
    while (!x.atEnd()) {
        switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                if (x.name() == QLatin1String("Eilute")) ++certificates;
                break;
            case QXmlStreamReader::Characters: seen += x.text().size(); break;
            default: break;
        }
    }
    return seen > 0 && !x.hasError() ? certificates : -1;
}

}  // namespace

int main() {
    std::fprintf(stderr, "preparing...\n");
    Data d;
    std::fprintf(stderr, "%d employees on %s\n", d.rows, d.backendName());
    const int reps = BenchStore::reps(3);
    printHeader();
    st::Context& ctx = *d.ctx;

    int round = 0;
    QByteArray bytes;
    limit::Limit imported(d);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::BIULDAT>(), &ctx.table<db::SVENTINES>(),
                                           &ctx.table<db::PAVAD>(), &ctx.table<db::ZIM14>()})
        imported.reads(*t);
    imported.writes(ctx.table<db::BIULDAT>());
    const Pairing import =
        limit::beside("import 10,000 certificates", reps, imported,
                      [&] {
                          const double t0 = benchNow();
                          const hr::sick::CertificateList l = hr::sick::readCertificateList(bytes, QStringLiteral("bench.xml"));
                          const hr::sick::ImportOutcome o = hr::sick::importCertificates(ctx, l);
                          const double s = benchNow() - t0;
                          // Every fifth employee has left: his certificate is an error line.
                          if (o.added != kListed - kListed / 5)
                              std::fprintf(stderr, "added %d of %d: %s\n", o.added, kListed, qPrintable(o.failure));
                          return s;
                      },
                      {.prepare =
                           [&] {
                               bytes = list(kListed, ++round);
                               d.clearCertificates();
                           },
                       .alsoLimit =
                           [&] {
                               if (plainRead(bytes) != kListed) std::fprintf(stderr, "the plain loop read a different list\n");
                           }});
    printPairing(d, import);
    // The reading of the list alone (no database work), ours beside the
    // plain loop.
    {
        bytes = list(kListed, 0);
        std::vector<double> times, plain;
        for (int r = 0; r < reps; ++r) {
            double t0 = benchNow();
            const hr::sick::CertificateList l = hr::sick::readCertificateList(bytes, QStringLiteral("bench.xml"));
            times.push_back(benchNow() - t0);
            if (l.certificates.size() != size_t(kListed)) std::fprintf(stderr, "%zu certificates read\n", l.certificates.size());
            t0 = benchNow();
            plainRead(bytes);
            plain.push_back(benchNow() - t0);
        }
        std::printf("%-10s %-30s %12.3f %12.3f %7.2f   (the list of %lld bytes, of the import above)\n", d.backendName(),
                    "  of it reading the list", 1000 * median(times), 1000 * median(plain), median(times) / median(plain),
                    static_cast<long long>(bytes.size()));
    }

    // The registered certificates of a month with the accruals paying
    // their first days, and the notice they go to.
    {
        auto& b = d.ctx->table<db::BIULDAT>();
        auto& a = d.ctx->table<db::DUT01>();
        auto& n = d.ctx->table<db::NP_SDA>();
        for (st::Table* t :
             std::initializer_list<st::Table*>{&b, &a, &n, &d.ctx->table<db::NP_SDB>(), &d.ctx->table<db::NP_SDA_AL>()})
            if (!t->isOpen()) t->open();
        d.ctx->begin(60, {&b, &a, &n});
        for (int i = 1; i <= kCollected; ++i) {
            b.clear();
            b.rec.TN = int16_t(i);
            b.rec.SER = QStringLiteral("NB");
            b.rec.NR = i;
            b.rec.PR_DATA = st::dayNumber(2024, 4, 1) + i % 20;
            b.rec.PAB_DATA = b.rec.PR_DATA.value() + 3;
            b.rec.REG_DAT = b.rec.PAB_DATA.value() + 1;
            b.add();
            a.clear();
            a.rec.TN = int16_t(i);
            a.rec.DRK = 312;
            a.rec.MTU = 2024;
            a.rec.MU = 4;
            a.rec.SER = QStringLiteral("NB");
            a.rec.BNR = i;
            a.rec.AD = st::Decimal(2);
            a.rec.S = st::Decimal(2500, 2);
            a.add();
        }
        n.clear();
        n.rec.ID = 1;
        n.rec.NR = 1;
        n.rec.DAT = st::dayNumber(2024, 5, 2);
        n.add();
        d.ctx->commit();
    }
    limit::Limit notice(d);
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::BIULDAT>(), &ctx.table<db::DUT01>(), &ctx.table<db::NP_SDA>(), &ctx.table<db::NP_SDB>(),
             &ctx.table<db::NP_SDA_AL>(), &ctx.table<db::ZM01D>(), &ctx.table<db::PAVAD>(), &ctx.table<db::ZIM14>()})
        notice.reads(*t);
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::BIULDAT>(), &ctx.table<db::NP_SDA>(),
                                                          &ctx.table<db::NP_SDB>(), &ctx.table<db::NP_SDA_AL>()})
        notice.writes(*t);
    // Each round collects into an empty notice, as the first does.
    const Pairing collect =
        limit::beside("collect 5,000 into a notice", reps, notice,
                      [&] {
                          auto& n = ctx.table<db::NP_SDA>();
                          n.clear();
                          n.rec.ID = 1;
                          n.get(db::NP_SDA::ID_KEY);
                          QString why;
                          const double t0 = benchNow();
                          if (!hr::sick::collectNotice(ctx, st::dayNumber(2024, 4, 1), st::dayNumber(2024, 4, 30), &why))
                              std::fprintf(stderr, "collection failed: %s\n", qPrintable(why));
                          return benchNow() - t0;
                      },
                      {.prepare = [&] { d.clearLines(); }});
    printPairing(d, collect);

    // The sickness rate over 1,000 employees' timesheets of 12 months.
    BenchStore r;
    createAllTables(*r.ctx);
    addEmployees(*r.ctx, 1000);
    {
        auto& g = r.ctx->table<db::DTGRAF>();
        auto& t = r.ctx->table<db::DTABEL>();
        g.open();
        t.open();
        r.ctx->begin(60, {&g, &t});
        for (int month = 1; month <= 12; ++month) {
            const QDate first(2024, month, 1);
            g.clear();
            g.rec.NR = month;
            g.rec.METAI = 2024;
            g.rec.MENUO = uint8_t(month);
            for (int day = 1; day <= first.daysInMonth(); ++day)
                if (first.addDays(day - 1).dayOfWeek() < 6) {
                    g.rec.ROD[size_t(day - 1)] = 1;
                    g.rec.VAL[size_t(day - 1)] = st::Decimal(8);
                }
            g.add();
            for (int tn = 1; tn <= 1000; ++tn) {
                t.clear();
                t.rec.TN = int16_t(tn);
                t.rec.PVT = QStringLiteral("Pavardenis %1 Vardenis").arg(tn, 5, 10, QLatin1Char('0'));
                t.rec.ST = int16_t(tn % 20);
                t.rec.METAI = 2024;
                t.rec.MENUO = uint8_t(month);
                t.rec.ETAT_NR = 1;
                t.rec.DGRNN = month;
                for (int day = 1; day <= first.daysInMonth(); ++day)
                    if (first.addDays(day - 1).dayOfWeek() < 6)
                        hr::setEvent(t.rec, day, 1, (tn + day + month) % 23 == 0 ? 13 : 1, st::Decimal(8));
                t.add();
            }
        }
        r.ctx->commit();
        r.settle();
        for (st::Table* x : std::initializer_list<st::Table*>{&r.ctx->table<db::BIULDAT>(), &r.ctx->table<db::ZM01D>(),
                                                              &r.ctx->table<db::PAVAD>()})
            x->open();
    }
    limit::Limit rates(r);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&r.ctx->table<db::DTABEL>(), &r.ctx->table<db::DTGRAF>(), &r.ctx->table<db::BIULDAT>(),
                                           &r.ctx->table<db::ZM01D>(), &r.ctx->table<db::PAVAD>()})
        rates.reads(*t);
    const Pairing rate = limit::beside("sickness rate 1,000 x 12", reps, rates, [&] {
        const double t0 = benchNow();
        const hr::sick::SicknessRates s = hr::sick::SURINKIMAS(*r.ctx, st::dayNumber(2024, 1, 1), st::dayNumber(2024, 12, 31));
        const double sec = benchNow() - t0;
        if (s.entries.size() != 1000) std::fprintf(stderr, "%zu entries\n", s.entries.size());
        return sec;
    });
    printPairing(r, rate);
    return 0;
}
