// Display pictures of report fields: @n numbers, @d dates, @t times, @s texts.
//
// A picture gives a field its width and look.  The formatted text has the
// picture's width, right-aligned for numbers, dates and times, as the
// fixed-width forms of the suite print them; a number too wide for its
// picture is shown as '#' characters rather than cut.
#pragma once

#include "storage/values.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <variant>

namespace rpt {

// A field value.  A whole number under a date picture is a day number,
// under a time picture a time number (hundredths since midnight plus one).
using Value = std::variant<std::monostate, QString, st::Decimal, int64_t, QDate, QTime>;

inline Value val(const QString& s) { return s; }
inline Value val(st::Decimal d) { return d; }
inline Value val(int64_t i) { return i; }
inline Value val(int i) { return int64_t(i); }

struct Picture {
    enum Kind : uint8_t { None, Number, Date, Time, String } kind = None;
    int width = 0;  // characters; 0 = as long as the value
    // numbers
    int places = 0;
    bool leadingSign = true;  // '-' before the digits (a trailing '-' in the picture puts it after)
    bool trailingSign = false;
    QChar fill = QLatin1Char(' ');  // ' ', '0' or '*' in the leading positions
    QChar grouping;                 // thousands separator; null = none
    QChar decimalMark = QLatin1Char('.');
    bool blankZero = false;  // 'B': a zero value prints as blanks
    // dates and times
    int style = 0;
    QChar separator;  // overrides the style's own separator

    static Picture parse(const QString& picture);
    bool valid() const { return kind != None; }
};

// The value under the picture, padded to the picture's width.
QString format(const Picture& p, const Value& v);
inline QString format(const QString& picture, const Value& v) { return format(Picture::parse(picture), v); }
// The same without the blanks around it: format(p, v).trimmed(), made
// without the padding.
QString formatBare(const Picture& p, const Value& v);

// The value as plain text (no picture): numbers with their own decimals,
// dates as yyyy.mm.dd.
QString plainText(const Value& v);

}  // namespace rpt
