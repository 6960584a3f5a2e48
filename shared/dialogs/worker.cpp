/*
 * Runs a job on a second thread while the calling thread turns a local event loop. Progress,
 * questions and the final quit travel back as queued calls on an object of the calling thread,
 * which alone touches the windows. The lambdas hold locals by reference, which works because the
 * worker is joined before those locals go.
 */
#include "dialogs/worker.h"

#include "dialogs/presenter.h"
#include "ui/warnings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace dlg {

namespace {

// Hands the worker's questions to the starting thread and waits for the
// answer.
class RelaySeam final : public ui::MessageSeam {
public:
    explicit RelaySeam(QObject* home) : home_(home) {}
    int ask(const ui::MessageRequest& m) override {
        std::promise<int> answer;
        std::future<int> f = answer.get_future();
        // The promise is on the worker's stack; get() holds that frame until the answer is set.
        // Called on the home thread itself, this would wait forever.
        QMetaObject::invokeMethod(
            home_, [&] { answer.set_value(ui::programMessageSeam().ask(m)); }, Qt::QueuedConnection);
        return f.get();
    }
    [[noreturn]] void endProgram(int exitCode) override {
        QMetaObject::invokeMethod(
            home_, [exitCode] { ui::programMessageSeam().endProgram(exitCode); }, Qt::QueuedConnection);
        // The worker must not go on with its job, so it waits here for the program to end.
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }

private:
    QObject* home_;
};

}  // namespace

void runOnWorker(st::Store& store, const QString& text, const WorkerJob& job) {
    ProgressView view;
    view.line1 = text;
    if (!QCoreApplication::instance()) {
        st::Context ctx(store);
        presenter().progressOpen(view);
        job(ctx, [&](int done, int total, const QString& line2) {
            // The product needs 64 bits: 30 million done times 100 exceeds an int32_t.
            view.percent = total > 0 ? int32_t(int64_t(done) * 100 / total) : 0;
            view.line2 = line2;
            presenter().progressRedraw(view);
        });
        presenter().progressClose();
        return;
    }
    QObject home;
    QEventLoop loop;
    std::mutex m;
    ProgressView latest = view;
    std::atomic<bool> drawPending{false};
    presenter().progressOpen(view);
    const WorkerReport report = [&](int done, int total, const QString& line2) {
        {
            std::lock_guard<std::mutex> g(m);
            latest.percent = total > 0 ? int32_t(int64_t(done) * 100 / total) : 0;
            latest.line2 = line2;
        }
        // One redraw is queued at a time; reports arriving meanwhile just replace `latest`.
        if (drawPending.exchange(true)) return;
        QMetaObject::invokeMethod(
            &home,
            [&] {
                // Cleared before `latest` is read, so a report that comes after the copy queues a
                // redraw of its own.
                drawPending = false;
                ProgressView v;
                {
                    std::lock_guard<std::mutex> g(m);
                    v = latest;
                }
                presenter().progressRedraw(v);
            },
            Qt::QueuedConnection);
    };
    std::thread worker([&] {
        RelaySeam seam(&home);
        ui::setThreadMessageSeam(&seam);
        {
            // The context closes inside this block, while the seam is set and the starting loop
            // still answers.
            st::Context ctx(store);
            job(ctx, report);
        }
        ui::setThreadMessageSeam(nullptr);
        QMetaObject::invokeMethod(
            &home, [&] { loop.quit(); }, Qt::QueuedConnection);
    });
    // A quit posted before the loop starts stays queued and ends it then.
    loop.exec();
    worker.join();
    // What the worker posted last (a redraw) goes before the window closes.
    QCoreApplication::sendPostedEvents(&home);
    presenter().progressClose();
}

}  // namespace dlg
