#include "hr/sick/certificate_list.h"

#include "storage/values.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <optional>

namespace hr::sick {

namespace {

// The element of each item, by local name.
enum class Item { None, Code, Type, Series, Number, From, To, Reason, Pay };

Item itemOf(QStringView local) {
    static const std::pair<QLatin1String, Item> items[] = {
        {QLatin1String("AsmensKodas"), Item::Code},
        {QLatin1String("PazymejimoTipas"), Item::Type},
        {QLatin1String("PazymejimoSerija"), Item::Series},
        {QLatin1String("PazymejimoNumeris"), Item::Number},
        {QLatin1String("LaikotarpisNuo"), Item::From},
        {QLatin1String("LaikotarpisIki"), Item::To},
        {QLatin1String("NedarbingumoPriezastis"), Item::Reason},
        {QLatin1String("ArReikiaDraudejuiMoketi"), Item::Pay},
    };
    for (const auto& [name, item] : items)
        if (local == name) return item;
    return Item::None;
}

int32_t dateOf(QStringView text) {
    const QStringView t = text.trimmed().left(10);
    // The list's own form, "2024-03-01", read directly; anything else as the
    // date parser reads that pattern.
    auto digit = [&t](int i) {
        return t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9') ? t.at(i).unicode() - u'0' : -1;
    };
    if (t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
        const int n[] = {digit(0), digit(1), digit(2), digit(3), digit(5), digit(6), digit(8), digit(9)};
        if (std::all_of(std::begin(n), std::end(n), [](int v) { return v >= 0; })) {
            const int y = n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3];
            const QDate d(y, n[4] * 10 + n[5], n[6] * 10 + n[7]);
            if (y > 0) return d.isValid() ? st::dayNumber(d) : 0;
        }
    }
    const QDate d = QDate::fromString(t.toString(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? st::dayNumber(d) : 0;
}

// A certificate number: a whole number a stored number holds, from 1 up.
void takeNumber(ListedCertificate& c, QStringView text) {
    const QStringView t = text.trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    c.number = ok ? v : 0;
    if (!ok || v < 1 || v > std::numeric_limits<int32_t>::max())
        c.refused = QStringLiteral(" : neteisingas biuletenio numeris (") + t.left(24).toString() + QLatin1Char(')');
}

// Takes an element's whole text into the certificate.
void take(ListedCertificate& c, Item i, QStringView text) {
    switch (i) {
        case Item::Code: c.code = text.trimmed().toString(); break;
        case Item::Type: c.type = certificateType(text); break;
        case Item::Series: c.series = text.left(2).toString(); break;
        case Item::Number: takeNumber(c, text); break;
        case Item::From: c.from = dateOf(text); break;
        case Item::To: c.to = dateOf(text); break;
        case Item::Reason: c.reason = incapacityReason(text); break;
        case Item::Pay: c.pay = employerNotPaying(text); break;
        default: break;
    }
}

// What a complete certificate element cannot be.  A number left out is as
// wrong as a wrong one; a period the import finds wrong itself (no date,
// the end first) is left to it.
void judge(ListedCertificate& c, bool numbered) {
    if (!numbered) c.refused = QStringLiteral(" : nėra biuletenio numerio");
    if (c.refused.isEmpty() && c.from && c.to >= c.from && c.to - c.from + 1 > kMaxCertificateDays)
        c.refused = QStringLiteral(" : per ilgas laikotarpis: leidžiama iki %1 dienų").arg(kMaxCertificateDays);
}

QString failed(const QString& fileName, qint64 line, const QString& why) {
    return QStringLiteral("Bylos \"%1\" nuskaityti nepavyko (%2 eilutė): %3").arg(fileName).arg(line).arg(why);
}

QString tooLong() { return QStringLiteral("per ilgas tekstas: leidžiama iki %1 ženklų").arg(kMaxListText); }
QString tooLarge() { return QStringLiteral("byla per didelė: leidžiama iki %1 MB").arg(kMaxListMegabytes); }

// Watches the bytes of a list before the XML reader is given them, for what
// the reader would keep whole in memory, or weigh against each other, before
// it reports a token: a text, a value, a comment or a name longer than
// kMaxListText characters, an element of more than kMaxListAttributes
// attributes, a file longer than kMaxListBytes.  It tells only where markup
// begins and ends and where a value is quoted; the reader judges the rest.
class ByteWatch {
public:
    // How many of the n bytes the reader may be given: all of them, or those
    // before the first that passes a bound (`why` then names the bound and
    // `line` is its line).
    qsizetype pass(const char* p, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            if (total_ == kMaxListBytes) return stop(i, tooLarge());
            ++total_;
            const uint8_t b = uint8_t(p[i]);
            if (!step(b)) return i;
            if (b == '\n') ++line;
        }
        return n;
    }
    QString why;
    qint64 line = 1;

private:
    enum State { Text, Open, Tag, Value, Bang, Comment, CData, Pi, Decl };
    qsizetype stop(qsizetype at, const QString& reason) {
        why = reason;
        return at;
    }
    bool refuse(const QString& reason) {
        why = reason;
        return false;
    }
    // One more character of the run (a UTF-8 sequence counts once).
    bool count(uint8_t b) { return (b & 0xC0) == 0x80 || ++run_ <= kMaxListText || refuse(tooLong()); }
    bool step(uint8_t b) {
        const uint8_t before = last_, beforeThat = lastButOne_;
        lastButOne_ = last_;
        last_ = b;
        switch (state_) {
            case Text:
                if (b != '<') return count(b);
                state_ = Open;
                run_ = 0;
                return true;
            case Open:
                if (b == '!' || b == '?') {
                    state_ = b == '!' ? Bang : Pi;
                    return true;
                }
                state_ = Tag;
                start_ = b != '/';
                attributes_ = 0;
                return count(b);
            case Tag:
                if (b == '>') {
                    state_ = Text;
                    run_ = 0;
                } else if (b == '"' || b == '\'') {
                    state_ = Value;
                    quote_ = b;
                    run_ = 0;
                } else if (b == '=' && start_) {
                    run_ = 0;
                    if (++attributes_ > kMaxListAttributes)
                        return refuse(QStringLiteral("elemente per daug atributų: leidžiama iki %1").arg(kMaxListAttributes));
                } else {
                    return count(b);
                }
                return true;
            case Value:
                if (b != quote_) return count(b);
                state_ = Tag;
                run_ = 0;
                return true;
            case Bang:
                state_ = b == '-' ? Comment : b == '[' ? CData : Decl;
                brackets_ = 0;
                return true;
            case Comment:
            case CData:
            case Pi:
            case Decl: {
                const bool ends = b == '>' && (state_ == Comment ? before == '-' && beforeThat == '-'
                                               : state_ == CData ? before == ']' && beforeThat == ']'
                                               : state_ == Pi    ? before == '?'
                                                                 : brackets_ == 0);
                if (state_ == Decl) brackets_ += b == '[' ? 1 : b == ']' ? -1 : 0;
                if (!ends) return count(b);
                state_ = Text;
                run_ = 0;
                return true;
            }
        }
        return true;
    }
    State state_ = Text;
    qint64 total_ = 0;
    int run_ = 0;         // characters of the current text, value, name or comment
    int attributes_ = 0;  // of the start tag being read
    bool start_ = false;  // the tag being read is a start tag
    uint8_t quote_ = 0;
    uint8_t last_ = 0, lastButOne_ = 0;
    int brackets_ = 0;  // open '[' of a declaration
};

}  // namespace

CertificateList readCertificateList(QIODevice& in, const QString& fileName) {
    CertificateList out;
    if (!in.isSequential() && in.size() > kMaxListBytes) {
        out.error = QStringLiteral("Bylos \"%1\" nuskaityti nepavyko: %2").arg(fileName, tooLarge());
        return out;
    }
    auto refuse = [&out, &fileName](qint64 line, const QString& why) {
        out.error = failed(fileName, line, why);
        out.certificates.clear();
        return out;
    };
    QXmlStreamReader x;
    // Nothing outside the file is read: no entity is ever resolved.
    x.setEntityResolver(nullptr);
    // The reader is given the file a piece at a time, each piece watched
    // first; it keeps only what it has not reported yet.
    ByteWatch watch;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    bool given = false;  // the reader has had all it may have
    bool readFailed = false;
    std::optional<ListedCertificate> cur;
    bool numbered = false;
    // The item element whose text is being read, the elements open inside
    // it (their text is its text too) and its text so far.  The reader's
    // text is taken where it lies; one buffer serves every element.
    Item item = Item::None;
    int inner = 0, depth = 0;
    QString text;
    bool any = false;
    // The next piece of the file to the reader; false when there is none
    // it may have.
    auto feed = [&] {
        if (given) return false;
        const qint64 n = in.read(piece.data(), piece.size());
        if (n <= 0) {
            given = true;
            readFailed = n < 0;
            return false;
        }
        const qsizetype passed = watch.pass(piece.constData(), n);
        given = passed < n;
        if (passed > 0) x.addData(QByteArray(piece.constData(), passed));
        return passed > 0;
    };
    for (;;) {
        if (x.atEnd()) {
            // The reader has told all it was given: the next piece, if any.
            if (x.error() != QXmlStreamReader::PrematureEndOfDocumentError || !feed()) break;
            continue;
        }
        const QXmlStreamReader::TokenType token = x.readNext();
        switch (token) {
            case QXmlStreamReader::DTD: return refuse(x.lineNumber(), QStringLiteral("byloje yra dokumento tipo aprašas (DTD)"));
            case QXmlStreamReader::EntityReference: return refuse(x.lineNumber(), QStringLiteral("byloje yra nuoroda į esybę"));
            case QXmlStreamReader::StartElement:
                any = true;
                if (++depth > kMaxListDepth)
                    return refuse(x.lineNumber(),
                                  QStringLiteral("per daug įdėtų elementų: leidžiama iki %1 lygių").arg(kMaxListDepth));
                if (item != Item::None) {
                    ++inner;
                } else if (x.name() == QLatin1String("Eilute")) {
                    cur = ListedCertificate{};
                    numbered = false;
                } else if (cur && (item = itemOf(x.name())) != Item::None) {
                    text.resize(0);
                }
                break;
            case QXmlStreamReader::Characters:
                if (item != Item::None) {
                    text += x.text();
                    if (text.size() > kMaxListText) return refuse(x.lineNumber(), tooLong());
                }
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                if (item != Item::None) {
                    if (inner > 0) {
                        --inner;
                    } else {
                        take(*cur, item, text);
                        numbered = numbered || item == Item::Number;
                        item = Item::None;
                    }
                } else if (x.name() == QLatin1String("Eilute") && cur) {
                    if (out.certificates.size() == size_t(kMaxListCertificates))
                        return refuse(x.lineNumber(),
                                      QStringLiteral("per daug biuletenių: leidžiama iki %1").arg(kMaxListCertificates));
                    judge(*cur, numbered);
                    out.certificates.push_back(std::move(*cur));
                    cur.reset();
                }
                break;
            default: break;
        }
    }
    if (readFailed) {
        out.error = QStringLiteral("Bylos \"%1\" nuskaityti nepavyko: %2").arg(fileName, in.errorString());
        out.certificates.clear();
        return out;
    }
    // What lay before a bound was well-formed: the bound is the reason.
    if (!watch.why.isEmpty() && x.error() == QXmlStreamReader::PrematureEndOfDocumentError) return refuse(watch.line, watch.why);
    if (x.hasError() || !any) return refuse(x.lineNumber(), x.hasError() ? x.errorString() : QStringLiteral("byla tuščia"));
    return out;
}

CertificateList readCertificateList(const QByteArray& bytes, const QString& fileName) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return readCertificateList(in, fileName);
}

CertificateList readCertificateList(const QString& path) {
    QFile f(path);
    if (path.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly)) {
        CertificateList out;
        out.error = QStringLiteral("Bylos \"%1\" atidaryti nepavyko: %2").arg(path, f.errorString());
        return out;
    }
    return readCertificateList(f, path);
}

int certificateType(QStringView type) {
    if (type.contains(QLatin1String("Nedarbingumo"))) return 1;
    if (type.contains(QLatin1String("tumo atostog"))) return 2;
    return 0;
}

int incapacityReason(QStringView reason) {
    if (reason.contains(QLatin1String("Liga"))) return 1;
    if (reason.contains(QLatin1String("Ligonio slaugymas"))) return 2;
    if (reason.contains(QLatin1String("Nelaimingas atsitikimas buityje")) ||
        reason.contains(QLatin1String("Nelaimingas atsitikimas darbe, kelyje")))
        return 1;
    return 0;
}

int employerNotPaying(QStringView pay) {
    if (pay.contains(QLatin1String("Taip")) || !pay.contains(QLatin1String("Ne"))) return 0;
    return pay.contains(QLatin1String("(4)")) ? 2 : 1;
}

}  // namespace hr::sick
