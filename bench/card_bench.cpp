// Opening an employee card from the employee list and saving it as it
// stands, over 30,000 employees (BENCH_ROWS to change), on the embedded
// store and, with BENCH_PG (or SUITE_TEST_PG) naming a server, on the
// server: each round opens and saves a card on one, then on the other, so
// that the load of a shared machine lands on both (BENCH_REPS rounds).
// The open is timed from the key until the card is shown, the save from
// its OK until the list is back; each prints its median, the statements
// it sent and the round trips they took (on the server several go in
// one).  The goals: on the server the open and save take at most 1.2
// times the embedded store's, and a save sends at most a tenth of the
// statements the open and the save send together.  With BENCH_LIST set,
// the statements of the last round's open and save are listed, each with
// how often it was sent.
#include "bench_employees.h"
#include "bench_store.h"
#include "bench_windows.h"
#include "forms/browse.h"
#include "forms/browse_view.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Data : BenchStore {
    int rows = 0;
    explicit Data(bool server) : BenchStore(server) {
        rows = BenchStore::rows(30000);
        createAllTables(*ctx);
        addEmployees(*ctx, rows);
        settle();
    }
};

// One open and save: seconds and statements of each.
struct Round {
    double open = 0, save = 0;
    uint64_t openTrips = 0, saveTrips = 0;
    std::vector<st::SentStatement> openLog, saveLog;
};

// Each statement once, in the order first sent, with how often it was.
void list(const char* what, const std::vector<st::SentStatement>& log) {
    std::vector<std::pair<std::string, int>> seen;
    for (const st::SentStatement& s : log) {
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& p) { return p.first == s.sql; });
        if (it == seen.end()) seen.emplace_back(s.sql, 1);
        else ++it->second;
    }
    std::printf("%s: %zu statements\n", what, log.size());
    for (const auto& [sql, n] : seen) std::printf("%4d  %s\n", n, sql.substr(0, 160).c_str());
}

// The list opened and the employee located outside what is timed; the
// card opened from it and saved.
Round openAndSave(Data& d, int tn) {
    auto ctx = std::make_shared<st::Context>(*d.store);
    fm::BrowseWindow* list = hr::emp::openZM01D_T(ctx, nullptr);
    ctx.reset();
    list->setSort(3);
    list->view().locateEntry(QString::number(tn));
    Round r;
    double t0 = 0, shown = 0;
    uint64_t sent0 = 0, sentShown = 0;
    std::vector<st::SentStatement> log;
    st::Connection::recordTo(&log);
    whenModal<fm::FormWindow>([&](fm::FormWindow* f) {
        shown = benchNow();
        sentShown = st::Connection::totalSent();
        r.openLog = std::exchange(log, {});
        f->ok();
        // A card that refuses its OK would wait for a user.
        if (f->isVisible()) {
            QWidget* at = QApplication::focusWidget();
            std::fprintf(stderr, "the card refused its OK at %s\n", at ? qPrintable(at->objectName()) : "?");
            std::exit(1);
        }
    });
    sent0 = st::Connection::totalSent();
    t0 = benchNow();
    list->doChange();
    const double back = benchNow();
    r.open = shown - t0;
    r.save = back - shown;
    r.openTrips = sentShown - sent0;
    r.saveTrips = st::Connection::totalSent() - sentShown;
    st::Connection::recordTo(nullptr);
    r.saveLog = std::move(log);
    delete list;
    return r;
}

struct Figures {
    std::vector<double> open, save, both;
    Round last;
    void add(Round r) {
        open.push_back(r.open);
        save.push_back(r.save);
        both.push_back(r.open + r.save);
        last = std::move(r);
    }
};

void print(const char* backend, const Figures& f) {
    auto n = [](uint64_t v) { return static_cast<unsigned long long>(v); };
    std::printf("%-10s %9.3f %9.3f %9.3f %9zu %9llu %9zu %9llu\n", backend, median(f.open) * 1000, median(f.save) * 1000,
                median(f.both) * 1000, f.last.openLog.size(), n(f.last.openTrips), f.last.saveLog.size(), n(f.last.saveTrips));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Defaults answers;
    std::fprintf(stderr, "preparing...\n");
    std::vector<std::unique_ptr<Data>> stores;
    stores.push_back(std::make_unique<Data>(false));
    if (!BenchStore::pgServer().isEmpty()) stores.push_back(std::make_unique<Data>(true));
    const int reps = BenchStore::reps(15);
    const bool listed = !qEnvironmentVariableIsEmpty("BENCH_LIST");
    std::vector<Figures> figures(stores.size());
    // The first open of each seeds what the list and the card need.
    int tn = 100;
    for (auto& s : stores) openAndSave(*s, tn);
    for (int r = 0; r < reps; ++r) {
        tn += 37;
        // Each goes first in every other round.
        for (size_t k = 0; k < stores.size(); ++k) {
            const size_t i = (k + size_t(r)) % stores.size();
            figures[i].add(openAndSave(*stores[i], tn));
        }
    }
    std::printf("%d employees, %d rounds; medians\n", stores.front()->rows, reps);
    std::printf("%-10s %9s %9s %9s %9s %9s %9s %9s\n", "backend", "open ms", "save ms", "both ms", "open st.", "trips",
                "save st.", "trips");
    for (size_t i = 0; i < stores.size(); ++i) print(stores[i]->backendName(), figures[i]);
    for (size_t i = 0; i < stores.size(); ++i) {
        const Round& l = figures[i].last;
        std::printf("%s: a save sends %zu statements, a tenth of the open's and save's is %.1f\n", stores[i]->backendName(),
                    l.saveLog.size(), double(l.openLog.size() + l.saveLog.size()) / 10);
    }
    for (size_t i = 0; listed && i < stores.size(); ++i) {
        std::printf("\n%s\n", stores[i]->backendName());
        list("open", figures[i].last.openLog);
        list("save", figures[i].last.saveLog);
    }
    if (stores.size() == 2) {
        const double ratio = median(figures[1].both) / median(figures[0].both);
        std::printf("the server's open and save: %.2f times the embedded store's (goal 1.2)\n", ratio);
    }
    return 0;
}
