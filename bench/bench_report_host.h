// A report host for the benchmarks: runs the batches to the end without a
// window and keeps the document the preview would have shown, taken over
// from the run, not copied.
#pragma once

#include "bench_folder.h"
#include "bench_store.h"
#include "report/output.h"
#include "report/run.h"

#include <algorithm>
#include <vector>

struct RenderingHost : rpt::Host {
    rpt::Document doc;
    bool progress(rpt::Batches& b) override {
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document&, rpt::PrintOptions&, const QString&) override { return 2; }
    void keep(rpt::Document&& d) override { doc = std::move(d); }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

// The best of `reps` writes of a document to a PDF in a folder of its own:
// one file alone follows the machine's load more than the writer.  *ok is
// false when a write failed.
inline double bestPdfSeconds(const rpt::Document& doc, int reps, bool* ok) {
    BenchFolder dir;
    QString error;
    *ok = true;
    double best = 1e9;
    for (int rep = 0; rep < reps; ++rep) {
        const double t0 = benchNow();
        *ok = rpt::writePdf(doc, dir.filePath(QStringLiteral("bench.pdf")), {}, &error) && *ok;
        best = std::min(best, benchNow() - t0);
    }
    return best;
}
