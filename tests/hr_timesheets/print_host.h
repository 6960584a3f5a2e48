// The report host of the print tests: the batches run to their end (or the
// run is cancelled at once), the previews kept, nothing printed.
#pragma once

#include "report/run.h"

#include <vector>

namespace testing_support {

struct PreviewHost : rpt::Host {
    bool cancel = false;
    std::vector<rpt::Document> previews;
    bool progress(rpt::Batches& b) override {
        if (cancel) return false;
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        previews.push_back(d);
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

}  // namespace testing_support
