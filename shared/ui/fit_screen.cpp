#include "ui/fit_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

void keepOnScreen(QWidget* w) {
    if (!w->isWindow()) return;
    QScreen* s = w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect room = s->availableGeometry();
    QRect frame = w->frameGeometry();
    if (room.contains(frame)) return;
    const QSize border = frame.size() - w->size();
    if (frame.width() > room.width() || frame.height() > room.height()) {
        w->resize(w->size().boundedTo(room.size() - border));
        frame.setSize(w->size() + border);
    }
    QPoint at = frame.topLeft();
    at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - frame.width()));
    at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - frame.height()));
    w->move(at);
}

namespace {
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;
    std::function<void(QWidget*)> rule;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen) {
                if (rule) rule(w);
                keepOnScreen(w);
            }
        }
        return false;
    }
};
}  // namespace

void keepWindowsOnScreen(std::function<void(QWidget*)> rule) {
    static ScreenKeeper* keeper = nullptr;
    if (!qApp) return;
    if (!keeper) {
        keeper = new ScreenKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
    keeper->rule = std::move(rule);
}

}  // namespace ui
