#include "hr/sodra/utf8.h"

#include "storage/values.h"

namespace hr::sodra {

namespace {

// The translation of one Windows-1257 byte.
QByteArray translate(uint8_t b) {
    switch (b) {
        case '"': return QByteArrayLiteral("&quot;");
        case '&': return QByteArrayLiteral("&amp;");
        case '\'': return QByteArrayLiteral("&apos;");
        case '<': return QByteArrayLiteral("&lt;");
        case '>': return QByteArrayLiteral("&gt;");
        case 0x84: return QByteArrayLiteral("&#8222;");
        case 0x93: return QByteArrayLiteral("&#8221;");
        default: break;
    }
    if (b < 0x80) return QByteArray(1, char(b));
    char c = char(b);
    return st::fromCp1257(&c, 1).toUtf8();
}

}  // namespace

QByteArray xmlValue(QStringView value, Letters letters, int length, int maxBytes) {
    // The value's characters as code-page bytes.  Each is one character,
    // also one written in two halves (an emoji, say): a character the code
    // page lacks is one '?'.  A line break, a tab or any other control
    // character would split its line or break the file: it is a space.
    const QByteArray page = st::toCp1257(value.toString());
    QByteArray bytes;
    bytes.reserve(page.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            bytes += '?';
            ++i;
        } else {
            bytes += u < 0x20 ? ' ' : page.at(i);
        }
    }
    qsizetype n = bytes.size();
    while (n > 0 && bytes.at(n - 1) == ' ') --n;
    if (length > 0 && length < n) n = length;
    QByteArray out;
    out.reserve(qMin<qsizetype>(n * 2, maxBytes));
    for (qsizetype i = 0; i < n; ++i) {
        uint8_t b = uint8_t(bytes.at(i));
        if (letters == Letters::Capitals) b = b == '_' ? uint8_t(' ') : st::upperCp1257(b);
        QByteArray t = translate(b);
        if (out.size() + t.size() > maxBytes) break;
        out += t;
    }
    return out;
}

QByteArray UTF8(const QString& value, int length, int maxBytes) { return xmlValue(value, Letters::Capitals, length, maxBytes); }

QByteArray cutWhole(const QByteArray& encoded, int maxBytes) {
    if (encoded.size() <= maxBytes) return encoded;
    if (maxBytes <= 0) return {};
    qsizetype cut = maxBytes;
    // Back to the start of a UTF-8 sequence.
    while (cut > 0 && (uint8_t(encoded.at(cut)) & 0xC0) == 0x80) --cut;
    // Back before an entity the cut falls into.
    qsizetype amp = encoded.lastIndexOf('&', cut - 1);
    if (amp >= 0) {
        qsizetype semi = encoded.indexOf(';', amp);
        if (semi < 0 || semi >= cut) cut = amp;
    }
    return encoded.left(cut);
}

}  // namespace hr::sodra
