#include "program/entry.h"

#include "dialogs/mem.h"
#include "dialogs/windows.h"
#include "program/frame.h"
#include "program/work_files.h"
#include "storage/store.h"
#include "ui/message_box.h"
#include "ui/program_locale.h"
#include "users/levelpass.h"
#include "users/windows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStyle>
#include <QSysInfo>

#include <dlfcn.h>
#include <thread>

namespace prog {

namespace {

// The program's icon file beside the program or in the working folder; the
// desktop's own computer icon when there is none.
QIcon programIcon(const Program& program) {
    for (const QString& dir : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
        const QString file = st::resolveCaseInsensitive(QDir(dir).filePath(program.icon));
        if (!program.icon.isEmpty() && QFileInfo::exists(file)) return QIcon(file);
    }
    return qApp->style()->standardIcon(QStyle::SP_ComputerIcon);
}

// Reads the system's font configuration, as Qt's font database does the
// first time a font is measured, through the library Qt loaded for it; a Qt
// that finds its fonts some other way has nothing to read ahead.
void readFontConfiguration() {
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

}  // namespace

int run(int argc, char** argv, const Program& program) {
    // The font configuration (some sixty files of the system's, parsed, and
    // its font caches) is read the first time a font is measured, which the
    // frame's first label does: read here on a thread of its own while the
    // application and the stores' connections are made, needing neither.
    // The frame waits for it before its first font, so it is read once.
    std::jthread fonts(readFontConfiguration);
    QApplication app(argc, argv);
    QApplication::setApplicationName(program.application);

    const QString working = QDir::currentPath();
    const QString iniFile = st::resolveCaseInsensitive(QDir(working).filePath(QStringLiteral("kolvera.ini")));
    ui::useProgramLocale(iniFile);
    st::StoreConfig cfg = st::StoreConfig::fromSettings(working);
    st::Store store(cfg);
    // The embedded stores (the data folder's and the work folder's) are
    // connected to while the frame makes its window: each reads its whole
    // schema when it connects, the window waits for the font database, and
    // neither needs the other.  A connection that fails here is made again,
    // its fault told, by the start-up's first open.  (A server's connection
    // is left to the start-up: one that cannot be reached would make the
    // user wait for it twice.)
    const bool embedded = cfg.backend == st::Backend::SQLite;
    std::jthread connecting([&store, embedded] {
        st::ErrorState ignored;
        // The start-up writes its workstation's row into the data store:
        // a log the last close emptied is started here, so that write does
        // not wait for the disk.  (The work store is not written to before
        // the frame is up.)
        if (embedded)
            if (st::Connection* c = store.processConnection(st::StoreKind::Shared, ignored)) c->startEmptiedLog();
        store.processConnection(st::StoreKind::Work, ignored);
    });
    // The font and the icon (read from its image) are set with the
    // connections already under way: neither needs the other.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    QApplication::setWindowIcon(programIcon(program));

    ui::MessageBoxSeam box;
    ui::setMessageSeam(&box);
    dlg::WidgetPresenter windows;
    dlg::setPresenter(&windows);
    // The box and the presenter are taken back on every way out, after the
    // windows declared below have closed (they may still warn) and before
    // the box and the presenter themselves go.
    struct Restore {
        ~Restore() {
            ui::setMessageSeam(nullptr);
            dlg::setPresenter(nullptr);
        }
    } restore;

    // The work files are named after the program's process-wide set-up,
    // which the frame makes and which starts from a blank state.
    MainFrame frame(store, program, [&fonts] { fonts.join(); });
    setWorkFiles(program, QProcessEnvironment::systemEnvironment().value(QStringLiteral("KOLVERA")));
    box.setParent(&frame);
    windows.setParent(&frame);
    usr::LoginWindow login(&frame);
    SingleCopy copy;

    QSettings ini(iniFile, QSettings::IniFormat);
    StartupOptions opt;
    opt.osUser = osAccountName();
    opt.computerName = QSysInfo::machineHostName();
    opt.osLogin = ini.value(QStringLiteral("Prisijungimas/OSVartotojas"), 0).toInt() == 1;
    // The default level-I password of the reference lists: an installation
    // setting, kept as a hash; none unless the site sets one.
    usr::defaultLevelOneHash() = ini.value(QStringLiteral("Prisijungimas/PirmoLygioSlaptazodzioMaisa")).toString();
    opt.prompt = &login;
    opt.copy = &copy;
    connecting.join();
    if (frame.start(opt) != Outcome::Run) return 0;
    return app.exec();
}

}  // namespace prog
