#include "hr/sodra/utf8.h"

#include "storage/values.h"

namespace hr::sodra {

namespace {

// The translation of one upper-cased Windows-1257 byte.
QByteArray translate(uint8_t b) {
    switch (b) {
    case '_': return QByteArrayLiteral(" ");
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

QByteArray UTF8(const QString& value, int length, int maxBytes) {
    QByteArray bytes = st::toCp1257(value);
    // A line break or tab inside a value would split its line.
    for (char& c : bytes)
        if (uint8_t(c) < 0x20) c = ' ';
    qsizetype n = bytes.size();
    while (n > 0 && bytes.at(n - 1) == ' ') --n;
    if (length > 0 && length < n) n = length;
    QByteArray out;
    out.reserve(qMin<qsizetype>(n * 2, maxBytes));
    for (qsizetype i = 0; i < n; ++i) {
        QByteArray t = translate(st::upperCp1257(uint8_t(bytes.at(i))));
        if (out.size() + t.size() > maxBytes) break;
        out += t;
    }
    return out;
}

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
