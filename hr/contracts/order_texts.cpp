/*
 * Builds the pieces of text that order printouts and the change register share, and finds an
 * employee's latest order. The four groundOf functions differ only in their table of wordings and
 * their length limit; groundText does the joining for them. Missing numbers and dates come out as
 * blanks instead of zeros.
 */
#include "hr/contracts/order_texts.h"

#include "dialogs/helpers.h"

#include <QDate>

namespace hr::contracts {

QString numberWithSeries(const QString& series, const QString& number) {
    QString s = series;
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    if (s.isEmpty()) return number;
    // The cut to 25 characters takes the end of the number, and applies only when there is a
    // series.
    return (s + QLatin1Char('-') + number).left(25);
}

// The walk moves the context's own PASKYR record, so a caller still needing its current record
// must copy it first.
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
        // Copied at each step because next() replaces the record. `out` is written even when no
        // order is found.
        last = o.rec;
        found = true;
    }
    ctx.error().clear();
    *out = last;
    return found;
}

QString groundText(const LegalGround& g, const GroundWording& w) {
    auto n = [](int v) { return QString::number(v); };
    QString s = QString::fromUtf8(w.opening);
    // A part left out is never printed as 0, nor an article.
    if (g.article != 0) s += QString::fromUtf8(w.beforeArticle) + n(g.article) + QStringLiteral(" str.");
    // The part takes a different ending when a point follows: in groundOfChange part 1 with point
    // 2 gives "1 dalies 2 p.", part 1 alone "1 dalį ".
    if (g.part != 0 && g.point != 0)
        return s + QString::fromUtf8(w.beforePart) + n(g.part) + QString::fromUtf8(w.partAndPoint) + n(g.point) +
               QStringLiteral(" p.");
    if (g.part != 0) return s + QString::fromUtf8(w.beforePart) + n(g.part) + QString::fromUtf8(w.partAlone);
    if (g.point != 0) return s + QString::fromUtf8(w.beforePoint) + n(g.point) + QStringLiteral(" p.");
    return s + QString::fromUtf8(w.neither);
}

QString groundOfChange(const LegalGround& g) {
    static const GroundWording w{" pagal LR DK", " ", " ", " dalies ", " dalį ", " ", " "};
    return groundText(g, w);
}

QString groundOfRegister(const LegalGround& g) {
    static const GroundWording w{"pagal LR DK", " ", "  ", " dal.  ", " dal.", "  ", ""};
    // The cut works from the right, so the article survives longest.
    return groundText(g, w).left(40);
}

QString groundOfOldDismissal(const LegalGround& g) {
    static const GroundWording w{"Atleidimo pagrindas: Lietuvos Respublikos DK", "  ", "  ", " dalies  ", " dalis", "  ", ""};
    return groundText(g, w).left(80);
}

QString groundOfNewDismissal(const LegalGround& g) {
    static const GroundWording w{"pagal Lietuvos Respublikos DK", " ", "  ", " dalies ", " dalį", "  ", ""};
    return groundText(g, w);
}

DateWords wordsOf(int32_t date) {
    const QDate q = st::dateOfDay(date);
    // Zero is tested on its own, so it stays blank even if the conversion yields a valid date.
    if (date == 0 || !q.isValid()) return {};
    return {QString::number(q.year()), dlg::MEN_ZOD(QString::number(q.month()), 0).trimmed(), QString::number(q.day())};
}

QString dashedDate(int32_t date) {
    const QDate q = st::dateOfDay(date);
    return date == 0 || !q.isValid() ? QString() : q.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace hr::contracts
