/*
 * Takes the first 249 characters of a given text as the work directory and keeps it, with four
 * file paths built on it, in the application state.
 */
#include "hr/core/work_files.h"

#include "dialogs/mem.h"

namespace hr {

QString workDirectory(const QString& kolvera) {
    QString d = kolvera.left(249);
    if (d.isEmpty()) d = QStringLiteral("c:\\temp\\");
    return d;
}

// Blanks at both ends of dir are dropped and no separator is added, so dir has to end in one;
// whatever passes width is cut.
QString workFileName(const QString& dir, const char* name, int width) {
    int lead = 0;
    while (lead < dir.size() && dir.at(lead) == QLatin1Char(' ')) ++lead;
    QString left = dir.mid(lead) + QString(lead, QLatin1Char(' '));
    // The directory as a fixed text: its trailing blanks are not part of it.
    while (left.endsWith(QLatin1Char(' '))) left.chop(1);
    return (left + QString::fromLatin1(name)).left(width);
}

void setWorkFiles(const QString& kolvera) {
    app::Lfa& l = app::state().lfa;
    l.LPCSTR = workDirectory(kolvera);
    l.ATAP01_ = workFileName(l.LPCSTR, "Atap01vi.dat", 75);
    l.QGRUP_ = workFileName(l.LPCSTR, "qgrupvi.tps", 75);
    l.FV_GRUPES = workFileName(l.LPCSTR, "grupesvi.dat", 200);
    l.ATOSTDC2_ = workFileName(l.LPCSTR, "atostdc2.dat", 200);
}

}  // namespace hr
