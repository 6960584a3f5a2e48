// The paged browse over a 100,000-row table (BENCH_ROWS to change): the
// view is built and a page filled at the start, in the middle (a thumb
// drag) and at the end of its key, after a locator jump, and a page down.
// Each should take a few milliseconds whatever the size of the table, and
// only one page is ever held: the resident set is printed before and after
// the runs.
#include "bench_store.h"
#include "forms/browse_view.h"
#include "storage/context.h"
#include "tables/suite.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Data : BenchStore {
    fm::ViewDecl decl;
    int rows = 0;

    Data() {
        rows = BenchStore::rows(100000);
        // Stored texts: one kind holding every row, numbered 1..rows, so the
        // view of the kind is the whole table.
        auto& t = ctx->table<db::VERTAPR>();
        t.create();
        t.open();
        t.stream();
        for (int i = 1; i <= rows; ++i) {
            t.clear();
            t.rec.KODAS = 4;
            t.rec.NN = i;
            t.add();
        }
        t.flush();

        decl.table = &db::VERTAPR::decl();
        decl.tableName = QStringLiteral("VERTAPR");
        decl.lines = 20;
        decl.columns = {{QStringLiteral("Nr."),
                         70,
                         true,
                         [](st::Table& r) { return QString::number(reinterpret_cast<db::VERTAPR_Rec*>(r.buffer())->NN); },
                         {}}};
        fm::SortDecl byNr;
        byNr.key = db::VERTAPR::KODAS_KEY;
        byNr.range = 1;
        byNr.locator = fm::LocatorKind::Number;
        byNr.locatorField = fm::fieldIndex(db::VERTAPR::decl(), &db::VERTAPR_Rec::NN);
        byNr.thumb = fm::Thumb::KeyStops;
        byNr.filter = [](st::Table&, const fm::FilterVars&) { return true; };
        decl.sorts = {byNr};
    }
    std::unique_ptr<fm::PagedView> view() {
        auto& t = ctx->table<db::VERTAPR>();
        t.clear();
        t.rec.KODAS = 4;
        return std::make_unique<fm::PagedView>(*ctx, t, decl);
    }
};

Data& data() {
    static Data d;
    return d;
}

void check(benchmark::State& state, const fm::PagedView& v, const QString& firstCode) {
    if (v.page().size() != 20 || v.page().front().cells[0] != firstCode) state.SkipWithError("wrong page");
}

void BM_OpenAtTheStart(benchmark::State& state) {
    Data& d = data();
    for (auto _ : state) {
        auto v = d.view();
        v->selectSort(0);  // builds the view: first and last key, 100 stops, the first page
        check(state, *v, QStringLiteral("1"));
    }
}
BENCHMARK(BM_OpenAtTheStart)->Unit(benchmark::kMillisecond);

void BM_ThumbToTheMiddle(benchmark::State& state) {
    Data& d = data();
    auto v = d.view();
    v->selectSort(0);
    for (auto _ : state) {
        v->dragThumb(50);
        benchmark::DoNotOptimize(v->page().size());
    }
    if (v->page().size() != 20) state.SkipWithError("short page");
}
BENCHMARK(BM_ThumbToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_LastPage(benchmark::State& state) {
    Data& d = data();
    auto v = d.view();
    v->selectSort(0);
    for (auto _ : state) {
        v->last();
        check(state, *v, QString::number(d.rows - 19));
    }
}
BENCHMARK(BM_LastPage)->Unit(benchmark::kMillisecond);

void BM_LocatorJump(benchmark::State& state) {
    Data& d = data();
    auto v = d.view();
    v->selectSort(0);
    const QString target = QString::number(d.rows * 3 / 4);
    for (auto _ : state) {
        v->locateEntry(target);
        benchmark::DoNotOptimize(v->page().size());
    }
    if (v->page()[size_t(v->current())].cells[0] != target) state.SkipWithError("not located");
}
BENCHMARK(BM_LocatorJump)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
    Data& d = data();
    auto v = d.view();
    v->selectSort(0);
    for (auto _ : state) {
        v->pageDown();
        if (v->page().back().cells[0] == QString::number(d.rows)) v->first();
    }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    data();
    long before = maxRssKb();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("rows %d, peak resident set %ld kB after filling the table, %ld kB after the runs\n", data().rows, before,
                maxRssKb());
    benchmark::Shutdown();
    return 0;
}
