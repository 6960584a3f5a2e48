#include "program/work_files.h"

#include "dialogs/mem.h"

namespace prog {

QString workDirectory(const QString& kolvera) {
    QString d = kolvera.left(249);
    if (d.isEmpty()) d = QStringLiteral("c:\\temp\\");
    return d;
}

QString workFileName(const QString& dir, const char* name, int width) {
    int lead = 0;
    while (lead < dir.size() && dir.at(lead) == QLatin1Char(' ')) ++lead;
    QString left = dir.mid(lead) + QString(lead, QLatin1Char(' '));
    // The directory as a fixed text: its trailing blanks are not part of it.
    while (left.endsWith(QLatin1Char(' '))) left.chop(1);
    // A folder given without its closing separator is still the folder the
    // files go in, never a prefix glued to their names: the separator it
    // uses itself, else "/".
    if (!left.isEmpty() && !left.endsWith(QLatin1Char('/')) && !left.endsWith(QLatin1Char('\\')))
        left += left.contains(QLatin1Char('\\')) && !left.contains(QLatin1Char('/')) ? QLatin1Char('\\') : QLatin1Char('/');
    return (left + QString::fromLatin1(name)).left(width);
}

void setWorkFiles(const Program& program, const QString& kolvera) {
    app::Lfa& l = app::state().lfa;
    l.LPCSTR = workDirectory(kolvera);
    if (program.workFiles) program.workFiles(l);
}

}  // namespace prog
