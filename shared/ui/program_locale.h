// The program's language and regional formats.  The suite is written for
// Lithuanian workplaces: Qt's own dialogs (file, page set-up, print) speak
// Lithuanian through Qt's Lithuanian catalogue, and dates and numbers follow
// the Lithuanian locale whatever the desktop is set to, so a statutory
// printout never carries English month names.  An installation may choose
// the desktop's formats instead: "DarboVietosFormatai=1" in the [Kalba]
// section of the working folder's "kolvera.ini".
#pragma once

#include <QString>

namespace ui {

struct ProgramLocale {
    bool desktopFormats = false;  // the installation chose the desktop's formats
    bool qtTranslated = false;    // Qt's Lithuanian catalogue was found and loaded
};

// Sets the default locale and installs Qt's Lithuanian translations into
// the running application.  `iniFile` is the working folder's settings file
// (it need not exist).  Calling it again replaces what it installed before.
ProgramLocale useProgramLocale(const QString& iniFile);

// Where Qt's Lithuanian catalogue is looked for: Qt's translations folder
// (Debian's qt6-translations-l10n puts "qt_lt.qm" there).
QString qtCatalogue();

}  // namespace ui
