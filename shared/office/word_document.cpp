#include "office/word_document.h"

#include "modules/office.h"
#include "office/zip_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <cctype>
#include <cstring>

namespace office {

namespace {

// What the parts read may unpack to together.  A template's text is far
// below it (a contract of a hundred pages with its text boxes is a few
// megabytes of XML); more is a damaged package or a decompression bomb,
// refused before it takes the memory it claims.
constexpr int kMaxPartMegabytes = 32;
constexpr std::uint64_t kMaxPartBytes = std::uint64_t(kMaxPartMegabytes) * 1024u * 1024u;
// Attributes (namespace declarations among them) one element may carry.  A
// Word document's root declares a few dozen namespaces and no element of
// it more; the XML reader's time grows with their square.
constexpr int kMaxAttributes = 256;

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kMc = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QString kV = QStringLiteral("urn:schemas-microsoft-com:vml");
const QString kWpg = QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingGroup");
const QString kWpc = QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas");
const QString kDocumentType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString kTemplateType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");

QString notWord(const QString& path) {
    return QStringLiteral("Byla %1 nėra Word dokumentas (.docx) arba yra sugadinta.").arg(QDir::toNativeSeparators(path));
}

QString tooLarge(const QString& path) {
    return QStringLiteral("Byla %1 per didelė šablonui: išpakuotas jos tekstas viršytų %2 MB.")
        .arg(QDir::toNativeSeparators(path))
        .arg(kMaxPartMegabytes);
}

QString tooManyAttributes(const QString& path) {
    return QStringLiteral("Byla %1 netinka šablonui: jos elementas turi daugiau nei %2 atributų.")
        .arg(QDir::toNativeSeparators(path))
        .arg(kMaxAttributes);
}

QString documentType(const QString& path, const QByteArray& declaration) {
    return QStringLiteral("Byla %1 netinka šablonui: joje yra dokumento tipo aprašas %2, kurio Word dokumentas neturi.")
        .arg(QDir::toNativeSeparators(path), QString::fromLatin1(declaration));
}

// The refusal of an XML text beyond what a Word part holds, naming the file
// `path`, found in one pass over the bytes before the XML reader sees them;
// empty when the text is within.  No element may carry more than
// kMaxAttributes attributes (an attribute is the "=" after its name,
// outside the quoted values), and no declaration may stand: a Word part
// never has a document type, and the entities one declares the reader
// expands at a cost no bound on the text limits.  Comments, character data
// and processing instructions are passed over.
QString outsideBounds(const QByteArray& xml, const QString& path) {
    const char* const begin = xml.constData();
    const char* const end = begin + xml.size();
    auto skipPast = [&](const char* from, const char* closing) {
        const qsizetype at = xml.indexOf(closing, from - begin);
        return at < 0 ? end : begin + at + qsizetype(std::strlen(closing));
    };
    const char* p = begin;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
        if (!p) break;
        const qsizetype left = end - p;
        if (left >= 4 && std::memcmp(p, "<!--", 4) == 0) p = skipPast(p + 4, "-->");
        else if (left >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) p = skipPast(p + 9, "]]>");
        else if (left >= 2 && p[1] == '?') p = skipPast(p + 2, "?>");
        else if (left >= 2 && p[1] == '!') {
            qsizetype n = 2;
            while (n < left && n < 12 && std::isalpha(static_cast<unsigned char>(p[n]))) ++n;
            return documentType(path, QByteArray(p, n));
        } else if (left >= 2 && p[1] == '/') p = skipPast(p + 2, ">");
        else {
            int attributes = 0;
            char quote = 0;
            for (++p; p < end; ++p) {
                const char c = *p;
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > kMaxAttributes) return tooManyAttributes(path);
                } else if (c == '>') {
                    ++p;
                    break;
                }
            }
        }
    }
    return {};
}

// The main document part's entry, from the package relationships.
QString mainPartName(const QByteArray& rels) {
    QXmlStreamReader x(rels);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"Relationship") continue;
        const auto a = x.attributes();
        if (!a.value(QLatin1String("Type")).endsWith(u"/officeDocument")) continue;
        QString target = a.value(QLatin1String("Target")).toString();
        while (target.startsWith(u'/')) target.remove(0, 1);
        return target;
    }
    return {};
}

// The content type the package declares for `part`.
QString contentTypeOf(const QByteArray& types, const QString& part) {
    QXmlStreamReader x(types);
    const QString name = u'/' + part;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Override" &&
            x.attributes().value(QLatin1String("PartName")).compare(name, Qt::CaseInsensitive) == 0)
            return x.attributes().value(QLatin1String("ContentType")).toString();
    }
    return {};
}

QString escaped(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&': out += QLatin1String("&amp;"); break;
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            default:
                // XML has no place for the other control characters.
                if (c.unicode() >= 0x20 || c == u'\t') out += c;
        }
    }
    return out;
}

// A text frame's content holding `value`, in the frame's own formatting.
QString frameContent(const QString& value, const QString& prefix, const QString& pPr, const QString& rPr) {
    const QString p = prefix.isEmpty() ? QString() : prefix + u':';
    QString out;
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
    for (const QString& line : v.split(u'\r')) {
        out += u'<' + p + QLatin1String("p>") + pPr + u'<' + p + QLatin1String("r>") + rPr;
        qsizetype from = 0;
        auto text = [&](qsizetype to) {
            if (to > from)
                out += u'<' + p + QLatin1String("t xml:space=\"preserve\">") + escaped(QStringView(line).mid(from, to - from)) +
                       QLatin1String("</") + p + QLatin1String("t>");
            from = to + 1;
        };
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'\t' || line[i] == u'\v') {
                text(i);
                out += u'<' + p + (line[i] == u'\t' ? QLatin1String("tab/>") : QLatin1String("br/>"));
            }
        }
        text(line.size());
        out += QLatin1String("</") + p + QLatin1String("r></") + p + QLatin1String("p>");
    }
    return out;
}

}  // namespace

std::optional<WordDocument> WordDocument::open(const QString& path, QString* message) {
    auto fail = [&](const QString& text) {
        if (message) *message = text;
        return std::nullopt;
    };
    if (path.trimmed().isEmpty()) return fail(QStringLiteral("Šablono byla nenurodyta."));
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("Šablono byla %1 nerasta.").arg(QDir::toNativeSeparators(path)));
    ZipReader zip(kMaxPartBytes);
    if (!zip.open(path, true)) return fail(notWord(path));
    const auto types = zip.entry(QStringLiteral("[Content_Types].xml"));
    const auto rels = zip.entry(QStringLiteral("_rels/.rels"));
    if (zip.overAllowance()) return fail(tooLarge(path));
    if (!types || !rels) return fail(notWord(path));
    for (const QByteArray* part : {&*types, &*rels})
        if (const QString refusal = outsideBounds(*part, path); !refusal.isEmpty()) return fail(refusal);
    WordDocument d;
    d.path_ = path;
    d.partName_ = mainPartName(*rels);
    const QString type = d.partName_.isEmpty() ? QString() : contentTypeOf(*types, d.partName_);
    if (type != kDocumentType && type != kTemplateType) return fail(notWord(path));
    d.fromTemplate_ = type == kTemplateType;
    d.contentTypes_ = *types;
    const auto main = zip.entry(d.partName_);
    if (zip.overAllowance()) return fail(tooLarge(path));
    if (!main || zip.damaged()) return fail(notWord(path));
    if (const QString refusal = outsideBounds(*main, path); !refusal.isEmpty()) return fail(refusal);
    // A byte-order mark is no part of the text the offsets count in.
    d.xml_ = QString::fromUtf8(main->startsWith("\xEF\xBB\xBF") ? main->mid(3) : *main);
    if (!d.parse()) return fail(notWord(path));
    return d;
}

bool WordDocument::parse() {
    QXmlStreamReader x(xml_);
    // The shape being read: from its outermost element until it closes.
    struct Candidate {
        int depth = 0;
        qsizetype from = 0;
        bool anchored = false, inlined = false, absolute = false, grouped = false;
        std::vector<Frame> frames;
    };
    std::optional<Candidate> c;
    int depth = 0;
    // Inside a text frame: its nesting, the paragraph and run depths.
    int frameDepth = 0, frameAt = 0, paragraphAt = 0, runAt = 0, textAt = 0;
    qsizetype pPrFrom = -1, rPrFrom = -1;
    int paragraphs = 0;
    auto tagStart = [&](qsizetype end) { return xml_.lastIndexOf(u'<', end - 1); };

    while (!x.atEnd()) {
        const auto token = x.readNext();
        const qsizetype at = qsizetype(x.characterOffset());
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView ns = x.namespaceUri();
            const QStringView name = x.name();
            if (!c) {
                if ((ns == kMc && name == u"AlternateContent") || (ns == kWp && name == u"anchor") ||
                    (ns == kW && name == u"pict")) {
                    c = Candidate();
                    c->depth = depth;
                    c->from = tagStart(at);
                }
            }
            if (!c) continue;
            if (frameDepth > 0) {
                if (ns == kW && name == u"txbxContent") ++frameDepth;
                if (frameDepth != 1) continue;
                Frame& f = c->frames.back();
                if (ns != kW) continue;
                if (name == u"p" && paragraphAt == 0) {
                    paragraphAt = depth;
                    if (paragraphs++ > 0) f.text += u'\r';
                } else if (name == u"pPr" && depth == paragraphAt + 1 && paragraphs == 1 && pPrFrom < 0) {
                    pPrFrom = tagStart(at);
                } else if (name == u"r" && runAt == 0) {
                    runAt = depth;
                } else if (name == u"rPr" && depth == runAt + 1 && rPrFrom < 0 && f.runProperties.isEmpty()) {
                    rPrFrom = tagStart(at);
                } else if (name == u"t" && runAt > 0) {
                    textAt = depth;
                } else if (name == u"tab" && runAt > 0) {
                    f.text += u'\t';
                } else if ((name == u"br" || name == u"cr") && runAt > 0) {
                    f.text += name == u"br" ? u'\v' : u'\r';
                }
                continue;
            }
            if (ns == kW && name == u"txbxContent") {
                if (c->grouped) continue;
                Frame f;
                f.tagTo = at;
                f.tagFrom = tagStart(at);
                f.prefix = x.prefix().toString();
                if (f.tagFrom < 0 || QStringView(xml_).mid(f.tagFrom + 1).startsWith(x.qualifiedName()) == false) return false;
                f.selfClosed = at >= 2 && xml_.at(at - 2) == u'/';
                f.innerFrom = at;
                c->frames.push_back(std::move(f));
                frameDepth = 1;
                frameAt = depth;
                paragraphs = 0;
                pPrFrom = rPrFrom = -1;
            } else if (ns == kWp && name == u"anchor") {
                c->anchored = true;
            } else if (ns == kWp && name == u"inline") {
                c->inlined = true;
            } else if ((ns == kWpg && name == u"wgp") || (ns == kV && name == u"group") || (ns == kWpc && name == u"wpc")) {
                c->grouped = true;
                c->frames.clear();
            } else if (ns == kV && x.attributes().value(QLatin1String("style")).contains(u"position:absolute")) {
                c->absolute = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (c && frameDepth > 0) {
                const QStringView ns = x.namespaceUri();
                const QStringView name = x.name();
                if (frameDepth == 1 && ns == kW) {
                    Frame& f = c->frames.back();
                    if (depth == frameAt) {
                        f.innerTo = f.selfClosed ? f.innerFrom : tagStart(at);
                        f.tagTo = at;
                        frameDepth = 0;
                    } else if (depth == paragraphAt && name == u"p") {
                        paragraphAt = 0;
                    } else if (depth == runAt && name == u"r") {
                        runAt = 0;
                    } else if (depth == textAt) {
                        textAt = 0;
                    } else if (name == u"pPr" && pPrFrom >= 0 && f.paragraphProperties.isEmpty()) {
                        f.paragraphProperties = xml_.mid(pPrFrom, at - pPrFrom);
                    } else if (name == u"rPr" && rPrFrom >= 0 && depth == runAt + 1 && f.runProperties.isEmpty()) {
                        f.runProperties = xml_.mid(rPrFrom, at - rPrFrom);
                    }
                } else if (ns == kW && name == u"txbxContent") {
                    --frameDepth;
                }
            }
            if (c && depth == c->depth) {
                if (c->anchored || (!c->inlined && c->absolute)) {
                    Shape s;
                    s.from = c->from;
                    s.frames = std::move(c->frames);
                    shapes_.push_back(std::move(s));
                }
                c.reset();
            }
            --depth;
        } else if (token == QXmlStreamReader::Characters) {
            if (c && frameDepth == 1 && textAt > 0) c->frames.back().text += x.text();
        }
    }
    return !x.hasError();
}

std::optional<QString> WordDocument::shapeText(int n) const {
    if (n < 1 || n > shapeCount() || shapes_[size_t(n - 1)].frames.empty()) return std::nullopt;
    const Shape& s = shapes_[size_t(n - 1)];
    return s.value ? *s.value : s.frames.front().text;
}

bool WordDocument::setShapeText(int n, const QString& value) {
    if (n < 1 || n > shapeCount() || shapes_[size_t(n - 1)].frames.empty()) return false;
    shapes_[size_t(n - 1)].value = value;
    return true;
}

QByteArray WordDocument::mainPart() const {
    QString out;
    out.reserve(xml_.size() + 1024);
    qsizetype pos = 0;
    for (const Shape& s : shapes_) {
        if (!s.value) continue;
        for (const Frame& f : s.frames) {
            const QString content = frameContent(*s.value, f.prefix, f.paragraphProperties, f.runProperties);
            if (f.selfClosed) {
                // "<w:txbxContent/>" opened to take the content.
                QString open = xml_.mid(f.tagFrom, f.tagTo - f.tagFrom);
                open.chop(2);
                out += QStringView(xml_).mid(pos, f.tagFrom - pos);
                out += open.trimmed() + u'>' + content + QLatin1String("</") + open.mid(1).section(u' ', 0, 0).trimmed() + u'>';
                pos = f.tagTo;
            } else {
                out += QStringView(xml_).mid(pos, f.innerFrom - pos);
                out += content;
                pos = f.innerTo;
            }
        }
    }
    out += QStringView(xml_).mid(pos);
    return out.toUtf8();
}

bool WordDocument::saveAs(const QString& path, QString* message) const {
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString& why) {
        if (message) *message = QStringLiteral("Nepavyko išsaugoti dokumento %1: %2").arg(shown, why);
        return false;
    };
    QByteArray package;
    {
        QFile src(path_);
        if (!src.open(QIODevice::ReadOnly)) return fail(src.errorString());
        package = src.readAll();
        if (src.error() != QFileDevice::NoError) return fail(src.errorString());
    }
    // The document is put together in memory; the one file written is
    // the document itself, whole or not at all.
    QString why;
    const std::optional<QByteArray> document = rewritten(package, &why);
    if (!document) return fail(why);
    // An unnamed file in the target's folder that takes the target's name
    // only once complete: a save that fails or is stopped leaves an earlier
    // file of that name as it was and nothing beside it.  A new file gets
    // the permissions the user's umask gives.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
    // A write cut short by a full disk or a file size limit reports no
    // error; writing the rest again brings the system's reason.  The flush
    // is asked for apart: the commit would take a write the flush found
    // short for a whole one.
    qsizetype written = 0;
    while (written < document->size()) {
        const qint64 n = out.write(document->constData() + written, document->size() - written);
        if (n <= 0) return fail(out.errorString());
        written += qsizetype(n);
    }
    if (!out.flush() || !out.commit()) return fail(out.errorString());
    return true;
}

std::optional<QByteArray> WordDocument::rewritten(const QByteArray& package, QString* why) const {
    const mod::Office& zip = mod::office();
    zip_error_t error;
    zip.zip_error_init(&error);
    auto failed = [&](zip_error_t* e) {
        *why = QString::fromLocal8Bit(zip.zip_error_strerror(e));
        zip.zip_error_fini(&error);
        return std::nullopt;
    };
    zip_source_t* source = zip.zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    if (!source) return failed(&error);
    zip_t* z = zip.zip_open_from_source(source, 0, &error);
    if (!z) {
        zip.zip_source_free(source);
        *why = notWord(path_);
        zip.zip_error_fini(&error);
        return std::nullopt;
    }
    // The archive written back goes into the source, kept past the close.
    zip.zip_source_keep(source);
    const QByteArray part = mainPart();
    QByteArray types = contentTypes_;
    if (fromTemplate_) types.replace(kTemplateType.toUtf8(), kDocumentType.toUtf8());
    auto replace = [&](const QString& name, const QByteArray& bytes) {
        const zip_int64_t index = zip.zip_name_locate(z, name.toUtf8().constData(), 0);
        if (index < 0) return false;
        zip_source_t* s = zip.zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!s) return false;
        if (zip.zip_file_replace(z, zip_uint64_t(index), s, 0) != 0) {
            zip.zip_source_free(s);
            return false;
        }
        return true;
    };
    if (!replace(partName_, part) || (fromTemplate_ && !replace(QStringLiteral("[Content_Types].xml"), types)) ||
        zip.zip_close(z) != 0) {
        *why = QString::fromLocal8Bit(zip.zip_strerror(z));
        zip.zip_discard(z);
        zip.zip_source_free(source);
        zip.zip_error_fini(&error);
        return std::nullopt;
    }
    zip_stat_t st;
    zip.zip_stat_init(&st);
    if (zip.zip_source_stat(source, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip.zip_source_open(source) != 0) {
        const auto r = failed(zip.zip_source_error(source));
        zip.zip_source_free(source);
        return r;
    }
    QByteArray out(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip.zip_source_read(source, out.data(), st.size);
    zip.zip_source_close(source);
    if (read != zip_int64_t(st.size)) {
        const auto r = failed(zip.zip_source_error(source));
        zip.zip_source_free(source);
        return r;
    }
    zip.zip_source_free(source);
    zip.zip_error_fini(&error);
    return out;
}

}  // namespace office
