#include "ui/fit_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void resizeWithinScreen(QWidget* w, QSize wanted) {
    QScreen* s = w->parentWidget() ? w->parentWidget()->screen() : w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (s) {
        // Room for the window's own frame and title bar.
        const QSize room = s->availableGeometry().size() - QSize(16, 40);
        wanted = wanted.boundedTo(room);
    }
    w->resize(wanted);
}

}  // namespace ui
