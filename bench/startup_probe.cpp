// Loaded into a program started by startup_bench (LD_PRELOAD): once the
// program's own event loop turns (not events processed while it still
// starts up: a progress window of a one-time conversion) with its main
// window shown and no dialog open,
// the milliseconds since startup_bench launched it go to stdout and the
// program is closed as its user would close it: its close-down is not what
// is measured, but a process ended at once would leave behind what the
// close-down removes (its sessions' and open files' rows, its stores' write
// logs not yet folded back), so each start would find one more dead start's
// leftovers than the one before, where a user's start after a normal close
// finds none.
#include <QApplication>
#include <QMainWindow>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void reportWhenShown() {
    const qint64 launched = qEnvironmentVariable("STARTUP_BENCH_LAUNCH").toLongLong();
    if (!launched || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* t = new QTimer(qApp);
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, [launched, t] {
        // Ending the process inside its start-up would also cut off what it
        // writes there, so the next start would do it all again.
        if (QThread::currentThread()->loopLevel() != 1) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible() && !QApplication::activeModalWidget()) {
                const qint64 now =
                    std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                        .count();
                std::printf("%.3f\n", double(now - launched) / 1e6);
                std::fflush(stdout);
                t->stop();
                w->close();
                QCoreApplication::exit(0);
                return;
            }
    });
    t->start();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(reportWhenShown)
