/*
 * Runs a report from its first record to the printed pages. Batches feeds the walk's records to
 * the engine in cycles driven by the host's progress, and the finished document then goes to the
 * preview. assemblePrint turns the options left by the preview into the page list for the host's
 * print. start has to come before cycle, as it positions the walk and resets the counters.
 */
#include "report/run.h"

namespace rpt {

std::vector<int> assemblePrint(int pageCount, const PrintOptions& o, const PrintOptions& defaults) {
    std::vector<int> out;
    if (o.type == defaults.type && o.copies == defaults.copies) {
        for (int p = 1; p <= pageCount; ++p) out.push_back(p);
        return out;
    }
    std::vector<int> picked;
    if (o.type == 1) {
        for (int p = 1; p <= pageCount; ++p) picked.push_back(p);
    } else if (o.type == 2) {
        // A page outside the document picks nothing.
        if (o.first >= 1 && o.first <= pageCount) picked.push_back(o.first);
    } else if (o.type == 3) {
        // The range is clipped: 3 to 9 of 5 pages gives 3, 4, 5, and a reversed range gives none.
        for (int p = std::max(1, o.first); p <= std::min(o.last, pageCount); ++p) picked.push_back(p);
    }
    int copies = std::max(1, o.copies);
    if (o.order == 1) {
        for (int c = 0; c < copies; ++c) out.insert(out.end(), picked.begin(), picked.end());
    } else {
        for (int p : picked)
            for (int c = 0; c < copies; ++c) out.push_back(p);
    }
    return out;
}

int percentOf(int64_t processed, int64_t total) {
    if (total <= 0) return 0;
    // The wider type keeps the multiplication by 100 from overflowing.
    __int128 p = __int128(processed) * 100 / total;
    return int(std::min<__int128>(100, std::max<__int128>(0, p)));
}

QString percentText(int percent) { return QStringLiteral("%1% Atrinkta").arg(percent, 3); }

Batches::Batches(Walk& w, Engine& e, int perCycle) : w_(w), e_(e), perCycle_(std::max(1, perCycle)) {}

bool Batches::start() {
    processed_ = 0;
    percent_ = 0;
    done_ = !w_.first();
    // A record is counted when the walk reaches it, before it is printed.
    if (!done_) processed_ += w_.stepOf();
    return !done_;
}

bool Batches::cycle() {
    for (int i = 0; i < perCycle_ && !done_; ++i) {
        w_.print(e_);
        if (!w_.next()) {
            done_ = true;
            break;
        }
        processed_ += w_.stepOf();
        // Once at 100 the progress stays there.
        if (percent_ < 100) percent_ = std::max(percent_, percentOf(processed_, w_.total()));
    }
    return done_;
}

RunResult runReport(Host& host, Walk& walk, Layout layout, const RunOptions& o) {
    RunResult r;
    Engine engine(std::move(layout));
    Batches b(walk, engine, o.perCycle);
    b.cancelText = o.cancelText;
    if (!b.start()) {
        r.empty = true;
        if (o.tellEmpty) host.nothingToPrint();
        return r;
    }
    if (!host.progress(b)) {
        r.cancelled = true;
        return r;
    }
    Document doc = engine.finish();
    // A walk that printed nothing (its rows were all left out on the way)
    // shows no preview.
    if (doc.empty()) {
        r.empty = true;
        if (o.tellEmpty) host.nothingToPrint();
        return r;
    }
    r.response = 1;
    r.pages = doc.count();
    if (o.afterWalk) o.afterWalk();
    PrintOptions opts;
    // Copied before the preview changes opts, so assemblePrint can tell untouched options.
    const PrintOptions defaults = opts;
    int answer = o.skipPreview ? 1 : host.preview(doc, opts, o.email);
    if (answer == 1) {
        r.printed = assemblePrint(doc.count(), opts, defaults);
        if (!r.printed.empty()) host.print(doc, r.printed);
    }
    // Must stay last, since the document is moved away here.
    host.keep(std::move(doc));
    return r;
}

}  // namespace rpt
