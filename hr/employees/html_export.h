// The HTML export of a list: a fixed header with the title and the column
// headers, one table row per list row, a fixed ending.  The file is written
// in Windows-1257, as its header declares, one line per row of at most 400
// characters.  Cell texts are escaped for HTML; a cut line never splits an
// entity.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace hr::emp {

// The process-wide values of the export (one export runs at a time).
struct HtmlState {
    QString HTMLOUTPUTFILENAME;  // 80
    QString HTMLWORKPATH;        // 80
    int32_t recordsRead = 0;
    int iconFrame = 1;
};
HtmlState& htmlState();

QString htmlEscape(const QString& text);
// "<TR> <TD>" cells "</TD> <TD>" ... "</TD> </TR>", cut at 400 characters.
QString htmlRow(const QStringList& cells);
// The header lines for a title and the column headers, and the ending lines.
QStringList htmlHeader(const QString& title, const QStringList& headers);
QStringList htmlEnding();

class HtmlFile {
public:
    // Creates (or empties) the file and writes the header; false with the
    // error text when it cannot be written.
    bool open(const QString& path, const QString& title, const QStringList& headers);
    bool row(const QStringList& cells);
    // Writes the ending and closes; false when writing or closing failed.
    bool close();
    bool isOpen() const { return file_ != nullptr; }
    QString errorText() const { return error_; }

private:
    bool line(const QString& text);
    std::unique_ptr<QFile> file_;
    QString error_;
};

// The employee list's export: its title, headers and the cells of a row.
QString employeeListTitle();
QStringList employeeListHeaders();
QStringList employeeCells(const db::ZM01D_Rec& r, const QString& positionName);

}  // namespace hr::emp
