#include "ui/program_locale.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace ui {

QString qtCatalogue() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qt_lt.qm");
}

ProgramLocale useProgramLocale(const QString& iniFile) {
    ProgramLocale r;
    if (QFileInfo::exists(iniFile)) {
        QSettings ini(iniFile, QSettings::IniFormat);
        r.desktopFormats = ini.value(QStringLiteral("Kalba/DarboVietosFormatai"), 0).toInt() == 1;
    }
    QLocale::setDefault(r.desktopFormats ? QLocale::system() : QLocale(QLocale::Lithuanian, QLocale::Lithuania));

    static std::unique_ptr<QTranslator> installed;
    if (installed && QCoreApplication::instance()) QCoreApplication::removeTranslator(installed.get());
    installed = std::make_unique<QTranslator>();
    r.qtTranslated = installed->load(qtCatalogue());
    if (r.qtTranslated && QCoreApplication::instance()) QCoreApplication::installTranslator(installed.get());
    return r;
}

}  // namespace ui
