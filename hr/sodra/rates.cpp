/*
 * Computes contribution rates as decimals with two places. The three SOD_ functions work out the
 * insurer's and the insured individual's rate and hand both to pick, which returns the one asked
 * for. Constants are in hundredths, so cents(3070) is 30.70.
 */
#include "hr/sodra/rates.h"

namespace hr::sodra {

namespace {

st::Decimal cents(int64_t c) { return st::Decimal(c, 2); }

st::Decimal pick(int kind, st::Decimal s30, st::Decimal s1) {
    return kind == 30 ? s30.rescaled(2) : kind == 1 ? s1.rescaled(2) : cents(0);
}

}  // namespace

// With a calendar rate of 30.98 in 2008, a company other than KORN_VSTL gets 30.98 - 30.70 = 0.28.
st::Decimal SOD_VIES(int year, int kind, const QString& company, st::Decimal calendarRate) {
    const bool korn = company.trimmed().toUpper() == QLatin1String("KORN_VSTL");
    const st::Decimal rate = calendarRate.rescaled(2);
    st::Decimal s30;
    if (year <= 2002) s30 = cents(100);
    else if (year <= 2005) s30 = cents(30);
    else if (year <= 2009) s30 = korn ? cents(28) : rate - cents(3070);
    else s30 = korn ? cents(18) : rate - cents(3080);
    return pick(kind, s30, cents(0));
}

st::Decimal SOD_PAREIG(int year, int kind, int pension) {
    struct Row {
        int upTo;
        int64_t s30, s1;
    };
    // The insured individual's rate from 2014 depends on the pension flag.
    static constexpr Row rows[] = {{2002, 2250, 250}, {2004, 2340, 250}, {2007, 2490, 250}, {2008, 2480, 250},
                                   {2009, 2430, 300}, {2010, 2440, 900}, {2013, 2740, 900}};
    // The rows must stay in ascending years, as the first one that reaches the year wins: 2006
    // passes 2002 and 2004 and takes the 2007 row, 24.90 and 2.50.
    for (const Row& r : rows)
        if (year <= r.upTo) return pick(kind, cents(r.s30), cents(r.s1));
    if (year <= 2015) return pick(kind, cents(2740), cents(pension == 1 ? 1000 : 900));
    return pick(kind, cents(3098), cents(pension == 1 ? 1100 : 900));
}

st::Decimal SOD_PIRMA(int kind, st::Decimal calendarRate) {
    return pick(kind, calendarRate.rescaled(2) - cents(2330), cents(600));
}

int PAPILD_PENSIJA(int flag, int32_t day) {
    const QDate d = st::dateOfDay(day);
    if (flag != 1 || !d.isValid() || d.year() < 2014) return 0;
    return d.year() <= 2015 ? 1 : 2;
}

}  // namespace hr::sodra
