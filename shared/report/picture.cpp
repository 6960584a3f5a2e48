/*
 * Turns report values into text under picture strings such as "@n_5" or "@d10.". Picture::parse
 * reads the string once from left to right into a Picture, and format picks the number, date, time
 * or text branch by its kind. Numbers are padded to the picture's width, or filled with # signs
 * when they do not fit; formatBare gives the same text without the blank padding. plainText serves
 * values that have no picture and also feeds the text branch.
 */
#include "report/picture.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <vector>

namespace rpt {

namespace {

// Reads digits from position i and leaves i on the first character after them. It returns -1
// without moving when there is no digit, which the callers turn into 0.
int readInt(const QString& s, int& i) {
    int v = 0;
    bool any = false;
    while (i < s.size() && s.at(i).isDigit()) {
        v = v * 10 + s.at(i).digitValue();
        ++i;
        any = true;
    }
    return any ? v : -1;
}

// A number under its picture, written straight into the one string it
// returns: a report formats every amount of every row, and building it from
// pieces cost a string for each of them.  `bare` leaves out the blanks that
// pad it to the picture's width (what a one-line field prints).
QString formatNumber(const Picture& p, st::Decimal d, bool bare = false) {
    if (p.blankZero && d.isZero()) return bare ? QString() : QString(p.width, QLatin1Char(' '));
    bool ok = true;
    // A value that cannot be brought to the picture's decimals prints as # signs, at least one
    // even when the width is 0.
    const st::Decimal r = d.rescaled(p.places, &ok);
    if (!ok) return QString(std::max(p.width, 1), QLatin1Char('#'));
    const int64_t u = r.units();
    const bool neg = u < 0;
    // Negating the lowest int64 value would overflow, so one is added before the negation and
    // again afterwards in unsigned form: -5 becomes 4, then 5.
    uint64_t a = neg ? uint64_t(-(u + 1)) + 1 : uint64_t(u);
    // The digits, last first; with decimals at least one before the mark.
    const int places = p.places;
    std::vector<char16_t> spill;
    char16_t small[32];
    char16_t* digits = small;
    // The magnitude has at most 19 digits and the zeros below add at most places + 1 in total, so
    // places + 21 is enough room. The fixed buffer of 32 serves up to 11 decimals.
    if (places + 21 > int(std::size(small))) {
        spill.resize(size_t(places) + 21);
        digits = spill.data();
    }
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a);
    while (places > 0 && n <= places) digits[n++] = u'0';
    // The count of digits before the mark is at least 1 thanks to the added zeros: 5 units with 2
    // places give three digits, so whole is 1 and the text is 0.05.
    const int whole = n - places;
    const bool grouped = !p.grouping.isNull() && whole > 3;
    // Seven whole digits need (7 - 1) / 3 = 2 grouping signs.
    const int bodySize = whole + (grouped ? (whole - 1) / 3 : 0) + (places > 0 ? 1 + places : 0);
    const bool signBefore = !p.trailingSign && neg;
    // A trailing sign keeps its column: a positive number gets a blank there so that digits line
    // up, unless bare is asked for.
    const bool signAfter = p.trailingSign && (neg || !bare);
    const int textSize = bodySize + (signAfter || signBefore ? 1 : 0);
    // The full size counts that sign column even when bare drops it, so both forms turn into #
    // signs for the same values.
    const int fullSize = bodySize + (p.trailingSign || neg ? 1 : 0);
    if (p.width > 0 && fullSize > p.width) return QString(p.width, QLatin1Char('#'));
    const char16_t fill = p.fill.unicode();
    // Bare drops blank fill, but zero or asterisk fill is part of the text and stays.
    const int pad = p.width > 0 && !(bare && fill == u' ') ? p.width - fullSize : 0;
    // The string starts uninitialized, so the steps below must write exactly textSize + pad
    // characters; a change to one of them needs the same change in the sizes above.
    QString out(textSize + pad, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    // Blank fill goes before the sign, zero or asterisk fill between the
    // sign and the digits.
    if (fill == u' ') o = std::fill_n(o, pad, fill);
    if (signBefore) *o++ = u'-';
    if (fill != u' ') o = std::fill_n(o, pad, fill);
    for (int i = 0; i < whole; ++i) {
        // A grouping sign goes in wherever the digits still to come are a multiple of three:
        // 1234567 gets one before the 2 and one before the 5.
        if (grouped && i > 0 && (whole - i) % 3 == 0) *o++ = p.grouping.unicode();
        *o++ = digits[n - 1 - i];
    }
    if (places > 0) {
        *o++ = p.decimalMark.unicode();
        for (int i = whole; i < n; ++i) *o++ = digits[n - 1 - i];
    }
    if (signAfter) *o++ = neg ? u'-' : u' ';
    return out;
}

QString formatDate(const Picture& p, const QDate& d) {
    if (!d.isValid()) return QString(p.width, QLatin1Char(' '));
    auto sepOr = [&](QChar def) { return p.separator.isNull() ? def : p.separator; };
    // Keeps the last two digits, so the year 2024 gives 24.
    auto two = [](int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); };
    auto four = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
    QString s;
    QChar sl = sepOr(QLatin1Char('/'));
    switch (p.style) {
        case 1: s = QString::number(d.month()) + sl + two(d.day()) + sl + two(d.year()); break;
        case 2: s = two(d.month()) + sl + two(d.day()) + sl + four(d.year()); break;
        case 3:
            s = QLocale::c().monthName(d.month(), QLocale::ShortFormat).toUpper() + QLatin1Char(' ') + QString::number(d.day()) +
                QStringLiteral(", ") + four(d.year());
            break;
        case 4:
            s = QLocale::c().monthName(d.month()) + QLatin1Char(' ') + QString::number(d.day()) + QStringLiteral(", ") +
                four(d.year());
            break;
        case 5: s = two(d.day()) + sl + two(d.month()) + sl + two(d.year()); break;
        case 6: s = two(d.day()) + sl + two(d.month()) + sl + four(d.year()); break;
        case 9: s = two(d.year()) + sl + two(d.month()) + sl + two(d.day()); break;
        case 10: s = four(d.year()) + sl + two(d.month()) + sl + two(d.day()); break;
        case 11: s = two(d.year()) + two(d.month()) + two(d.day()); break;
        case 12: s = four(d.year()) + two(d.month()) + two(d.day()); break;
        // The workstation's formats are the program's locale (Lithuanian unless
        // the installation chose the desktop's).
        case 17: s = QLocale().toString(d, QLocale::ShortFormat); break;
        case 18: s = QLocale().toString(d, QLocale::LongFormat); break;
        default: s = four(d.year()) + sepOr(QLatin1Char('.')) + two(d.month()) + sepOr(QLatin1Char('.')) + two(d.day()); break;
    }
    // Styles with an unpadded month or day can come out short and are pushed to the right: 3/05/24
    // in a width of 8 gets one blank in front.
    if (p.width > 0 && s.size() < p.width) s = QString(p.width - s.size(), QLatin1Char(' ')) + s;
    return s;
}

QString formatTime(const Picture& p, const QTime& t) {
    if (!t.isValid()) return QString(p.width, QLatin1Char(' '));
    QChar c = p.separator.isNull() ? QLatin1Char(':') : p.separator;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString s;
    switch (p.style) {
        case 2: s = two(t.hour()) + two(t.minute()); break;
        case 3:
            // On the 12-hour clock both 0 and 12 print as 12, and 13 prints as 1; AM covers the
            // hours below 12.
            s = QString::number(t.hour() % 12 == 0 ? 12 : t.hour() % 12) + c + two(t.minute()) +
                (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        case 4: s = two(t.hour()) + c + two(t.minute()) + c + two(t.second()); break;
        case 5: s = two(t.hour()) + two(t.minute()) + two(t.second()); break;
        case 6:
            s = QString::number(t.hour() % 12 == 0 ? 12 : t.hour() % 12) + c + two(t.minute()) + c + two(t.second()) +
                (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        default: s = two(t.hour()) + c + two(t.minute()); break;
    }
    if (p.width > 0 && s.size() < p.width) s = QString(p.width - s.size(), QLatin1Char(' ')) + s;
    return s;
}

// Text that does not parse, and kinds other than numbers and text, count as zero.
st::Decimal asDecimal(const Value& v) {
    if (auto d = std::get_if<st::Decimal>(&v)) return *d;
    if (auto i = std::get_if<int64_t>(&v)) return st::Decimal::fromInt(*i);
    if (auto s = std::get_if<QString>(&v)) return st::Decimal::parse(*s).value_or(st::Decimal());
    return st::Decimal();
}

}  // namespace

Picture Picture::parse(const QString& picture) {
    Picture p;
    QString s = picture.trimmed();
    if (s.startsWith(QLatin1Char('@'))) s = s.mid(1);
    if (s.isEmpty()) return p;
    QChar k = s.at(0).toLower();
    int i = 1;
    if (k == QLatin1Char('s')) {
        p.kind = String;
        p.width = std::max(0, readInt(s, i));
        return p;
    }
    if (k == QLatin1Char('d') || k == QLatin1Char('t')) {
        p.kind = k == QLatin1Char('d') ? Date : Time;
        p.style = std::max(0, readInt(s, i));
        // One optional separator follows the style number; an underscore stands for a blank and a
        // backquote for a comma. "@d10." is thus style 10 with dots, as in 2024.03.05.
        if (i < s.size()) {
            QChar c = s.at(i);
            if (c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(':')) {
                p.separator = c;
                ++i;
            } else if (c == QLatin1Char('_')) {
                p.separator = QLatin1Char(' ');
                ++i;
            } else if (c == QLatin1Char('`')) {
                p.separator = QLatin1Char(',');
                ++i;
            }
        }
        if (i < s.size() && s.at(i).toLower() == QLatin1Char('b')) p.blankZero = true;
        static const int dateWidths[] = {10, 8, 10, 12, 18, 8, 10, 0, 0, 8, 10, 6, 8, 0, 0, 0, 0, 10, 0};
        static const int timeWidths[] = {5, 5, 4, 7, 8, 6, 10};
        // The tables are indexed by style, so the limits 19 and 7 must match their lengths. A
        // width of 0 leaves the text unpadded.
        if (p.kind == Date) p.width = p.style < 19 ? dateWidths[p.style] : 10;
        else p.width = p.style < 7 ? timeWidths[p.style] : 5;
        return p;
    }
    if (k != QLatin1Char('n')) return p;
    p.kind = Number;
    p.grouping = QLatin1Char(',');
    // currency is not used by the suite's pictures
    if (i < s.size() && s.at(i) == QLatin1Char('-')) {
        p.leadingSign = true;
        ++i;
    }
    if (i < s.size() && (s.at(i) == QLatin1Char('0') || s.at(i) == QLatin1Char('_') || s.at(i) == QLatin1Char('*'))) {
        // A fill suppresses the default grouping.  "@n011" is a zero fill
        // of width 11; a lone "0" followed by no digits is a width of 0.
        QChar f = s.at(i);
        if (f != QLatin1Char('0') || (i + 1 < s.size() && s.at(i + 1).isDigit())) {
            p.fill = f == QLatin1Char('_') ? QLatin1Char(' ') : f;
            p.grouping = QChar();
            ++i;
        }
    }
    p.width = std::max(0, readInt(s, i));
    auto isMark = [&](int j) {
        return j < s.size() &&
               (s.at(j) == QLatin1Char('.') || s.at(j) == QLatin1Char('`') || s.at(j).toLower() == QLatin1Char('v'));
    };
    if (i < s.size()) {
        QChar c = s.at(i);
        // A grouping sign stands before a decimal mark.
        if ((c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')) && isMark(i + 1)) {
            p.grouping = c == QLatin1Char('_') ? QLatin1Char(' ') : c;
            ++i;
        }
    }
    if (isMark(i)) {
        QChar m = s.at(i);
        p.decimalMark = m == QLatin1Char('`') ? QLatin1Char(',') : QLatin1Char('.');
        // A decimal comma would clash with the default comma grouping, so the grouping becomes a
        // dot.
        if (p.decimalMark == QLatin1Char(',') && p.grouping == QLatin1Char(',')) p.grouping = QLatin1Char('.');
        ++i;
        p.places = std::max(0, readInt(s, i));
    }
    if (i < s.size() && s.at(i) == QLatin1Char('-')) {
        p.trailingSign = true;
        p.leadingSign = false;
        ++i;
    }
    if (i < s.size() && s.at(i).toLower() == QLatin1Char('b')) {
        p.blankZero = true;
        ++i;
    }
    return p;
}

QString format(const Picture& p, const Value& v) {
    switch (p.kind) {
        case Picture::Number:
            // A missing number prints as blanks of the picture's width, not as zero.
            if (std::holds_alternative<std::monostate>(v)) return QString(p.width, QLatin1Char(' '));
            return formatNumber(p, asDecimal(v));
        case Picture::Date: {
            QDate d;
            // An integer is taken as a day number; a value of another kind leaves the date
            // invalid, which prints as blanks.
            if (auto q = std::get_if<QDate>(&v)) d = *q;
            else if (auto n = std::get_if<int64_t>(&v)) d = st::dateOfDay(int32_t(*n));
            return formatDate(p, d);
        }
        case Picture::Time: {
            QTime t;
            if (auto q = std::get_if<QTime>(&v)) t = *q;
            else if (auto n = std::get_if<int64_t>(&v)) t = st::timeOfNumber(int32_t(*n));
            return formatTime(p, t);
        }
        case Picture::String: {
            QString s = plainText(v);
            // Text is cut to the width but not padded, and a width of 0 means no cut.
            if (p.width > 0) s = s.left(p.width);
            return s;
        }
        case Picture::None: break;
    }
    return plainText(v);
}

// Numbers go through the bare form, which skips the padding instead of trimming it off later; the
// other kinds and missing numbers are formatted in full and then trimmed.
QString formatBare(const Picture& p, const Value& v) {
    if (p.kind == Picture::Number && !std::holds_alternative<std::monostate>(v)) return formatNumber(p, asDecimal(v), true);
    return format(p, v).trimmed();
}

// Dates and times have one fixed form here, and an invalid one or a missing value gives an empty
// string.
QString plainText(const Value& v) {
    if (auto s = std::get_if<QString>(&v)) return *s;
    if (auto d = std::get_if<st::Decimal>(&v)) return d->toString();
    if (auto i = std::get_if<int64_t>(&v)) return QString::number(*i);
    if (auto d = std::get_if<QDate>(&v)) return d->isValid() ? d->toString(QStringLiteral("yyyy.MM.dd")) : QString();
    if (auto t = std::get_if<QTime>(&v)) return t->isValid() ? t->toString(QStringLiteral("HH:mm")) : QString();
    return QString();
}

}  // namespace rpt
