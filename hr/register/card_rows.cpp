/*
 * Turns stored vacation, schedule and code values into the day counts, texts and colour marks of a
 * list row. Day counts have two forms: one asks day by day through the context, the other searches
 * a sorted vector of holidays, and both include the first and the last day. The text functions
 * that take a string trim it first and answer an empty string to an unknown code. Nothing here
 * writes a table.
 */
#include "hr/register/card_rows.h"

#include "hr/calendar/atost.h"
#include "hr/calendar/sventes.h"
#include "hr/contracts/contract_types.h"
#include "report/picture.h"

#include <algorithm>

namespace hr::reg {

int16_t daysWithoutHolidays(st::Context& ctx, int32_t first, int32_t last) {
    int16_t n = int16_t(last - first + 1);
    // A first day of 0 skips the loop, which would otherwise test each day number from 0 up to
    // last. When last is before first the loop does not run either, and the count comes out as 0
    // or below.
    for (int32_t d = first; d <= last && first != 0; ++d)
        if (hr::isHoliday(ctx, d)) --n;
    return n;
}

int16_t daysWithoutHolidays(int32_t first, int32_t last, const std::vector<int32_t>& holidays) {
    if (first == 0) return int16_t(last - first + 1);
    const auto from = std::lower_bound(holidays.begin(), holidays.end(), first);
    // The two bounds enclose the holidays from first to last inclusive. With holidays 100, 105,
    // 110 and the period 100..105 they are 2 apart, so 6 days become 4.
    const auto to = std::upper_bound(holidays.begin(), holidays.end(), last);
    // When last lies before first, to can precede from; without the test the negative difference
    // would add days.
    return int16_t(last - first + 1 - (to > from ? to - from : 0));
}

int16_t KAL_DIEN(const db::ATGRAF_Rec& r, const std::vector<int32_t>& holidays) {
    return daysWithoutHolidays(r.ATPRAD, r.ATPAB, holidays);
}

int16_t TRUKME(st::Context& ctx, const db::ATOST_Rec& r) {
    const int32_t end = hr::vacationEnd(r);
    if (hr::isAnnualType(r.TIPAS)) return daysWithoutHolidays(ctx, r.APR, end);
    return int16_t(end - r.APR.value() + 1);
}

int16_t KAL_DIEN(st::Context& ctx, const db::ATGRAF_Rec& r) { return daysWithoutHolidays(ctx, r.ATPRAD, r.ATPAB); }

DateMark vacationDatesMark(const db::ATOST_Rec& r) {
    if (r.APB < r.APR) return DateMark::Red;
    // ND of 0 means no interruption and has to be excluded, as it is below any real start.
    if (r.ND != 0 && r.ND < r.APR) return DateMark::Orange;
    return DateMark::None;
}

DateMark workingYearMark(const db::ATOST_Rec& r) { return r.LT < r.LT0 ? DateMark::Red : DateMark::None; }

QString SUT_T_(int t) { return contracts::cardListName(t); }

QString PRI_(const QString& kind) {
    const QString k = kind.trimmed();
    if (k == QLatin1String("0")) return QStringLiteral("+");
    if (k == QLatin1String("1")) return QStringLiteral("P");
    if (k == QLatin1String("2")) return QStringLiteral("-");
    return QString();
}

QString BL_TIPAS(int t) {
    switch (t) {
        case 0: return QStringLiteral("Liga");
        case 1: return QStringLiteral("Slauga");
        case 2: return QStringLiteral("Neapmokamas");
        case 3: return QStringLiteral("Liga (nėš. ir gim.)");
        default: return QString();
    }
}

QString GIM_RYS(const QString& relation) {
    const QString g = relation.trimmed();
    if (g == QLatin1String("1")) return QStringLiteral("Vyras");
    if (g == QLatin1String("2")) return QStringLiteral("Žmona");
    if (g == QLatin1String("3")) return QStringLiteral("Sūnus");
    if (g == QLatin1String("4")) return QStringLiteral("Dukra");
    if (g == QLatin1String("5")) return QStringLiteral("Partneris (-ė)");
    return QString();
}

bool isChild(const QString& relation) {
    const QString g = relation.trimmed();
    return g == QLatin1String("3") || g == QLatin1String("4");
}

QString KOR_R_F1(const QString& code) {
    static const char* const texts[] = {"aukštasis universitetinis",   "aukštesnysis", "vidurinis", "pagrindinis", "pradinis",
                                        "aukštasis neuniversitetinis", "profesinis"};
    const QString c = code.trimmed();
    // Only a single digit from 1 to 7 may reach the array: "3" gives index 2, "vidurinis". The
    // texts stand in the order of the codes, not of the levels.
    if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('7')) return QString();
    return QString::fromUtf8(texts[c[0].unicode() - '1']);
}

QString KOR_R_F2(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("1")) return QStringLiteral("vedęs (ištekėjusi)");
    if (c == QLatin1String("2")) return QStringLiteral("nevedęs (neištekėjusi)");
    if (c == QLatin1String("3")) return QStringLiteral("išsiskyręs (-usi)");
    if (c == QLatin1String("4")) return QStringLiteral("našlys (-ė)");
    return QString();
}

QString KOR_R_F4(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("T")) return QStringLiteral("tinkamas");
    if (c == QLatin1String("N")) return QStringLiteral("netinkamas");
    return QString();
}

int32_t& TEST2() {
    static int32_t mark = 1111;
    return mark;
}

}  // namespace hr::reg
