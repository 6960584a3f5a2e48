// The HR program: the defaults every window inherits, the work files, the
// frame; when the frame is done the process ends.
#include "dialogs/mem.h"
#include "dialogs/windows.h"
#include "hr/core/frame.h"
#include "hr/core/work_files.h"
#include "storage/store.h"
#include "ui/message_box.h"
#include "ui/program_locale.h"
#include "users/levelpass.h"
#include "users/windows.h"

#include <QApplication>
#include <QDir>
#include <QSysInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStyle>

namespace {

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vistra"));
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    QApplication::setWindowIcon(app.style()->standardIcon(QStyle::SP_ComputerIcon));

    const QString kolvera = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KOLVERA"));
    hr::setWorkFiles(kolvera);

    const QString working = QDir::currentPath();
    const QString iniFile = st::resolveCaseInsensitive(QDir(working).filePath(QStringLiteral("kolvera.ini")));
    ui::useProgramLocale(iniFile);
    st::StoreConfig cfg = st::StoreConfig::fromSettings(working);
    st::Store store(cfg);

    ui::MessageBoxSeam box;
    ui::setMessageSeam(&box);
    dlg::WidgetPresenter windows;
    dlg::setPresenter(&windows);

    hr::MainFrame frame(store);
    windows.setParent(&frame);
    usr::LoginWindow login(&frame);
    hr::SingleCopy copy;

    QSettings ini(iniFile, QSettings::IniFormat);
    hr::StartupOptions opt;
    opt.osUser = hr::osAccountName();
    opt.computerName = QSysInfo::machineHostName();
    opt.osLogin = ini.value(QStringLiteral("Prisijungimas/OSVartotojas"), 0).toInt() == 1;
    // The default level-I password of the reference lists: an installation
    // setting, kept as a hash; none unless the site sets one.
    usr::defaultLevelOneHash() = ini.value(QStringLiteral("Prisijungimas/PirmoLygioSlaptazodzioMaisa")).toString();
    opt.prompt = &login;
    opt.copy = &copy;
    if (frame.start(opt) == hr::Outcome::End) return 0;
    int rc = app.exec();
    ui::setMessageSeam(nullptr);
    dlg::setPresenter(nullptr);
    return rc;
}
