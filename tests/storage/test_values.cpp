/*
 * Checks how the fixed-width field types convert values and lay them out: packed decimals, dates,
 * times, code page strings and integers, then a record's option positions and its state when just
 * declared. Several tests compare raw object bytes with a written-out image, so a changed layout
 * fails here even if values still read back correctly. Each test builds its own values and none
 * opens a store.
 */
#include "storage/values.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace st;

namespace {
template <typename T>
QByteArray bytesOf(const T& v) {
    // Copies the object's memory as it stands, so T must hold its value in itself: a type with a
    // pointer inside would yield an address.
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}
}  // namespace

TEST(Values, PackedDecimalBytes) {
    Dec<7, 2> d = *Decimal::parse(QStringLiteral("-12.34"));
    // The first half-byte is the sign, F for minus and 0 otherwise; the other 13 hold digits,
    // right-aligned, the last two after the decimal mark.
    EXPECT_EQ(bytesOf(d).toHex(' ').toUpper(), QByteArray("F0 00 00 00 00 12 34"));
    Dec<7, 2> z = Decimal(0);
    EXPECT_EQ(bytesOf(z), QByteArray(7, '\0'));
    EXPECT_EQ(d.value().toString(), QStringLiteral("-12.34"));
    // Digits notation of the fleet tables: DECIMAL(5,2) is 3 bytes, 5 digits.
    Dec<3, 2> f;
    EXPECT_TRUE(f.set(*Decimal::parse(QStringLiteral("999.99"))));
    EXPECT_EQ(bytesOf(f).toHex(), QByteArray("099999"));
}

TEST(Values, DecimalRoundingAndOverflow) {
    struct Case {
        const char* in;
        const char* out;
        bool fits;
    };
    const Case cases[] = {
        {"1.005", "1.01", true},                                                      // half away from zero
        {"-1.005", "-1.01", true}, {"1.004", "1.00", true},  {"0.05", "0.05", true},  // below 1: the zero before the mark stays
        {"0.5", "0.50", true},     {"-0.05", "-0.05", true}, {"999.994", "999.99", true},
        {"999.995", "", false},  // rounds to 1000.00: needs a sixth digit
        {"-99999", "", false},
    };
    for (const auto& c : cases) {
        Dec<3, 2> f;
        bool ok = f.set(*Decimal::parse(QString::fromLatin1(c.in)));
        EXPECT_EQ(ok, c.fits) << c.in;
        // A refused set also leaves the field itself invalid, so the overflow can still be seen
        // after the return value is gone.
        EXPECT_EQ(f.isValid(), c.fits) << c.in;
        if (c.fits) {
            EXPECT_EQ(f.value().toString(), QString::fromLatin1(c.out)) << c.in;
        }
    }
    EXPECT_EQ((*Decimal::parse(QStringLiteral("10"))).div(Decimal(3), 2).toString(), QStringLiteral("3.33"));
    // The exact product is 3.125, a tie, so 3.13 shows half away from zero; rounding to even would
    // give 3.12.
    EXPECT_EQ((*Decimal::parse(QStringLiteral("2.5")) * *Decimal::parse(QStringLiteral("1.25"))).rounded(2).toString(),
              QStringLiteral("3.13"));
    EXPECT_FALSE(Decimal::parse(QStringLiteral("12a")).has_value());
}

TEST(Values, DatesAndTimes) {
    EXPECT_EQ(dayNumber(1801, 1, 1), 4);
    // Day numbers modulo 7 give the weekday with Sunday as 0: 1 January 1801 is 4, a Thursday. Day
    // 0 stands for no date.
    EXPECT_EQ(dayNumber(1801, 1, 2), 5);
    EXPECT_EQ(dayNumber(9999, 12, 31), kLastDay);
    EXPECT_FALSE(dateOfDay(0).isValid());
    EXPECT_EQ(dateOfDay(4), QDate(1801, 1, 1));
    EXPECT_EQ(weekday(dayNumber(2026, 12, 13)), 0);  // a Sunday
    Date4 d = Date4::from(QDate(2017, 12, 31));
    // Day 1F (31), month 0C (12), then the year 07E1 (2017) with its low byte first.
    EXPECT_EQ(bytesOf(d).toHex(' ').toUpper(), QByteArray("1F 0C E1 07"));
    // Hundredths of a second since midnight plus one, so 0 is left for no time and the day's last
    // hundredth is 24 * 3600 * 100 = 8640000.
    EXPECT_EQ(timeNumber(QTime(0, 0)), 1);
    EXPECT_EQ(timeNumber(QTime(23, 59, 59, 990)), 8640000);
    EXPECT_EQ(timeOfNumber(8640000), QTime(23, 59, 59, 990));
    EXPECT_FALSE(timeOfNumber(0).isValid());
}

TEST(Values, StringsInTheBalticCodePage) {
    Str<10> s = QStringLiteral("Šarūnas");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // \xD0 would swallow the a.
    EXPECT_EQ(QByteArray(s.data(), 10), QByteArray("\xD0"
                                                   "ar\xFB"
                                                   "nas   "));
    EXPECT_EQ(s.str(), QStringLiteral("Šarūnas"));
    EXPECT_EQ(upperCp1257(uint8_t('\xFB')), uint8_t('\xDB'));  // ū -> Ū
    Str<3> t;
    EXPECT_FALSE(t.set(QStringLiteral("abcd")));
    EXPECT_TRUE(t.isBlank());
    t = QStringLiteral("abcd");  // plain assignment keeps the width
    EXPECT_EQ(t.str(), QStringLiteral("abc"));
    EXPECT_FALSE(fitsCp1257(QStringLiteral("日本")));
}

TEST(Values, LittleEndianIntegers) {
    Long l = -2;
    EXPECT_EQ(bytesOf(l).toHex(), QByteArray("feffffff"));
    Short s;
    EXPECT_FALSE(s.set(40000));
    EXPECT_TRUE(s.set(-32768));
    EXPECT_EQ(int(s), -32768);
}

#include "tables/positions.h"
#include "tables/suite.h"

TEST(Values, OptionAndRightsPositionsCountFromOne) {
    db::ZIM14_Rec z;
    db::setPosition(z.STR_POZ, db::opt::SignSavedPdf, QLatin1Char('1'));
    EXPECT_EQ(z.STR_POZ.data()[81], '1');
    EXPECT_TRUE(db::positionOn(z.STR_POZ, 82));
    EXPECT_FALSE(db::positionOn(z.STR_POZ, 81));
    EXPECT_EQ(db::positionOf(z.STR_POZ, 201), QLatin1Char(' '));
    // Older code addresses the option string from ZIM:SODR_POZ: position n
    // is character n+92 counted from there.
    const char* base = reinterpret_cast<const char*>(&z.SODR_POZ);
    // Position 82 is index 81 in STR_POZ and index 173 from SODR_POZ, so STR_POZ must start
    // exactly 92 bytes after it; resizing a field between them breaks this.
    EXPECT_EQ(base[82 + 92 - 1], '1');
}

#include "tables/employees.h"
#include "tables/fleet.h"

#include <new>

namespace {
// A record made where the stack held other bytes: every field, BYTE fields
// included, must start empty (0 or blanks), or a record declared without a
// clear would carry those bytes into the store.
template <typename R>
QByteArray freshOverGarbage() {
    alignas(R) unsigned char buf[sizeof(R)];
    std::memset(buf, 0xAB, sizeof buf);
    // No parentheses after R: with them the language may zero the memory first and hide a field
    // that lacks an initial value.
    R* r = new (buf) R;
    QByteArray b(reinterpret_cast<const char*>(r), int(sizeof(R)));
    r->~R();
    return b;
}
}  // namespace

TEST(Values, ARecordDeclaredWithoutAClearStartsEmpty) {
    const std::pair<const char*, QByteArray> images[] = {
        {"VTEK", freshOverGarbage<db::VTEK_Rec>()},   {"ZIM14", freshOverGarbage<db::ZIM14_Rec>()},
        {"PAVAD", freshOverGarbage<db::PAVAD_Rec>()}, {"ZM01D", freshOverGarbage<db::ZM01D_Rec>()},
        {"AUT", freshOverGarbage<db::AUT_Rec>()},
    };
    // The image spans the whole sizeof, so padding left unwritten would show as 0xAB and fail too.
    for (const auto& [name, image] : images)
        for (int i = 0; i < image.size(); ++i) ASSERT_TRUE(image[i] == '\0' || image[i] == ' ') << name << " byte " << i;
}
