#include "report/desktop.h"

#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace rpt {

DesktopOpener& desktopOpener() {
    static DesktopOpener o;
    return o;
}

void openOnDesktop(const QString& path, std::function<void()> none) {
    if (desktopOpener()) {
        desktopOpener()(path);
        return;
    }
    // The desktop's opener, when there is one, is the program Qt would
    // start and forget; started here it is watched, never waited for: it
    // ends at once with an error when it finds no program for the file,
    // or when the program it started ends.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && none) none();
        return;
    }
    // No parent: a program still open when this one ends stays open.
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(p, &QProcess::finished, p, [p, none](int code, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && code != 0 && none) none();
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, none](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        if (none) none();
        p->deleteLater();
    });
    p->start(opener, {path});
}

}  // namespace rpt
