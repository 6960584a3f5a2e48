#include "report/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace rpt {

DesktopOpener& desktopOpener() {
    static DesktopOpener o;
    return o;
}

void openOnDesktop(const QString& path) {
    if (desktopOpener()) desktopOpener()(path);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace rpt
