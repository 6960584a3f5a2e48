/*
 * Splits hours.minutes decimals into whole hours and minutes, and builds conversions, sums, checks
 * and texts on that split. truncatedAt feeds wholeHours and minutesOf, which the arithmetic uses;
 * VAL_TXT and writeHoursText go through hoursAndMinutes, where the minutes lose their sign.
 * Two-place values take short paths, because their units divided by 100 give the hours and the
 * remainder the minutes. No values are kept between calls, so the functions need no set order.
 */
#include "hr/schedules/hours.h"

#include "storage/values.h"
#include "ui/warnings.h"

#include <cstdlib>
#include <utility>

namespace hr {

namespace {

int64_t pow10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// trunc(v * 10^places), exact.  Hours are kept with two places: those
// are divided by a constant, which every day of every sheet asks for.
int64_t truncatedAt(st::Decimal v, int places) {
    const int s = v.scale();
    if (s == places) return v.units();
    if (s == places + 2) return v.units() / 100;
    // Integer division cuts toward zero: 7.305 at two places is 7305 / 10 = 730. A negative value
    // is cut toward zero in the same way.
    if (s >= places) return v.units() / pow10(s - places);
    return v.units() * pow10(places - s);
}

QString twoDigits(int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The digits of n (at least `width`, zeros in front) written at out.
template <typename Char>
int writeNumber(int64_t n, int width, Char* out) {
    // A uint64_t has at most 20 decimal digits, so 24 places suffice as long as width stays within
    // them.
    char digits[24];
    int k = 0;
    // Negated as unsigned, so that the lowest int64_t, whose positive counterpart does not fit the
    // type, still gives its digits.
    uint64_t a = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    // The test comes last so that 0 still yields one digit.
    do {
        digits[k++] = char('0' + a % 10);
        a /= 10;
    } while (a != 0);
    while (k < width) digits[k++] = '0';
    int w = 0;
    if (n < 0) out[w++] = Char('-');
    while (k > 0) out[w++] = Char(digits[--k]);
    return w;
}

// The whole hours and the minutes VAL_TXT prints of a value.
std::pair<int64_t, int64_t> hoursAndMinutes(st::Decimal v) {
    // Hours are kept with two places: their minutes are the last two digits.
    if (v.scale() == 2) {
        const int64_t h = v.units() / 100;
        return {h, std::llabs(v.units() - h * 100)};
    }
    const int64_t h = wholeHours(v);
    return {h, std::llabs((v - st::Decimal::fromInt(h)).rescaled(2).units())};
}

}  // namespace

int64_t wholeHours(st::Decimal v) { return truncatedAt(v, 0); }

// For 7.305 this is 730 - 7 * 100 = 30.
int64_t minutesOf(st::Decimal v) { return truncatedAt(v, 2) - wholeHours(v) * 100; }

st::Decimal VAL_KONV60(st::Decimal v) {
    if (v.isZero()) return st::Decimal(0, 2);
    // 7.50 splits into 7 and 50; 50 * 60 = 3000 at four places is 0.30, giving 7.30. The largest
    // minutes, 99, give 0.5940 and round to 0.59, so no carry into the hours is needed.
    const int64_t h = wholeHours(v), m = minutesOf(v);
    // minutes * 60 / 10000 in hundredths: m * 60 / 100, half away from zero
    const st::Decimal part = st::Decimal(m * 60, 4).rounded(2);
    return (st::Decimal(h * 100, 2) + part).rescaled(2);
}

st::Decimal VAL_KONV100(st::Decimal v) {
    if (v.isZero()) return st::Decimal(0, 2);
    const int64_t h = wholeHours(v), m = minutesOf(v);
    // 7.75 has 75 minutes, and 75 / 60 = 1.25 is added to 7 whole, which is how minutes above 59
    // reach the hours.
    const st::Decimal part = st::Decimal(m, 0).div(st::Decimal(60, 0), 2);
    return (st::Decimal(h * 100, 2) + part).rescaled(2);
}

st::Decimal sumOfHours(st::Decimal a, st::Decimal b) {
    if (a.isZero() && b.isZero()) return st::Decimal(0, 2);
    int64_t pm = minutesOf(a) + minutesOf(b);
    int64_t pv = 0;
    // Only one hour is taken out, however large the sum: 0.50 + 0.80 has 130 minutes and leaves
    // 70, written as 1.70.
    if (pm > 59) {
        pv = 1;
        pm -= 60;
    }
    return st::Decimal((wholeHours(a) + wholeHours(b) + pv) * 100 + pm, 2);
}

QString hoursFault(st::Decimal v) {
    if (v <= st::Decimal(0)) return {};
    // Tested before the minutes, so 24.30 and 25.70 both get the message about length.
    if (v > st::Decimal(24)) return QStringLiteral("Per ilgas darbo laikas!");
    if (minutesOf(v) > 59) return QStringLiteral("Valanda turi tik 60 minučių!");
    return {};
}

// The result is the same whether or not the box is shown; quiet only suppresses the message.
int VAL_GERA(st::Decimal v, int quiet) {
    const QString fault = hoursFault(v);
    if (fault.isEmpty()) return 0;
    if (!quiet) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = fault;
        m.icon = ui::Icon::Information;
        m.buttons = m.defaultButton = ui::B_OK;  // "Tęsti"
        ui::messageSeam().ask(m);
    }
    return 1;
}

QString VAL_TXT(st::Decimal v, int words, int blankIfZero) {
    const bool zero = v.isZero();
    // With words set, zero is blank whatever blankIfZero says.
    if (zero && (words || blankIfZero)) return {};
    if (words) {
        const auto [h, mm] = hoursAndMinutes(v);
        return QString::number(h) + QStringLiteral(" val. ") + twoDigits(mm) + QStringLiteral(" min.");
    }
    char16_t text[kHoursTextMax];
    const int n = writeHoursText(v, text);
    // The buffer has no terminating zero, so the length must be passed along.
    return QString(reinterpret_cast<const QChar*>(text), n);
}

int writeHoursText(st::Decimal v, char16_t* out) {
    const auto [h, mm] = hoursAndMinutes(v);
    int n = writeNumber(h, 1, out);
    out[n++] = u':';
    return n + writeNumber(mm, 2, out + n);
}

QString D_PAV(int year, int month, int day, int full) {
    if (year == 0 || month == 0 || day == 0) return QString(14, QLatin1Char(' '));
    // Counting from 1 January keeps addMonths on the first of a month, where it never has to
    // shorten the day; 30 February 2015 becomes 1 February plus 29 days, 2 March.
    const QDate d = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    static const char* const fullNames[] = {"Sekmadienis",    "Pirmadienis",  "Antradienis", "Trečiadienis",
                                            "Ketvirtadienis", "Penktadienis", "Šeštadienis"};
    static const char* const shortNames[] = {"S", "Pr", "A", "T", "K", "P", "Š"};
    const int w = d.dayOfWeek() % 7;  // 0 Sunday
    // Decoded before padding, so that a letter such as Š counts as one character; the last
    // argument also cuts longer text, keeping the width at exactly 14.
    return QString::fromUtf8(full ? fullNames[w] : shortNames[w]).leftJustified(14, QLatin1Char(' '), true);
}

QString LAIKAS(st::Decimal v) {
    if (v <= st::Decimal(0)) return QStringLiteral("00:00");
    // A clock value in hundredths (plus one, as clock values are kept); the
    // second added keeps 8.30 on its minute.  Minutes of 60 and more carry.
    const st::Decimal h = st::Decimal::fromInt(wholeHours(v));
    // An hour is 360000 hundredths of a second, and 0.01 of the value is a minute, 6000. For 8.30
    // that is 2880000 + 180000 + 100 = 3060100, and (3060100 - 1) / 6000 gives 510 minutes, 08:30.
    const int64_t t = (h * st::Decimal(360000) + (v - h) * st::Decimal(600000) + st::Decimal(100)).toInt();
    const int64_t minutes = (t - 1) / 6000;
    return twoDigits((minutes / 60) % 24) + QLatin1Char(':') + twoDigits(minutes % 60);
}

QString clockSpan(const QString& start, const QString& end) {
    // A part that is missing or not a number counts as 0, so an empty text reads as midnight.
    auto minutes = [](const QString& t) {
        const int h = t.section(QLatin1Char(':'), 0, 0).toInt();
        const int m = t.section(QLatin1Char(':'), 1, 1).toInt();
        return h * 60 + m;
    };
    int span = minutes(end) - minutes(start);
    // 22:00 to 06:00 is 360 - 1320 = -960, plus 1440 gives 480 minutes, 08:00. Equal times give
    // 00:00, not a full day.
    if (span < 0) span += 24 * 60;
    return twoDigits(span / 60) + QLatin1Char(':') + twoDigits(span % 60);
}

}  // namespace hr
