// The employee list over 30,000 employees: opening it, changing tab and
// locating by name and by staff number, each of which reads one page; the
// totals under the list, counted by the database, measured on their own.
#include "bench_employees.h"
#include "bench_store.h"
#include "forms/browse_view.h"
#include "hr/employees/employees.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Data : BenchStore {
    std::vector<std::shared_ptr<void>> uses;
    int rows = 30000;

    Data() {
        rows = BenchStore::rows(rows);
        createAllTables(*ctx);
        addEmployees(*ctx, rows);
        uses = hr::emp::useListTables(*ctx);
    }
};

Data& data() {
    static Data d;
    return d;
}

// The list's view with or without its totals pass.
struct View {
    fm::BrowseDecl decl;
    std::unique_ptr<fm::PagedView> view;
    explicit View(bool totals) : decl(hr::emp::employeeListDecl(*data().ctx)) {
        if (!totals) {
            decl.view.totalsCount = nullptr;
            decl.view.totalsTake = nullptr;
        }
        view = std::make_unique<fm::PagedView>(*data().ctx, *data().ctx->table(db::ZM01D::decl()), decl.view);
    }
};

void BM_OpenList(benchmark::State& s) {
    for (auto _ : s) {
        View v(false);
        v.view->selectSort(0);
        benchmark::DoNotOptimize(v.view->page().size());
    }
}
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond);

void BM_ChangeTab(benchmark::State& s) {
    View v(false);
    v.view->selectSort(0);
    int k = 0;
    for (auto _ : s) {
        k = (k + 1) % 4;  // all, working, dismissed, by number
        v.view->selectSort(k);
        benchmark::DoNotOptimize(v.view->page().size());
    }
}
BENCHMARK(BM_ChangeTab)->Unit(benchmark::kMillisecond);

void BM_LocateByName(benchmark::State& s) {
    View v(false);
    v.view->selectSort(0);
    int i = 0;
    for (auto _ : s) {
        i = (i + 7919) % data().rows + 1;
        v.view->locateEntry(QStringLiteral("Pavardenis %1").arg(i, 5, 10, QLatin1Char('0')));
        benchmark::DoNotOptimize(v.view->page().size());
    }
}
BENCHMARK(BM_LocateByName)->Unit(benchmark::kMillisecond);

void BM_LocateByNumber(benchmark::State& s) {
    View v(false);
    v.view->selectSort(3);
    int i = 0;
    for (auto _ : s) {
        i = (i + 7919) % data().rows + 1;
        v.view->locateEntry(QString::number(i));
        benchmark::DoNotOptimize(v.view->page().size());
    }
}
BENCHMARK(BM_LocateByNumber)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& s) {
    View v(false);
    v.view->selectSort(1);
    for (auto _ : s) {
        v.view->pageDown();
        if (!v.view->full()) v.view->first();
    }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

// The view built with the counts under the list.
void BM_TotalsPass(benchmark::State& s) {
    for (auto _ : s) {
        View v(true);
        v.view->selectSort(1);
        benchmark::DoNotOptimize(v.view->page().size());
    }
}
BENCHMARK(BM_TotalsPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::fprintf(stderr, "preparing %d employees...\n", data().rows);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
