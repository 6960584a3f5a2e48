// The fill of a template's bracket markers: a 4,000,000-character RTF
// document as LibreOffice writes it, with 10,000 markers (every tenth split
// over two languages, the names' letters escaped) and a trip block of 50
// lines, filled beside one plain copy of the same text, in alternating
// rounds (BENCH_REPS, 11 by default), medians.  The engine is measured with
// values from a table (its goal: at most three copies' time) and then with
// the template vocabulary over a data folder with a trip order of 50
// employees; BENCH_PG (or SUITE_TEST_PG) puts that folder on the server.
#include "bench_employees.h"
#include "bench_store.h"
#include "hr/documents/field_values.h"
#include "hr/documents/template_fill.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCoreApplication>
#include <QHash>

#include <cstdio>

namespace {

// A target rather than an exact length: document() pads its paragraphs towards it and allows only
// roughly for the markers.
constexpr qsizetype kSize = 4000000;
constexpr int kMarkers = 10000;
// Sets both the block count that Table reports and the number of trip lines stored, so the two
// fills expand the block over the same count.
constexpr int kLines = 50;

// Installed for as long as the object lives and taken out before it goes, so the seam never points
// at a dead object. A question gets its default answer at once, which lets the benchmark run
// unattended.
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
    // The name "vardas" broken in two by group ends and language changes; the pieces must be
    // joined again to be recognised.
    const QString split = QStringLiteral("[}{\\loch\\lang1063\\loch\nvar}{\\loch\\lang1033\\loch\ndas}{\\loch\n]");
    const QString block = QStringLiteral("[keprad] [vardas] [pavard\\u279\\'3f] ([kpryyyy.mm.dd]) [kpbyyyy.mm.dd];[kepab]");
    // The block holds four value markers between its two keywords, so 9,996 outside and 4 inside
    // make 10,000; the keywords are not counted.
    const int outside = kMarkers - 4;
    QString doc = head;
    doc.reserve(kSize + 4096);
    // Filler text so that the document reaches its size.
    const qsizetype fixed = head.size() + qsizetype(outside) * (para.size() + 12) + block.size();
    // Filler for each paragraph: (4,000,000 - 1,279,653) / 9,996 gives 272 characters. The lower
    // bound of 0 keeps truncate() valid if the fixed parts alone exceed the target.
    const qsizetype fill = std::max<qsizetype>(0, (kSize - fixed) / outside);
    QString text;
    while (text.size() < fill) text += QStringLiteral("i\\u353\\'9aleid\\u382\\'9eiamas atostog\\u371\\'3f ");
    text.truncate(fill);
    for (int i = 0; i < outside; ++i) {
        if (i == outside / 2) doc += block;
        doc += para;
        // The split form replaces markers[0] at i = 0, 10, 20; at i = 5, 15, 25 the same name
        // stands whole.
        doc += i % 10 == 0 ? split : markers[i % 5];
        doc += QStringLiteral(" ") + text + QStringLiteral("}\n");
    }
    doc += QStringLiteral("\\par }");
    return doc;
}

// Answers from memory, so the engine's time holds no store access. The values depend on the name
// alone and are the same on every line of the block.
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

// Copy and fill take turns within a round, so a change in the machine's load touches both medians.
// The size kept is that of the last round's output.
template <typename Fill>
Rounds alternateWithCopy(const QString& doc, int reps, Fill fill) {
    Rounds r;
    qsizetype sink = 0;
    for (int i = 0; i < reps; ++i) {
        double t0 = benchNow();
        {
            // Built from pointer and length to force a real copy; copying the QString itself would
            // only share its data. The inner scope puts the release of the copy inside its time
            // too.
            QString c(doc.constData(), doc.size());
            sink += c.size();
        }
        r.copy.push_back(benchNow() - t0);
        t0 = benchNow();
        const QString out = fill();
        r.fill.push_back(benchNow() - t0);
        r.out = out.size();
    }
    // Uses the sum so that the copies cannot be dropped as dead work.
    if (sink == 0) std::printf("?");
    return r;
}

void print(const char* backend, const char* name, const Rounds& r) {
    // Seconds become milliseconds; the ratio is fill over copy, so 6 ms beside 2 ms prints 3.00.
    const double c = median(r.copy) * 1000, f = median(r.fill) * 1000;
    std::printf("%-10s %-34s %10.2f %10.2f %7.2f %12lld\n", backend, name, f, c, c > 0 ? f / c : 0.0, (long long)r.out);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Defaults seam;
    // Unset, zero or unreadable gives 11 rounds, and a negative number gives 1, since median()
    // needs at least one value.
    const int reps = std::max(1, qEnvironmentVariableIntValue("BENCH_REPS") ? qEnvironmentVariableIntValue("BENCH_REPS") : 11);
    const QString doc = document();
    std::printf("document: %lld characters, %d markers, a block of %d lines\n", (long long)doc.size(), kMarkers, kLines);
    std::printf("%-10s %-34s %10s %10s %7s %12s\n", "backend", "case", "fill ms", "copy ms", "ratio", "filled size");

    Table table;
    QString few = doc;
    // One character for another keeps the length, so this row shows the cost of passing over the
    // text when no bracket opens a marker.
    few.replace(QLatin1Char('['), QLatin1Char('<'));
    print("-", "scan, no markers", alternateWithCopy(few, reps, [&] {
              hr::docs::TemplateFill f(table);
              f.scan(few);
              // The scan cases produce no text, so their filled size prints as 0.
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
    // SABL_LAUKAI is handed the context but no employee, so the card of employee 1 is read into
    // the context's record before the rounds start.
    z.clear();
    z.rec.TN = 1;
    z.get(db::ZM01D::TN_KEY);
    print(b.backendName(), "SABL_LAUKAI, trip template", alternateWithCopy(doc, reps, [&] {
              // The fill works in place, so each round starts from a fresh QString; doc stays
              // unchanged, and the copy made at the first write counts in the fill's time.
              QString d = doc;
              hr::docs::SABL_LAUKAI(*b.ctx, d, 12);
              return d;
          }));
    return 0;
}
