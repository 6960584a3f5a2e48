// What the employee lists read of the staff tables: each table a report
// needs read once, as stored, and kept by staff number in the order of its
// staff-number key, so a report's per-employee and per-day questions are answered from
// memory.  A report says which tables it needs; the others stay empty and
// unread.  The lookups answer as the keyed reads they replace would.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hr::reports {

enum Need : unsigned {
    N_ORDERS = 1u << 0,        // PASKYR
    N_CONTRACTS = 1u << 1,     // ZMSUT
    N_CERTIFICATES = 1u << 2,  // BIULDAT
    N_ARMY = 1u << 3,          // ARMIJA
    N_EXTRA = 1u << 4,         // PAPILD
    N_BANK = 1u << 5,          // ISK, deduction code 811
    N_COMMENTS = 1u << 6,      // ZM01_COM
    N_INCENTIVES = 1u << 7,    // PASKNUOB
    N_VACATIONS = 1u << 8,     // ATOST
    N_FAMILY = 1u << 9,        // SEIMA
    N_EDUCATION = 1u << 10,    // ZMIHI
};

// The fields of an employee card the employee lists select by and print,
// under the card's names: a report holds these, a fraction of the card,
// for every employee it reads.  A field a report comes to print is added
// here and in the constructor.
struct StaffCard {
    StaffCard() = default;
    StaffCard(const db::ZM01D_Rec& z);  // NOLINT(google-explicit-constructor): a card is read as its row

    st::Short TN;
    st::Str<35> PVT;
    st::Short KKL;
    st::Str<1> MMK, L, ISM, SPD, GRUPE, POBUDIS, INV_GR, SD10;
    st::Short ST, ST2, ST3, ST4;
    st::Short PAR, PAR2, PAR3, PAR4;
    st::Long DPDAT, DPDAT2, DPDAT3, DPDAT4;
    st::Long ATDAT, ATDAT2, ATDAT3, ATDAT4;
    st::Dec<3, 3> ETATAS, ETATAS2, ETATAS3, ETATAS4;
    st::Dec<6, 0> ASM_KOD;
    st::Str<2> SOC_SER, PSR;
    st::Long SOC_NR, GMD, DIP_DAT, PNR, PDAT, PGDAT, NTN, TTN, SUTNR, SUTDATA, INV_TERM;
    st::Short TA, MOK_IST, SPEC, KVAL, PRF, TKA, TKA2, DEPART;
    st::Str<40> KDP, EMAIL;
    st::Str<50> ADR;
    st::Byte ATL_STR, ATL_PKT, ATL_SPD, NAUD_POZ;
};

// The fields of a contract the lists select by and print: a contract
// record is more than three times the card.
struct ContractRow {
    ContractRow() = default;
    ContractRow(const db::ZMSUT_Rec& c);  // NOLINT(google-explicit-constructor): a contract is read as its row

    st::Short TN;
    st::Long SUTNR, SUTDATA, DPDAT, TIPAS_DAT, ISB_PB_DAT;
    st::Byte SUT_TIPAS, ET_NR;
    st::Str<70> ISBAND_DAT;
};

// What the lists print of an employee's additional data: his mobile phone,
// of a record of some 1,300 bytes.
struct ExtraRow {
    ExtraRow() = default;
    ExtraRow(const db::PAPILD_Rec& p) : MBTEL(p.MBTEL) {}  // NOLINT(google-explicit-constructor): read as its row

    st::Str<20> MBTEL;
};

struct StaffRows {
    std::vector<StaffCard> cards;  // in staff-number order
    // Each employee's rows in the order of his staff-number key.
    std::unordered_map<int, std::vector<db::PASKYR_Rec>> orders;         // date, position, kind
    std::unordered_map<int, std::vector<ContractRow>> contracts;         // date, number, position
    std::unordered_map<int, std::vector<db::BIULDAT_Rec>> certificates;  // by first day
    std::unordered_map<int, std::vector<db::PASKNUOB_Rec>> incentives;
    std::unordered_map<int, std::vector<db::ATOST_Rec>> vacations;
    std::unordered_map<int, std::vector<db::ZMIHI_Rec>> education;  // by graduation date
    std::unordered_map<int, db::ARMIJA_Rec> army;
    std::unordered_map<int, ExtraRow> extra;
    std::unordered_map<int, db::ISK_Rec> bank;
    std::unordered_map<int, QString> comments;
    std::vector<db::SEIMA_Rec> family;  // staff number, then name (case ignored)

    // The employee's card, null when there is none.
    const StaffCard* cardOf(int tn) const;

    // The employee's rows, empty when he has none.
    const std::vector<db::PASKYR_Rec>& ordersOf(int tn) const;
    const std::vector<ContractRow>& contractsOf(int tn) const;
    const std::vector<db::BIULDAT_Rec>& certificatesOf(int tn) const;
    const std::vector<db::PASKNUOB_Rec>& incentivesOf(int tn) const;
    const std::vector<db::ATOST_Rec>& vacationsOf(int tn) const;
    const std::vector<db::ZMIHI_Rec>& educationOf(int tn) const;
    // The employee's one row, null when he has none.
    const db::ARMIJA_Rec* armyOf(int tn) const;
    const ExtraRow* extraOf(int tn) const;
    const db::ISK_Rec* bankOf(int tn) const;
    QString commentOf(int tn) const;
};

// Every card's row and the tables of `needs`, each read in one walk.  The caller
// need not open them.
StaffRows readStaff(st::Context& ctx, unsigned needs);

// The contract SUTART leaves in its buffer, over rows already read: the
// last of the employee's contracts in key order of that position (position
// number less one; any position when negative); null for none.
const ContractRow* latestContract(const std::vector<ContractRow>& contracts, int position);

// An order's effective date: the date it takes effect from, else its own.
inline int32_t orderDate(const db::PASKYR_Rec& o) { return o.SUTDATA != 0 ? int32_t(o.SUTDATA) : int32_t(o.PD); }

// A name's place in the name key's order (upper case, Windows-1257 bytes).
QByteArray nameOrder(const QString& name);
// The same of a name as a record keeps it, fixed in size and made from its
// bytes: a report sorting thousands of names makes no text of each.  The
// upper-case bytes are followed by zeros, so that a name sorts before the
// longer ones it begins, as in the key.
template <int N>
using NameOrder = std::array<uint8_t, size_t(N)>;
template <int N>
NameOrder<N> nameOrder(const st::Str<N>& name) {
    NameOrder<N> o{};
    st::upperCp1257(name.data(), name.clippedLen(), o.data());
    return o;
}
// The order of an employee's name as the card keeps it.
using CardNameOrder = NameOrder<35>;

// A field's bytes without the blanks around it, as a text's trimmed() would
// leave them (a code compared over thousands of rows makes no text of each);
// valid while the record is.
template <int N>
std::string_view trimmedBytes(const st::Str<N>& s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || uint8_t(c) == 0xA0; };
    const char* b = s.data();
    int from = 0, to = N;
    while (from < to && blank(b[from])) ++from;
    while (to > from && blank(b[to - 1])) --to;
    return std::string_view(b + from, size_t(to - from));
}

// Sorts `v` stably by `key`, made once for each row (a name's order costs
// more than its comparisons).
template <typename T, typename Key>
void sortByKey(std::vector<T>& v, Key key) {
    using K = decltype(key(v.front()));
    std::vector<std::pair<K, size_t>> keys;
    keys.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) keys.emplace_back(key(v[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> sorted;
    sorted.reserve(v.size());
    for (const auto& k : keys) sorted.push_back(std::move(v[k.second]));
    v = std::move(sorted);
}

// The card's fields of position 1 to 4.
struct CardPosition {
    int32_t hire = 0, dismissal = 0;
    int unit = 0, post = 0;
    st::Decimal rate;
};
CardPosition cardPosition(const StaffCard& z, int position);

// The names of reference-list codes a run prints, each looked up once.
class RefNames {
public:
    explicit RefNames(st::Context& ctx) : ctx_(ctx) {}
    QString name(int list, int code);  // PAVADIN (PAVADIN2), without trailing blanks
    QString post(int code);            // PAREIG_PAV
    // The row's second additional text (a collective's group), blank when
    // the list lacks the code.
    QString str2(int list, int code);

private:
    struct Row {
        bool found = false;
        QString name, str1, str2;
    };
    const Row& row(int list, int code);
    st::Context& ctx_;
    std::unordered_map<int64_t, Row> rows_;
};

}  // namespace hr::reports
