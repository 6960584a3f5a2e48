/*
 * Recomputes an employee's tax-exempt amount and carries it into the payroll rows kept in PAVAD.
 * NPD_PERSK takes the current period from list 13, finds which of this and the following month are
 * open, and has periodRow add or rewrite the employee's row in each open one. The amount that
 * comes back goes into PNM, and the employee record is read again and written with it. The rows
 * are fixed-width text, so the function that builds them and those that read or patch them share
 * one set of positions. The searches use one PAVAD buffer and overwrite it.
 */
#include "hr/employees/tax_exempt.h"

#include "dialogs/messages.h"
#include "report/picture.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace hr::emp {

std::optional<st::Decimal> taxExemptRate(const QString& group, int year) {
    const QString g = group.trimmed();
    if (g == QLatin1String("0")) return st::Decimal(0);
    static const int one[] = {600, 175, 210, 320, 390};
    static const int two[] = {800, 235, 270, 380, 450};
    // The rate columns run from before 2015 to 2018 and later: 2014 gives 0, 2016 gives 2016 -
    // 2014 = 2, and 2020 gives 4.
    const int col = year < 2015 ? 0 : year >= 2018 ? 4 : year - 2014;
    if (g == QLatin1String("1")) return st::Decimal(one[col]);
    if (g == QLatin1String("2")) return st::Decimal(two[col]);
    return std::nullopt;
}

QString taxExemptRowText(st::Decimal amount, const db::ZM01D_Rec& r, int year, int month, int ordinal) {
    // With each picture filling its width, the amount takes positions 0-7, MMK 23, the period
    // 25-30 and the ordinal 31-34, 35 characters in all; rowAmount, rowOrdinal, periodOpen and
    // periodRow count on these places.
    QString t =
        rpt::format(QStringLiteral("@n8.2"), amount) + QLatin1Char(',') + rpt::format(QStringLiteral("@n8.2"), r.A_PNM.value()) +
        QLatin1Char(',') + rpt::format(QStringLiteral("@n4.1"), r.VK_SK.value()) + QLatin1Char(',') +
        r.MMK.str().leftJustified(1, QLatin1Char(' ')) + QLatin1Char(',') +
        QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) +
        QStringLiteral("%1").arg(ordinal, 4, 10, QLatin1Char(' '));
    return t.left(35);
}

st::Decimal rowAmount(const QString& text) { return st::Decimal::parse(text.left(8).trimmed()).value_or(st::Decimal(0)); }

int rowOrdinal(const QString& text) { return text.mid(31, 4).trimmed().toInt(); }

bool payrollPeriod(st::Context& ctx, int* year, int* month) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 1;
    if (!p.get(db::PAVAD::NR_KEY)) {
        ctx.error().clear();
        return false;
    }
    // In a text such as "2024 03 0" the year is at 0-3 and the month at 5-6.
    const QString t = p.rec.PAV.str();
    *year = t.left(4).toInt();
    *month = t.mid(5, 2).toInt();
    return *year > 0 && *month >= 1 && *month <= 12;
}

namespace {

// Whether the list of the month holds a row of that period.
bool periodOpen(st::Context& ctx, int year, int month) {
    auto& p = ctx.table<db::PAVAD>();
    const int list = 200 + month;
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = 1;
    p.setFrom(db::PAVAD::NR_KEY);
    const QString want = QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    // The rows come in list order, so the first row of another list ends the search.
    while (p.next() && p.rec.ZNR == list)
        if (p.rec.PAV.str().mid(25, 6) == want) {
            ctx.error().clear();
            return true;
        }
    ctx.error().clear();
    return false;
}

int largestOrdinal(st::Context& ctx, int list) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    // The lowest 16-bit value as the starting code makes the walk begin at the list's first row.
    p.rec.KOD = INT16_MIN;
    p.setFrom(db::PAVAD::NR_KEY);
    int most = 0;
    while (p.next() && p.rec.ZNR == list) most = std::max(most, rowOrdinal(p.rec.PAV.str()));
    ctx.error().clear();
    return most;
}

bool reportFailure(st::Context& ctx) {
    ui::STANDARDWARNING(ctx, 15, QStringLiteral("PAVAD"));
    return false;
}

// One period's row: returns the amount the employee keeps for it.
st::Decimal periodRow(st::Context& ctx, db::ZM01D_Rec& e, st::Decimal amount, int year, int month) {
    auto& p = ctx.table<db::PAVAD>();
    const int list = 200 + month;
    const int32_t first = st::dayNumber(year, month, 1);
    const int32_t term = e.INV_TERM;
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = e.TN;
    if (!p.get(db::PAVAD::NR_KEY)) {
        ctx.error().clear();
        // A new row is made for a non-zero amount with no term, or with a term after the first of
        // the month.
        if (!amount.isZero() && (term == 0 || term > first)) {
            const int ordinal = largestOrdinal(ctx, list) + 1;
            // largestOrdinal walked through this same buffer, so the key is filled in anew.
            p.clear();
            p.rec.ZNR = uint8_t(list);
            p.rec.KOD = e.TN;
            p.rec.PAV = taxExemptRowText(amount, e, year, month, ordinal);
            if (!p.add()) reportFailure(ctx);
        }
        return amount;
    }
    // Padding makes sure that position 23 exists in a shorter text; the period and the ordinal
    // already in the row are kept.
    QString text = p.rec.PAV.str().leftJustified(35, QLatin1Char(' '));
    const st::Decimal stored = rowAmount(text);
    st::Decimal now = amount;
    if (term != 0 && term < first) {
        if (stored.isZero()) return amount;  // already ended: the row stays as it is
        now = st::Decimal(0);
    }
    if (now == stored) return now;
    text.replace(0, 8, rpt::format(QStringLiteral("@n8.2"), now));
    text.replace(23, 1, e.MMK.str().leftJustified(1, QLatin1Char(' ')));
    if (!p.holdCurrent(5)) return reportFailure(ctx), now;
    p.rec.PAV = text;
    if (!p.put()) reportFailure(ctx);
    p.release();
    return now;
}

}  // namespace

void NPD_PERSK(st::Context& ctx) {
    auto& z = ctx.table<db::ZM01D>();
    auto& pavad = ctx.table<db::PAVAD>();
    ui::TableUse use(pavad, 0);
    if (!use.ok()) return;
    int year = 0, month = 0;
    if (!payrollPeriod(ctx, &year, &month)) return;
    // December rolls over: 2024-12 is followed by 2025-01, whose rate is looked up for 2025.
    const int nextYear = month == 12 ? year + 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    const bool currentOpen = periodOpen(ctx, year, month);
    const bool nextOpen = periodOpen(ctx, nextYear, nextMonth);
    db::ZM01D_Rec& e = z.rec;
    if (auto rate = taxExemptRate(e.INV_GR.str(), year)) e.PNM = *rate;
    if (currentOpen) e.PNM = periodRow(ctx, e, e.PNM.value(), year, month);
    if (nextOpen) {
        // The next period is paid at the rate of its own year.
        st::Decimal rate = taxExemptRate(e.INV_GR.str(), nextYear).value_or(e.PNM.value());
        e.PNM = periodRow(ctx, e, rate, nextYear, nextMonth);
    }
    // The copy is needed because z.clear() empties the buffer that e refers to.
    const db::ZM01D_Rec edited = e;
    z.clear();
    z.rec.TN = edited.TN;
    z.hold(5);
    if (!z.get(db::ZM01D::TN_KEY)) {
        ui::STANDARDWARNING(ctx, 35, QStringLiteral("ZM01D"));
        return;
    }
    z.rec.PNM = edited.PNM.value();
    z.rec.MEN_PZ1 = 0;
    z.rec.MEN_PZ2 = 0;
    if (!z.put()) ui::STANDARDWARNING(ctx, 15, QStringLiteral("ZM01D"));
    z.release();
    pavad.clear();
    pavad.rec.ZNR = 13;
    pavad.rec.KOD = 1;
    pavad.hold(5);
    if (pavad.get(db::PAVAD::NR_KEY)) {
        pavad.rec.PAV = QStringLiteral("%1 %2 0").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
        if (!pavad.put()) reportFailure(ctx);
    }
    pavad.release();
    ctx.error().clear();
}

}  // namespace hr::emp
