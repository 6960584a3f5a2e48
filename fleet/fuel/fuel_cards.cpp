#include "fleet/fuel/fuel_cards.h"

#include "dialogs/values.h"
#include "storage/errors.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace fleet {

namespace {

// A text as the keys that ignore case order it.
QByteArray upperKey(const QString& s) {
    QByteArray b = st::toCp1257(s);
    for (char& c : b) c = char(st::upperCp1257(uint8_t(c)));
    return b;
}

// Appends a text as the keys that ignore case order it, then a 0 that ends
// it: "A" sorts before "AB" as the field alone would.
void addText(QByteArray& key, const QString& s) {
    key += upperKey(s);
    key += '\0';
}
// Appends a number so that the bytes order as the numbers do.
void addNumber(QByteArray& key, int64_t v) {
    const uint64_t u = uint64_t(v) ^ (uint64_t(1) << 63);
    for (int i = 7; i >= 0; --i) key += char(uint8_t(u >> (8 * i)));
}
// True when a stored text equals `upper` (already upper-cased) in any letter case.
template <int N>
bool sameIgnoringCase(const st::Str<N>& f, const QByteArray& upper) {
    const int n = f.clippedLen();
    if (n != upper.size()) return false;
    for (int i = 0; i < n; ++i)
        if (char(st::upperCp1257(uint8_t(f.data()[i]))) != upper[i]) return false;
    return true;
}

}  // namespace

// The distinct stored texts of a walk, each made a QString once and ranked
// as the keys that ignore case order them: cards of one name share it.
class Texts {
public:
    uint32_t id(const char* data, int n) {
        const std::string_view bytes(data, size_t(n));
        if (!stored_.empty() && stored_[last_] == bytes) return last_;
        auto it = ids_.find(bytes);
        if (it != ids_.end()) return last_ = it->second;
        stored_.emplace_back(bytes);
        const uint32_t id = uint32_t(texts_.size());
        texts_.push_back(st::fromCp1257(data, n));
        ids_.emplace(stored_.back(), id);
        return last_ = id;
    }
    const QString& text(uint32_t id) const { return texts_[id]; }
    // Rank by id: equal in any letter case, equal rank.
    std::vector<uint32_t> ranks() const {
        std::vector<std::string> upper;
        upper.reserve(stored_.size());
        for (const std::string& b : stored_) {
            std::string u = b;
            for (char& c : u) c = char(st::upperCp1257(uint8_t(c)));
            upper.push_back(std::move(u));
        }
        std::vector<uint32_t> byKey(upper.size());
        for (uint32_t i = 0; i < byKey.size(); ++i) byKey[i] = i;
        std::sort(byKey.begin(), byKey.end(), [&](uint32_t a, uint32_t b) { return upper[a] < upper[b]; });
        std::vector<uint32_t> rank(upper.size());
        uint32_t r = 0;
        for (size_t i = 0; i < byKey.size(); ++i) {
            if (i > 0 && upper[byKey[i]] != upper[byKey[i - 1]]) ++r;
            rank[byKey[i]] = r;
        }
        return rank;
    }

private:
    std::deque<std::string> stored_;
    std::vector<QString> texts_;
    std::unordered_map<std::string_view, uint32_t> ids_;
    uint32_t last_ = 0;
};

std::vector<FuelCard> fuelCards(st::Context& ctx, int kind) {
    auto& p = ctx.table<db::PAVAD>();
    auto& m = ctx.table<db::MEDKOR>();
    ui::TableUse useP(p, 0);
    ui::TableUse useM(m, 1);
    std::vector<FuelCard> out;
    if (!useP.ok() || !useM.ok()) return out;
    // The employees of list 1: their code and name.
    Texts employeeNames;
    std::unordered_map<int, uint32_t> employees;
    p.clear();
    p.rec.ZNR = 1;
    p.setFrom(db::PAVAD::NR_KEY);
    while (p.next() && p.rec.ZNR == 1)
        employees.emplace(int(p.rec.KOD), employeeNames.id(p.rec.PAV.data(), p.rec.PAV.clippedLen()));
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("PAVAD"));
    ctx.error().clear();
    const QByteArray wanted = upperKey(fuelKindCode(kind));
    struct Card {
        uint32_t name, employeeName, account, read;
        int32_t number;
        int16_t employee;
        st::Decimal quantity, value;
    };
    std::vector<Card> cards;
    Texts names, accounts;
    m.clear();
    m.setFrom(db::MEDKOR::MAVK_KEY);
    while (m.next()) {
        const db::MEDKOR_Rec& r = m.rec;
        if (!sameIgnoringCase(r.VK, wanted)) continue;
        auto e = employees.find(int(r.MA));
        if (e == employees.end()) continue;
        cards.push_back({names.id(r.PAV.data(), r.PAV.clippedLen()), e->second, accounts.id(r.SSAD.data(), r.SSAD.clippedLen()),
                         uint32_t(cards.size()), r.NN, r.MA, r.LK.value() - r.ISRK.value(), r.LS.value() - r.ISRS.value()});
    }
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("MEDKOR"));
    ctx.error().clear();
    // The name order (card name, employee's name, number, account, each text
    // in any letter case), by the texts' ranks; equal cards stay in the order
    // read, as sortCards leaves them.
    const std::vector<uint32_t> nameRank = names.ranks(), employeeRank = employeeNames.ranks(), accountRank = accounts.ranks();
    struct Key {
        uint64_t first, second;
        uint32_t read;
        bool operator<(const Key& o) const { return std::tie(first, second, read) < std::tie(o.first, o.second, o.read); }
    };
    std::vector<Key> keys;
    keys.reserve(cards.size());
    for (const Card& c : cards)
        keys.push_back({uint64_t(nameRank[c.name]) << 32 | employeeRank[c.employeeName],
                        uint64_t(uint32_t(c.number) ^ 0x80000000u) << 32 | accountRank[c.account], c.read});
    std::sort(keys.begin(), keys.end());
    out.reserve(cards.size());
    for (const Key& k : keys) {
        const Card& c = cards[k.read];
        out.push_back({names.text(c.name), c.number, accounts.text(c.account), c.employee, employeeNames.text(c.employeeName),
                       c.quantity, c.value});
    }
    return out;
}

void sortCards(std::vector<FuelCard>& cards, CardOrder order) {
    // One key a card, its terms in the order's sequence, compared as bytes.
    struct Keyed {
        QByteArray key;
        FuelCard* card;
    };
    std::vector<Keyed> k;
    k.reserve(cards.size());
    for (FuelCard& c : cards) {
        QByteArray key;
        key.reserve(c.name.size() + c.employeeName.size() + c.account.size() + 16);
        switch (order) {
            case CardOrder::Name:
                addText(key, c.name);
                addText(key, c.employeeName);
                addNumber(key, c.number);
                addText(key, c.account);
                break;
            case CardOrder::Employee:
                addText(key, c.employeeName);
                addText(key, c.name);
                addNumber(key, c.number);
                addText(key, c.account);
                break;
            case CardOrder::Balance: {
                // Quantities of 3 places at most; compared as units at 3 places.
                bool ok = true;
                const st::Decimal q = c.quantity.rescaled(3, &ok);
                addNumber(key, ok ? q.units() : (c.quantity.isNegative() ? INT64_MIN : INT64_MAX));
                addText(key, c.name);
                break;
            }
        }
        k.push_back({std::move(key), &c});
    }
    std::stable_sort(k.begin(), k.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<FuelCard> sorted;
    sorted.reserve(cards.size());
    for (Keyed& x : k) sorted.push_back(std::move(*x.card));
    cards = std::move(sorted);
}

std::vector<FuelCard> narrowCards(const std::vector<FuelCard>& all, CardOrder order, const QString& fragment) {
    const QString f = app::rclip(fragment);
    if (f.isEmpty() || order == CardOrder::Balance) return all;
    std::vector<FuelCard> out;
    for (const FuelCard& c : all) {
        const QString& where = order == CardOrder::Name ? c.name : c.employeeName;
        if (where.contains(f, Qt::CaseInsensitive)) out.push_back(c);
    }
    return out;
}

QString fuelCardAnswer(const FuelCard& c) {
    auto cell = [](const QString& s) { return s.left(10).leftJustified(10, QLatin1Char(' ')); };
    return (cell(QString::number(c.number)) + cell(c.account) + cell(QString::number(c.employee)))
        .leftJustified(40, QLatin1Char(' '));
}

FuelCardChoice readFuelCardAnswer(const QString& answer) {
    FuelCardChoice c;
    if (answer.trimmed().isEmpty()) return c;
    c.chosen = true;
    c.number = answer.mid(0, 10).trimmed().toInt();
    // An account has 9 characters: characters 11-19 and 11-20 hold the same.
    c.account = answer.mid(10, 10).trimmed();
    c.employee = int16_t(answer.mid(20, 10).trimmed().toInt());
    return c;
}

QString fuelCardText(st::Context& ctx, const QString& account, int32_t number, int16_t employee) {
    auto& m = ctx.table<db::MEDKOR>();
    const QString none = QStringLiteral("*** Nepasirinkta ***");
    if (!m.isOpen()) return none;
    m.clear();
    m.rec.SSAD = account;
    m.rec.NN = number;
    m.rec.MA = employee;
    QString text = none;
    if ((number != 0 || !account.trimmed().isEmpty()) && m.get(db::MEDKOR::SSAD_KEY)) text = m.rec.PAV.str() + m.rec.PAV2.str();
    ctx.error().clear();
    return text;
}

}  // namespace fleet
