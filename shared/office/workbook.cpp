#include "office/workbook.h"

#include "modules/office.h"
#include "office/xls_numbers.h"
#include "office/zip_reader.h"

#include <QDate>
#include <QFile>
#include <QVector>
#include <QXmlStreamReader>

#include <cmath>

namespace office {

namespace {

constexpr int kCellChars = 128;
// What the parts of a workbook that are read may hold together, unpacked.
// No tachograph export is anywhere near it; more is a damaged file or a
// decompression bomb, and the file is refused.
constexpr zip_uint64_t kMaxWorkbookBytes = 64u * 1024u * 1024u;
// The sheet's bounds (XFD1048576): a reference beyond them is damage.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// A cell holds at most kCellChars characters; the rest is cut off.
QString cellSized(QString s) {
    if (s.size() > kCellChars) s.truncate(kCellChars);
    return s;
}

SheetRead fault(ReadFault f, const QString& path, const QString& sheetName) {
    SheetRead r;
    r.fault = f;
    const QString& name = path;
    switch (f) {
        case ReadFault::Unreadable: r.message = QStringLiteral("Nepavyko atidaryti failo %1.").arg(name); break;
        case ReadFault::Corrupt: r.message = QStringLiteral("Failas %1 sugadintas arba nėra Excel knyga.").arg(name); break;
        case ReadFault::Encrypted:
            r.message = QStringLiteral("Failas %1 užšifruotas (apsaugotas slaptažodžiu), jo perskaityti negalima.").arg(name);
            break;
        case ReadFault::NoSheet: r.message = QStringLiteral("Faile %1 nėra lapo \"%2\".").arg(name, sheetName); break;
        case ReadFault::None: break;
    }
    return r;
}

// ---- number formats -------------------------------------------------------

enum class FormatKind { Number, Date, Time, DateTime };

struct FormatInfo {
    FormatKind kind = FormatKind::Number;
    bool seconds = false;  // the format shows seconds
    bool elapsed = false;  // [h]: hours run past 24
};

FormatInfo classify(int id, const QString& code) {
    FormatInfo f;
    if (code.isEmpty()) {
        switch (id) {
            case 14:
            case 15:
            case 16:
            case 17: f.kind = FormatKind::Date; break;
            case 18:
            case 20: f.kind = FormatKind::Time; break;
            case 19:
            case 21:
                f.kind = FormatKind::Time;
                f.seconds = true;
                break;
            case 22: f.kind = FormatKind::DateTime; break;
            case 45:
                f.kind = FormatKind::Time;
                f.seconds = true;
                break;
            case 46:
                f.kind = FormatKind::Time;
                f.seconds = true;
                f.elapsed = true;
                break;
            case 47:
                f.kind = FormatKind::Time;
                f.seconds = true;
                break;
            default: break;
        }
        return f;
    }
    // Only the first section counts; quoted text, escaped characters and
    // colour or locale brackets say nothing about dates and times.
    QString plain;
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            if (c == u'"') quoted = false;
            continue;
        }
        if (c == u'"') {
            quoted = true;
            continue;
        }
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
            continue;
        }
        if (c == u';') break;
        if (c == u'[') {
            const int end = code.indexOf(u']', i);
            if (end < 0) break;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (!inner.isEmpty() && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's') &&
                inner.count(inner[0]) == inner.size()) {
                f.elapsed = true;
                plain += inner;
            }
            i = end;
            continue;
        }
        plain += c.toLower();
    }
    const bool date = plain.contains(u'y') || plain.contains(u'd');
    const bool time = plain.contains(u'h') || plain.contains(u's');
    f.seconds = plain.contains(u's');
    if (date && time) f.kind = FormatKind::DateTime;
    else if (date) f.kind = FormatKind::Date;
    else if (time) f.kind = FormatKind::Time;
    return f;
}

QString two(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString timeText(double value, const FormatInfo& f) {
    const double part = f.elapsed ? value : value - std::floor(value);
    if (f.seconds) {
        const qint64 s = std::llround(part * 86400.0);
        qint64 h = s / 3600;
        if (!f.elapsed) h %= 24;
        return two(h) + u':' + two((s / 60) % 60) + u':' + two(s % 60);
    }
    const qint64 m = std::llround(part * 1440.0);
    qint64 h = m / 60;
    if (!f.elapsed) h %= 24;
    return two(h) + u':' + two(m % 60);
}

QDate serialDate(double value, bool date1904) {
    const qint64 day = qint64(std::floor(value));
    if (date1904) return QDate(1904, 1, 1).addDays(day);
    // The 1900 system counts a 29 February 1900 that never was.
    if (day < 61) return QDate(1899, 12, 31).addDays(day);
    return QDate(1899, 12, 30).addDays(day);
}

QString plainNumber(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// ---- .xlsx ----------------------------------------------------------------

// A row or column number as its attribute gives it: 1 up to `max`, or
// nothing (damage) for anything else.
std::optional<int> boundedNumber(QStringView text, int max) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < 1 || v > max) return std::nullopt;
    return int(v);
}

// Column letters of a reference such as "AD25" to 1-based numbers.
bool parseRef(QStringView ref, int& row, int& col) {
    int i = 0;
    col = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i].toUpper() <= u'Z') {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > kMaxColumn) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    const std::optional<int> r = boundedNumber(ref.mid(i), kMaxRow);
    if (!r) return false;
    row = *r;
    return true;
}

// The text of an <si> or <is> element: its <t> pieces, phonetic runs left out.
QString stringItem(QXmlStreamReader& x) {
    QString s;
    const QString end = x.name().toString();
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh") ++phonetic;
            else if (x.name() == u"t" && phonetic == 0) s += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh") --phonetic;
            else if (x.name() == end) break;
        }
    }
    return s;
}

SheetRead readXlsx(const QString& path, const QString& sheetName) {
    ZipReader zip(kMaxWorkbookBytes);
    if (!zip.open(path)) return fault(ReadFault::Corrupt, path, sheetName);

    const auto workbook = zip.entry(QStringLiteral("xl/workbook.xml"));
    if (!workbook) return fault(ReadFault::Corrupt, path, sheetName);

    bool date1904 = false;
    QString relId;
    {
        QXmlStreamReader x(*workbook);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            if (x.name() == u"workbookPr") {
                const auto v = x.attributes().value(QLatin1String("date1904"));
                date1904 = v == u"1" || v == u"true";
            } else if (x.name() == u"sheet" && x.attributes().value(QLatin1String("name")) == sheetName) {
                for (const auto& a : x.attributes())
                    if (a.name() == u"id") relId = a.value().toString();
            }
        }
        if (x.hasError()) return fault(ReadFault::Corrupt, path, sheetName);
    }
    if (relId.isEmpty()) return fault(ReadFault::NoSheet, path, sheetName);

    QString target;
    if (const auto rels = zip.entry(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader x(*rels);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"Relationship" && x.attributes().value(QLatin1String("Id")) == relId)
                target = x.attributes().value(QLatin1String("Target")).toString();
        }
        if (x.hasError()) return fault(ReadFault::Corrupt, path, sheetName);
    }
    if (zip.damaged() || target.isEmpty()) return fault(ReadFault::Corrupt, path, sheetName);
    target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;

    QStringList shared;
    if (const auto sst = zip.entry(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(*sst);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") shared << stringItem(x);
        }
        if (x.hasError()) return fault(ReadFault::Corrupt, path, sheetName);
    }

    if (zip.damaged()) return fault(ReadFault::Corrupt, path, sheetName);

    QHash<int, QString> customFormats;
    QVector<int> styleFormat;  // cellXfs index -> numFmtId
    if (const auto styles = zip.entry(QStringLiteral("xl/styles.xml"))) {
        QXmlStreamReader x(*styles);
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"numFmt")
                    customFormats.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                         x.attributes().value(QLatin1String("formatCode")).toString());
                else if (x.name() == u"cellXfs") inXfs = true;
                else if (inXfs && x.name() == u"xf") styleFormat << x.attributes().value(QLatin1String("numFmtId")).toInt();
            } else if (x.isEndElement() && x.name() == u"cellXfs") {
                inXfs = false;
            }
        }
        if (x.hasError()) return fault(ReadFault::Corrupt, path, sheetName);
    }

    // Styles that cannot be read would turn every time into a plain number.
    if (zip.damaged()) return fault(ReadFault::Corrupt, path, sheetName);

    const auto sheetXml = zip.entry(target);
    if (!sheetXml) return fault(ReadFault::Corrupt, path, sheetName);

    Sheet sheet;
    QXmlStreamReader x(*sheetXml);
    int row = 0, nextCol = 1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"row") {
            const auto number = x.attributes().value(QLatin1String("r"));
            const std::optional<int> r = number.isEmpty() ? std::optional<int>(row + 1) : boundedNumber(number, kMaxRow);
            if (!r || *r > kMaxRow) return fault(ReadFault::Corrupt, path, sheetName);
            row = *r;
            nextCol = 1;
            continue;
        }
        if (x.name() != u"c") continue;
        const auto attrs = x.attributes();
        int r = row, c = nextCol;
        const auto ref = attrs.value(QLatin1String("r"));
        if (!ref.isEmpty() && !parseRef(ref, r, c)) return fault(ReadFault::Corrupt, path, sheetName);
        // A cell before any row, or past the last column.
        if (r < 1 || c > kMaxColumn) return fault(ReadFault::Corrupt, path, sheetName);
        nextCol = c + 1;
        const QString type = attrs.value(QLatin1String("t")).toString();
        const int style = attrs.value(QLatin1String("s")).toInt();
        QString value, inlineText;
        bool hasInline = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"v") value = x.readElementText();
                else if (x.name() == u"is") {
                    inlineText = stringItem(x);
                    hasInline = true;
                }
            } else if (x.isEndElement() && x.name() == u"c") {
                break;
            }
        }
        QString text;
        if (type == u"s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (!ok || i < 0 || i >= shared.size()) return fault(ReadFault::Corrupt, path, sheetName);
            text = shared[i];
        } else if (type == u"inlineStr") {
            text = hasInline ? inlineText : value;
        } else if (type == u"str" || type == u"e") {
            text = value;
        } else if (type == u"b") {
            text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double v = value.toDouble(&ok);
            if (!ok) return fault(ReadFault::Corrupt, path, sheetName);
            const int fmt = style >= 0 && style < styleFormat.size() ? styleFormat[style] : 0;
            text = numberText(v, fmt, customFormats.value(fmt), date1904);
        }
        if (!text.isEmpty()) sheet.set(r, c, text);
    }
    if (x.hasError()) return fault(ReadFault::Corrupt, path, sheetName);
    SheetRead out;
    out.sheet = std::move(sheet);
    return out;
}

// ---- .xls -----------------------------------------------------------------

struct Xls {
    const void* h = nullptr;
    ~Xls() {
        if (h) mod::office().freexl_close(h);
    }
};

// An encrypted Office Open XML workbook is a compound file holding an
// "EncryptedPackage" stream; its directory names are UTF-16.
bool compoundHoldsEncryptedPackage(const QByteArray& bytes) {
    static const QByteArray name = [] {
        QByteArray n;
        for (char c : QByteArrayLiteral("EncryptedPackage")) {
            if (!c) break;
            n.append(c);
            n.append('\0');
        }
        return n;
    }();
    return bytes.contains(name);
}

// A password-protected workbook stream begins with its BOF record (type
// 0x0809, 16 bytes) followed at once by a FILEPASS record (type 0x002F).
// Both lie in the stream's first sector, so they stand side by side in the
// file too.
bool holdsFilePass(const QByteArray& bytes) {
    static const QByteArray bof = QByteArrayLiteral("\x09\x08\x10\x00");
    for (qsizetype at = bytes.indexOf(bof); at >= 0; at = bytes.indexOf(bof, at + 1))
        if (at + 22 <= bytes.size() && bytes[at + 20] == '\x2F' && bytes[at + 21] == '\0') return true;
    return false;
}

SheetRead readXls(const QString& path, const QString& sheetName, const QByteArray& bytes) {
    if (compoundHoldsEncryptedPackage(bytes)) return fault(ReadFault::Encrypted, path, sheetName);
    Xls xls;
    const int rc = mod::office().freexl_open(QFile::encodeName(path).constData(), &xls.h);
    // FreeXL opens a password-protected workbook without a handle, and some
    // damaged ones too: only a workbook that carries the password record is
    // called encrypted, any other is damaged.
    if (rc == FREEXL_BIFF_OBFUSCATED || (rc == FREEXL_OK && !xls.h)) {
        xls.h = nullptr;
        const bool password = rc == FREEXL_BIFF_OBFUSCATED || holdsFilePass(bytes);
        return fault(password ? ReadFault::Encrypted : ReadFault::Corrupt, path, sheetName);
    }
    if (rc != FREEXL_OK) {
        xls.h = nullptr;
        return fault(ReadFault::Corrupt, path, sheetName);
    }
    unsigned int info = 0;
    if (mod::office().freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fault(ReadFault::Encrypted, path, sheetName);
    unsigned int count = 0;
    if (mod::office().freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return fault(ReadFault::Corrupt, path, sheetName);
    int index = -1;
    for (unsigned int i = 0; i < count && index < 0; ++i) {
        const char* n = nullptr;
        if (mod::office().freexl_get_worksheet_name(xls.h, static_cast<unsigned short>(i), &n) == FREEXL_OK && n &&
            QString::fromUtf8(n) == sheetName)
            index = int(i);
    }
    if (index < 0) return fault(ReadFault::NoSheet, path, sheetName);
    if (mod::office().freexl_select_active_worksheet(xls.h, static_cast<unsigned short>(index)) != FREEXL_OK)
        return fault(ReadFault::Corrupt, path, sheetName);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (mod::office().freexl_worksheet_dimensions(xls.h, &rows, &cols) != FREEXL_OK)
        return fault(ReadFault::Corrupt, path, sheetName);
    // The stored numbers, for the time cells whose whole days FreeXL drops.
    const XlsNumbers numbers = xlsNumbers(bytes, sheetName);
    Sheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (mod::office().freexl_get_cell_value(xls.h, r, c, &v) != FREEXL_OK)
                return fault(ReadFault::Corrupt, path, sheetName);
            QString text;
            switch (v.type) {
                case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: text = plainNumber(v.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
                default: break;
            }
            if (v.type == FREEXL_CELL_DATE) text.replace(u'-', u'.');
            // FreeXL gives every time with its seconds and does not say
            // whether the cell's format shows them; whole minutes read as
            // the "hh:mm" a time cell usually shows.
            if (v.type == FREEXL_CELL_TIME && text.size() == 8 && text.endsWith(QLatin1String(":00"))) text.chop(3);
            // A day or more under an elapsed-time format ("25:30" under
            // "[h]:mm") reads from the number and its format, as an .xlsx
            // cell does.
            if (const auto n = numbers.cells.constFind(xlsCellKey(r, c)); n != numbers.cells.constEnd() && n->value >= 1.0) {
                const FormatInfo f = classify(n->formatId, n->code);
                if (f.kind == FormatKind::Time && f.elapsed) text = numberText(n->value, n->formatId, n->code, numbers.date1904);
            }
            if (!text.isEmpty()) sheet.set(int(r) + 1, int(c) + 1, text);
        }
    }
    SheetRead out;
    out.sheet = std::move(sheet);
    return out;
}

}  // namespace

QString Sheet::cell(int row, int column) const { return cells_.value(key(row, column)); }

void Sheet::set(int row, int column, const QString& text) { cells_.insert(key(row, column), cellSized(text)); }

QString numberText(double value, int formatId, const QString& code, bool date1904) {
    const FormatInfo f = classify(formatId, code);
    // A date or time past the year 9999 (or before 1900) is no date: the
    // number is shown as it is, and nothing overflows converting it.
    constexpr double kLastSerial = 2958466.0;
    if (!std::isfinite(value) || std::fabs(value) >= kLastSerial) return plainNumber(value);
    switch (f.kind) {
        case FormatKind::Time: return timeText(value, f);
        case FormatKind::Date: return serialDate(value, date1904).toString(QStringLiteral("yyyy.MM.dd"));
        case FormatKind::DateTime:
            return serialDate(value, date1904).toString(QStringLiteral("yyyy.MM.dd")) + u' ' + timeText(value, f);
        case FormatKind::Number: break;
    }
    return plainNumber(value);
}

SheetRead readSheet(const QString& path, const QString& sheetName) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fault(ReadFault::Unreadable, path, sheetName);
    // The signature tells the kind; only a compound file is read whole here,
    // to look for the stream an encrypted workbook keeps its package in.
    const QByteArray head = file.peek(8);
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04"))) return readXlsx(path, sheetName);
    if (head.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))) {
        if (zip_uint64_t(file.size()) > kMaxWorkbookBytes) return fault(ReadFault::Corrupt, path, sheetName);
        const QByteArray bytes = file.readAll();
        file.close();
        return readXls(path, sheetName, bytes);
    }
    return fault(ReadFault::Corrupt, path, sheetName);
}

}  // namespace office
