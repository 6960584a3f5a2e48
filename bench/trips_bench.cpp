// Statements sent and time taken by what a user does most, over 30,000
// employees (BENCH_ROWS to change): opening the employee-list window (and
// closing it), opening a card from it and saving it, a page down of 20 rows,
// and 1,000 adds in one transaction.  The page down is timed as the user
// waits for it; the window's event loop runs between two of them, as it
// does between two keys (on the server it asks for the next page then).
// Each case runs beside a raw sqlite3 or libpq loop that replays the
// statements the layer sent, alternating round by round (BENCH_REPS rounds).  BENCH_PG (or SUITE_TEST_PG) selects the
// server; without it the embedded store is measured.
#include "forms/browse.h"
#include "forms/browse_view.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QTimer>

#include "bench_employees.h"
#include "bench_store.h"

#include <cstdio>
#include <functional>

namespace {

// Every message answered with its default button.
struct Defaults final : ui::MessageSeam {
    Defaults() { ui::setMessageSeam(this); }
    ~Defaults() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override { return m.defaultButton; }
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

struct Data : BenchStore {
    int rows = 0;
    Data() {
        rows = BenchStore::rows(30000);
        createAllTables(*ctx);
        addEmployees(*ctx, rows);
        settle();
        auto& p = ctx->table<db::PAVAD>();
        p.open();
    }
};

// Runs body once the next window of type W is up (polled without delay,
// so the wait adds next to nothing to what is measured).
template <typename W>
void whenModal(std::function<void(W*)> body) {
    auto* t = new QTimer;
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, [t, body] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            W* w = qobject_cast<W*>(top);
            if (!w || !w->isVisible()) continue;
            t->stop();
            t->deleteLater();
            body(w);
            return;
        }
    });
    t->start();
}

// Opens the list; the window is left in `open` for the caller to close.
double openList(Data& d, fm::BrowseWindow*& open) {
    const double t0 = benchNow();
    auto ctx = std::make_shared<st::Context>(*d.store);
    open = emp::openZM01D_T(ctx, nullptr);
    return benchNow() - t0;
}

double openAndSaveCard(Data& d, int tn) {
    auto ctx = std::make_shared<st::Context>(*d.store);
    fm::BrowseWindow* w = emp::openZM01D_T(ctx, nullptr);
    ctx.reset();
    w->setSort(3);
    w->view().locateEntry(QString::number(tn));
    double t0 = 0, t1 = 0;
    whenModal<fm::FormWindow>([&](fm::FormWindow* f) {
        f->ok();
        // A card that refuses its OK would wait for a user.
        if (f->isVisible()) {
            QWidget* at = QApplication::focusWidget();
            std::fprintf(stderr, "the card refused its OK at %s\n", at ? qPrintable(at->objectName()) : "?");
            std::exit(1);
        }
    });
    t0 = benchNow();
    w->doChange();
    t1 = benchNow();
    delete w;
    return t1 - t0;
}

constexpr int kAdds = 1000;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Defaults answers;
    std::fprintf(stderr, "preparing...\n");
    Data d;
    std::fprintf(stderr, "%d employees on %s\n", d.rows, d.backendName());
    const int reps = BenchStore::reps(7);
    Replay raw(d);
    auto replay = [&](const std::vector<st::SentStatement>& log) { return raw.run(log); };
    // Each case is printed as it ends.
    struct Out : std::vector<Pairing> {
        const BenchStore& b;
        explicit Out(const BenchStore& s) : b(s) { printHeader(); }
        void push_back(Pairing p) {
            printPairing(b, p);
            std::vector<Pairing>::push_back(std::move(p));
        }
    } out(d);

    fm::BrowseWindow* list = nullptr;
    openList(d, list);  // the first opening seeds what the list needs
    delete list;
    out.push_back(alternate("open the employee list", reps, [&] { return openList(d, list); },
                            [&](const std::vector<st::SentStatement>& log) {
                                const double s = raw.run(log);
                                delete list;  // closed outside what is measured
                                return s;
                            }));
    {
        openList(d, list);
        Recording rec;
        const double t0 = benchNow();
        delete list;
        const double s = benchNow() - t0;
        rec.stop();
        std::printf("closing the employee list: %.3f ms, %llu statements\n", s * 1000,
                    static_cast<unsigned long long>(rec.trips()));
    }

    int tn = 100;
    out.push_back(alternate("open and save a card", reps, [&] { return openAndSaveCard(d, tn += 37); }, replay));

    {
        auto ctx = std::make_shared<st::Context>(*d.store);
        auto uses = emp::useListTables(*ctx);
        fm::BrowseDecl decl = emp::employeeListDecl(*ctx);
        decl.view.lines = 20;
        fm::PagedView v(*ctx, *ctx->table(db::ZM01D::decl()), decl.view);
        v.selectSort(1);
        // What a first page down does once, on the server, is left out.
        QCoreApplication::processEvents();
        v.pageDown();
        QCoreApplication::processEvents();
        out.push_back(alternate("page down, 20 rows", reps * 3, [&] {
            // Between two keys the window's event loop runs: it sends what
            // the list asks for ahead and takes in the answers as they come.
            QCoreApplication::processEvents();
            const double t0 = benchNow();
            v.pageDown();
            if (!v.full()) v.first();
            const double s = benchNow() - t0;
            QCoreApplication::processEvents();
            return s;
        }, replay));
    }

    int next = 0;
    auto& p = d.ctx->table<db::PAVAD>();
    auto dropAdded = [&] {
        st::Context c(*d.store);
        auto& q = c.table<db::PAVAD>();
        q.open();
        c.begin(30, {&q});
        q.clear();
        q.rec.ZNR = 150;
        q.setFrom(db::PAVAD::NR_KEY);
        while (q.next()) q.del();
        c.commit();
    };
    out.push_back(alternate("1,000 adds in a transaction", reps, [&] {
        const double t0 = benchNow();
        d.ctx->begin(30, {&p});
        for (int i = 0; i < kAdds; ++i, ++next) {
            p.clear();
            p.rec.ZNR = uint8_t(150 + next / 30000);  // KOD within its 16 bits
            p.rec.KOD = int16_t(next % 30000);
            p.rec.PAV = QStringLiteral("Naujas %1").arg(next);
            p.add();
        }
        d.ctx->commit();
        return benchNow() - t0;
    }, [&](const std::vector<st::SentStatement>& log) {
        dropAdded();
        const double s = raw.run(log);
        dropAdded();
        return s;
    }));
    if (raw.failures) std::printf("replayed statements that failed: %d\n", raw.failures);
    return 0;
}
