#include "waybills/waybill_numbers.h"

#include "report/picture.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace fleet {

namespace {

constexpr int kSeriesList = 141;

QString clipped(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

int32_t numberOf(const QString& text) { return text.trimmed().toInt(); }

}  // namespace

QString KL_NUMERIO_FORMATAS(int32_t digits, int32_t split, int32_t splitFlag, const QString& number, const QString& series) {
    const QString s = series.left(15);
    QString text;
    if (splitFlag != 0) {
        const int cut = std::max(0, split);
        text = clipped(s.left(cut)) + QStringLiteral("  ") + clipped(s.mid(cut));
    } else {
        text = clipped(s);
    }
    const qsizetype zeros = digits - number.size();
    if (zeros > 0) text += QString(zeros, QLatin1Char('0'));
    return text + number;
}

QString KL_NUMERIO_TEKSTAS(st::Context& ctx, int32_t number, const QString& series) {
    if (clipped(series).isEmpty()) return rpt::format(QStringLiteral("@n_8b"), rpt::val(number));
    int32_t digits = 7, split = 3, splitFlag = 1;
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (use.ok()) {
        const QString wanted = clipped(series);
        p.clear();
        p.rec.ZNR = kSeriesList;
        p.rec.PAV = series;
        p.setFrom(db::PAVAD::PAV_KEY);
        while (p.next()) {
            if (p.rec.ZNR != kSeriesList || clipped(p.rec.PAV.str().left(15)) != wanted) break;
            if (number >= p.rec.PAP1 && number <= p.rec.PAP2) {
                digits = p.rec.PAP3;
                split = numberOf(p.rec.STR1.str());
                splitFlag = numberOf(p.rec.STR2.str());
                break;
            }
        }
        ctx.error().clear();
    }
    return KL_NUMERIO_FORMATAS(digits, split, splitFlag, QString::number(number), series).left(30);
}

int32_t KL_EILUCIU_SK(st::Context& ctx, int16_t year, uint8_t month, int16_t driver, const QString& series, int32_t number) {
    auto& b = ctx.table<db::F44BA>();
    ui::TableUse use(b);
    if (!use.ok()) return 0;
    b.clear();
    b.rec.MT = year;
    b.rec.M = month;
    b.rec.TN = driver;
    b.rec.SSAK2 = series;
    b.rec.DN = number;
    b.rec.D = 0;
    b.setFrom(db::F44B::INV2_KEY);
    const QString wanted = clipped(series);
    int32_t n = 0;
    while (b.next()) {
        if (b.rec.MT != year || b.rec.M != month || b.rec.TN != driver || b.rec.SSAK2.str() != wanted || b.rec.DN != number)
            break;
        ++n;
    }
    ctx.error().clear();
    return n;
}

}  // namespace fleet
