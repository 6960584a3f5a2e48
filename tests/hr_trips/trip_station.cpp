// One station of the two-station trip orders test: it opens a given number
// of new trip orders through the order entry, as the browse's insert does,
// and saves each as it stands (the blank it was given, today's date).  It
// prints the id of every order it saved, one a line.
//
// It says "ready" once its tables are open and starts when the file <go>
// exists, so that the two stations number their orders at the same time.
//
// trip_station <sqlite|pg> <working folder> <work folder> <conninfo> <owner password> <orders> <seconds> <go>
#include "../support/station_store.h"
#include "dialogs/presenter.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/trips/windows.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

// Warning 25 (the new order's id taken meanwhile by the other station,
// three times over) is answered Retry; every other message with its
// default, and told on stderr.
struct Answers final : ui::MessageSeam {
    Answers() { ui::setMessageSeam(this); }
    ~Answers() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override {
        std::fprintf(stderr, "message: %s %s\n", qPrintable(m.caption), qPrintable(m.text));
        return (m.buttons & ui::B_RETRY) ? int(ui::B_RETRY) : m.defaultButton;
    }
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

// The self-closing messages told on stderr.
struct Timers final : dlg::Presenter {
    Timers() { dlg::setPresenter(this); }
    ~Timers() override { dlg::setPresenter(nullptr); }
    void timer(const dlg::TimerView& v) override {
        std::fprintf(stderr, "timer: %s %s\n", qPrintable(v.heading), qPrintable(v.text));
    }
    void klaida(const dlg::KlaidaView& v) override { std::fprintf(stderr, "klaida: %s\n", qPrintable(v.line1)); }
    void laisk(const QStringList&) override {}
    QString pat(const dlg::PatView& v) override { return v.answer; }
    void langelis() override {}
    void progressOpen(const dlg::ProgressView&) override {}
    void progressRedraw(const dlg::ProgressView&) override {}
    void progressClose() override {}
    void noticeOpen(const QString&, const QString&, const QString&) override {}
    void noticeClose() override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr, "usage: trip_station <sqlite|pg> <working> <work> <conninfo> <owner> <orders> <seconds> <go>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    st::StoreConfig cfg = testing_support::stationStore(argv);
    cfg.busyTimeoutMs = 3000;
    const int orders = std::atoi(argv[6]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[7]));
    st::Store store(cfg);
    st::Context ctx(store);
    Answers answers;
    Timers timers;
    ui::TableUses uses{ctx.table<db::KOM_DIRA>(), ctx.table<db::KOM_DIRB>(), ctx.table<db::BLNK>()};
    if (!uses.ok()) {
        std::fprintf(stderr, "open: %d %s\n", ctx.errorCode(), qPrintable(ctx.error().fileText));
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const QString go = QString::fromLocal8Bit(argv[8]);
    while (!QFileInfo::exists(go)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "never told to start\n");
            return 3;
        }
        QThread::msleep(1);
    }
    // Every order form that comes up is saved as it stands; one that stays
    // open (its save refused) is closed and counted as a failure.
    int32_t id = 0;
    bool refused = false;
    QTimer saver;
    saver.setInterval(1);
    QObject::connect(&saver, &QTimer::timeout, [&] {
        auto* f = qobject_cast<fm::FormWindow*>(QApplication::activeModalWidget());
        if (!f || f->objectName() != QStringLiteral("KOMANDIRUOTES_F")) return;
        id = fm::recordOf<db::KOM_DIRA_Rec>(f->table()).ID;
        f->ok();
        if (f->isVisible()) {
            refused = true;
            static_cast<QDialog*>(f)->done(0);
        }
    });
    saver.start();
    for (int n = 0; n < orders; ++n) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "out of time after %d orders\n", n);
            return 3;
        }
        id = 0;
        refused = false;
        ctx.table<db::KOM_DIRA>().clear();
        const int response = fm::callWith(ctx, fm::R_INSERT, [&] { hr::trips::KOMAND_BF(ctx); });
        if (response != fm::RS_COMPLETED || refused) {
            std::fprintf(stderr, "order %d not saved (response %d)\n", n, response);
            return 4;
        }
        std::printf("%d\n", id);
    }
    std::fflush(stdout);
    return 0;
}
