/*
 * Loads what one month's fuel control needs into a FuelControlData, then turns that data into
 * balanced rows without touching the tables again. The reads depend on each other: the waybill
 * lines decide which vehicles are wanted, the vehicles give the fuel cards whose opening balances
 * are worked out, and the vehicles' holders decide which receipts are kept. fuelControlRows lays
 * opening, receipts and waybill lines into one list, sorts it by day and runs the two balances
 * down it. vehiclesOutOfRange repeats that for each vehicle with lines and keeps those with a
 * flagged row.
 */
#include "fleet/fuel/fuel_control.h"

#include "fleet/core/process.h"
#include "fleet/vehicles/fuel_norms.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "tables/fleet_suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace fleet {

using st::Decimal;

namespace {

constexpr int16_t kPurchaseKind = 865;
const Decimal kRowLimit(9999999, 2);  // 99 999.99, the most a row's amount holds

// A row's amount: two places, half away from zero; one that does not fit
// is 0, as a field too small for it keeps.
Decimal rowAmount(Decimal v) {
    // Rounding comes before the limit check: 99999.994 becomes 99999.99 and is kept, while
    // 99999.995 becomes 100000.00 and turns into 0.
    const Decimal r = v.rounded(2);
    return (r > kRowLimit || r < -kRowLimit) ? Decimal(0, 2) : r;
}

// Pads with a leading zero to two digits: 5 gives "05".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A read that ended on an error rather than the end is told once.
void readEnded(st::Context& ctx, const char* table) {
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QString::fromLatin1(table));
    // Cleared after a normal end as well, so that the next table's check does not see this table's
    // code.
    ctx.error().clear();
}

// A vehicle not in the register: no cards, no tanks.
db::AUT_Rec missingVehicle(int32_t inv) {
    db::AUT_Rec a;
    // The cleared fields give empty card keys and zero tank capacities, so such a vehicle opens at
    // 0 and any balance that rounds to a whole litre or more counts as above the tank.
    clearRecord(db::AUT::decl(), &a);
    a.INV = inv;
    return a;
}

// The account is upper-cased here and in readOpenings alike; both sides must build the key the
// same way or the balance is not found.
CardKey liquidCard(const db::AUT_Rec& a) { return {a.KMS_SSAD.str().toUpper(), a.KMS_NN, a.KMS_MA}; }
CardKey gasCard(const db::AUT_Rec& a) { return {a.KMD_SSAD.str().toUpper(), a.KMD_NN, a.KMD_MA}; }

// A difference in any one of the three parts is enough for the line to get the "K" mark.
bool otherCard(const db::F44B_Rec& b, const QString& account, int32_t number, int16_t employee) {
    return b.OK1 != employee || b.KURO_NN != number || b.SSAD1.str() != account;
}

// The balance at the month's first day of every card asked for: the card's
// current balance (0 without a card), each movement from that day on undone.
// The cards and their movements are each read in one walk over the range
// of the cards' responsible employees.
void readOpenings(st::Context& ctx, FuelControlData& d, const std::set<CardKey>& cards, int32_t first) {
    // The range below is taken from the first and last card, which an empty set does not have.
    if (cards.empty()) return;
    const int16_t lo = cards.begin()->employee, hi = cards.rbegin()->employee;
    std::map<CardKey, Decimal> balance;
    // Seeding every card with 0 lets a card without a MEDKOR row still have its movements undone,
    // and makes the map the filter for both walks.
    for (const CardKey& c : cards) balance[c] = Decimal(0, 3);

    auto& k = ctx.table<db::MEDKOR>();
    ui::TableUse useK(k, 1);
    k.clear();
    k.rec.MA = lo;
    k.setFrom(db::MEDKOR::MA_KEY);
    while (k.next() && k.rec.MA <= hi)
        if (auto b = balance.find({k.rec.SSAD.str().toUpper(), k.rec.NN, k.rec.MA}); b != balance.end())
            b->second = k.rec.LK.value();
    readEnded(ctx, "MEDKOR");

    auto& m = ctx.table<db::MEDDOK>();
    ui::TableUse useM(m, 0);
    m.clear();
    m.rec.MA = lo;
    m.setFrom(db::MEDDOK::SSAD_KEY);
    while (m.next() && m.rec.MA <= hi) {
        // Movements before the first day already belong to the opening balance. There is no upper
        // date, because the current balance also contains what was moved after the month.
        if (m.rec.DATA < first) continue;
        auto b = balance.find({m.rec.SSAD.str().toUpper(), m.rec.NN, m.rec.MA});
        if (b == balance.end()) continue;
        // Undoing reverses the sign: PI 1 is added back, anything else is taken off. A current
        // balance of 50 with 20 moved under PI 1 and 30 under another value since the first day
        // opens at 50 + 20 - 30 = 40.
        if (m.rec.PI == 1) b->second += m.rec.K.value();
        else b->second -= m.rec.K.value();
    }
    readEnded(ctx, "MEDDOK");
    // Rounded only once the whole sum is done, so the three-place quantities do not gather
    // rounding differences.
    for (const auto& [c, v] : balance) d.openings[c] = rowAmount(v);
}

}  // namespace

// The employee must stay the leading part: readOpenings takes its employee range from the first
// and last key of a set in this order.
bool operator<(const CardKey& a, const CardKey& b) {
    return std::tie(a.employee, a.account, a.number) < std::tie(b.employee, b.account, b.number);
}

QString vehicleLabel(const db::AUT_Rec& a) { return a.MAR.str().trimmed() + QStringLiteral("  ") + a.VALN.str().trimmed(); }

FuelControlData readFuelControl(st::Context& ctx, int year, int month, int32_t onlyVehicle, bool drivers) {
    FuelControlData d;
    d.year = year;
    d.month = month;
    const int32_t first = st::dayNumber(year, month, 1);
    // The day before the next month's first gives the right length for February too; December is
    // set directly because month 13 does not exist.
    const int32_t last = month == 12 ? st::dayNumber(year, 12, 31) : st::dayNumber(year, month + 1, 1) - 1;
    st::Run run(ctx);

    // The waybill lines: one vehicle's through its own key, or the month's.
    auto& b = ctx.table<db::F44B>();
    ui::TableUse useB(b, 1);
    b.clear();
    if (onlyVehicle != 0) {
        b.rec.INV = onlyVehicle;
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(month);
        b.setFrom(db::F44B::AUT_KEY);
        while (b.next() && b.rec.INV == onlyVehicle && b.rec.MT == year && b.rec.M == month)
            d.lines[onlyVehicle].push_back(b.rec);
    } else {
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(month);
        b.setFrom(db::F44B::INV_KEY);
        while (b.next() && b.rec.MT == year && b.rec.M == month) d.lines[b.rec.INV].push_back(b.rec);
        // The sort is stable, so lines starting on the same day keep the order they were read in.
        // The single-vehicle branch keeps the order of AUT_KEY instead.
        for (auto& [inv, v] : d.lines)
            std::stable_sort(v.begin(), v.end(), [](const db::F44B_Rec& x, const db::F44B_Rec& y) { return x.D < y.D; });
    }
    readEnded(ctx, "F44B");

    // The vehicles and their norm history.
    NormBook book;
    {
        ui::TableUse useA(ctx.table<db::AUT>(), 1), useN(ctx.table<db::AUT_NORM>(), 1);
        if (!book.load(ctx)) readEnded(ctx, "AUT");
    }
    std::set<int32_t> wanted;
    for (const auto& [inv, v] : d.lines) wanted.insert(inv);
    // A vehicle asked for by number is kept even without waybill lines, so its opening balance and
    // receipts can still be shown.
    if (onlyVehicle != 0) wanted.insert(onlyVehicle);
    std::set<CardKey> cards;
    for (int32_t inv : wanted) {
        const db::AUT_Rec* a = book.vehicle(inv);
        db::AUT_Rec v = a ? *a : missingVehicle(inv);
        d.vehicles[inv] = v;
        // A vehicle without a card of a fuel starts that fuel from 0.
        for (const CardKey& c : {liquidCard(v), gasCard(v)})
            if (c.employee != 0 || c.number != 0 || !c.account.isEmpty()) cards.insert(c);
    }
    // One entry is pushed for each line, liquid-fuel lines included, because fuelControlRows pairs
    // the two vectors by index. The lines must not be reordered after this.
    for (auto& [inv, v] : d.lines) {
        std::vector<Decimal>& s = d.startingFuel[inv];
        for (const db::F44B_Rec& l : v)
            s.push_back(book.KURO_NORMA_KM(l.INV, l.RS, lineDate(l), l.KURO_TIPAS.str(), l.KNT.str()));
    }

    // The vehicles' materially responsible employees.
    std::unordered_set<int32_t> holders;
    {
        auto& t = ctx.table<db::MAT_AUT>();
        ui::TableUse use(t, 1);
        t.set(db::MAT_AUT::AUT_KEY);
        while (t.next())
            if (wanted.count(t.rec.AUT)) {
                // If a vehicle has several rows, the last one read decides its holder.
                d.holderOf[t.rec.AUT] = t.rec.MAT;
                holders.insert(t.rec.MAT);
            }
        readEnded(ctx, "MAT_AUT");
    }

    // The fuels among the materials, and the month's receipts of the holders.
    std::unordered_map<int32_t, bool> fuel;  // material -> gas
    {
        auto& t = ctx.table<db::ZM15M>();
        ui::TableUse use(t, 0);
        t.set(db::ZM15M::NN_KEY);
        while (t.next()) {
            // A material of any other kind stays out of the map, and that is what drops its
            // receipts below.
            const QString kind = t.rec.VK.str().toUpper();
            if (kind == QLatin1String("KURAS_S")) fuel[t.rec.NN] = false;
            else if (kind == QLatin1String("KURAS_D")) fuel[t.rec.NN] = true;
        }
        readEnded(ctx, "ZM15M");
    }
    if (!holders.empty()) {
        auto& t = ctx.table<db::F18B>();
        ui::TableUse use(t, 0);
        t.clear();
        // The walk starts at the purchase kind and the month's first day, and stops at the first
        // row of another kind or past the last day.
        t.rec.DOKNR = kPurchaseKind;
        t.rec.DATA = first;
        t.setFrom(db::F18B::INV_KEY);
        while (t.next() && t.rec.DOKNR == kPurchaseKind && t.rec.DATA <= last) {
            if (!holders.count(t.rec.G)) continue;
            const auto f = fuel.find(t.rec.NN);
            if (f == fuel.end()) continue;
            // Receipts are filed by employee, not by vehicle, so vehicles that share a holder each
            // show the same receipts.
            d.receipts[t.rec.G].push_back({t.rec.DATA, f->second, t.rec.KIEKIS.value()});
        }
        readEnded(ctx, "F18B");
    }

    readOpenings(ctx, d, cards, first);

    // Without this the drivers map stays empty and the rows' driverName stays blank.
    if (drivers) {
        auto& t = ctx.table<db::F44A>();
        ui::TableUse use(t, 1);
        t.clear();
        t.rec.MT = int16_t(year);
        t.rec.M = uint8_t(month);
        t.setFrom(db::F44A::PVT_KEY);
        while (t.next() && t.rec.MT == year && t.rec.M == month) d.drivers.try_emplace(t.rec.TN, t.rec.PVT.str());
        readEnded(ctx, "F44A");
    }
    return d;
}

std::vector<FuelControlRow> fuelControlRows(const FuelControlData& d, int32_t inv, bool texts) {
    std::vector<FuelControlRow> rows;
    const auto found = d.vehicles.find(inv);
    const db::AUT_Rec a = found != d.vehicles.end() ? found->second : missingVehicle(inv);
    auto opening = [&d](const CardKey& c) {
        auto it = d.openings.find(c);
        return it == d.openings.end() ? Decimal(0, 2) : it->second;
    };

    FuelControlRow open;
    if (texts) open.days = two(1);
    open.balanceS = opening(liquidCard(a));
    open.balanceD = opening(gasCard(a));
    if (texts) open.note = QStringLiteral("Pradinis likutis");
    // The order of pushing is the order within a day, since the stable sort below compares days
    // only: opening, then receipts, then waybill lines.
    rows.push_back(open);

    if (auto h = d.holderOf.find(inv); h != d.holderOf.end())
        if (auto r = d.receipts.find(h->second); r != d.receipts.end())
            for (const FuelReceipt& f : r->second) {
                FuelControlRow row;
                row.kind = FuelControlRow::Receipt;
                row.day = st::dateOfDay(f.date).day();
                (f.gas ? row.receivedD : row.receivedS) = rowAmount(f.quantity);
                if (texts) {
                    row.days = two(row.day);
                    // The note keeps three places while the amount has two: 12.345 is noted in
                    // full but added to the balance as 12.35.
                    row.note = QStringLiteral("Užpilta kuro - ") + f.quantity.rounded(3).toString(3);
                }
                rows.push_back(row);
            }

    if (auto l = d.lines.find(inv); l != d.lines.end()) {
        // Stays null when the data has no starting fuel for the vehicle; a gas line then uses 0
        // liquid fuel.
        const std::vector<Decimal>* starting = nullptr;
        if (auto s = d.startingFuel.find(inv); s != d.startingFuel.end()) starting = &s->second;
        for (size_t i = 0; i < l->second.size(); ++i) {
            const db::F44B_Rec& b = l->second[i];
            FuelControlRow row;
            row.kind = FuelControlRow::Waybill;
            // A line over several days counts on its last one: D 3 and D1 7 give day 7 and the
            // text "03-07", so its fuel is taken off after a receipt of day 7.
            row.day = b.D1 == 0 ? b.D : b.D1;
            if (texts) row.days = b.D1 == 0 ? two(b.D) : two(b.D) + QLatin1Char('-') + two(b.D1);
            if (b.KURO_TIPAS.str() == QLatin1String("S")) {
                row.usedS = rowAmount(b.KURAS.value());
                if (otherCard(b, a.KMS_SSAD.str(), a.KMS_NN, a.KMS_MA)) row.markS = QStringLiteral("K");
            } else {
                // Any type other than "S" is handled as gas: it takes starting fuel from the
                // liquid balance and the rest from the gas balance, and only the gas card is
                // compared for the "K" mark.
                row.usedS = rowAmount(starting && i < starting->size() ? (*starting)[i] : Decimal(0, 3));
                row.usedD = rowAmount(b.KURAS_D.value());
                if (otherCard(b, a.KMD_SSAD.str(), a.KMD_NN, a.KMD_MA)) row.markD = QStringLiteral("K");
            }
            row.km = b.AR;
            row.driver = b.TN;
            if (texts) {
                if (auto n = d.drivers.find(b.TN); n != d.drivers.end()) row.driverName = n->second;
                row.route = b.MARSRUT.str();
            }
            rows.push_back(row);
        }
    }

    // The opening row has day 1, the lowest key, so it stays first.
    std::stable_sort(rows.begin(), rows.end(), [](const FuelControlRow& x, const FuelControlRow& y) { return x.day < y.day; });

    Decimal s = rows.front().balanceS, g = rows.front().balanceD;
    const Decimal tankS(a.BAK_S, 0), tankD(a.BAK_D, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        FuelControlRow& r = rows[i];
        // The opening row's balance is already in s and g, so it is only checked, not moved.
        if (i > 0) {
            s = s + r.receivedS - r.usedS;
            g = g + r.receivedD - r.usedD;
        }
        // Only the printed balance is limited; s and g run on with their real values, so one that
        // does not fit shows as 0 without upsetting later rows.
        r.balanceS = rowAmount(s);
        r.balanceD = rowAmount(g);
        // Only the upper check is rounded: with a tank of 60, 60.49 passes and 60.50 is above it,
        // while -0.01 is already below zero.
        const bool overS = s.rounded(0) > tankS, overD = g.rounded(0) > tankD;
        const bool emptyS = s.isNegative(), emptyD = g.isNegative();
        // Appended, so that a "K" set earlier on the row remains.
        if (overS) r.markS += QStringLiteral(">B");
        if (emptyS) r.markS += QStringLiteral("B0");
        if (overD) r.markD += QStringLiteral(">B");
        if (emptyD) r.markD += QStringLiteral("B0");
        // A "K" mark alone does not put the row out of range.
        r.outOfRange = overS || overD || emptyS || emptyD;
    }
    return rows;
}

std::vector<int32_t> vehiclesOutOfRange(const FuelControlData& d) {
    std::vector<int32_t> out;
    // The map is ordered by vehicle number, which makes the result ascending. A vehicle without
    // waybill lines is not checked here.
    for (const auto& [inv, lines] : d.lines) {
        const std::vector<FuelControlRow> rows = fuelControlRows(d, inv, false);
        if (std::any_of(rows.begin(), rows.end(), [](const FuelControlRow& r) { return r.outOfRange; })) out.push_back(inv);
    }
    return out;
}

}  // namespace fleet
