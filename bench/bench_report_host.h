// A report host for the benchmarks: runs the batches to the end without a
// window and keeps the document the preview would have shown, taken over
// from the run, not copied.
#pragma once

#include "report/run.h"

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
