// Value types of the record layouts.
//
// Every field type here has alignment 1 and is exactly as large as its stored
// form, so a record struct made of them *is* the record image: no padding, the
// offsets are the declared offsets, and encoding a record is a copy.  Integers
// are little-endian, strings are Windows-1257 bytes padded with blanks,
// decimals are packed BCD with a sign nibble.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace st {

// ---------------------------------------------------------------- code page

// Windows-1257 <-> Unicode, one byte per character.  Characters the code page
// lacks become '?'.
QByteArray toCp1257(const QString& s);
QString fromCp1257(const char* data, int len);
inline QString fromCp1257(const QByteArray& b) { return fromCp1257(b.constData(), int(b.size())); }
// True when every character of s has a Windows-1257 byte.
bool fitsCp1257(const QString& s);
// Upper-case of a Windows-1257 byte (Lithuanian and the other Baltic letters
// included); the order of keys that ignore case is the byte order of this.
uint8_t upperCp1257(uint8_t c);
// The upper-case of `len` Windows-1257 bytes, each byte as above, into `out`
// (room for `len`) or as a new array.
void upperCp1257(const char* data, int len, uint8_t* out);
QByteArray upperCp1257(const char* data, int len);

// ---------------------------------------------------------------- Decimal

// Exact fixed-point number: units * 10^-scale.  Every stored value fits an
// int64; products and quotients are computed in 128 bits and rounded half
// away from zero.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(int64_t units, int scale) : u_(units), s_(int8_t(scale)) {}
    // NOLINTNEXTLINE(google-explicit-constructor): integers are decimals
    constexpr Decimal(int v) : u_(v), s_(0) {}
    static Decimal fromInt(int64_t v) { return Decimal(v, 0); }
    // "-12.34", "12,34", "  7 " ; nullopt when it is not a number or does not fit.
    static std::optional<Decimal> parse(const QString& text);

    int64_t units() const { return u_; }
    int scale() const { return s_; }
    bool isZero() const { return u_ == 0; }
    bool isNegative() const { return u_ < 0; }

    // The value at another scale, rounded half away from zero.  ok is set to
    // false when the result would not fit an int64.
    Decimal rescaled(int scale, bool* ok = nullptr) const;
    // Round to `places` decimals, half away from zero.
    Decimal rounded(int places) const { return rescaled(places); }
    int64_t toInt() const;  // truncated towards zero
    double toDouble() const;
    // Plain text with exactly scale() decimals and '.' as separator.
    QString toString() const;
    QString toString(int places, QChar sep = QLatin1Char('.')) const;

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    Decimal operator-() const { return Decimal(-u_, s_); }
    // Quotient at the given scale (default: the larger scale of the two, at
    // least 6), rounded half away from zero; division by zero gives 0.
    Decimal div(Decimal b, int scale = -1) const;
    Decimal& operator+=(Decimal b) { return *this = *this + b; }
    Decimal& operator-=(Decimal b) { return *this = *this - b; }
    friend int compare(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return compare(a, b) == 0; }
    friend auto operator<=>(Decimal a, Decimal b) { return compare(a, b) <=> 0; }

private:
    int64_t u_ = 0;
    int8_t s_ = 0;
};

// ---------------------------------------------------------------- integers

// Little-endian signed integers of 2 and 4 bytes.  Assignment follows C++
// conversion; set() refuses a value outside the range.
template <typename T>
class LeInt {
public:
    using value_type = T;
    LeInt() = default;
    LeInt(T v) { store(v); }               // NOLINT(google-explicit-constructor)
    operator T() const { return load(); }  // NOLINT(google-explicit-constructor)
    T value() const { return load(); }
    LeInt& operator=(T v) {
        store(v);
        return *this;
    }
    bool set(int64_t v) {
        if (v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max())) return false;
        store(T(v));
        return true;
    }
    LeInt& operator+=(T v) {
        store(T(load() + v));
        return *this;
    }
    LeInt& operator-=(T v) {
        store(T(load() - v));
        return *this;
    }
    LeInt& operator++() {
        store(T(load() + 1));
        return *this;
    }
    LeInt& operator--() {
        store(T(load() - 1));
        return *this;
    }

private:
    T load() const {
        std::make_unsigned_t<T> u = 0;
        for (size_t i = 0; i < sizeof(T); ++i) u |= std::make_unsigned_t<T>(b_[i]) << (8 * i);
        return T(u);
    }
    void store(T v) {
        auto u = std::make_unsigned_t<T>(v);
        for (size_t i = 0; i < sizeof(T); ++i) b_[i] = uint8_t(u >> (8 * i));
    }
    uint8_t b_[sizeof(T)] = {};
};

// BYTE: one unsigned byte.  A class rather than uint8_t so that a record
// declared without a clear starts with zero here, as every other field type
// does, instead of carrying whatever the stack held into the store.
class Byte {
public:
    constexpr Byte() = default;
    constexpr Byte(uint8_t v) : v_(v) {}               // NOLINT(google-explicit-constructor)
    constexpr operator uint8_t() const { return v_; }  // NOLINT(google-explicit-constructor)
    constexpr Byte& operator=(uint8_t v) {
        v_ = v;
        return *this;
    }
    constexpr Byte& operator+=(int v) {
        v_ = uint8_t(v_ + v);
        return *this;
    }
    constexpr Byte& operator-=(int v) {
        v_ = uint8_t(v_ - v);
        return *this;
    }
    constexpr Byte& operator|=(int v) {
        v_ = uint8_t(v_ | v);
        return *this;
    }
    constexpr Byte& operator&=(int v) {
        v_ = uint8_t(v_ & v);
        return *this;
    }
    constexpr Byte& operator++() {
        ++v_;
        return *this;
    }
    constexpr Byte& operator--() {
        --v_;
        return *this;
    }
    constexpr Byte operator++(int) {
        Byte o = *this;
        ++v_;
        return o;
    }
    constexpr Byte operator--(int) {
        Byte o = *this;
        --v_;
        return o;
    }
    const uint8_t* data() const { return &v_; }
    uint8_t* data() { return &v_; }

private:
    uint8_t v_ = 0;
};
using Short = LeInt<int16_t>;
using Long = LeInt<int32_t>;
static_assert(sizeof(Byte) == 1 && alignof(Byte) == 1);
static_assert(sizeof(Short) == 2 && alignof(Short) == 1);
static_assert(sizeof(Long) == 4 && alignof(Long) == 1);

// ---------------------------------------------------------------- dates and times

// LONG day numbers: day 4 is 1 January 1801, 0 is no date, weekday = day % 7
// with 0 Sunday.  LONG times: hundredths of a second since midnight plus one,
// 0 is no time.
constexpr int32_t kFirstDay = 4;       // 1801-01-01
constexpr int32_t kLastDay = 2994626;  // 9999-12-31
int32_t dayNumber(const QDate& d);     // 0 for an invalid date
int32_t dayNumber(int year, int month, int day);
QDate dateOfDay(int32_t day);        // invalid for 0 or out of range
int weekday(int32_t day);            // 0 Sunday .. 6 Saturday
int32_t timeNumber(const QTime& t);  // 0 for an invalid time
QTime timeOfNumber(int32_t t);

// The 4-byte DATE: day, month, year (2 bytes LE).  All zero = no date.
struct Date4 {
    uint8_t day = 0, month = 0, yearLo = 0, yearHi = 0;
    int year() const { return yearLo | (yearHi << 8); }
    bool isNull() const { return !day && !month && !yearLo && !yearHi; }
    QDate toQDate() const { return isNull() ? QDate() : QDate(year(), month, day); }
    static Date4 from(const QDate& d);
    int32_t sortValue() const { return year() * 10000 + month * 100 + day; }
    friend bool operator==(const Date4&, const Date4&) = default;
};
// The 4-byte TIME: hundredths, seconds, minutes, hours.  All zero = no time.
struct Time4 {
    uint8_t hundredths = 0, seconds = 0, minutes = 0, hours = 0;
    bool isNull() const { return !hundredths && !seconds && !minutes && !hours; }
    QTime toQTime() const { return isNull() ? QTime() : QTime(hours, minutes, seconds, hundredths * 10); }
    static Time4 from(const QTime& t);
    int32_t sortValue() const { return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths; }
    friend bool operator==(const Time4&, const Time4&) = default;
};
static_assert(sizeof(Date4) == 4 && sizeof(Time4) == 4);

// ---------------------------------------------------------------- packed decimals

namespace bcd {
// Packed decimal of `n` bytes: sign nibble (0 or F), then 2n-1 digits.
Decimal decode(const uint8_t* p, int n, int places);
// False (and the field marked invalid) when the value needs more digits than
// the field has; the value is rounded half away from zero to `places`.
bool encode(uint8_t* p, int n, int places, Decimal v);
// A field marked invalid by a failed encode(): writing such a record fails.
bool isValid(const uint8_t* p, int n);
}  // namespace bcd

// DECIMAL field of N bytes (2N-1 digits) with P decimals.
template <int N, int P>
class Dec {
    static_assert(N >= 1 && N <= 10 && P >= 0 && P <= 2 * N - 1);

public:
    static constexpr int bytes = N, places = P, digits = 2 * N - 1;
    Dec() = default;
    Dec(Decimal v) { bcd::encode(b_, N, P, v); }  // NOLINT(google-explicit-constructor)
    Decimal value() const { return bcd::decode(b_, N, P); }
    operator Decimal() const { return value(); }  // NOLINT(google-explicit-constructor)
    Dec& operator=(Decimal v) {
        bcd::encode(b_, N, P, v);
        return *this;
    }
    // False when the value does not fit; the field is then marked invalid and
    // a write of the record fails instead of storing a wrong amount.
    bool set(Decimal v) { return bcd::encode(b_, N, P, v); }
    bool isValid() const { return bcd::isValid(b_, N); }
    bool isZero() const {
        for (auto c : b_)
            if (c) return false;
        return true;
    }
    Dec& operator+=(Decimal v) { return *this = value() + v; }
    Dec& operator-=(Decimal v) { return *this = value() - v; }
    const uint8_t* data() const { return b_; }

private:
    uint8_t b_[N] = {};
};

// ---------------------------------------------------------------- strings

// STRING(N): N Windows-1257 bytes padded with blanks.  Assignment keeps the
// first N characters (the fixed-width field's own rule); set() refuses a
// longer text instead.  Compares without trailing blanks.
template <int N>
class Str {
public:
    static constexpr int width = N;
    Str() { std::memset(b_, ' ', N); }
    Str(const QString& s) { assign(s); }                  // NOLINT(google-explicit-constructor)
    Str(const char* s) { assign(QString::fromUtf8(s)); }  // NOLINT(google-explicit-constructor)
    Str& operator=(const QString& s) {
        assign(s);
        return *this;
    }
    Str& operator=(const char* s) {
        assign(QString::fromUtf8(s));
        return *this;
    }
    template <int M>
    Str& operator=(const Str<M>& o) {
        assign(o.str());
        return *this;
    }
    bool set(const QString& s) {
        if (s.size() > N) return false;
        assign(s);
        return true;
    }
    // Text without the trailing blanks.
    QString str() const { return fromCp1257(b_, clippedLen()); }
    operator QString() const { return str(); }  // NOLINT(google-explicit-constructor)
    int clippedLen() const {
        int n = N;
        while (n > 0 && b_[n - 1] == ' ') --n;
        return n;
    }
    bool isBlank() const { return clippedLen() == 0; }
    const char* data() const { return b_; }
    char* data() { return b_; }
    void clear() { std::memset(b_, ' ', N); }
    template <int M>
    bool operator==(const Str<M>& o) const {
        return str() == o.str();
    }
    bool operator==(const QString& o) const { return str() == o; }
    bool operator==(const char* o) const {
        // ASCII is kept as the same bytes: compared without making a text.
        const size_t len = std::strlen(o);
        for (size_t i = 0; i < len; ++i)
            if (uint8_t(o[i]) >= 0x80) return str() == QString::fromUtf8(o);
        return size_t(clippedLen()) == len && std::memcmp(b_, o, len) == 0;
    }

private:
    void assign(const QString& s) {
        QByteArray b = toCp1257(s.left(N));
        std::memset(b_, ' ', N);
        std::memcpy(b_, b.constData(), size_t(std::min<qsizetype>(b.size(), N)));
    }
    char b_[N];
};

// Arrays keep their dimensions; the last index runs fastest.
template <typename T, size_t N>
using Arr = std::array<T, N>;
template <typename T, size_t N, size_t M>
using Arr2 = std::array<std::array<T, M>, N>;

}  // namespace st
