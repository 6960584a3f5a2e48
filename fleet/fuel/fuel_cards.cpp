#include "fleet/fuel/fuel_cards.h"

#include "storage/errors.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <unordered_map>

namespace fleet {

namespace {

// A text as the keys that ignore case order it.
QByteArray upperKey(const QString& s) {
    QByteArray b = st::toCp1257(s);
    for (char& c : b) c = char(st::upperCp1257(uint8_t(c)));
    return b;
}

int cmp(const QByteArray& a, const QByteArray& b) { return a < b ? -1 : b < a ? 1 : 0; }
template <typename T>
int cmpOf(const T& a, const T& b) { return a < b ? -1 : b < a ? 1 : 0; }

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
        if (upperKey(r.VK.str()) != wanted) continue;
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
    struct Keyed {
        QByteArray name, employee, account;
        const FuelCard* card;
    };
    std::vector<Keyed> k;
    k.reserve(cards.size());
    for (const FuelCard& c : cards) k.push_back({upperKey(c.name), upperKey(c.employeeName), upperKey(c.account), &c});
    std::stable_sort(k.begin(), k.end(), [order](const Keyed& a, const Keyed& b) {
        int c = 0;
        switch (order) {
            case CardOrder::Name:
                if ((c = cmp(a.name, b.name))) break;
                if ((c = cmp(a.employee, b.employee))) break;
                if ((c = cmpOf(a.card->number, b.card->number))) break;
                c = cmp(a.account, b.account);
                break;
            case CardOrder::Employee:
                if ((c = cmp(a.employee, b.employee))) break;
                if ((c = cmp(a.name, b.name))) break;
                if ((c = cmpOf(a.card->number, b.card->number))) break;
                c = cmp(a.account, b.account);
                break;
            case CardOrder::Balance:
                if ((c = a.card->quantity < b.card->quantity ? -1 : b.card->quantity < a.card->quantity ? 1 : 0)) break;
                c = cmp(a.name, b.name);
                break;
        }
        return c < 0;
    });
    std::vector<FuelCard> sorted;
    sorted.reserve(cards.size());
    for (const Keyed& x : k) sorted.push_back(*x.card);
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

}  // namespace fleet
