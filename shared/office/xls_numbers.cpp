#include "office/xls_numbers.h"

#include <cstring>
#include <vector>

namespace office {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;

quint16 u16(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}
quint32 u32(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 4 > b.size()) return 0;
    return quint32(u16(b, at)) | (quint32(u16(b, at + 2)) << 16);
}
double f64(const QByteArray& b, qsizetype at) {
    double d = 0;
    if (at >= 0 && at + 8 <= b.size()) {
        quint64 v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
        std::memcpy(&d, &v, sizeof d);
    }
    return d;
}

// The compound file: its sectors, allocation table and directory, enough to
// read one stream.
class Compound {
public:
    explicit Compound(const QByteArray& f) : f_(f) {
        static const char sig[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (f.size() < 512 || std::memcmp(f.constData(), sig, 8) != 0) return;
        const int shift = u16(f, 0x1E), miniShift = u16(f, 0x20);
        if (shift < 7 || shift > 16 || miniShift < 2 || miniShift >= shift) return;
        sector_ = 1 << shift;
        mini_ = 1 << miniShift;
        cutoff_ = u32(f, 0x38);
        // The allocation table's sectors: 109 in the header, the rest in
        // the chain of further lists.
        std::vector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i) fatSectors.push_back(u32(f, 0x4C + 4 * i));
        quint32 next = u32(f, 0x44);
        for (quint32 n = u32(f, 0x48); n > 0 && next < kEndOfChain && fatSectors.size() < 1u << 20; --n) {
            const qsizetype at = offset(next);
            if (at < 0 || at + sector_ > f.size()) break;
            for (int i = 0; i < sector_ / 4 - 1; ++i) fatSectors.push_back(u32(f, at + 4 * i));
            next = u32(f, at + sector_ - 4);
        }
        const quint32 count = u32(f, 0x2C);
        for (quint32 i = 0; i < count && i < fatSectors.size(); ++i) {
            const qsizetype at = offset(fatSectors[i]);
            if (at < 0 || at + sector_ > f.size()) continue;
            for (int k = 0; k < sector_ / 4; ++k) fat_.push_back(u32(f, at + 4 * k));
        }
        dir_ = chain(fat_, u32(f, 0x30), -1, false);
        if (dir_.size() >= 128) {
            // The root entry's stream holds the mini sectors.
            miniStream_ = chain(fat_, u32(dir_, 0x74), qint64(u32(dir_, 0x78)), false);
            const QByteArray miniFat = chain(fat_, u32(f, 0x3C), -1, false);
            for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4) miniFat_.push_back(u32(miniFat, i));
        }
    }

    // The stream of that name in the root storage; empty when there is none.
    QByteArray stream(const QString& name) const {
        for (qsizetype at = 0; at + 128 <= dir_.size(); at += 128) {
            const int len = u16(dir_, at + 0x40);
            if (len < 2 || len > 64 || dir_[at + 0x42] != 2) continue;
            QString n;
            for (int i = 0; i < len / 2 - 1; ++i) n += QChar(u16(dir_, at + 2 * i));
            if (n.compare(name, Qt::CaseInsensitive) != 0) continue;
            const quint32 start = u32(dir_, at + 0x74);
            const qint64 size = u32(dir_, at + 0x78);
            return chain(size < cutoff_ ? miniFat_ : fat_, start, size, size < cutoff_);
        }
        return {};
    }

private:
    qsizetype offset(quint32 s) const { return s >= kEndOfChain ? -1 : (qsizetype(s) + 1) * sector_; }
    // The bytes of a chain of sectors from `start`, `length` bytes long
    // (-1: the whole chain): sectors of the file, or mini sectors lying one
    // after the other in the mini stream.
    QByteArray chain(const std::vector<quint32>& table, quint32 start, qint64 length, bool mini) const {
        const QByteArray& from = mini ? miniStream_ : f_;
        const int size = mini ? mini_ : sector_;
        QByteArray out;
        quint32 s = start;
        // A chain visits each sector once at most: a loop in a damaged
        // table ends here.
        for (size_t steps = 0; s < table.size() && steps < table.size(); ++steps) {
            const qsizetype at = mini ? qsizetype(s) * size : offset(s);
            if (at < 0 || at + size > from.size()) break;
            out.append(from.constData() + at, size);
            if (length >= 0 && out.size() >= length) break;
            s = table[s];
        }
        if (length >= 0 && out.size() > length) out.truncate(qsizetype(length));
        return out;
    }

    const QByteArray& f_;
    int sector_ = 0, mini_ = 64;
    quint32 cutoff_ = 4096;
    std::vector<quint32> fat_, miniFat_;
    QByteArray dir_, miniStream_;
};

// A string of the workbook stream: `chars` characters after a flags byte,
// one byte each or two when the flags say so.
QString biffString(const QByteArray& b, qsizetype at, int chars) {
    const quint8 flags = at < b.size() ? quint8(b[at]) : 0;
    ++at;
    if (flags & 0x08) at += 2;  // rich text runs
    if (flags & 0x04) at += 4;  // phonetic data
    QString s;
    for (int i = 0; i < chars; ++i) {
        if (flags & 0x01) {
            if (at + 2 > b.size()) break;
            s += QChar(u16(b, at));
            at += 2;
        } else {
            if (at >= b.size()) break;
            s += QChar(quint8(b[at]));
            ++at;
        }
    }
    return s;
}

double rkValue(quint32 rk) {
    double v;
    if (rk & 0x02) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

}  // namespace

XlsNumbers xlsNumbers(const QByteArray& file, const QString& sheetName) {
    XlsNumbers out;
    const Compound c(file);
    QByteArray w = c.stream(QStringLiteral("Workbook"));
    if (w.isEmpty()) w = c.stream(QStringLiteral("Book"));
    if (w.isEmpty()) return out;
    QHash<int, QString> formats;
    std::vector<int> xfFormat;
    qint64 sheetAt = -1;
    qsizetype at = 0;
    // The workbook's globals: formats, cell formats, the date system and
    // where each sheet starts.
    while (at + 4 <= w.size()) {
        const quint16 type = u16(w, at), len = u16(w, at + 2);
        const qsizetype d = at + 4;
        at = d + len;
        if (at > w.size()) break;
        if (type == 0x000A) break;  // the end of the globals
        if (type == 0x041E) formats.insert(u16(w, d), biffString(w, d + 4, u16(w, d + 2)));
        else if (type == 0x00E0) xfFormat.push_back(u16(w, d + 2));
        else if (type == 0x0022) out.date1904 = u16(w, d) == 1;
        else if (type == 0x0085 && biffString(w, d + 7, quint8(w[d + 6])) == sheetName) sheetAt = u32(w, d);
    }
    if (sheetAt < 0 || sheetAt >= w.size()) return out;
    auto put = [&](unsigned row, unsigned col, int xf, double v) {
        XlsNumber n;
        n.value = v;
        if (xf >= 0 && size_t(xf) < xfFormat.size()) {
            n.formatId = xfFormat[size_t(xf)];
            n.code = formats.value(n.formatId);
        }
        out.cells.insert(xlsCellKey(row, col), n);
    };
    at = qsizetype(sheetAt);
    bool first = true;
    while (at + 4 <= w.size()) {
        const quint16 type = u16(w, at), len = u16(w, at + 2);
        const qsizetype d = at + 4;
        at = d + len;
        if (at > w.size()) break;
        if (first && type != 0x0809) return XlsNumbers{};
        first = false;
        if (type == 0x000A) break;
        if (type == 0x0203 && len >= 14) {
            put(u16(w, d), u16(w, d + 2), u16(w, d + 4), f64(w, d + 6));
        } else if (type == 0x027E && len >= 10) {
            put(u16(w, d), u16(w, d + 2), u16(w, d + 4), rkValue(u32(w, d + 6)));
        } else if (type == 0x00BD && len >= 6) {
            const unsigned row = u16(w, d), firstCol = u16(w, d + 2);
            const int n = (len - 6) / 6;
            for (int i = 0; i < n; ++i) put(row, firstCol + unsigned(i), u16(w, d + 4 + 6 * i), rkValue(u32(w, d + 6 + 6 * i)));
        } else if (type == 0x0006 && len >= 14) {
            // A formula's result is a number unless its last two bytes mark
            // a text, a truth value or an error.
            if (u16(w, d + 12) != 0xFFFF) put(u16(w, d), u16(w, d + 2), u16(w, d + 4), f64(w, d + 6));
        }
    }
    return out;
}

}  // namespace office
