/*
 * Turns the waybill lines of a period of whole months into the figures the indicator statements
 * print. Department and driver statements take readStatementLines, then indicatorLine for a row;
 * vehicle statements take vehicleTotals, which folds the lines into one entry per vehicle and sets
 * them against write-off documents. Both paths read lines through periodLines, load names and
 * norms into a StatementBook with readBook, and get norms from lineNorms, so their norm figures
 * rest on the same rules. The book also carries a cache of texts that indicatorLine fills while
 * printing.
 */
#include "fleet/reports/statements.h"

#include "dialogs/mem.h"
#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QDate>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

namespace fleet {

using st::Decimal;

int32_t StatementPeriod::PR() const { return st::dayNumber(fromYear, fromMonth, 1); }

// Takes the first day of the month after the last one and steps back a day, so month lengths and
// leap years need no table: for December 2024, month 13 wraps to January 2025 and the result is 31
// December 2024.
int32_t StatementPeriod::PAB() const {
    int year = toYear, month = toMonth + 1;
    wrapMonth(year, month);
    return st::dayNumber(year, month, 1) - 1;
}

// The year bounds are tested before monthInPeriod, whose answer must be exactly 1.
bool StatementPeriod::contains(int year, int month) const {
    return year >= fromYear && year <= toYear && monthInPeriod(year, month, fromYear, fromMonth, toYear, toMonth) == 1;
}

StatementPeriod StatementPeriod::currentMonth() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.year(), today.month()};
}

StatementPeriod StatementPeriod::fromState() {
    const FleetState& s = fleetState();
    return {s.MET_NUO, s.MEN_NUO, s.MET_IKI, s.MEN_IKI};
}

// Overwrites the one period shared through the fleet state; the int values are narrowed to its
// 16-bit fields.
void StatementPeriod::keep() const {
    FleetState& s = fleetState();
    s.MET_NUO = int16_t(fromYear);
    s.MEN_NUO = int16_t(fromMonth);
    s.MET_IKI = int16_t(toYear);
    s.MEN_IKI = int16_t(toMonth);
}

namespace {

// Shared by the road and vessel kinds of a statement, which therefore differ in name and the
// vessel flag but not in title.
const QString kDepartmentsTitle = QStringLiteral("VOD_padaliniu_rodikliai_zin");
const QString kVehiclesTitle = QStringLiteral("VOD_automobiliu_rodikliu_zin");

}  // namespace

const StatementKind& ata20_r_kind() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const StatementKind k{QStringLiteral("ata20_r"), kDepartmentsTitle, QStringLiteral("PADALINIŲ RODIKLIŲ ŽINIARAŠTIS"),
                                 92, false};
    return k;
}
const StatementKind& ata20_r2_kind() {
    static const StatementKind k{QStringLiteral("ata20_r2"), kDepartmentsTitle, QStringLiteral("PADALINIŲ RODIKLIŲ ŽINIARAŠTIS"),
                                 92, true};
    return k;
}
const StatementKind& zin14_r_kind() {
    static const StatementKind k{QStringLiteral("zin14_r"), QStringLiteral("VOD_vairuotoju_rodikliu_zin"),
                                 QStringLiteral("VAIRUOTOJŲ RODIKLIŲ ŽINIARAŠTIS"), 91, false};
    return k;
}
const StatementKind& zin16_r_kind() {
    static const StatementKind k{QStringLiteral("zin16_r"), kVehiclesTitle, QStringLiteral("AUTOMOBILIŲ RODIKLIŲ ŽINIARAŠTIS"),
                                 90, false};
    return k;
}
const StatementKind& zin16_r2_kind() {
    static const StatementKind k{QStringLiteral("zin16_r2"), kVehiclesTitle, QStringLiteral("LAIVŲ RODIKLIŲ ŽINIARAŠTIS"), 90,
                                 true};
    return k;
}

bool statementForbidden(st::Context& ctx, int position) {
    // The logged user's row is in the program's one VTEK buffer.
    if (app::mem().userId == 0 && app::mem().GLO_VID == 0) return false;
    auto& v = ctx.table<db::VTEK>();
    return v.isOpen() && usr::rightsFlag(v.rec, position) == 1;
}

// The cut applies to the whole text, code included: code 12 with the name "Garažas" at width 8
// gives "[12] Gar". An empty name leaves the bracketed code and a blank.
QString codeText(int64_t code, const QString& name, int width) {
    return (QLatin1Char('[') + QString::number(code) + QStringLiteral("] ") + name).left(width);
}

namespace {

// A one-character field holding `c` (trailing blanks aside).
template <int N>
bool holds(const st::Str<N>& f, char c) {
    // The length is tested first, so an empty field never matches and a longer value starting with
    // the same character does not either.
    return f.clippedLen() == 1 && f.data()[0] == c;
}

bool isVessel(const db::AUT_Rec* v) { return v && holds(v->GR, '7'); }

template <typename Map>
QString nameIn(const Map& m, int32_t code) {
    // Looks up without inserting; an unknown code gives an empty name and its text still shows the
    // code.
    auto it = m.find(code);
    return it == m.end() ? QString() : it->second;
}

// The norms of a line as the statements ask for them: the cargo (a
// vessel's hours at full speed) in whole units, the liquid and the gas
// fuel by norms; a gas line's liquid is its starting fuel.
// The work is the forms' (normWork), its two marks taken without decoding
// them for every line.
std::pair<Decimal, Decimal> lineNorms(const NormBook& norms, const db::F44B_Rec& b) {
    static const QString gasKind = QStringLiteral("D"), liquidKind = QStringLiteral("S"), summer = QStringLiteral("V"),
                         winter = QStringLiteral("Z");
    NormWork w;
    w.inv = b.INV;
    w.km = b.AR;
    // Only the norm calculation gets the whole-unit cargo; the tonne-kilometres below are worked
    // out from the line's own unreduced value.
    w.cargo = Decimal::fromInt(b.T.value().toInt());
    w.trips = b.RS;
    // The norms are those in force on the line's day, so a later change of a vehicle's norms does
    // not alter earlier lines.
    w.date = lineDate(b);
    w.hectares = b.HA;
    w.aggregateHours = b.AGV;
    w.tonneKm = tonneKilometres(b.RA, b.T, b.RS);
    const bool gas = holds(b.KURO_TIPAS, 'D');
    w.fuelKind = gas ? gasKind : liquidKind;
    w.normType = holds(b.KNT, 'V') ? summer : winter;
    const db::AUT_NORM_Rec* n = norms.normsAt(b.INV, w.date);
    const Decimal byNorms = fuelByNorms(n, isVessel(norms.vehicle(b.INV)), w);
    // The pair is always liquid first, gas second. A gas line puts its starting fuel in the liquid
    // place; a liquid line has zero gas.
    if (gas) return {startingFuel(n, b.RS, w.fuelKind, w.normType), byNorms};
    return {byNorms, Decimal(0, 3)};
}

// A code's text of one width, made once a run.
const QString& textOf(std::unordered_map<int64_t, QString>& made, const std::unordered_map<int32_t, QString>& names, int kind,
                      int32_t code, int width) {
    // Packs kind, width and code into one key: the kind from bit 48, the width from bit 32, the
    // code below. The unsigned cast keeps a negative code from spreading its sign bits over the
    // other two. Kinds 0 to 2 are used through this function, 3 and 4 by indicatorLine, so a new
    // kind of text needs a number of its own. The returned reference stays valid as the map grows,
    // because unordered_map does not move its elements.
    const int64_t key = (int64_t(kind) << 48) | (int64_t(width) << 32) | uint32_t(code);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, codeText(code, nameIn(names, code), width)).first;
    return it->second;
}

Decimal two(Decimal v) { return v.rounded(2); }

}  // namespace

// Fills the cache in the book although the book is const, so one book must not serve two threads
// at once. Values are rounded to two places here, line by line, so totals built on them add
// rounded figures.
IndicatorLine indicatorLine(const StatementBook& book, const db::F44B_Rec& b, bool vessel, int width, int holderWidth) {
    IndicatorLine l;
    l.unit = b.ST;
    l.driver = b.TN;
    l.vehicle = b.INV;
    l.unitText = textOf(book.texts, book.unitNames, 0, b.ST, width);
    l.driverText = textOf(book.texts, book.drivers, 1, b.TN, width);
    if (auto h = book.holderOf.find(b.INV); h != book.holderOf.end())
        l.holderText = textOf(book.texts, book.holderNames, 2, h->second, holderWidth);
    if (vessel) {
        l.AR = two(b.T.value());
        l.TKM1 = two(b.AGV.value());
        l.AGV = two(b.HA.value());
    } else {
        // Whole kilometres become a two-place decimal by scaling: 125 is stored as 12500 with two
        // places, 125.00. The widening comes before the multiplication so that it cannot overflow
        // 32 bits.
        l.AR = Decimal(int64_t(b.AR) * 100, 2);
        l.TKM1 = two(tonneKilometres(b.RA, b.T, b.RS));
        l.AGV = two(b.AGV.value());
    }
    l.KURAS = two(b.KURAS.value());
    l.KURAS2 = two(b.KURAS_D.value());
    const auto [liquid, gas] = lineNorms(book.norms, b);
    l.NOR1 = two(liquid);
    l.NOR_D = two(gas);
    // A vehicle missing from the book leaves make and plate empty and inv at 0, while l.vehicle
    // still holds the line's number.
    if (const db::AUT_Rec* v = book.norms.vehicle(b.INV)) {
        // Decoded once a run.
        const auto once = [&book, v](int kind, const auto& field) -> const QString& {
            // These keys carry no width, since the fields are kept uncut; kinds 3 and 4 keep them
            // apart from the code texts.
            const int64_t key = (int64_t(kind) << 48) | uint32_t(v->INV);
            auto it = book.texts.find(key);
            if (it == book.texts.end()) it = book.texts.emplace(key, field.str()).first;
            return it->second;
        };
        l.make = once(3, v->MAR);
        l.plate = once(4, v->VALN);
        l.inv = v->INV;
        l.vesselGroup = isVessel(v);
    }
    return l;
}

namespace {

// The period's waybill lines through `key`, read once from the first month
// to the last.
std::vector<db::F44B_Rec> periodLines(st::Context& ctx, const StatementPeriod& p, int key) {
    std::vector<db::F44B_Rec> lines;
    lines.reserve(4096);
    auto& b = ctx.table<db::F44B>();
    ui::TableUse use(b, 1);
    // A table that did not open and a first month after the last both give an empty list.
    if (!use.ok() || p.PR() > p.PAB()) return lines;
    // Clearing first leaves the remaining key fields at their empty values, so the walk starts at
    // the beginning of the first month.
    b.clear();
    b.rec.MT = int16_t(p.fromYear);
    b.rec.M = uint8_t(p.fromMonth);
    b.setFrom(key);
    while (b.next()) {
        // Stopping here relies on both keys passed in being ordered by year and month first; a key
        // ordered otherwise would lose lines.
        if (b.rec.MT > p.toYear || (b.rec.MT == p.toYear && b.rec.M > p.toMonth)) break;
        if (p.contains(b.rec.MT, b.rec.M)) lines.push_back(b.rec);
    }
    ui::walkEnded(ctx, QStringLiteral("F44B"));
    return lines;
}

// The vehicles, their norms, their responsible and the names, each table
// read once; the drivers' names only for the staff numbers asked for.
StatementBook readBook(st::Context& ctx, const std::unordered_set<int32_t>& staff) {
    StatementBook book;
    {
        ui::TableUse useA(ctx.table<db::AUT>(), 1), useN(ctx.table<db::AUT_NORM>(), 1);
        if (!book.norms.load(ctx)) ui::walkEnded(ctx, QStringLiteral("AUT"));
    }
    {
        auto& t = ctx.table<db::MAT_AUT>();
        ui::TableUse use(t, 1);
        if (use.ok()) {
            // Assignment overwrites, so when several rows name one vehicle the last in key order
            // gives the responsible.
            t.set(db::MAT_AUT::AUT_KEY);
            while (t.next()) book.holderOf[t.rec.AUT] = t.rec.MAT;
            ui::walkEnded(ctx, QStringLiteral("MAT_AUT"));
        }
    }
    {
        auto& t = ctx.table<db::PAVAD>();
        ui::TableUse use(t, 0);
        if (t.isOpen()) {
            t.clear();
            // Lists 1 and 2 are read in a single pass: the walk starts at list 1 and ends at the
            // first row of a higher list.
            t.rec.ZNR = 1;
            t.setFrom(db::PAVAD::NR_KEY);
            while (t.next() && t.rec.ZNR <= 2) (t.rec.ZNR == 1 ? book.holderNames : book.unitNames)[t.rec.KOD] = t.rec.PAV.str();
            ui::walkEnded(ctx, QStringLiteral("PAVAD"));
        }
    }
    // The vehicle statements pass no staff numbers and so skip this table.
    if (!staff.empty()) {
        auto& z = ctx.table<db::ZM01D>();
        ui::TableUse use(z, 0);
        if (z.isOpen()) {
            z.set(db::ZM01D::TN_KEY);
            // try_emplace keeps the first row found for a staff number; later rows with the same
            // number are ignored.
            while (z.next())
                if (staff.count(z.rec.TN)) book.drivers.try_emplace(int32_t(z.rec.TN), z.rec.PVT.str());
            ui::walkEnded(ctx, QStringLiteral("ZM01D"));
        }
    }
    return book;
}

// The period's write-off document lines: kind 20, in the key order, those
// with a series passed over.
std::vector<WriteOffLine> periodWriteOffs(st::Context& ctx, const StatementPeriod& p) {
    std::vector<WriteOffLine> out;
    auto& t = ctx.table<db::F18B>();
    ui::TableUse use(t, 0);
    if (!t.isOpen() || p.PR() > p.PAB()) return out;
    t.clear();
    // The walk starts at kind 20 on the period's first day and ends at the first row of another
    // kind or a later date, which needs the key to run by kind and then date.
    t.rec.DOKNR = 20;
    t.rec.DATA = p.PR();
    t.setFrom(db::F18B::INV_KEY);
    while (t.next() && t.rec.DOKNR == 20 && t.rec.DATA <= p.PAB()) {
        if (!t.rec.SER.str().trimmed().isEmpty()) continue;
        WriteOffLine w;
        w.date = t.rec.DATA;
        w.dn = t.rec.DN;
        w.line = t.rec.EIL_NR;
        w.holder = t.rec.G;
        w.card = t.rec.NN;
        w.vehicle = t.rec.INV;
        w.quantity = two(t.rec.KIEKIS.value());
        // A line marked "1" lowers the write-off it is added to: 12.50 becomes -12.50.
        if (t.rec.SP.str() == QLatin1String("1")) w.quantity = -w.quantity;
        out.push_back(w);
    }
    ui::walkEnded(ctx, QStringLiteral("F18B"));
    return out;
}

}  // namespace

StatementLines readStatementLines(st::Context& ctx, const StatementPeriod& p, LineOrder order) {
    StatementLines s;
    // Opened before the first read, so the lines and the book come from the same run.
    st::Run run(ctx);
    s.lines = periodLines(ctx, p, order == LineOrder::ByUnit ? db::F44B::ST_KEY : db::F44B::INV_KEY);
    std::unordered_set<int32_t> staff;
    // The lines must be read before the book, as they decide which drivers' names are kept.
    for (const db::F44B_Rec& b : s.lines) staff.insert(b.TN);
    s.book = readBook(ctx, staff);
    return s;
}

std::vector<VehicleTotals> vehicleTotals(st::Context& ctx, const StatementPeriod& p, bool vessel) {
    st::Run run(ctx);
    const std::vector<db::F44B_Rec> lines = periodLines(ctx, p, db::F44B::INV_KEY);
    // Without lines the reference tables and the write-offs are not read at all.
    if (lines.empty()) return {};
    const StatementBook book = readBook(ctx, {});
    return vehicleTotals(book, lines, periodWriteOffs(ctx, p), vessel);
}

std::vector<VehicleTotals> vehicleTotals(const StatementBook& book, const std::vector<db::F44B_Rec>& lines,
                                         const std::vector<WriteOffLine>& writeOffs, bool vessel) {
    using Card = std::tuple<int32_t, int32_t, int32_t>;  // holder, card, vehicle
    // Holds pointers into writeOffs, which must stay unchanged during the call; within a card the
    // lines keep their given order.
    std::map<Card, std::vector<const WriteOffLine*>> byCard;
    for (const WriteOffLine& w : writeOffs) byCard[{w.holder, w.card, w.vehicle}].push_back(&w);
    std::set<Card> scanned;                                 // Q00
    std::set<std::tuple<int32_t, int32_t, int32_t>> taken;  // Q02: date, number, line

    std::vector<VehicleTotals> out;
    // Maps a vehicle to its index in out. An index is kept instead of a pointer because out
    // reallocates as it grows.
    std::unordered_map<int32_t, size_t> at;
    for (const db::F44B_Rec& b : lines) {
        // May be null. The road statement still lists such a vehicle, with blank group, make and
        // number; the vessel statement drops it.
        const db::AUT_Rec* v = book.norms.vehicle(b.INV);
        // Read in the ship sense, a road vehicle would print nonsense.
        if (vessel && !isVessel(v)) continue;
        // out.size() is the index the new entry is about to get, so the push_back below must
        // follow for every fresh vehicle.
        auto [it, fresh] = at.try_emplace(b.INV, out.size());
        if (fresh) {
            VehicleTotals t;
            t.AUT_INV = b.INV;
            if (v) {
                t.AUT_GR = v->GR.str();
                t.MAR = v->MAR.str();
                t.VALN = v->VALN.str();
            }
            if (auto h = book.holderOf.find(b.INV); h != book.holderOf.end()) t.MAT = h->second;
            out.push_back(std::move(t));
        }
        VehicleTotals& t = out[it->second];
        // P_KR and TONM swap sources with the flag: b.T goes to TONM for a vessel and to P_KR for
        // a road vehicle.
        if (vessel) {
            t.TONM = two(t.TONM + b.T.value());
            t.P_KR = two(t.P_KR + b.AGV.value());
            t.ADV = two(t.ADV + b.HA.value());
        } else {
            t.RIDA += b.AR;
            t.RIDA_KR += b.RA;
            t.P_KR = two(t.P_KR + b.T.value());
            t.TONM = two(t.TONM + tonneKilometres(b.RA, b.T, b.RS));
            t.ADV = two(t.ADV + b.AGV.value());
        }
        t.RS += b.RS;
        const bool gas = holds(b.KURO_TIPAS, 'D');
        const auto [liquid, gasNorm] = lineNorms(book.norms, b);
        // Sums are rounded after each addition, so the order and number of lines can show in the
        // last place: two norms of 10.004 give 20.00, not 20.01.
        t.N1 = two(t.N1 + liquid);
        t.N2 = two(t.N2 + gasNorm);
        t.G1 = two(t.G1 + b.KURAS.value());
        t.G2 = two(t.G2 + b.KURAS_D.value());
        // The starting fuel of a gas line counts as consumed as well as allowed, so it raises G1
        // and N1 by the same amount.
        if (gas) t.G1 = two(t.G1 + liquid);

        // The write-off: each (holder, vehicle, card) once per run, each
        // document line once as liquid.
        if (!scanned.insert({b.OK1, b.KURO_NN, b.INV}).second) continue;
        if (auto d = byCard.find({b.OK1, b.KURO_NN, b.INV}); d != byCard.end())
            for (const WriteOffLine* w : d->second) {
                if (gas) t.NUR2 = t.NUR2 + w->quantity;
                else if (taken.insert({w->date, w->dn, w->line}).second) t.NUR1 = t.NUR1 + w->quantity;
            }
        // A gas vehicle also burns liquid fuel, so its own liquid card is searched too. If a
        // liquid line already took a document line of 40.00 from that card, taken refuses it here
        // and NUR1 stays at 40.00.
        if (gas && v)
            if (auto d = byCard.find({v->KMS_MA, v->KMS_NN, b.INV}); d != byCard.end())
                for (const WriteOffLine* w : d->second)
                    if (taken.insert({w->date, w->dn, w->line}).second) t.NUR1 = t.NUR1 + w->quantity;
    }
    // Vehicles equal in group, make and number stay in the order in which their first lines came.
    std::stable_sort(out.begin(), out.end(), [](const VehicleTotals& x, const VehicleTotals& y) {
        return std::tie(x.AUT_GR, x.MAR, x.VALN) < std::tie(y.AUT_GR, y.MAR, y.VALN);
    });
    return out;
}

QString groupTitle(const QString& group) {
    static const char* const names[] = {" sunkvežimiai",           " krovininiai furgonai", " autobusai",
                                        " lengvieji automobiliai", " ŽŪ technika",          " statybinė technika"};
    const QString g = group.trimmed();
    // Anything but a single character gives 0 and the plain title. Group "3" picks names[2] and
    // gives "Iš viso autobusai:", while "7" lies past the six names and gives "Iš viso:".
    const int n = g.size() == 1 ? g.at(0).unicode() - '0' : 0;
    return QStringLiteral("Iš viso") + (n >= 1 && n <= 6 ? QString::fromUtf8(names[n - 1]) : QString()) + QLatin1Char(':');
}

}  // namespace fleet
