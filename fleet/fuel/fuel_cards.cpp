#include "fleet/fuel/fuel_cards.h"

#include "storage/errors.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <cstdint>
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

QString rclip(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

}  // namespace

std::vector<FuelCard> fuelCards(st::Context& ctx, int kind) {
    auto& p = ctx.table<db::PAVAD>();
    auto& m = ctx.table<db::MEDKOR>();
    ui::TableUse useP(p, 0);
    ui::TableUse useM(m, 1);
    std::vector<FuelCard> out;
    if (!useP.ok() || !useM.ok()) return out;
    // The employees of list 1, by code.
    std::unordered_map<int, QString> employees;
    p.clear();
    p.rec.ZNR = 1;
    p.setFrom(db::PAVAD::NR_KEY);
    while (p.next() && p.rec.ZNR == 1) employees.emplace(int(p.rec.KOD), p.rec.PAV.str());
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("PAVAD"));
    ctx.error().clear();
    const QByteArray wanted = upperKey(fuelKindCode(kind));
    m.clear();
    m.setFrom(db::MEDKOR::MAVK_KEY);
    while (m.next()) {
        const db::MEDKOR_Rec& r = m.rec;
        if (!sameIgnoringCase(r.VK, wanted)) continue;
        auto e = employees.find(int(r.MA));
        if (e == employees.end()) continue;
        FuelCard c;
        c.name = r.PAV.str();
        c.number = r.NN;
        c.account = r.SSAD.str();
        c.employee = r.MA;
        c.employeeName = e->second;
        c.quantity = r.LK.value() - r.ISRK.value();
        c.value = r.LS.value() - r.ISRS.value();
        out.push_back(std::move(c));
    }
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("MEDKOR"));
    ctx.error().clear();
    sortCards(out, CardOrder::Name);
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
    const QString f = rclip(fragment);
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
    return (cell(QString::number(c.number)) + cell(c.account) + cell(QString::number(c.employee))).leftJustified(40, QLatin1Char(' '));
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
