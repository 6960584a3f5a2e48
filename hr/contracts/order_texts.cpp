#include "hr/contracts/order_texts.h"

namespace contracts {

bool latestOrder(st::Context& ctx, int tn, db::PASKYR_Rec* out) {
    // One employee's orders in key order: the last is the latest.  The walk
    // starts at the employee's own key, so the highest staff number is
    // found as well.
    auto& o = ctx.table<db::PASKYR>();
    db::PASKYR_Rec last{};
    bool found = false;
    o.clear();
    o.rec.TN = int16_t(tn);
    o.setFrom(db::PASKYR::TN_KEY);
    while (o.next() && o.rec.TN == tn) {
        last = o.rec;
        found = true;
    }
    ctx.error().clear();
    *out = last;
    return found;
}

QString groundOfChange(const LegalGround& g) {
    QString s = QStringLiteral(" pagal LR DK");
    if (g.article != 0) s += QLatin1Char(' ') + QString::number(g.article) + QStringLiteral(" str.");
    if (g.part != 0 && g.point != 0)
        return s + QLatin1Char(' ') + QString::number(g.part) + QStringLiteral(" dalies ") + QString::number(g.point) + QStringLiteral(" p.");
    if (g.part != 0) return s + QLatin1Char(' ') + QString::number(g.part) + QStringLiteral(" dalį ");
    if (g.point != 0) return s + QLatin1Char(' ') + QString::number(g.point) + QStringLiteral(" p.");
    return s + QLatin1Char(' ');
}

QString groundOfRegister(const LegalGround& g) {
    QString s = QStringLiteral("pagal LR DK");
    if (g.article != 0) s += QLatin1Char(' ') + QString::number(g.article) + QStringLiteral(" str.");
    if (g.part != 0) s += QStringLiteral("  ") + QString::number(g.part) + QStringLiteral(" dal.");
    if (g.point != 0) s += QStringLiteral("  ") + QString::number(g.point) + QStringLiteral(" p.");
    return s.left(40);
}

}  // namespace contracts
