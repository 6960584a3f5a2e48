/*
 * Fills the tables with a small month of fuel purchases dated in the current month. The accounting
 * side comes first: materials, suppliers, purchase documents with their lines, and card holders.
 * KURO_SURINKIMAS then turns the purchases into the fleet's own documents and fuel lines, and only
 * after that can detail rows be hung on one of those lines and recountSplit be called for it. The
 * function returns false at the first add, opening, collection or recount that reports a failure.
 */
#include "fleet/fuel/demo_purchases.h"

#include "fleet/fuel/collection.h"
#include "fleet/fuel/purchases.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "ui/checkopen.h"

#include <QDate>

#include <initializer_list>

namespace fleet {

namespace {

// A table already open is used as it stands; one that will not open is created and then opened.
template <typename D>
st::Tbl<D>& created(st::Context& ctx) {
    auto& t = ctx.table<D>();
    if (!t.isOpen() && !t.open()) {
        t.create();
        t.open();
    }
    return t;
}

}  // namespace

bool writeDemoPurchases(st::Context& ctx) {
    // Read once, so that the documents, the collection and the detail rows share one month even if
    // midnight passes meanwhile.
    const QDate today = QDate::currentDate();
    auto& m = created<db::ZM15M>(ctx);
    // Materials 1 to 3 have the kinds the collection accepts. Material 4 does not, so its purchase
    // line shows that other goods are left out.
    const struct {
        int nn;
        const char *name, *kind;
    } materials[] = {{1, "Dyzelinas", "KURAS_S"},
                     {2, "Benzinas A95", "KURAS_S"},
                     {3, "Suskystintos dujos", "KURAS_D"},
                     {4, "Variklio alyva", "TEPALAI"}};
    for (const auto& x : materials) {
        m.clear();
        m.rec.NN = x.nn;
        m.rec.VP = QString::fromUtf8(x.name);
        m.rec.VK = QString::fromLatin1(x.kind);
        m.rec.MV = QStringLiteral("l");
        if (!m.add()) return false;
    }
    auto& partners = created<db::MRM1>(ctx);
    for (const auto& [code, name] : {std::pair{900101, "UAB Degalų tiekimas"}, std::pair{900102, "UAB Kelių kuras"}}) {
        partners.clear();
        partners.rec.KODAS = code;
        partners.rec.IP = QString::fromUtf8(name);
        if (!partners.add()) return false;
    }
    auto& h = created<db::FPAGRA>(ctx);
    auto& b = created<db::F18B>(ctx);
    // Quantities are in thousandths: 120500 is 120.500. An nn of 0 marks an unused place in
    // `lines`. The third document falls on the month's last day, the end of the collection's
    // range.
    const struct {
        int day;
        const char* series;
        int number, supplier;
        struct {
            int nn;
            int64_t thousandths;
            int employee;
        } lines[3];
    } documents[] = {
        {3, "KS", 1101, 900101, {{1, 120500, 3}, {4, 5000, 3}, {3, 40000, 3}}},
        {12, "KS", 1102, 900102, {{2, 64250, 3}, {1, 210000, 3}, {0, 0, 0}}},
        {today.daysInMonth(), "KT", 77, 900101, {{1, 95000, 3}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& d : documents) {
        const int32_t date = st::dayNumber(today.year(), today.month(), d.day);
        h.clear();
        h.rec.DOKNR = 865;
        h.rec.DATA = date;
        h.rec.SER = QString::fromLatin1(d.series);
        h.rec.DN = d.number;
        h.rec.TP = d.supplier;
        h.rec.G = 3;
        if (!h.add()) return false;
        int16_t nr = 0;
        for (const auto& l : d.lines) {
            if (l.nn == 0) continue;
            b.clear();
            b.rec.DOKNR = 865;
            b.rec.DATA = date;
            b.rec.SER = h.rec.SER;
            b.rec.DN = d.number;
            // Raised only for places in use, so numbers run from 1 without gaps. In document 1101
            // the second line is not fuel, so the collected lines are numbers 1 and 3.
            b.rec.EIL_NR = ++nr;
            b.rec.NN = l.nn;
            b.rec.KIEKIS = st::Decimal(l.thousandths, 3);
            b.rec.G = int16_t(l.employee);
            b.rec.SSAD = QStringLiteral("2011");
            if (!b.add()) return false;
        }
    }
    auto& holders = created<db::KORTMA>(ctx);
    for (const auto& [ma, card] : {std::pair{1, "LT-7001-0001"}, std::pair{1, "LT-7001-0002"}, std::pair{2, "LT-7002-0001"}}) {
        holders.clear();
        holders.rec.MA = int16_t(ma);
        holders.rec.KORT_NR = QString::fromLatin1(card);
        if (!holders.add()) return false;
    }
    for (st::Table* t : std::initializer_list<st::Table*>{&m, &partners, &h, &b, &holders}) t->close();
    // The collection writes KUR_K and KUR_A, and KUR_B takes the detail rows below, so the tables
    // must exist before it runs. A table fails here only if it can be neither opened nor created
    // and then opened.
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::KUR_K>(), &ctx.table<db::KUR_A>(),
                                                          &ctx.table<db::KUR_B>(), &ctx.table<db::KUR_D>()})
        if (!t->isOpen() && !t->open() && !(t->create() && t->open())) return false;
    // Must follow the purchase rows, which it reads, and precede the details, which refer to a
    // fuel line it adds.
    if (!KURO_SURINKIMAS(ctx, today.year(), today.month()).done) return false;
    // The first document's diesel drawn with two drivers' cards.
    auto& k = ctx.table<db::KUR_B>();
    const int32_t first = st::dayNumber(today.year(), today.month(), 3);
    const struct {
        int nr, ma;
        const char *card, *receipt;
        int64_t thousandths;
    } details[] = {{1, 1, "LT-7001-0001", "0012345", 70500}, {2, 2, "LT-7002-0001", "0012377", 50000}};
    for (const auto& x : details) {
        k.clear();
        k.rec.DAT = first;
        k.rec.SER = QStringLiteral("KS");
        k.rec.DN = 1101;
        k.rec.EIL_NRA = 1;
        k.rec.NN = 1;
        k.rec.EIL_NR = x.nr;
        k.rec.MA = int16_t(x.ma);
        k.rec.KORT_NR = QString::fromLatin1(x.card);
        k.rec.CEK_NR = QString::fromLatin1(x.receipt);
        k.rec.K = st::Decimal(x.thousandths, 3);
        if (!k.add()) return false;
    }
    // Called once both details are stored, with the same date, series, number and line that they
    // carry.
    if (!recountSplit(ctx, first, QStringLiteral("KS"), 1101, 1)) return false;
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::KUR_K>(), &ctx.table<db::KUR_A>(),
                                                          &ctx.table<db::KUR_B>(), &ctx.table<db::KUR_D>()})
        t->close();
    // An open() that failed before its table was created may have left an error, which must not
    // outlast a successful return.
    ctx.error().clear();
    return true;
}

}  // namespace fleet
