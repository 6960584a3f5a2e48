// screenshots: pictures of the program on the demo company as a 1366×768
// screen shows them, for docs/screenshots/.
//
//   screenshots FOLDER
//
// Makes a throwaway demo data folder, starts the frame on an offscreen
// screen of 1366×768 (unless QT_QPA_PLATFORM says otherwise), opens the
// employee list from the menu and the card from the list, and writes
// vistra-frame.png, vistra-employee-list.png, vistra-employee-card.png and
// vistra-employee-card-more.png into FOLDER: each the whole screen, the
// windows as they lie on it.  Warnings are answered with their default
// button.
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "hr/core/program.h"
#include "hr/start_fixture.h"
#include "program/frame.h"
#include "ui/program_locale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "screenshots: %s\n", what);
    return 1;
}

// The screen: the frame with the windows over it where they lie.
QImage screenShot(QWidget& frame, QWidget* over = nullptr) {
    QImage shot(frame.screen()->geometry().size(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter p(&shot);
    p.drawPixmap(frame.geometry().topLeft(), frame.grab());
    if (over) p.drawPixmap(over->geometry().topLeft(), over->grab());
    return shot;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir screenDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = screenDir.filePath(QStringLiteral("screen.json"));
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(
                R"({"screens": [{"name": "Ekranas", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    QApplication app(argc, argv);
    // As the program starts: its font, its locale and Qt's Lithuanian texts.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    ui::useProgramLocale(QString());
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) return fail("usage: screenshots FOLDER");
    const QDir out(args[0]);
    if (!out.exists() && !QDir().mkpath(out.path())) return fail("cannot make the folder");

    testing_support::DemoFolder folder(st::Backend::SQLite);
    if (!folder.demoOk) return fail("cannot write the demo company");
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
    testing_support::ScriptedLogin login;
    prog::StartupOptions opt;
    opt.osUser = QStringLiteral("operatorius");
    opt.computerName = QStringLiteral("DARBO-VIETA-1");
    opt.prompt = &login;
    prog::MainFrame frame(folder.store(), hr::program());
    if (frame.start(opt) != prog::Outcome::Run) return fail("the program did not start");
    frame.showMaximized();
    QCoreApplication::processEvents();

    int written = 0;
    auto save = [&](const QImage& shot, const char* name) {
        if (shot.save(out.filePath(QString::fromLatin1(name)))) ++written;
    };
    save(screenShot(frame), "vistra-frame.png");
    frame.choose(QStringLiteral("&Asmens kortelės"));
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> subs = frame.mdi()->subWindowList();
    auto* list = subs.isEmpty() ? nullptr : qobject_cast<fm::BrowseWindow*>(subs.front()->widget());
    if (!list) return fail("the employee list did not open");
    QCoreApplication::processEvents();
    save(screenShot(frame), "vistra-employee-list.png");
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        QCoreApplication::processEvents();
        save(screenShot(frame, f), "vistra-employee-card.png");
        f->tabs()->setCurrentIndex(4);
        QCoreApplication::processEvents();
        save(screenShot(frame, f), "vistra-employee-card-more.png");
        f->cancel();
    });
    list->doChange();
    frame.mdi()->closeAllSubWindows();
    if (written != 4) return fail("not every picture was written");
    std::printf("screenshots: 4 pictures in %s\n", qPrintable(out.absolutePath()));
    return 0;
}
