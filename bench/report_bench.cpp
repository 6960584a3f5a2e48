// The band engine on a 1,000-row report with group breaks: from the data
// walk to all pages (also over 10,000 rows), and on to a PDF file.
#include "bench_folder.h"
#include "report/band.h"
#include "report/output.h"
#include "report/run.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

// Generates rows, walks them through a report layout and times the result, as pages alone or with
// the PDF written. The layout does not hold the data: its closures read the row through a pointer
// that render moves on before each detail call. The benchmarks build their rows before the timed
// loop and lay out the whole report anew in every iteration.
struct Row {
    int dept;
    QString name;
    st::Decimal amount;
};

std::vector<Row> rows(int n) {
    std::vector<Row> r;
    // Rows of a department stand together, 25 to each, so the group key changes only at a real
    // break: 1,000 rows make 40 groups.
    for (int i = 0; i < n; ++i)
        r.push_back({i / 25, QStringLiteral("Darbuotojas Ąžuolaitis %1").arg(i), st::Decimal(12345 + i * 7, 2)});
    return r;
}

// cur is a reference to the caller's pointer, and the closures capture it as such: they see each
// new row, and the pointer must live as long as the layout is used.
Layout layout(const Row*& cur) {
    Layout l;
    l.title = QStringLiteral("VIS_bench");
    Band ph;
    ph.height = 400;
    ph.elements.push_back(
        text(0, 0, 7000, 250, QStringLiteral("Darbuotojų sąrašas"), font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    ph.elements.push_back(field(5000, 250, 2200, 150, QString(),
                                [](const RunInfo& i) { return Value(QStringLiteral("Puslapis Nr.: %1").arg(i.page)); }));
    l.pageHeader = ph;
    Group g;
    g.key = [&cur] { return Value(int64_t(cur->dept)); };
    Band gh;
    gh.height = 220;
    gh.elements.push_back(field(
        0, 0, 4000, 200, QStringLiteral("@n_5"), [&cur](const RunInfo&) { return Value(int64_t(cur->dept)); },
        font(QStringLiteral("Arial"), 9, true)));
    g.header = gh;
    Band gf;
    gf.height = 220;
    gf.elements.push_back(line(0, 10, 7200, 0));
    // Same left edge and width as the amount in the detail band, so the sum stands under its
    // column.
    gf.elements.push_back(total(4000, 20, 1500, 180, QStringLiteral("@n-_12.2b"), Tally::Sum, Reset::Group,
                                [&cur](const RunInfo&) { return Value(cur->amount); }));
    g.footer = gf;
    l.groups.push_back(g);
    Band d;
    d.height = 180;
    d.elements.push_back(field(
        0, 0, 3500, 180, QStringLiteral("@s35"), [&cur](const RunInfo&) { return Value(cur->name); },
        font(QStringLiteral("Arial Narrow"), 9)));
    d.elements.push_back(field(
        4000, 0, 1500, 180, QStringLiteral("@n-_12.2b"), [&cur](const RunInfo&) { return Value(cur->amount); },
        font(QStringLiteral("Arial"), 9), Qt::AlignRight));
    d.elements.push_back(box(5600, 0, 1600, 180, 5));
    l.details[0] = d;
    return l;
}

Document render(const std::vector<Row>& data) {
    // Declared before the engine, so that it outlives the closures reading it.
    const Row* cur = nullptr;
    Engine e(layout(cur));
    for (const Row& r : data) {
        cur = &r;
        e.detail(0);
    }
    // cur still points at the last row here, for whatever the engine draws on closing.
    return e.finish();
}

// The figure per 1,000 rows and, as a list of another report may draw more
// fields a row, per drawing.
void BM_WalkToPages(benchmark::State& s) {
    auto data = rows(int(s.range(0)));
    int pages = 0;
    size_t drawings = 0;
    // An extra render outside the timing counts the drawings, which are the same in every
    // iteration.
    for (const Page& p : render(data).pages) drawings += p.ops.size();
    for (auto _ : s) {
        Document d = render(data);
        pages = d.count();
        benchmark::DoNotOptimize(d.pages.data());
    }
    s.counters["pages"] = pages;
    s.counters["drawings"] = double(drawings);
    // The flags multiply by the iterations, divide by the time and invert, giving seconds per
    // drawing: 10 iterations of 2,000 drawings in 0.1 s give 5 microseconds.
    s.counters["per_drawing"] =
        benchmark::Counter(double(drawings), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkToPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WalkToPdf(benchmark::State& s) {
    auto data = rows(1000);
    BenchFolder dir;
    for (auto _ : s) {
        Document d = render(data);
        // The render is timed too, so the cost of the file alone is this figure less that of
        // BM_WalkToPages at 1,000 rows. Each iteration writes to the same path.
        writePdf(d, dir.filePath(QStringLiteral("bench.pdf")), {QStringLiteral("VIS_bench"), {}, false, {}});
    }
}
BENCHMARK(BM_WalkToPdf)->Unit(benchmark::kMillisecond);

// Differs from BM_WalkToPdf only in the last two options, so the gap between the two is the price
// of protection.
void BM_WalkToProtectedPdf(benchmark::State& s) {
    auto data = rows(1000);
    BenchFolder dir;
    for (auto _ : s) {
        Document d = render(data);
        writePdf(d, dir.filePath(QStringLiteral("bench.pdf")),
                 {QStringLiteral("VIS_bench"), {}, true, QStringLiteral("4k8m3t6")});
    }
}
BENCHMARK(BM_WalkToProtectedPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QGuiApplication, which loads the platform plugin when constructed; offscreen
    // lets it start without a display. A platform already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
