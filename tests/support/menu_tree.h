#pragma once
// The menu as a person sees it, for the frame tests of both programs.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <functional>

namespace testing_support {

// One line per entry, "  " per level, then the caption; [hidden] and [grey]
// as they stand.
inline QStringList menuTree(QMenuBar* bar) {
    QStringList out;
    std::function<void(const QList<QAction*>&, int)> walk = [&](const QList<QAction*>& list, int depth) {
        for (QAction* a : list) {
            QString line = QString(depth * 2, QLatin1Char(' ')) + (a->isSeparator() ? QStringLiteral("—") : a->text());
            // A hidden entry counts as disabled as well; it is only hidden.
            if (!a->isVisible()) line += QStringLiteral(" [hidden]");
            else if (!a->isEnabled()) line += QStringLiteral(" [grey]");
            out << line;
            if (a->menu()) walk(a->menu()->actions(), depth + 1);
        }
    };
    walk(bar->actions(), 0);
    return out;
}

}  // namespace testing_support
