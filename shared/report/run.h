// The report procedure: parameters, the data walk under a progress window
// that can be cancelled, the preview, and the printing of the chosen pages.
//
// Every printed report has this one shape.  A report supplies its walk (how
// to find the first and the next accepted record, what to print for one) and
// its layout; the host supplies the windows (a progress window, the preview,
// the printer), so the same run works with windows and in tests.
#pragma once

#include "report/band.h"

#include <QString>

#include <functional>
#include <vector>

namespace rpt {

// The five print options the preview changes in place.
struct PrintOptions {
    int type = 1;   // 1 all pages, 2 the displayed page, 3 a range
    int first = 0;  // first page (type 2: the displayed page)
    int last = 0;
    int order = 1;  // 1 collated (1,2,3,1,2,3), otherwise 1,1,2,2,3,3
    int copies = 1;
};

// The pages to print, 1-based, in printing order.  With the defaults
// untouched (all pages, one copy) every page once whatever the order.
std::vector<int> assemblePrint(int pageCount, const PrintOptions& o, const PrintOptions& defaults = PrintOptions{});

// The progress of a walk in whole per cent: never above 100, 0 for a total
// of 0.
int percentOf(int64_t processed, int64_t total);
// "  7% Atrinkta"
QString percentText(int percent);

// A report's walk over its records.
class Walk {
public:
    virtual ~Walk() = default;
    // Positions on the first accepted record; false when there is none.
    virtual bool first() = 0;
    // Moves to the next accepted record; false at the end (or after a read
    // error, which the walk reports itself).
    virtual bool next() = 0;
    // Prints the current record: one or more detail bands, or none.
    virtual void print(Engine& e) = 0;
    // The total progress is measured against, and what one record adds.
    virtual int64_t total() const = 0;
    virtual int64_t stepOf() const { return 1; }
};

// The walk cut into cycles of a bounded number of records, so a window stays
// responsive and can be cancelled between cycles.
class Batches {
public:
    Batches(Walk& w, Engine& e, int perCycle);
    // Positions on the first record; false when the walk is empty.
    bool start();
    // Prints up to perCycle records; true when the walk has ended.
    bool cycle();
    int percent() const { return percent_; }
    int64_t processed() const { return processed_; }
    // The progress window's cancel button, when the report names it
    // otherwise than "Atšaukti".
    QString cancelText;

private:
    Walk& w_;
    Engine& e_;
    int perCycle_;
    int64_t processed_ = 0;
    int percent_ = 0;
    bool done_ = false;
};

// What a run needs of its windows.
class Host {
public:
    virtual ~Host() = default;
    // Runs the batches under the progress window ("Ruošiama spausdinimui");
    // returns false when the user cancelled ("Atšaukti").
    virtual bool progress(Batches& b) = 0;
    // The preview: 1 print, 2 closed without printing.  The options are
    // changed in place.
    virtual int preview(const Document& d, PrintOptions& o, const QString& email) = 0;
    // Prints these pages (1-based) in this order.
    virtual void print(const Document& d, const std::vector<int>& pages) = 0;
    // The report found nothing to print (LANGELIS where a report asks for it).
    virtual void nothingToPrint() {}
    // The run's document once the run is done with it: a host that keeps
    // it takes it here rather than copying it in the preview.
    virtual void keep(Document&&) {}
};

struct RunResult {
    int response = 2;  // 1 the walk ran to its end, 2 empty or cancelled
    bool cancelled = false;
    bool empty = false;
    int pages = 0;
    std::vector<int> printed;  // the pages sent to the printer
};

struct RunOptions {
    int perCycle = 1000;
    bool skipPreview = false;  // print as rendered
    bool tellEmpty = false;    // show LANGELIS for an empty report
    QString email;
    QString cancelText;  // the progress window's cancel button; empty: "Atšaukti"
    // Runs between the walk's end and the preview (an export's CLOSE).
    std::function<void()> afterWalk;
};

// The common run: progress, pages, preview, printing of the chosen pages.
RunResult runReport(Host& host, Walk& walk, Layout layout, const RunOptions& o = {});

// A walk over a list made beforehand (queue reports).
template <typename T>
class ListWalk : public Walk {
public:
    ListWalk(std::vector<T> rows, std::function<void(Engine&, const T&)> print)
        : rows_(std::move(rows)), print_(std::move(print)) {}
    bool first() override {
        i_ = 0;
        return !rows_.empty();
    }
    bool next() override { return ++i_ < rows_.size(); }
    void print(Engine& e) override { print_(e, rows_[i_]); }
    int64_t total() const override { return int64_t(rows_.size()); }
    const T& current() const { return rows_[i_]; }

private:
    std::vector<T> rows_;
    std::function<void(Engine&, const T&)> print_;
    size_t i_ = 0;
};

}  // namespace rpt
