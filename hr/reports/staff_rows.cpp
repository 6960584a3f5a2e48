/*
 * Reads staff tables into memory once and answers per-employee questions from the copies.
 * readStaff loads the cards whatever is asked, then fills a container for each table whose bit is
 * set in `needs`, through asStored or, where the key's order is wanted, inKeyOrder. The accessors
 * afterwards look up by staff number without touching the store, and cardOf depends on the cards
 * staying in TN order. RefNames works apart from this: it reads a code when first asked and
 * remembers it for its own lifetime.
 */
#include "hr/reports/staff_rows.h"

#include "dialogs/values.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <algorithm>

namespace hr::reports {

namespace {

template <typename T>
const std::vector<T>& rowsOf(const std::unordered_map<int, std::vector<T>>& m, int tn) {
    // Shared by the misses for a type, so the returned reference stays valid after the call.
    static const std::vector<T> none;
    auto it = m.find(tn);
    return it == m.end() ? none : it->second;
}

template <typename T>
const T* oneOf(const std::unordered_map<int, T>& m, int tn) {
    auto it = m.find(tn);
    return it == m.end() ? nullptr : &it->second;
}

// Walks the table in the order the store keeps it, for rows whose order
// does not matter, handing the open table at each record to `take`.
template <typename D, typename F>
void asStored(st::Context& ctx, F take) {
    auto& t = ctx.table<D>();
    ui::TableUse use(t);
    if (!use.ok()) return;
    t.clear();
    t.set(-1);
    while (t.next()) take(t);
    ctx.error().clear();
}

// The table's records in the order of `key`, as a walk of the key would
// meet them, each kept as the Row made of it: read as they are stored
// and put in the key's order here, which costs less than walking the key's
// index (a lookup of every row in the table besides).  Records the key ties
// keep the order they were stored in, as the walk meets them.
template <typename D, typename Row = typename D::Rec>
std::vector<Row> inKeyOrder(st::Context& ctx, int key) {
    std::vector<Row> rows;
    // Each record's place in the key's order, one after the other.
    std::string keys;
    // Where each key stops in `keys`; the next one begins there. Keys of 4 and 6 bytes give 4 and
    // 10, so the second is bytes 4 to 9.
    std::vector<size_t> ends;
    bool sorted = true;
    auto& t = ctx.table<D>();
    ui::TableUse use(t);
    if (use.ok()) {
        const size_t count = size_t(std::max<int64_t>(t.records(), 0));
        rows.reserve(count);
        ends.reserve(count);
        keys.reserve(count * 16);
        const st::KeyOrder order = t.keyOrder(key);
        t.clear();
        t.set(-1);
        while (t.next()) {
            const size_t from = keys.size();
            // A record that yields no key adds to neither `ends` nor `rows`, which must stay alike
            // index for index.
            if (!order.append(&t.rec, keys)) continue;
            if (!ends.empty()) {
                // The previous key runs from `last` to `from`: with ends of 4 and 10, a third key
                // is compared with bytes 4 to 9. Equal keys leave `sorted` true, since their
                // stored order is the wanted one.
                const size_t last = ends.size() > 1 ? ends[ends.size() - 2] : 0;
                if (std::string_view(keys).substr(from) < std::string_view(keys).substr(last, from - last)) sorted = false;
            }
            ends.push_back(keys.size());
            rows.emplace_back(t.rec);
        }
        ctx.error().clear();
    }
    if (sorted) return rows;
    auto keyOf = [&](size_t i) {
        const size_t from = i ? ends[i - 1] : 0;
        return std::string_view(keys).substr(from, ends[i] - from);
    };
    // The places are sorted, not the rows, some of which are large.
    std::vector<uint32_t> order(rows.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Views compare as unsigned bytes, a shorter key before the longer ones it begins; the stable
    // sort keeps tied records as stored.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keyOf(a) < keyOf(b); });
    std::vector<Row> out;
    out.reserve(rows.size());
    for (uint32_t i : order) out.push_back(std::move(rows[i]));
    return out;
}

}  // namespace

// An employee without rows and a table left out of `needs` look the same: an empty vector here,
// null from the single-row lookups.
const std::vector<db::PASKYR_Rec>& StaffRows::ordersOf(int tn) const { return rowsOf(orders, tn); }
const std::vector<ContractRow>& StaffRows::contractsOf(int tn) const { return rowsOf(contracts, tn); }
const std::vector<db::BIULDAT_Rec>& StaffRows::certificatesOf(int tn) const { return rowsOf(certificates, tn); }
const std::vector<db::PASKNUOB_Rec>& StaffRows::incentivesOf(int tn) const { return rowsOf(incentives, tn); }
const std::vector<db::ATOST_Rec>& StaffRows::vacationsOf(int tn) const { return rowsOf(vacations, tn); }
const std::vector<db::ZMIHI_Rec>& StaffRows::educationOf(int tn) const { return rowsOf(education, tn); }
const db::ARMIJA_Rec* StaffRows::armyOf(int tn) const { return oneOf(army, tn); }
const ExtraRow* StaffRows::extraOf(int tn) const { return oneOf(extra, tn); }
const db::ISK_Rec* StaffRows::bankOf(int tn) const { return oneOf(bank, tn); }
// Values are copied because the walk reuses the table's record for the next row. A field missing
// from this list would be default-constructed without complaint.
StaffCard::StaffCard(const db::ZM01D_Rec& z)
    : TN(z.TN),
      PVT(z.PVT),
      KKL(z.KKL),
      MMK(z.MMK),
      L(z.L),
      ISM(z.ISM),
      SPD(z.SPD),
      GRUPE(z.GRUPE),
      POBUDIS(z.POBUDIS),
      INV_GR(z.INV_GR),
      SD10(z.SD10),
      ST(z.ST),
      ST2(z.ST2),
      ST3(z.ST3),
      ST4(z.ST4),
      PAR(z.PAR),
      PAR2(z.PAR2),
      PAR3(z.PAR3),
      PAR4(z.PAR4),
      DPDAT(z.DPDAT),
      DPDAT2(z.DPDAT2),
      DPDAT3(z.DPDAT3),
      DPDAT4(z.DPDAT4),
      ATDAT(z.ATDAT),
      ATDAT2(z.ATDAT2),
      ATDAT3(z.ATDAT3),
      ATDAT4(z.ATDAT4),
      ETATAS(z.ETATAS),
      ETATAS2(z.ETATAS2),
      ETATAS3(z.ETATAS3),
      ETATAS4(z.ETATAS4),
      ASM_KOD(z.ASM_KOD),
      SOC_SER(z.SOC_SER),
      PSR(z.PSR),
      SOC_NR(z.SOC_NR),
      GMD(z.GMD),
      DIP_DAT(z.DIP_DAT),
      PNR(z.PNR),
      PDAT(z.PDAT),
      PGDAT(z.PGDAT),
      NTN(z.NTN),
      TTN(z.TTN),
      SUTNR(z.SUTNR),
      SUTDATA(z.SUTDATA),
      INV_TERM(z.INV_TERM),
      TA(z.TA),
      MOK_IST(z.MOK_IST),
      SPEC(z.SPEC),
      KVAL(z.KVAL),
      PRF(z.PRF),
      TKA(z.TKA),
      TKA2(z.TKA2),
      DEPART(z.DEPART),
      KDP(z.KDP),
      EMAIL(z.EMAIL),
      ADR(z.ADR),
      ATL_STR(z.ATL_STR),
      ATL_PKT(z.ATL_PKT),
      ATL_SPD(z.ATL_SPD),
      NAUD_POZ(z.NAUD_POZ) {}

ContractRow::ContractRow(const db::ZMSUT_Rec& c)
    : TN(c.TN),
      SUTNR(c.SUTNR),
      SUTDATA(c.SUTDATA),
      DPDAT(c.DPDAT),
      TIPAS_DAT(c.TIPAS_DAT),
      ISB_PB_DAT(c.ISB_PB_DAT),
      SUT_TIPAS(c.SUT_TIPAS),
      ET_NR(c.ET_NR),
      ISBAND_DAT(c.ISBAND_DAT) {}

const StaffCard* StaffRows::cardOf(int tn) const {
    // Needs the cards sorted by TN. With cards 3, 7 and 9, asking for 8 lands on 9, and the
    // equality test below turns that into null.
    auto it = std::lower_bound(cards.begin(), cards.end(), tn, [](const StaffCard& z, int n) { return z.TN < n; });
    return it != cards.end() && it->TN == tn ? &*it : nullptr;
}
QString StaffRows::commentOf(int tn) const {
    auto it = comments.find(tn);
    return it == comments.end() ? QString() : it->second;
}

StaffRows readStaff(st::Context& ctx, unsigned needs) {
    StaffRows r;
    // Only the fields the lists print are kept of each card and contract.
    r.cards = inKeyOrder<db::ZM01D, StaffCard>(ctx, db::ZM01D::TN_KEY);
    if (needs & N_ORDERS)
        for (db::PASKYR_Rec& o : inKeyOrder<db::PASKYR>(ctx, db::PASKYR::TN_KEY)) r.orders[o.TN].push_back(o);
    if (needs & N_CONTRACTS)
        for (ContractRow& c : inKeyOrder<db::ZMSUTA, ContractRow>(ctx, db::ZMSUTA::TNDATA_KEY)) r.contracts[c.TN].push_back(c);
    if (needs & N_CERTIFICATES) asStored<db::BIULDAT>(ctx, [&](auto& t) { r.certificates[t.rec.TN].push_back(t.rec); });
    if (needs & N_INCENTIVES) asStored<db::PASKNUOB>(ctx, [&](auto& t) { r.incentives[t.rec.TN].push_back(t.rec); });
    if (needs & N_VACATIONS) asStored<db::ATOST>(ctx, [&](auto& t) { r.vacations[t.rec.TN].push_back(t.rec); });
    // try_emplace keeps the first stored row of a staff number and ignores later ones; the same
    // holds for the extra, bank and comment maps.
    if (needs & N_ARMY) asStored<db::ARMIJA>(ctx, [&](auto& t) { r.army.try_emplace(t.rec.TN, t.rec); });
    if (needs & N_EXTRA) asStored<db::PAPILD>(ctx, [&](auto& t) { r.extra.try_emplace(int(t.rec.TN), t.rec); });
    if (needs & N_BANK)
        asStored<db::ISK>(ctx, [&](auto& t) {
            // The code is tested before the insert, so a row with another DRK cannot take the
            // employee's single place.
            if (t.rec.DRK == 811) r.bank.try_emplace(t.rec.TN, t.rec);
        });
    if (needs & N_FAMILY) r.family = inKeyOrder<db::SEIMA>(ctx, db::SEIMA::TN_KEY);
    if (needs & N_EDUCATION)
        for (db::ZMIHI_Rec& e : inKeyOrder<db::ZMIHI>(ctx, db::ZMIHI::TN_KEY)) r.education[e.TN].push_back(e);
    // The memo is fetched while its record is the current one, so this walk needs the open table
    // and not just the record.
    if (needs & N_COMMENTS) asStored<db::ZM01_COM>(ctx, [&](auto& t) { r.comments.try_emplace(t.rec.TN, t.memo(0)); });
    return r;
}

const ContractRow* latestContract(const std::vector<ContractRow>& contracts, int position) {
    // Searched from the back, so the rows must already be in key order. With ET_NR of 0, 1, 0,
    // position 1 finds the middle row and -1 the last.
    for (auto it = contracts.rbegin(); it != contracts.rend(); ++it)
        if (position < 0 || it->ET_NR == position) return &*it;
    return nullptr;
}

QByteArray nameOrder(const QString& name) {
    const QByteArray b = st::toCp1257(name);
    return st::upperCp1257(b.constData(), int(b.size()));
}

CardPosition cardPosition(const StaffCard& z, int position) {
    // Any number other than 2, 3 or 4 gives the first position's fields.
    switch (position) {
        case 2: return {z.DPDAT2, z.ATDAT2, z.ST2, z.PAR2, st::Decimal(z.ETATAS2)};
        case 3: return {z.DPDAT3, z.ATDAT3, z.ST3, z.PAR3, st::Decimal(z.ETATAS3)};
        case 4: return {z.DPDAT4, z.ATDAT4, z.ST4, z.PAR4, st::Decimal(z.ETATAS4)};
        default: return {z.DPDAT, z.ATDAT, z.ST, z.PAR, st::Decimal(z.ETATAS)};
    }
}

const RefNames::Row& RefNames::row(int list, int code) {
    // The list fills the high 32 bits and the code the low ones. Going through uint32_t stops a
    // negative code from spreading its sign over the list: code -1 of list 2 gives 0x2FFFFFFFF,
    // distinct from -1 of list 3.
    const int64_t key = int64_t(list) << 32 | uint32_t(code);
    auto it = rows_.find(key);
    if (it != rows_.end()) return it->second;
    Row r;
    // Code 0 is not looked up. Its blank row is remembered, as is that of a code not found, so a
    // repeated miss costs no further read.
    if (code != 0) {
        auto& p = ctx_.table<db::PAVAD>();
        ui::TableUse use(p, 0);
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        if (p.get(db::PAVAD::NR_KEY)) {
            r.found = true;
            r.name = app::rclip(p.rec.PAV.str());
            r.str1 = app::rclip(p.rec.STR1.str());
            r.str2 = p.rec.STR2.str();
        }
        ctx_.error().clear();
    }
    // References to unordered_map elements survive later insertions, so a returned row stays valid
    // as others are added.
    return rows_.emplace(key, std::move(r)).first->second;
}

QString RefNames::name(int list, int code) { return row(list, code).name; }
QString RefNames::post(int code) {
    const Row& r = row(33, code);
    return r.str1.trimmed().isEmpty() ? r.name : r.str1;
}
QString RefNames::str2(int list, int code) { return row(list, code).str2; }

}  // namespace hr::reports
