/*
 * Checks how a report run gets from a walk over records to the list of pages to print. The helpers
 * for page selection and percentages are tested with plain values, the whole run with a scripted
 * host that answers in place of the progress, preview and print windows. Each list walk stores the
 * current record in a shared pointer before it asks the engine for a detail row, because the
 * layout's field reads that pointer when the row is formed.
 */
#include "report/run.h"

#include <gtest/gtest.h>

using namespace rpt;

TEST(PrintSelection, PagesCopiesAndOrder) {
    struct Case {
        // Order of the values: type, first, last, order, copies. Type 1 takes all pages, 2 the
        // page in first, 3 the range. Order 1 repeats the whole set, 0 repeats each page, so {3,
        // 2, 3, 0, 2} on five pages gives 2, 2, 3, 3.
        PrintOptions o;
        int pages;
        std::vector<int> out;
    } cases[] = {
        {{1, 0, 0, 1, 1}, 3, {1, 2, 3}},
        {{1, 0, 0, 0, 1}, 3, {1, 2, 3}},  // the defaults ignore the order
        {{3, 2, 3, 1, 3}, 5, {2, 3, 2, 3, 2, 3}},
        {{3, 2, 3, 0, 3}, 5, {2, 2, 2, 3, 3, 3}},
        {{3, 2, 3, 1, 2}, 5, {2, 3, 2, 3}},
        {{3, 2, 3, 0, 2}, 5, {2, 2, 3, 3}},
        {{2, 4, 0, 1, 3}, 5, {4, 4, 4}},  // the displayed page, copies times
        {{1, 0, 0, 0, 2}, 3, {1, 1, 2, 2, 3, 3}},
        {{3, 4, 9, 1, 2}, 5, {4, 5, 4, 5}},  // only pages that exist
        {{2, 7, 0, 1, 2}, 5, {}},
        {{5, 1, 1, 1, 2}, 5, {}},  // an unknown type picks nothing
    };
    for (auto& c : cases) EXPECT_EQ(assemblePrint(c.pages, c.o), c.out) << c.o.type << " " << c.o.first << "-" << c.o.last;
}

TEST(PrintSelection, PercentNeverPassesHundredAndZeroTotalStaysZero) {
    EXPECT_EQ(percentOf(0, 0), 0);
    EXPECT_EQ(percentOf(50, 0), 0);
    EXPECT_EQ(percentOf(7, 100), 7);
    // The share is cut, not rounded: 99.9 gives 99, so a run that is not finished does not show
    // 100.
    EXPECT_EQ(percentOf(999, 1000), 99);
    EXPECT_EQ(percentOf(5000, 500), 100);
    EXPECT_EQ(percentText(7), QStringLiteral("  7% Atrinkta"));
    EXPECT_EQ(percentText(100), QStringLiteral("100% Atrinkta"));
}

namespace {

// The field holds a reference to the caller's pointer, not a copy, so the pointer must outlive the
// layout and be set before a row is printed.
Layout oneLine(const int*& cur) {
    Layout l;
    Band d;
    d.height = 3000;  // three rows a page
    d.elements.push_back(field(0, 0, 1000, 200, QStringLiteral("@n_5"), [&cur](const RunInfo&) { return Value(int64_t(*cur)); }));
    l.details[0] = d;
    return l;
}

struct ScriptedHost : Host {
    bool cancelAfterFirstCycle = false;
    int answer = 2;
    PrintOptions choose{};
    int previews = 0, empties = 0;
    std::vector<int> percents;
    std::vector<int> printed;
    bool progress(Batches& b) override {
        for (;;) {
            bool done = b.cycle();
            percents.push_back(b.percent());
            if (done) return true;
            // Tested after the done check: a walk that ends within its first cycle counts as
            // finished, not as cancelled.
            if (cancelAfterFirstCycle) return false;
        }
    }
    int preview(const Document&, PrintOptions& o, const QString&) override {
        ++previews;
        if (answer == 1) o = choose;
        return answer;
    }
    void print(const Document&, const std::vector<int>& p) override { printed = p; }
    void nothingToPrint() override { ++empties; }
};

}  // namespace

TEST(ReportRun, EmptyCancelledClosedAndPrinted) {
    std::vector<int> none, ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const int* cur = nullptr;
    {
        ListWalk<int> w(none, [&](Engine& e, const int& v) {
            cur = &v;
            e.detail(0);
        });
        ScriptedHost h;
        RunOptions o;
        o.tellEmpty = true;
        RunResult r = runReport(h, w, oneLine(cur), o);
        EXPECT_EQ(r.response, 2);
        EXPECT_TRUE(r.empty);
        EXPECT_EQ(h.previews, 0);
        EXPECT_EQ(h.empties, 1);
    }
    {
        ListWalk<int> w(ten, [&](Engine& e, const int& v) {
            cur = &v;
            e.detail(0);
        });
        ScriptedHost h;
        h.cancelAfterFirstCycle = true;
        RunOptions o;
        // Two of ten records a cycle leave the walk unfinished after the first one, so the cancel
        // takes effect.
        o.perCycle = 2;
        RunResult r = runReport(h, w, oneLine(cur), o);
        EXPECT_EQ(r.response, 2);
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(h.previews, 0);
        EXPECT_TRUE(h.printed.empty());
    }
    {
        ListWalk<int> w(ten, [&](Engine& e, const int& v) {
            cur = &v;
            e.detail(0);
        });
        ScriptedHost h;  // closes the preview without printing
        RunOptions o;
        o.perCycle = 3;
        RunResult r = runReport(h, w, oneLine(cur), o);
        // The run's response is 1 although the preview answered 2: closing the preview is not a
        // cancelled run.
        EXPECT_EQ(r.response, 1);
        // Ten rows at three a page: 3 + 3 + 3 + 1.
        EXPECT_EQ(r.pages, 4);
        EXPECT_EQ(h.previews, 1);
        EXPECT_TRUE(h.printed.empty());
        // The percentage never goes down and ends at 100.
        EXPECT_TRUE(std::is_sorted(h.percents.begin(), h.percents.end()));
        EXPECT_EQ(h.percents.back(), 100);
    }
    {
        ListWalk<int> w(ten, [&](Engine& e, const int& v) {
            cur = &v;
            e.detail(0);
        });
        ScriptedHost h;
        h.answer = 1;
        h.choose = {3, 2, 3, 0, 2};
        RunResult r = runReport(h, w, oneLine(cur));
        EXPECT_EQ(r.response, 1);
        EXPECT_EQ(h.printed, (std::vector<int>{2, 2, 3, 3}));
    }
}

TEST(ReportRun, MoreRecordsThanTheEstimateStopAtHundred) {
    struct Est : Walk {
        int i = 0;
        bool first() override {
            i = 0;
            return true;
        }
        bool next() override { return ++i < 50; }
        void print(Engine& e) override { e.detail(0); }
        // Promises 10 records while next() yields 50, so the raw share would climb to 500 percent
        // without the limit.
        int64_t total() const override { return 10; }
    } w;
    Layout l;
    l.details[0].height = 100;
    Engine e(l);
    Batches b(w, e, 7);
    ASSERT_TRUE(b.start());
    int last = 0;
    while (!b.cycle()) {
        EXPECT_GE(b.percent(), last);
        last = b.percent();
    }
    EXPECT_EQ(b.percent(), 100);
    EXPECT_EQ(e.rows(), 50);
}
