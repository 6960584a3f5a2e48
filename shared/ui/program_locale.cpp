#include "ui/program_locale.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace ui {

namespace {

// The texts Qt's Lithuanian catalogue lacks (it was made before Qt moved
// or added them): the standard buttons of its dialogs and message boxes,
// in the words the program's own windows use, and what its print dialog
// added since.  Asked before the catalogue.
class MissingQtTexts final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        (void)disambiguation;
        (void)n;
        // The standard buttons in their context; the print dialog's in
        // whichever of its pages' contexts (null), a long text by its start.
        static const struct {
            const char *context, *source, *text;
        } texts[] = {
            {"QPlatformTheme", "OK", "Gerai"},
            {"QPlatformTheme", "Save", "Išsaugoti"},
            {"QPlatformTheme", "Save All", "Išsaugoti visus"},
            {"QPlatformTheme", "Open", "Atidaryti"},
            {"QPlatformTheme", "&Yes", "&Taip"},
            {"QPlatformTheme", "Yes to &All", "Taip &visiems"},
            {"QPlatformTheme", "&No", "&Ne"},
            {"QPlatformTheme", "N&o to All", "N&e visiems"},
            {"QPlatformTheme", "Abort", "Nutraukti"},
            {"QPlatformTheme", "Retry", "Kartoti"},
            {"QPlatformTheme", "Ignore", "Nepaisyti"},
            {"QPlatformTheme", "Close", "Uždaryti"},
            {"QPlatformTheme", "Cancel", "Atšaukti"},
            {"QPlatformTheme", "Discard", "Atmesti"},
            {"QPlatformTheme", "Don't Save", "Neišsaugoti"},
            {"QPlatformTheme", "Help", "Pagalba"},
            {"QPlatformTheme", "Apply", "Taikyti"},
            {"QPlatformTheme", "Reset", "Atstatyti"},
            {"QPlatformTheme", "Restore Defaults", "Atkurti numatytąsias"},
            {nullptr, "Write PDF file", "Įrašyti PDF bylą"},
            {nullptr, "Page Set:", "Puslapiai:"},
            {nullptr, "Page order:", "Puslapių tvarka:"},
            {nullptr, "Page Layout", "Puslapio išdėstymas"},
            {nullptr, "Specify pages or ranges separated by commas",
             "Nurodykite puslapius ar jų intervalus, atskirtus kableliais, pvz.: 3,5-7,9 spausdina 3, 5, 6, 7 ir 9 puslapius."},
        };
        for (const auto& t : texts) {
            if (t.context && std::strcmp(context, t.context) != 0) continue;
            const size_t len = std::strlen(t.source);
            const bool byStart = len > 40;
            if (byStart ? std::strncmp(source, t.source, len) == 0 : std::strcmp(source, t.source) == 0)
                return QString::fromUtf8(t.text);
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

QString qtCatalogue() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qt_lt.qm"); }

ProgramLocale useProgramLocale(const QString& iniFile) {
    ProgramLocale r;
    if (QFileInfo::exists(iniFile)) {
        QSettings ini(iniFile, QSettings::IniFormat);
        r.desktopFormats = ini.value(QStringLiteral("Kalba/DarboVietosFormatai"), 0).toInt() == 1;
    }
    QLocale::setDefault(r.desktopFormats ? QLocale::system() : QLocale(QLocale::Lithuanian, QLocale::Lithuania));

    static std::unique_ptr<QTranslator> installed;
    static MissingQtTexts missing;
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(&missing);
    if (installed && QCoreApplication::instance()) QCoreApplication::removeTranslator(installed.get());
    installed = std::make_unique<QTranslator>();
    r.qtTranslated = installed->load(qtCatalogue());
    if (r.qtTranslated && QCoreApplication::instance()) QCoreApplication::installTranslator(installed.get());
    // Installed last, so asked first.
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(&missing);
    return r;
}

}  // namespace ui
