/*
 * Checks how picture strings turn numbers, dates, times and texts into print text. The number
 * cases go through format, which pads to the picture's width, and again through formatBare. The
 * second result must be the same text without its outer blanks.
 */
#include "report/picture.h"

#include <gtest/gtest.h>

using rpt::format;
using rpt::Value;

namespace {
// The literal must be a valid decimal, because the parse result is dereferenced at once.
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }
}  // namespace

TEST(Picture, NumbersUnderTheLayoutsPictures) {
    // A closing B or b prints a zero as blanks, and a value too wide for its picture becomes #
    // signs, as 123456 does in five places. A dropped half rounds away from zero: 2.005 gives 2.01
    // and -2.005 gives -2.01.
    struct Case {
        const char* pic;
        Value v;
        const char* out;
    } cases[] = {
        {"@n-_12.2b", dec("1234.5"), "     1234.50"},
        {"@n-_12.2b", dec("-1234.5"), "    -1234.50"},
        {"@n-_12.2b", dec("0"), "            "},
        {"@n-_12.2", dec("0"), "        0.00"},
        {"@n_5B", int64_t(42), "   42"},
        {"@n_5B", int64_t(0), "     "},
        {"@n011B", int64_t(1234), "00000001234"},
        {"@n011B", int64_t(0), "           "},
        {"@n12.2", dec("1234567.891"), "1,234,567.89"},
        {"@n12.2", dec("123456"), "  123,456.00"},  // a whole group: no separator in front
        {"@n14.2", dec("123456789"), "123,456,789.00"},
        {"@n-15.2", dec("-123456789"), "-123,456,789.00"},
        {"@n-011", int64_t(-1234), "-0000001234"},  // the sign before the zeros
        {"@n-010.2", dec("-12.5"), "-000012.50"},
        {"@n_5", int64_t(123456), "#####"},
        {"@n-_8.2", dec("2.005"), "    2.01"},
        {"@n-_8.2", dec("-2.005"), "   -2.01"},
        {"@n_6.1-", dec("-3.25"), "  3.3-"},
        {"@n12`2", dec("1234.5"), "    1.234,50"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(format(QString::fromLatin1(c.pic), c.v), QString::fromLatin1(c.out)) << c.pic;
        // What a one-line field prints: the same without the blanks around it.
        EXPECT_EQ(rpt::formatBare(rpt::Picture::parse(QString::fromLatin1(c.pic)), c.v), QString::fromLatin1(c.out).trimmed())
            << c.pic;
    }
}

TEST(Picture, DatesTimesAndTexts) {
    int64_t day = st::dayNumber(2024, 3, 7);
    EXPECT_EQ(format(QStringLiteral("@d10."), Value(day)), QStringLiteral("2024.03.07"));
    // A QDate is accepted as well as the day number used above.
    EXPECT_EQ(format(QStringLiteral("@d10-"), Value(QDate(2024, 3, 7))), QStringLiteral("2024-03-07"));
    EXPECT_EQ(format(QStringLiteral("@d6."), Value(day)), QStringLiteral("07.03.2024"));
    EXPECT_EQ(format(QStringLiteral("@d10."), Value(int64_t(0))).trimmed(), QString());  // no date
    EXPECT_FALSE(format(QStringLiteral("@d17"), Value(day)).trimmed().isEmpty());
    // The seconds are cut, not rounded: 9:05:30 prints as 09:05.
    EXPECT_EQ(format(QStringLiteral("@t1"), Value(int64_t(st::timeNumber(QTime(9, 5, 30))))), QStringLiteral("09:05"));
    EXPECT_EQ(format(QStringLiteral("@t4"), Value(QTime(23, 59, 1))), QStringLiteral("23:59:01"));
    EXPECT_EQ(format(QStringLiteral("@s5"), Value(QStringLiteral("Šiauliai"))), QStringLiteral("Šiaul"));
}
