/*
 * Converts between Qt's texts, dates, times and exact decimals and the byte forms that stored
 * records use. Text goes through one pair of Windows-1257 tables, built on first use and only read
 * afterwards. Decimal sums, products and quotients are worked out in 128 bits, rounded by divRound
 * and brought back to 64 bits by clamp64, which saturates instead of wrapping. The packed form
 * builds on that: encode() rescales a Decimal to the field's places before laying out digits, and
 * isValid() recognises the mark encode() leaves when a value did not fit.
 */
#include "storage/values.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>

namespace st {

// ---------------------------------------------------------------- code page

namespace {

struct Cp1257Tables {
    char16_t toUni[256];
    // Unicode code points of the code page stop at U+2122.
    static constexpr int kMax = 0x2123;
    // 0 means "no byte for this character", so U+0000, whose byte really is 0, needs its own test
    // wherever this table is read.
    uint8_t fromUni[kMax];
    uint8_t upper[256];

    Cp1257Tables() {
        std::memset(fromUni, 0, sizeof fromUni);
        QStringDecoder dec("windows-1257");
        for (int i = 0; i < 256; ++i) {
            char c = char(i);
            QString s = dec.isValid() ? dec(QByteArrayView(&c, 1)) : QString(QChar(i < 128 ? i : 0xFFFD));
            char16_t u = s.isEmpty() ? u'\xFFFD' : s.at(0).unicode();
            toUni[i] = u;
            // When two bytes decode to one character the lower byte is kept. Undefined bytes
            // arrive as U+FFFD and get no way back.
            if (u != 0xFFFD && u < kMax && (fromUni[u] == 0 || i < 128)) fromUni[u] = uint8_t(i);
        }
        // Needs fromUni complete, hence a second pass. A byte stays its own upper case when the
        // capital is longer than one character (ß gives SS) or is not in the code page (µ gives a
        // Greek letter).
        for (int i = 0; i < 256; ++i) {
            upper[i] = uint8_t(i);
            char16_t u = toUni[i];
            if (u == 0xFFFD) continue;
            QString up = QString(QChar(u)).toUpper();
            if (up.size() != 1) continue;
            char16_t uu = up.at(0).unicode();
            if (uu < kMax && (fromUni[uu] || uu == 0)) upper[i] = fromUni[uu];
        }
    }
};

const Cp1257Tables& cp() {
    // A function-local static: built once, on the first call, even when several threads arrive
    // together.
    static const Cp1257Tables t;
    return t;
}

}  // namespace

// Writes one byte per UTF-16 unit, so the result is as long as s; a character outside the basic
// plane becomes two question marks.
QByteArray toCp1257(const QString& s) {
    const auto& t = cp();
    QByteArray out(s.size(), Qt::Uninitialized);
    char* o = out.data();
    const QChar* in = s.constData();
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t u = in[i].unicode();
        uint8_t b = (u < Cp1257Tables::kMax) ? t.fromUni[u] : 0;
        if (b == 0 && u != 0) b = '?';
        o[i] = char(b);
    }
    return out;
}

QString fromCp1257(const char* data, int len) {
    const auto& t = cp();
    QString out(len, Qt::Uninitialized);
    QChar* o = out.data();
    // The cast matters: where char is signed, bytes from 0x80 up would index before the table.
    for (int i = 0; i < len; ++i) o[i] = QChar(t.toUni[uint8_t(data[i])]);
    return out;
}

bool fitsCp1257(const QString& s) {
    const auto& t = cp();
    for (QChar c : s) {
        char16_t u = c.unicode();
        if (u != 0 && (u >= Cp1257Tables::kMax || t.fromUni[u] == 0)) return false;
    }
    return true;
}

uint8_t upperCp1257(uint8_t c) { return cp().upper[c]; }

void upperCp1257(const char* data, int len, uint8_t* out) {
    const auto& t = cp();
    for (int i = 0; i < len; ++i) out[i] = t.upper[uint8_t(data[i])];
}

QByteArray upperCp1257(const char* data, int len) {
    QByteArray out(len, Qt::Uninitialized);
    upperCp1257(data, len, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

// ---------------------------------------------------------------- Decimal

namespace {

// Ends at 10^18, the highest power of ten an int64 holds; an index must stay within 0 to 18.
constexpr int64_t kPow10[] = {1LL,
                              10LL,
                              100LL,
                              1000LL,
                              10000LL,
                              100000LL,
                              1000000LL,
                              10000000LL,
                              100000000LL,
                              1000000000LL,
                              10000000000LL,
                              100000000000LL,
                              1000000000000LL,
                              10000000000000LL,
                              100000000000000LL,
                              1000000000000000LL,
                              10000000000000000LL,
                              100000000000000000LL,
                              1000000000000000000LL};

// For scale changes beyond kPow10; the result fits up to n = 38, and n of 0 or less gives 1.
__int128 pow10w(int n) {
    __int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// a / b rounded half away from zero.
__int128 divRound(__int128 a, __int128 b) {
    // Moves the sign to a, so that the rounding below has only a's sign to look at.
    if (b < 0) {
        a = -a;
        b = -b;
    }
    __int128 q = a / b, r = a % b;
    if (r < 0) r = -r;
    // The division truncated towards zero, so a remainder of half or more steps away from it: -15
    // / 10 gives q = -1, r = 5, and becomes -2.
    if (2 * r >= b) q += (a < 0) ? -1 : 1;
    return q;
}

bool fits64(__int128 v) {
    return v >= __int128(std::numeric_limits<int64_t>::min()) && v <= __int128(std::numeric_limits<int64_t>::max());
}

int64_t clamp64(__int128 v) {
    if (v > __int128(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
    if (v < __int128(std::numeric_limits<int64_t>::min())) return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

}  // namespace

std::optional<Decimal> Decimal::parse(const QString& text) {
    QString t = text.trimmed();
    // A blank text counts as zero, not as a failure; a caller that must tell them apart has to
    // test beforehand.
    if (t.isEmpty()) return Decimal();
    bool neg = false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        neg = t[0] == QLatin1Char('-');
        ++i;
    }
    __int128 v = 0;
    // scale is -1 until a separator is seen, which is also how a second separator gets refused.
    // "12,34" ends as v = 1234 with scale 2.
    int scale = -1, digits = 0;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c.isDigit()) {
            v = v * 10 + (c.unicode() - '0');
            if (scale >= 0) ++scale;
            // Leading zeros of the whole part are free, but every digit after the separator
            // counts: "0,05" uses two of the 18 allowed.
            if (v != 0 || scale >= 0) ++digits;
            if (digits > 18) return std::nullopt;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && scale < 0) {
            scale = 0;
        } else if (c == QLatin1Char(' ')) {
            // Blanks between digits are skipped, so grouped thousands such as "1 234,50" are read
            // as 1234.50.
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (scale < 0) scale = 0;
    return Decimal(int64_t(neg ? -v : v), scale);
}

Decimal Decimal::rescaled(int scale, bool* ok) const {
    if (ok) *ok = true;
    if (scale == s_) return *this;
    if (u_ == 0) return Decimal(0, scale);
    __int128 v;
    if (scale > s_) {
        v = __int128(u_) * pow10w(scale - s_);
    } else {
        // Dropping decimals rounds: 1.25 at scale 1 is 125 / 10, giving 13 units, or 1.3.
        v = divRound(u_, pow10w(s_ - scale));
    }
    // A caller that passes no ok gets the nearest int64 limit without being told.
    if (!fits64(v) && ok) *ok = false;
    return Decimal(clamp64(v), scale);
}

int64_t Decimal::toInt() const { return s_ == 0 ? u_ : u_ / kPow10[std::min<int>(s_, 18)]; }

double Decimal::toDouble() const { return double(u_) / std::pow(10.0, s_); }

QString Decimal::toString() const { return toString(s_); }

QString Decimal::toString(int places, QChar sep) const {
    Decimal r = rescaled(places);
    int64_t u = r.u_;
    bool neg = u < 0;
    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    unsigned long long a = neg ? 0ULL - (unsigned long long)u : (unsigned long long)u;
    QString digits = QString::number(a);
    if (places > 0) {
        // Pads so that at least one digit stands before the separator: -5 units at 2 places goes
        // "5", "005", "0.05", then "-0.05".
        if (digits.size() <= places) digits = QString(places - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - places, sep);
    }
    return neg ? QLatin1Char('-') + digits : digits;
}

Decimal operator+(Decimal a, Decimal b) {
    // The larger scale keeps every decimal of both: 1.5 + 0.25 is 150 + 25 = 175 at scale 2.
    int s = std::max(a.s_, b.s_);
    __int128 v = __int128(a.rescaled(s).u_) + b.rescaled(s).u_;
    return Decimal(clamp64(v), s);
}

Decimal operator-(Decimal a, Decimal b) { return a + (-b); }

Decimal operator*(Decimal a, Decimal b) {
    // Multiplying units adds the scales: 1.5 * 0.25 is 15 * 25 = 375 at scale 3.
    int s = a.s_ + b.s_;
    __int128 v = __int128(a.u_) * b.u_;
    // Keep the exact product when it fits; otherwise give up decimals.
    while (!fits64(v) && s > 0) {
        v = divRound(v, 10);
        --s;
    }
    return Decimal(clamp64(v), s);
}

Decimal Decimal::div(Decimal b, int scale) const {
    if (scale < 0) scale = std::max({int(s_), int(b.s_), 6});
    // Must come before divRound, which would divide by zero.
    if (b.u_ == 0) return Decimal(0, scale);
    // (u_/10^s_) / (b.u_/10^b.s_) * 10^scale
    __int128 num = __int128(u_) * pow10w(scale + b.s_);
    // Both scales are folded into one integer division, rounded once: 10.00 / 4 at scale 6 is 1000
    // * 10^6 over 4 * 10^2, giving 2500000 units, or 2.500000.
    __int128 den = __int128(b.u_) * pow10w(s_);
    return Decimal(clamp64(divRound(num, den)), scale);
}

int compare(Decimal a, Decimal b) {
    int s = std::max(a.s_, b.s_);
    // Scaled up in 128 bits rather than through rescaled(), whose clamping could make different
    // large values equal. Only the value counts: 1.5 equals 1.50.
    __int128 x = __int128(a.u_) * pow10w(s - a.s_), y = __int128(b.u_) * pow10w(s - b.s_);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---------------------------------------------------------------- packed decimals

namespace bcd {

namespace {
// The two digits of a byte (a nibble above 9 reads as 9): a record's
// amounts are decoded every time a report or a form reads them, a byte at
// a time rather than a digit at a time.
constexpr auto kDigitPairs = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = uint8_t(std::min(b >> 4, 9) * 10 + std::min(b & 0x0F, 9));
    return t;
}();
// Whether both nibbles of a byte are digits.
constexpr auto kDigitBytes = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = (b >> 4) <= 9 && (b & 0x0F) <= 9;
    return t;
}();
}  // namespace

// Bytes 01 23 45 with 2 places run through 1, 123 and 12345 to give 123.45. p must have at least
// one byte, as the sign is read from it.
Decimal decode(const uint8_t* p, int n, int places) {
    // The first byte holds the sign and the first digit, every other byte two.
    uint64_t v = n > 0 ? uint64_t(std::min(p[0] & 0x0F, 9)) : 0;
    for (int i = 1; i < n; ++i) v = v * 100 + kDigitPairs[p[i]];
    int64_t s = int64_t(v);
    // Any sign nibble but 0 reads as minus; decode() does not reject a field, that is left to
    // isValid().
    if ((p[0] >> 4) != 0) s = -s;
    return Decimal(s, places);
}

bool encode(uint8_t* p, int n, int places, Decimal value) {
    bool ok = true;
    Decimal r = value.rescaled(places, &ok);
    int64_t u = r.units();
    bool neg = u < 0;
    unsigned long long a = neg ? 0ULL - (unsigned long long)u : (unsigned long long)u;
    const int digits = 2 * n - 1;
    // Three bytes hold 5 digits, so 100000 units are refused. With 19 digits every int64 fits, and
    // kPow10 has no entry to compare with.
    if (ok && digits < 19 && a >= (unsigned long long)kPow10[digits]) ok = false;
    if (!ok) {
        // Sign nibble A: no valid packed decimal has it, so a write of the
        // record is refused rather than storing a cut-off amount.
        std::memset(p, 0, size_t(n));
        p[0] = 0xA0;
        return false;
    }
    std::memset(p, 0, size_t(n));
    // The digits above the highest one stay the zeros just written.
    for (int i = digits - 1; i >= 0 && a != 0; --i) {
        int d = int(a % 10);
        a /= 10;
        // i counts digits from the left, and digit 0 shares its byte with the sign. Odd digits
        // take a high nibble, even ones a low: -123.45 in three bytes is F1 23 45.
        if (i == 0) p[0] |= uint8_t(d);
        else if (i % 2) p[(i + 1) / 2] |= uint8_t(d << 4);
        else p[i / 2] |= uint8_t(d);
    }
    // Zero gets no sign, even when a negative amount rounded to it, so it stays all zero bytes,
    // which Dec::isZero() tests for.
    if (neg && u != 0) p[0] |= 0xF0;
    return true;
}

bool isValid(const uint8_t* p, int n) {
    if (n <= 0) return true;
    int sign = p[0] >> 4;
    if (sign != 0 && sign != 0xF) return false;
    if ((p[0] & 0x0F) > 9) return false;
    // Every record write checks each of its amounts: a byte at a time.
    for (int i = 1; i < n; ++i)
        if (!kDigitBytes[p[i]]) return false;
    return true;
}

}  // namespace bcd

// ---------------------------------------------------------------- dates and times

namespace {
int64_t julianOffset() {
    // The distance between Qt's Julian days and these day numbers, fixed by 1 January 1801 being
    // day 4.
    static const int64_t off = QDate(1801, 1, 1).toJulianDay() - kFirstDay;
    return off;
}
}  // namespace

int32_t dayNumber(const QDate& d) {
    if (!d.isValid()) return 0;
    int64_t n = d.toJulianDay() - julianOffset();
    // Dates outside 1801 to 9999 become 0, the same as no date.
    return (n < kFirstDay || n > kLastDay) ? 0 : int32_t(n);
}

int32_t dayNumber(int year, int month, int day) { return dayNumber(QDate(year, month, day)); }

QDate dateOfDay(int32_t day) {
    if (day < kFirstDay || day > kLastDay) return QDate();
    return QDate::fromJulianDay(day + julianOffset());
}

// The second remainder keeps negative numbers within 0 to 6; day 4 gives 4, a Thursday.
int weekday(int32_t day) { return ((day % 7) + 7) % 7; }

int32_t timeNumber(const QTime& t) {
    if (!t.isValid()) return 0;
    // The added one keeps midnight (1) apart from no time (0); the day's last hundredth is
    // 8640000, the upper limit timeOfNumber() accepts.
    return t.msecsSinceStartOfDay() / 10 + 1;
}

QTime timeOfNumber(int32_t t) {
    if (t <= 0 || t > 8640000) return QTime();
    return QTime::fromMSecsSinceStartOfDay((t - 1) * 10);
}

Date4 Date4::from(const QDate& d) {
    Date4 r;
    if (!d.isValid() || d.year() < 0 || d.year() > 65535) return r;
    r.day = uint8_t(d.day());
    r.month = uint8_t(d.month());
    // The year is split low byte first: 2024 is 0x07E8, stored as E8 07.
    r.yearLo = uint8_t(d.year() & 0xFF);
    r.yearHi = uint8_t(d.year() >> 8);
    return r;
}

Time4 Time4::from(const QTime& t) {
    Time4 r;
    if (!t.isValid()) return r;
    r.hours = uint8_t(t.hour());
    r.minutes = uint8_t(t.minute());
    r.seconds = uint8_t(t.second());
    // Thousandths are cut off, not rounded: 56 ms is stored as 5 hundredths.
    r.hundredths = uint8_t(t.msec() / 10);
    return r;
}

}  // namespace st
