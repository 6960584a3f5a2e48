/*
 * Turns plain text into RTF source and takes RTF source apart again, one control word or escaped
 * letter at a time. Writing escapes character by character and needs no code page; reading turns
 * single-byte escapes into letters through 256-entry tables, one per supported Windows code page.
 * The scanners take a view and a position, keep no state between calls and report how far they
 * got, so the caller advances the position itself. The tables are the only shared data, built once
 * and then only read.
 */
#include "hr/documents/rtf_text.h"

#include <QStringDecoder>

#include <array>

namespace hr::docs {

QString rtfEscaped(QStringView text, int fallbacks) {
    QString out;
    out.reserve(text.size() + text.size() / 4);
    const QString stand(std::max(fallbacks, 0), QLatin1Char('?'));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
            case '\\': out += QLatin1String("\\\\"); continue;
            case '{': out += QLatin1String("\\{"); continue;
            case '}': out += QLatin1String("\\}"); continue;
            case '\t': out += QLatin1String("\\tab "); continue;
            case '\n': out += QLatin1String("\\line "); continue;
            // Dropped so that a CR LF pair gives one \line, from its LF.
            case '\r': continue;
            case 0x2029: out += QLatin1String("\\par "); continue;
            default: break;
        }
        if (u < 0x80) {
            out += c;
            continue;
        }
        out += QLatin1String("\\u");
        // RTF numbers are signed 16-bit, so upper code units go out negative: 0xF0B7 is 61623 and
        // is written as -3913. A letter outside the basic plane goes out as two escapes, one for
        // each surrogate.
        out += QString::number(u > 32767 ? int(u) - 65536 : int(u));
        out += stand;
    }
    return out;
}

// Only trailing spaces are cut; leading ones, and tabs or line breaks at the end, stay and are
// escaped.
QString UTF_SEK(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return rtfEscaped(QStringView(text).left(n), 1);
}

namespace {

using CodePage = std::array<char16_t, 256>;

CodePage codePageTable(int codePage) {
    CodePage t{};
    QStringDecoder dec(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
    for (int b = 0; b < 256; ++b) {
        const char ch = char(b);
        const QString s = dec.isValid() ? dec.decode(QByteArrayView(&ch, 1)) : QString();
        // A byte that decodes to nothing, or a code page the decoder does not know, keeps the
        // byte's own value, so no entry is left unset.
        t[size_t(b)] = s.isEmpty() ? char16_t(b) : s.at(0).unicode();
    }
    return t;
}

const CodePage& table(int codePage) {
    // All six tables are built together on the first call; later calls hand out references that
    // stay valid.
    static const CodePage cp1257 = codePageTable(1257), cp1250 = codePageTable(1250), cp1251 = codePageTable(1251),
                          cp1253 = codePageTable(1253), cp1254 = codePageTable(1254), cp1252 = codePageTable(1252);
    switch (codePage) {
        case 1257: return cp1257;
        case 1250: return cp1250;
        case 1251: return cp1251;
        case 1253: return cp1253;
        case 1254: return cp1254;
        default: return cp1252;
    }
}

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}
bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

}  // namespace

int codePageOfCharset(int charset) {
    switch (charset) {
        case 186: return 1257;
        case 238: return 1250;
        case 204: return 1251;
        case 161: return 1253;
        case 162: return 1254;
        default: return 1252;
    }
}

QChar letterOfCodePage(int codePage, uint8_t byte) { return QChar(table(codePage)[byte]); }

// The reverse lookup depends on the page: "č" is 0xE8 in 1257 but gives -1 in 1252, which lacks
// it. ASCII stands for itself.
int byteOfCodePage(int codePage, QChar letter) {
    const CodePage& t = table(codePage);
    for (int b = 0x80; b < 256; ++b)
        if (t[size_t(b)] == letter.unicode()) return b;
    return letter.unicode() < 0x80 ? letter.unicode() : -1;
}

QChar letterOf1257(uint8_t byte) { return letterOfCodePage(1257, byte); }

// `at` must be the position of the backslash, which is not checked here. For "\fs24 A" from 0 the
// word is "fs", the number 24 and the end 6, at the "A".
ControlWord controlWordAt(QStringView s, qsizetype at) {
    qsizetype i = at + 1;
    while (i < s.size() && isAsciiLetter(s[i])) ++i;
    ControlWord w;
    w.word = s.mid(at + 1, i - at - 1);
    const qsizetype afterWord = i;
    const bool negative = i < s.size() && s[i] == QLatin1Char('-');
    if (negative) ++i;
    const qsizetype digits = i;
    int64_t v = 0;
    while (i < s.size() && isAsciiDigit(s[i])) {
        // Further digits are consumed but ignored once the value reaches nine digits, so it stays
        // below 1000000000 and fits an int.
        if (v < 100000000) v = v * 10 + (s[i].unicode() - '0');
        ++i;
    }
    // A minus without digits is not part of the control word, so it is given back as text.
    if (i == digits) i = afterWord;
    else {
        w.hasNumber = true;
        w.number = int(negative ? -v : v);
    }
    // One space is the delimiter and is swallowed; a second one is text.
    if (i < s.size() && s[i] == QLatin1Char(' ')) {
        ++i;
        w.spaced = true;
    }
    w.end = i;
    return w;
}

bool startsControlWord(QStringView s, qsizetype at) {
    return at + 1 < s.size() && s[at] == QLatin1Char('\\') && isAsciiLetter(s[at + 1]);
}

bool startsUnicodeEscape(QStringView s, qsizetype at) {
    return at + 2 < s.size() && s[at] == QLatin1Char('\\') && s[at + 1] == QLatin1Char('u') &&
           (isAsciiDigit(s[at + 2]) || s[at + 2] == QLatin1Char('-'));
}

bool isEscaped(QStringView s, qsizetype at) {
    // Backslashes pair up from the left, so an odd run before `at` escapes it: in "\\{" the brace
    // follows two and is not escaped.
    qsizetype slashes = 0;
    while (at - slashes > 0 && s[at - slashes - 1] == QLatin1Char('\\')) ++slashes;
    return slashes % 2 == 1;
}

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// A hexadecimal escape at `at`: its byte, or -1.
int hexEscapeAt(QStringView src, qsizetype at) {
    if (at + 3 >= src.size() || src[at] != QLatin1Char('\\') || src[at + 1] != QLatin1Char('\'')) return -1;
    const int hi = hexDigit(src[at + 2]), lo = hexDigit(src[at + 3]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

}  // namespace

qsizetype readEscape(QStringView src, qsizetype at, int fallbacks, QString* out) {
    QChar letter;
    const qsizetype n = readEscape(src, at, fallbacks, &letter);
    if (n > 0) *out += letter;
    return n;
}

qsizetype readEscape(QStringView src, qsizetype at, int fallbacks, QChar* letter) {
    if (const int b = hexEscapeAt(src, at); b >= 0) {
        *letter = letterOf1257(uint8_t(b));
        return 4;
    }
    if (at + 2 >= src.size() || src[at] != QLatin1Char('\\') || src[at + 1] != QLatin1Char('u')) return 0;
    qsizetype i = at + 2;
    const bool negative = src[i] == QLatin1Char('-');
    if (negative) ++i;
    const qsizetype digits = i;
    int v = 0;
    while (i < src.size() && src[i].isDigit() && i - digits < 6) v = v * 10 + (src[i++].unicode() - '0');
    if (i == digits) return 0;  // \ul, \uc1 and the like are control words, not escapes
    if (negative) v = -v;
    // Undoes the signed form: -3913 becomes 61623 again.
    if (v < 0) v += 65536;
    if (i < src.size() && src[i] == QLatin1Char(' ')) ++i;  // the delimiter belongs to the escape
    // The fallback: that many characters, a hexadecimal escape counting as one.
    for (int k = 0; k < fallbacks && i < src.size(); ++k) {
        // A brace or another control word ends the fallback early, so a short one never swallows
        // the end of a group.
        if (hexEscapeAt(src, i) >= 0) i += 4;
        else if (src[i] == QLatin1Char('{') || src[i] == QLatin1Char('}') || src[i] == QLatin1Char('\\')) break;
        else ++i;
    }
    *letter = QChar(char16_t(v));
    return i - at;
}

}  // namespace hr::docs
