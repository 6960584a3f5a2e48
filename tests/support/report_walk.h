// A report chosen from a program's menu as a clerk runs it: each parameter
// window confirmed as it opens (on its defaults), each other question
// answered yes, and each preview closed once its document is counted.
#pragma once

#include "forms/form.h"
#include "program/frame.h"
#include "program/menu.h"
#include "report/preview.h"
#include "report/progress_window.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

#include <cstdio>
#include <map>
#include <vector>

namespace testing_support {

struct MenuReportRun {
    int previews = 0;
    int64_t records = 0;  // the records of the previewed documents
    int refused = 0;      // parameter windows their "Tęsti" did not close
    bool window = false;  // the entry opened a window of its own instead
};

inline MenuReportRun runReportFromMenu(prog::MainFrame& frame, const QString& path) {
    MenuReportRun run;
    QTimer t;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [&run] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            m->close();
            return;
        }
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || qobject_cast<rpt::ProgressWindow*>(d)) return;
        if (!qEnvironmentVariableIsEmpty("SUITE_REPORT_RUNS") && !d->property("seenOnce").toBool()) {
            d->setProperty("seenOnce", true);
            QStringList values;
            for (QLineEdit* e : d->findChildren<QLineEdit*>()) values << e->text();
            std::printf("  %s \"%s\" %s\n", d->metaObject()->className(), qPrintable(d->windowTitle()),
                        qPrintable(values.join(QLatin1Char('|'))));
        }
        if (auto* p = qobject_cast<rpt::PreviewWindow*>(d)) {
            ++run.previews;
            run.records += p->document().records;
            p->exitPreview();
            return;
        }
        if (auto* f = qobject_cast<fm::FormWindow*>(d)) {
            // Confirmed once; a window that stays open refused its defaults.
            if (!f->property("confirmedOnce").toBool()) {
                f->setProperty("confirmedOnce", true);
                f->ok();
            } else {
                ++run.refused;
                f->cancel();
            }
            return;
        }
        d->accept();
    });
    t.start();
    frame.choose(path);
    t.stop();
    run.window = !frame.mdi()->subWindowList().isEmpty();
    return run;
}

// Every entry of the menu under `prefix` (a top menu's path and "/") run
// as above; `told` counts the "Informacijos ataskaitai nėra !" windows.
// The entries that found no rows, but those `without` names (each with the
// reason its rules give none on the demo's data on its defaults).
// SUITE_REPORT_RUNS=1 prints what each entry came to.
inline QStringList reportsWithoutRows(prog::MainFrame& frame, std::vector<prog::MenuEntry> menu, const QString& prefix,
                                      const std::map<QString, QString>& without, const int& told, int* reports) {
    QStringList paths;
    prog::forEachEntry(menu, [&](prog::MenuEntry& e, const QString& path) {
        if (e.submenu() || e.separator() || e.procedure.isEmpty()) return;
        if (path.startsWith(prefix)) paths << path;
    });
    *reports = int(paths.size());
    QStringList wrong;
    for (const QString& path : paths) {
        const QString name = QString(path).remove(QLatin1Char('&')).replace(QLatin1Char('/'), QStringLiteral(" / "));
        const int before = told;
        const MenuReportRun run = runReportFromMenu(frame, path);
        const bool rows = run.records > 0 && told == before && run.refused == 0;
        if (!qEnvironmentVariableIsEmpty("SUITE_REPORT_RUNS"))
            std::printf("%s: previews %d, records %lld, refused %d, window %d, nothing %d\n", qPrintable(name), run.previews,
                        static_cast<long long>(run.records), run.refused, int(run.window), told - before);
        frame.mdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (!rows && !without.count(name)) wrong << name;
    }
    return wrong;
}

}  // namespace testing_support
