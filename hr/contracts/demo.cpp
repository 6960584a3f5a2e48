/*
 * Fills the contract, order, blank and clause tables with demo data for employee cards that
 * already exist. writeDemo numbers its contracts from 1 and gives each one a hiring order, with
 * every order taking the next blank of one series. writeDemoContractsOfTheRest looks at the
 * contracts it finds, numbers on from the highest and covers the employees still without one,
 * inside a single transaction. Both build a contract through addContract and then read the new
 * record back from the table's buffer. The first write that fails ends either function with false.
 */
#include "hr/contracts/demo.h"

#include "hr/contracts/card_sync.h"
#include "hr/contracts/contract_rules.h"
#include "series/series.h"
#include "storage/transaction.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"

#include <algorithm>
#include <set>
#include <vector>

namespace hr::contracts {

namespace {

// Room for a clerk's day of trying beside the numbers the demo takes.
constexpr int kOrderBlanks = 500;

struct Clause {
    int kind;
    const char* text;
};
const Clause kClauses[] = {
    {3, "iki projekto pabaigos"},
    {4, "Mėnesinis darbo užmokestis pagal pareigybės koeficientą"},
    {4, "Darbo užmokestis mokamas du kartus per mėnesį"},
    {5, "Sudaryti saugias ir sveikatai nekenksmingas darbo sąlygas"},
    {6, "Laikytis darbo tvarkos taisyklių"},
    {6, "Saugoti įmonės turtą ir komercines paslaptis"},
    {11, "Vilnius"},
    {22, "Gedimino pr. 1, Vilnius"},
    {44, "trys mėnesiai"},
    {45, "Darbo vieta nuolatinė"},
    {55, "40 valandų per savaitę"},
    {66, "Ne visas darbo laikas nenustatomas"},
    {77, "Darbuotojui kompensuojamos kelionės išlaidos"},
    {88, "Kasmetinės atostogos suteikiamos pagal atostogų grafiką"},
};

// The card's contract numbered `number`, of its first position, signed
// three days before the work began.
bool addContract(st::Tbl<db::ZMSUT>& s, const db::ZM01D_Rec& card, int32_t number) {
    s.clear();
    s.rec.TN = card.TN;
    s.rec.SUTNR = number;
    s.rec.SUTDATA = card.DPDAT.value() - 3;
    s.rec.DPDAT = card.DPDAT;
    s.rec.SUTIS14 = card.DPDAT;
    s.rec.PAR = card.PAR;
    s.rec.ST = card.ST;
    // Staff numbers divisible by 3 get type 1 with an end date, the rest type 0 without one:
    // employee 3 ends 1095 days after the start, employees 1 and 2 have no end.
    s.rec.SUT_TIPAS = uint8_t(card.TN % 3 == 0 ? 1 : 0);
    if (s.rec.SUT_TIPAS == 1) s.rec.TIPAS_DAT = card.DPDAT.value() + 365 * 3;
    s.rec.DARBD = QStringLiteral("Jonaitis Jonas");
    s.rec.DARBD_PAR = QStringLiteral("Direktorius");
    s.rec.UZMOK = QStringLiteral("Mėnesinis darbo užmokestis pagal pareigybės koeficientą");
    s.rec.NDDT = QStringLiteral("40 valandų per savaitę");
    s.rec.SUTA8 = QStringLiteral("Kasmetinės atostogos suteikiamos pagal atostogų grafiką");
    // The added record stays in s.rec, and the callers take its number and dates from there, so
    // nothing may clear it in between.
    return s.add();
}

}  // namespace

bool writeDemoContractsOfTheRest(st::Context& ctx, const QDate& today) {
    const QDate monthStart(today.year(), today.month(), 1);
    // The day before the first of the next month, which gives the right last day for months of any
    // length: for February it is the day before 1 March.
    const int32_t monthEnd = st::dayNumber(monthStart.addMonths(1)) - 1;
    int newcomers = 0;
    auto& z = ctx.opened<db::ZM01D>();
    auto& s = ctx.opened<db::ZMSUT>();
    std::set<int> contracted;
    int32_t number = 0;
    s.set(db::ZMSUT::TN_KEY);
    while (s.next()) {
        contracted.insert(s.rec.TN);
        // Keeps the highest number in use, so that the first new contract gets the one after it;
        // with no contracts at all it gets 1.
        number = std::max(number, int32_t(s.rec.SUTNR));
    }
    ctx.error().clear();
    st::Transaction tx(ctx, 30, {&z, &s});
    if (!tx) return false;
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) {
        // Passes over employees with a leaving date and those who already have a contract, so a
        // second run adds no second contract for them.
        if (z.rec.ATDAT != 0 || contracted.count(z.rec.TN)) continue;
        if (!addContract(s, z.rec, ++number)) return false;
        if (z.rec.DPDAT >= st::dayNumber(monthStart)) {
            // The first newcomer gets a probation end; the second and any further one gets a fixed
            // term. This rewrites the type addContract chose from the staff number, so it has to
            // follow the add and needs its own put.
            if (newcomers++ == 0) {
                s.rec.ISB_PB_DAT = monthEnd;
            } else {
                s.rec.SUT_TIPAS = 1;
                s.rec.TIPAS_DAT = monthEnd;
            }
            if (!s.put()) return false;
        }
        // The number and date go into the card's first position only; the other positions are
        // written back as they were read.
        CardPositions p = positionsOf(z.rec);
        p.SUTNR[0] = s.rec.SUTNR;
        p.SUTDATA[0] = s.rec.SUTDATA;
        setContractValues(z.rec, p);
        if (!z.put()) return false;
    }
    ctx.error().clear();
    if (!tx.commit()) return false;
    s.close();
    return true;
}

bool writeDemo(st::Context& ctx) {
    auto& v = ctx.opened<db::VI_ISIP>();
    int line = 0;
    for (const Clause& c : kClauses) {
        v.clear();
        v.rec.ZNR = int16_t(c.kind);
        v.rec.PAV = QString::fromUtf8(c.text);
        // The line number runs on across the kinds, from 1 to 14, and does not restart with each
        // kind.
        v.rec.EIL_NR = int16_t(++line);
        if (!v.add()) return false;
    }
    v.close();

    // The series "PA" of the HR-order blanks, numbers 1 to 500: the orders
    // below took the first ones.
    auto& p = ctx.opened<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(series::kSeriesList);
    p.rec.KOD = 1;
    p.rec.PAV = QStringLiteral("PA");
    p.rec.STR3 = QString::number(int(series::HrOrders));
    p.rec.PAP1 = 1;
    p.rec.PAP2 = kOrderBlanks;
    if (!p.add()) return false;

    auto& z = ctx.opened<db::ZM01D>();
    auto& s = ctx.opened<db::ZMSUT>();
    auto& o = ctx.opened<db::PASKYR>();
    auto& b = ctx.opened<db::BLNK>();
    auto& pp = ctx.opened<db::PAS_PUNK>();
    int order = 0;
    // Gives the order the next number of the series and writes the matching issued blank. The
    // order's PD must be set beforehand, since the blank takes its date from it, and the order is
    // added afterwards, so that it is stored with its series and number.
    auto takeBlank = [&](db::PASKYR_Rec& r) {
        r.SER = QStringLiteral("PA");
        r.IN_ = QString::number(++order);
        b.clear();
        b.rec.TIP = uint8_t(series::HrOrders);
        b.rec.POZ = series::Issued;
        b.rec.SER = QStringLiteral("PA");
        b.rec.NR = order;
        b.rec.DN = order;
        b.rec.DATA = r.PD;
        return b.add();
    };
    // The staff numbers are collected first because the loop below positions the same table by key
    // for each card.
    std::vector<int> tns;
    z.set(db::ZM01D::TN_KEY);
    while (z.next() && z.rec.TN <= 20) tns.push_back(z.rec.TN);
    ctx.error().clear();
    int32_t number = 0;
    for (int tn : tns) {
        z.clear();
        z.rec.TN = int16_t(tn);
        if (!z.get(db::ZM01D::TN_KEY)) return false;
        const db::ZM01D_Rec card = z.rec;
        // Employees 11 to 20 get a contract here only if they have left. One still at work is
        // skipped without using up a number and is left for writeDemoContractsOfTheRest.
        if (tn > 10 && card.ATDAT == 0) continue;
        if (!addContract(s, card, ++number)) return false;
        o.clear();
        fillHiringOrder(o.rec, s.rec);
        if (!takeBlank(o.rec) || !o.add()) return false;
        if (card.ATDAT != 0) {
            o.clear();
            o.rec.TN = card.TN;
            o.rec.PD = card.ATDAT;
            o.rec.ET_NR = 0;
            o.rec.PR_POZ = QStringLiteral("2");
            o.rec.PAR = card.PAR;
            o.rec.ST = card.ST;
            o.rec.ATDAT = card.ATDAT;
            o.rec.ATL_STR = 55;
            o.rec.ATL_PKT = 1;
            o.rec.ATL_SPD = 1;
            if (!takeBlank(o.rec)) return false;
            // Refers to the order's own number, which exists only after takeBlank.
            o.rec.ATL_ISAK = o.rec.IN_.str();
            if (!o.add()) return false;
        } else if (tn == 2) {
            // A change of pay with its point.
            o.clear();
            o.rec.TN = card.TN;
            o.rec.PD = card.DPDAT.value() + 200;
            o.rec.ET_NR = 0;
            o.rec.PR_POZ = QStringLiteral("1");
            o.rec.PAR = card.PAR;
            o.rec.ST = card.ST;
            o.rec.SUTNR = s.rec.SUTNR;
            o.rec.SUTDATA = o.rec.PD;
            o.rec.MA = QStringLiteral("1800 eurų per mėnesį");
            if (!takeBlank(o.rec) || !o.add()) return false;
            pp.clear();
            // The point repeats the order's TN, PD, ET_NR and PR_POZ, so it carries the same
            // identifying values as the order it belongs to.
            pp.rec.TN = o.rec.TN;
            pp.rec.PD = o.rec.PD;
            pp.rec.ET_NR = 0;
            pp.rec.PR_POZ = QStringLiteral("1");
            pp.rec.PUNKTAS = 2;
            pp.rec.PAKEIT1 = QStringLiteral("Mėnesinis darbo užmokestis - 1800 eurų");
            if (!pp.add()) return false;
        }
    }
    // The numbers the orders did not use become free blanks: after 15 orders these are 16 to 500,
    // which fills the range entered for the series.
    for (int nr = order + 1; nr <= kOrderBlanks; ++nr) {
        b.clear();
        b.rec.TIP = uint8_t(series::HrOrders);
        b.rec.POZ = series::Free;
        b.rec.SER = QStringLiteral("PA");
        b.rec.NR = nr;
        if (!b.add()) return false;
    }
    // Runs once all orders are written, and for every collected number, those without a contract
    // included.
    for (int tn : tns) PASK_SUTART(ctx, tn);
    for (st::Table* t :
         {static_cast<st::Table*>(&s), static_cast<st::Table*>(&o), static_cast<st::Table*>(&b), static_cast<st::Table*>(&pp)})
        t->close();
    return true;
}

}  // namespace hr::contracts
