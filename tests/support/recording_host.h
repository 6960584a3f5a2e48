// A report host for the tests: runs the batches to the end without a window
// and keeps each document the preview would have shown; counts the runs
// that had nothing to print.
#pragma once

#include "report/run.h"

#include <vector>

struct RecordingHost : rpt::Host {
    std::vector<rpt::Document> previews;
    int empty = 0;
    bool progress(rpt::Batches& b) override {
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        previews.push_back(d);
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
    void nothingToPrint() override { ++empty; }
};
