// The fill of a template's bracket markers: a 4,000,000-character RTF
// document as LibreOffice writes it, with 10,000 markers (every tenth split
// over two languages, the names' letters escaped) and a trip block of 50
// lines, filled beside one plain copy of the same text, in alternating
// rounds (BENCH_REPS, 11 by default), medians.  The engine is measured with
// values from a table (its goal: at most three copies' time) and then with
// the template vocabulary over a data folder with a trip order of 50
// employees, and with the vacation orders' vocabulary (the same goal);
// BENCH_PG (or SUITE_TEST_PG) puts that folder on the server.
//
// Then a Word template of 5 MB (a 4 MB picture and 200 text boxes, each in
// both its forms) read, filled and saved as a document, beside a plain
// libzip copy of the same package that reads and writes every entry (its
// goal: at most two copies' time).
#include "bench_employees.h"
#include "bench_store.h"
#include "hr/documents/field_values.h"
#include "hr/documents/template_fill.h"
#include "hr/documents/word_fill.h"
#include "modules/office.h"
#include "office/word_document.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qsizetype kSize = 4000000;
constexpr int kMarkers = 10000;
constexpr int kLines = 50;

struct Defaults final : ui::MessageSeam {
    Defaults() { ui::setMessageSeam(this); }
    ~Defaults() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override { return m.defaultButton; }
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

// The document: a paragraph of text around each marker outside the block,
// the block in the middle.
QString document() {
    const QString head =
        QStringLiteral("{\\rtf1\\ansi\\deff3\\adeflang1025\n{\\fonttbl{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif;}}\n");
    const QString para = QStringLiteral(
        "\\par \\pard\\plain \\s0\\rtlch\\af5\\afs24\\alang1081 \\ltrch\\lang1033\\langfe2052\\hich\\af3\\loch"
        "\\ql\\ltrpar{\\loch\nDarbuotojas ");
    const QString markers[] = {QStringLiteral("[vardas]"), QStringLiteral("[pavard\\u279\\'3f]"), QStringLiteral("[knr]"),
                               QStringLiteral("[kyyyymmmmdd]"), QStringLiteral("[nezinomas]")};
    const QString split = QStringLiteral("[}{\\loch\\lang1063\\loch\nvar}{\\loch\\lang1033\\loch\ndas}{\\loch\n]");
    const QString block = QStringLiteral("[keprad] [vardas] [pavard\\u279\\'3f] ([kpryyyy.mm.dd]) [kpbyyyy.mm.dd];[kepab]");
    const int outside = kMarkers - 4;
    QString doc = head;
    doc.reserve(kSize + 4096);
    // Filler text so that the document reaches its size.
    const qsizetype fixed = head.size() + qsizetype(outside) * (para.size() + 12) + block.size();
    const qsizetype fill = std::max<qsizetype>(0, (kSize - fixed) / outside);
    QString text;
    while (text.size() < fill) text += QStringLiteral("i\\u353\\'9aleid\\u382\\'9eiamas atostog\\u371\\'3f ");
    text.truncate(fill);
    for (int i = 0; i < outside; ++i) {
        if (i == outside / 2) doc += block;
        doc += para;
        doc += i % 10 == 0 ? split : markers[i % 5];
        doc += QStringLiteral(" ") + text + QStringLiteral("}\n");
    }
    doc += QStringLiteral("\\par }");
    return doc;
}

class Table final : public hr::docs::Vocabulary {
public:
    hr::docs::BlockKeywords blockKeywords() const override { return {QStringLiteral("keprad"), QStringLiteral("kepab")}; }
    std::optional<QString> value(const QString& name) override {
        static const QHash<QString, QString> v{{QStringLiteral("vardas"), QStringLiteral("Jonas")},
                                               {QString::fromUtf8("pavardė"), QString::fromUtf8("Žukauskas")},
                                               {QStringLiteral("knr"), QStringLiteral("K-15")},
                                               {QStringLiteral("kyyyymmmmdd"), QString::fromUtf8("2024 m. gegužės 5 d.")},
                                               {QStringLiteral("kpryyyy.mm.dd"), QStringLiteral("2024-05-06")},
                                               {QStringLiteral("kpbyyyy.mm.dd"), QStringLiteral("2024-05-08")}};
        auto it = v.find(name);
        if (it == v.end()) return std::nullopt;
        return it.value();
    }
    int beginBlock() override { return kLines; }
};

struct Rounds {
    std::vector<double> copy, fill;
    qsizetype out = 0;
};

template <typename Fill>
Rounds alternateWithCopy(const QString& doc, int reps, Fill fill) {
    Rounds r;
    qsizetype sink = 0;
    for (int i = 0; i < reps; ++i) {
        double t0 = benchNow();
        {
            QString c(doc.constData(), doc.size());
            sink += c.size();
        }
        r.copy.push_back(benchNow() - t0);
        t0 = benchNow();
        const QString out = fill();
        r.fill.push_back(benchNow() - t0);
        r.out = out.size();
    }
    if (sink == 0) std::printf("?");
    return r;
}

// ---- the Word template

constexpr int kBoxes = 200;
constexpr int kPictureBytes = 4 * 1024 * 1024;

// One text box in both its forms, holding `marker`.
QByteArray box(int n, const QByteArray& marker) {
    const QByteArray content =
        "<w:txbxContent><w:p><w:pPr><w:pStyle w:val=\"FrameContents\"/></w:pPr><w:r><w:rPr><w:b/>"
        "<w:sz w:val=\"22\"/></w:rPr><w:t>" +
        marker + "</w:t></w:r></w:p><w:p><w:r><w:rPr/></w:r></w:p></w:txbxContent>";
    const QByteArray id = QByteArray::number(n);
    return "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor behindDoc=\"0\" simplePos=\"0\" "
           "locked=\"0\" layoutInCell=\"0\" allowOverlap=\"1\" relativeHeight=\"" +
           id +
           "\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset>"
           "</wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>"
           "<wp:extent cx=\"2160270\" cy=\"360045\"/><wp:wrapNone/><wp:docPr id=\"" +
           id + "\" name=\"Box" + id +
           "\"/><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
           "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvSpPr txBox=\"1\"/>"
           "<wps:spPr><a:prstGeom prst=\"rect\"/></wps:spPr><wps:txbx>" +
           content +
           "</wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice><mc:Fallback>"
           "<w:pict><v:rect style=\"position:absolute;width:170pt;height:28pt\"><v:textbox>" +
           content + "</v:textbox></v:rect></w:pict></mc:Fallback></mc:AlternateContent></w:r>";
}

// The package's entries: the parts a word processor writes, the boxes in
// paragraphs of text, and the picture.
std::vector<std::pair<QByteArray, QByteArray>> wordParts() {
    const QByteArray markers[] = {"SUTDATNR", "DARBPAV", "SUTP3_1", "SutDatNr", "SUTP10_1"};
    QByteArray body;
    for (int n = 1; n <= kBoxes; ++n)
        body += "<w:p><w:r><w:t xml:space=\"preserve\">Sutarties punktas " + QByteArray::number(n) + ": </w:t></w:r>" +
                box(n, markers[n % 5]) + "</w:p>";
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
        "xmlns:v=\"urn:schemas-microsoft-com:vml\" mc:Ignorable=\"wps\"><w:body>" +
        body + "<w:sectPr/></w:body></w:document>";
    QByteArray picture(kPictureBytes, Qt::Uninitialized);
    QRandomGenerator gen(7);
    gen.fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    return {{"[Content_Types].xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
             "ContentType=\"application/xml\"/><Default Extension=\"png\" ContentType=\"image/png\"/><Override "
             "PartName=\"/word/document.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/></Types>"},
            {"_rels/.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"word/document.xml\"/></Relationships>"},
            {"word/document.xml", document},
            {"word/media/image1.png", picture}};
}

bool writePackage(const QString& path) {
    const auto parts = wordParts();
    int err = 0;
    zip_t* z = mod::office().zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* s = mod::office().zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!s || mod::office().zip_file_add(z, name.constData(), s, ZIP_FL_ENC_UTF_8) < 0) return false;
    }
    return mod::office().zip_close(z) == 0;
}

// The limit: every entry read out of the package and written into a new one.
bool plainCopy(const QString& from, const QString& to) {
    int err = 0;
    zip_t* in = mod::office().zip_open(QFile::encodeName(from).constData(), ZIP_RDONLY, &err);
    zip_t* out = mod::office().zip_open(QFile::encodeName(to).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!in || !out) return false;
    std::vector<QByteArray> kept;
    const zip_int64_t n = mod::office().zip_get_num_entries(in, 0);
    kept.reserve(size_t(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        mod::office().zip_stat_init(&st);
        mod::office().zip_stat_index(in, zip_uint64_t(i), 0, &st);
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* f = mod::office().zip_fopen_index(in, zip_uint64_t(i), 0);
        if (!f || mod::office().zip_fread(f, bytes.data(), st.size) != zip_int64_t(st.size)) return false;
        mod::office().zip_fclose(f);
        kept.push_back(std::move(bytes));
        zip_source_t* s = mod::office().zip_source_buffer(out, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        if (!s || mod::office().zip_file_add(out, st.name, s, ZIP_FL_ENC_UTF_8) < 0) return false;
    }
    const bool ok = mod::office().zip_close(out) == 0;
    mod::office().zip_discard(in);
    return ok;
}

void print(const char* backend, const char* name, const Rounds& r) {
    const double c = median(r.copy) * 1000, f = median(r.fill) * 1000;
    std::printf("%-10s %-34s %10.2f %10.2f %7.2f %12lld\n", backend, name, f, c, c > 0 ? f / c : 0.0, (long long)r.out);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Defaults seam;
    const int reps = std::max(1, qEnvironmentVariableIntValue("BENCH_REPS") ? qEnvironmentVariableIntValue("BENCH_REPS") : 11);
    const QString doc = document();
    std::printf("document: %lld characters, %d markers, a block of %d lines\n", (long long)doc.size(), kMarkers, kLines);
    std::printf("%-10s %-34s %10s %10s %7s %12s\n", "backend", "case", "fill ms", "copy ms", "ratio", "filled size");

    Table table;
    QString few = doc;
    few.replace(QLatin1Char('['), QLatin1Char('<'));
    print("-", "scan, no markers", alternateWithCopy(few, reps, [&] {
              hr::docs::TemplateFill f(table);
              f.scan(few);
              return QString();
          }));
    print("-", "scan only", alternateWithCopy(doc, reps, [&] {
              hr::docs::TemplateFill f(table);
              f.scan(doc);
              return QString();
          }));
    print("-", "engine, values from a table",
          alternateWithCopy(doc, reps, [&] { return hr::docs::TemplateFill(table).fill(doc); }));

    BenchStore b;
    createAllTables(*b.ctx);
    addEmployees(*b.ctx, kLines);
    {
        auto& a = b.ctx->table<db::KOM_DIRA>();
        auto& l = b.ctx->table<db::KOM_DIRB>();
        a.open();
        l.open();
        a.clear();
        a.rec.ID = 1;
        a.rec.INR = QStringLiteral("K-15");
        a.rec.IDATA = st::dayNumber(2024, 5, 5);
        a.add();
        for (int i = 1; i <= kLines; ++i) {
            l.clear();
            l.rec.ID = 1;
            l.rec.TN = int16_t(i);
            l.rec.NUO = st::dayNumber(2024, 5, 6) + i;
            l.rec.IKI = l.rec.NUO.value() + 2;
            l.add();
        }
        l.close();
    }
    b.settle();
    ui::TableUse cards(b.ctx->table<db::ZM01D>());
    auto& z = b.ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    z.get(db::ZM01D::TN_KEY);
    print(b.backendName(), "SABL_LAUKAI, trip template", alternateWithCopy(doc, reps, [&] {
              QString d = doc;
              hr::docs::SABL_LAUKAI(*b.ctx, d, 12);
              return d;
          }));
    {
        auto& a = b.ctx->table<db::ATOST>();
        a.open();
        for (int k = 0; k < 3; ++k) {
            a.clear();
            a.rec.TN = 1;
            a.rec.AD = st::dayNumber(2024, 4, 20);
            a.rec.AN = QStringLiteral("V-9");
            a.rec.APR = st::dayNumber(2024, 5, 6) + 14 * k;
            a.rec.APB = a.rec.APR.value() + 13;
            a.rec.PAG = 10;
            a.rec.ID = 9000 + k;
            a.add();
        }
        a.rec.APR = st::dayNumber(2024, 5, 6);
        b.ctx->error().clear();
    }
    b.settle();
    ui::TableUse vacations(b.ctx->table<db::ATOST>());
    print(b.backendName(), "SABL_LAUKAI2, vacation order", alternateWithCopy(doc, reps, [&] {
              QString d = doc;
              hr::docs::SABL_LAUKAI2(*b.ctx, d, 6);
              return d;
          }));

    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("sablonas.dotx"));
    if (!writePackage(package)) {
        std::printf("the Word template could not be written\n");
        return 1;
    }
    const hr::docs::WordValues values = hr::docs::wordValues(*b.ctx);
    db::ZMSUT_Rec contract{};
    contract.UZMOK = QStringLiteral("Mėnesinis darbo užmokestis pagal pareigybės koeficientą");
    std::vector<double> copy, fill;
    int filled = 0;
    for (int i = 0; i < reps; ++i) {
        double t0 = benchNow();
        if (!plainCopy(package, dir.filePath(QStringLiteral("kopija.docx")))) return 1;
        copy.push_back(benchNow() - t0);
        t0 = benchNow();
        auto d = office::WordDocument::open(package, nullptr);
        if (!d) return 1;
        filled = 0;
        for (int n = 1;; ++n) {
            const std::optional<QString> text = d->shapeText(n);
            if (!text) break;
            if (const auto marker = hr::docs::boxMarker(*text))
                if (const auto v = hr::docs::wordMarkerValue(*marker, values, contract)) filled += d->setShapeText(n, *v);
        }
        if (!d->saveAs(dir.filePath(QStringLiteral("dokumentas.docx")), nullptr)) return 1;
        fill.push_back(benchNow() - t0);
    }
    const double c = median(copy) * 1000, f = median(fill) * 1000;
    std::printf("%-10s %-34s %10.2f %10.2f %7.2f %12d\n", "-", "Word template, 5 MB, 200 boxes", f, c, c > 0 ? f / c : 0.0,
                filled);
    return 0;
}
