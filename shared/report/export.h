// The export of report lines: the line writer X_WRITELN and its settings.
//
// A report that exports writes one line per printed line while it collects
// its records.  The lines go to the clipboard or to a text file; a run's
// lines become visible only when the run is closed, so a cancelled or empty
// run leaves neither a partial file nor partial clipboard text.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

namespace st {
class Store;
}

namespace rpt {

struct ExportSettings {
    int target = 0;                      // X_F_EXP_POZ: 0 none, 1 clipboard, 3 text file
    QChar separator = QLatin1Char(' ');  // X_SKIRIKLIS: TAB, ',', ';' or '|'
    int decimal = 1;                     // X_DESIMT: 1 full stop, 2 comma
    QString path;                        // X_F_EXP_FV
};

// The process-wide settings (one copy for the program).
ExportSettings exportSettings();
void setExportSettings(const ExportSettings& s);
// The decimal sign of the program's locale: 1 for ".", 2 for ",".
int systemDecimal();

// Where the finished exports go and what the user is told; a program sets
// the clipboard and the notice window, tests record them.
struct ExportSinks {
    std::function<void(const QString&)> clipboard;
    std::function<void(const QString& heading, const QString& message)> notice;
    // The work directory (the path after a completed file export is the
    // work directory followed by "export.txt").
    QString workDir;
};
void setExportSinks(ExportSinks s);

// What a closed run tells the user, as the program words it: the caption,
// and for the clipboard and for a saved file a heading (not shown when
// empty) and the text (the file's name follows the file's text).  The
// defaults are the HR program's.
struct ExportNotices {
    QString caption = QStringLiteral("Dėmesio!");
    QString clipboardHeading = QStringLiteral("Informacija");
    QString clipboard = QStringLiteral(
        "Ataskaita padėta į atmintį!| Norimoje programoje paspauskite klavišų kombinaciją CTRL+V informacijai iš atminties "
        "įklijuoti.");
    QString fileHeading = QStringLiteral("Informacija");
    QString file = QStringLiteral("Ataskaitos informacija išsaugota byloje:|");
};
void setExportNotices(const ExportNotices& n);
// The fleet program's wording.
ExportNotices fleetExportNotices();

// X_SKAICIUS: a field prepared for export (the decimal sign of numbers,
// doubled quotes).
QString X_SKAICIUS(const QString& text, int decimal);
QString X_SKAICIUS(const QString& text);

// X_WRITELN: "OPEN" before the run, one call per line, "CLOSE" at the end.
// Returns 0 or the error code of a failed file operation.
long X_WRITELN(const QStringList& fields);
inline long X_WRITELN(std::initializer_list<QString> fields) { return X_WRITELN(QStringList(fields)); }
// One line of any number of fields (X_WRITELN takes 27), written by the
// same rules; no command words.
long X_WRITEFIELDS(const QStringList& fields);
// Drops what a run wrote since "OPEN" (a cancelled or empty run).
void X_ABANDON();
// Whether a run is open.
bool exportOpen();

// A report's export for one run: opens on construction, closes with
// commit() and abandons whatever else happens.
class ExportRun {
public:
    ExportRun();
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;
    long line(const QStringList& fields) { return X_WRITELN(fields); }
    long wideLine(const QStringList& fields) { return X_WRITEFIELDS(fields); }
    void commit();
    void abandon();

private:
    bool open_ = false;
};

// The checks of the settings window's file path.
struct PathCheck {
    enum Result { Ok, AskOverwrite, Empty, BadType } result = Ok;
    QString type;  // the type shown after "Jūsų nurodytas:"
};
PathCheck checkExportPath(const QString& path);

}  // namespace rpt
