#include "ui/fit_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>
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

QRect centredOnScreen(QSize outer, const QRect& over, const QRect& screen) {
    QPoint at(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - outer.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - outer.height())));
    return QRect(at, outer);
}

QRect placeAnchor(const QWidget* w, const QWidget* frame) {
    if (const QWidget* p = w->parentWidget(); p && p->isVisible()) {
        const QWidget* top = p->window();
        if (p == top) return top->frameGeometry();
        // The part of the parent its window shows.
        const QRect inside(p->mapToGlobal(QPoint(0, 0)), p->size());
        const QRect shown = inside.intersected(QRect(top->mapToGlobal(QPoint(0, 0)), top->size()));
        return shown.isEmpty() ? top->frameGeometry() : shown;
    }
    if (frame && frame != w && frame->isVisible() && !frame->isMinimized()) return frame->frameGeometry();
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

int titleWidth(const QWidget* w) {
    // The title in bold at the window's font or the desktop's title font,
    // whichever is the larger.
    QFont own = w->font();
    own.setBold(true);
    QFont desktop = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    desktop.setBold(true);
    const QFontMetrics a(own), b(desktop);
    const QString title = w->windowTitle();
    if (title.isEmpty()) return 0;
    const int text = std::max(a.horizontalAdvance(title), b.horizontalAdvance(title));
    // A title bar is as high as its font needs, its icon and buttons about
    // as wide as it is high, with a little space between them.  The common
    // title bars put the icon on one side and three buttons on the other
    // and centre the title on the whole bar: the title keeps clear of the
    // three buttons on both sides.
    const int bar =
        std::max(w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w), std::max(a.height(), b.height()) + 8);
    const int side = 3 * (bar + 4) + 8;
    return text + 2 * side;
}

void placeWindow(QWidget* w, const QWidget* frame) {
    if (!w->isWindow()) return;
    const QRect over = placeAnchor(w, frame);
    QScreen* s = QGuiApplication::screenAt(over.center());
    if (!s) s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect room = s->availableGeometry();
    // The window's frame and title bar; before a window manager has framed
    // it, those of the program's frame, which it will get alike.
    QSize border = w->frameGeometry().size() - w->size();
    if (border.isEmpty() && frame && frame != w && !(w->windowFlags() & Qt::FramelessWindowHint))
        border = frame->frameGeometry().size() - frame->size();
    border = border.expandedTo(QSize(0, 0));
    // Wide enough for its title, within the screen.  A message box fixes
    // its own size from its text and a title room of its own, too small
    // for the title bars: it gets the same rule.
    if (const int title = std::min(titleWidth(w), room.width() - border.width()); w->width() < title) {
        if (w->maximumWidth() >= title) w->resize(title, w->height());
        else if (qobject_cast<QMessageBox*>(w)) w->setFixedWidth(title);
    }
    if (w->width() + border.width() > room.width() || w->height() + border.height() > room.height())
        w->resize(w->size().boundedTo(room.size() - border));
    const QRect outer = centredOnScreen(w->size() + border, over, room);
    if (outer.topLeft() != w->frameGeometry().topLeft()) w->move(outer.topLeft());
}

namespace {
// A window is placed as it is shown, and again as long as it grows or
// shrinks before the user first touches it: many windows take their final
// size only after they are shown (a form lays out its pages), and a window
// placed at its first size would run off the screen at its last.  A window
// manager that puts a new window where it likes (the middle of the screen,
// at the size it had when it asked) is answered once or twice as well.
constexpr const char* kPlacing = "ui_placing";
constexpr const char* kPlacedAt = "ui_placed_at";
constexpr const char* kReplaced = "ui_replaced";
class WindowPlacer : public QObject {
public:
    using QObject::QObject;
    QPointer<const QWidget> frame;
    bool placed(const QWidget* w) const {
        const Qt::WindowType type = w->windowType();
        return w->isWindow() && w != frame && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
               !w->isMaximized() && !w->isFullScreen();
    }
    void place(QWidget* w) const {
        placeWindow(w, frame);
        w->setProperty(kPlacedAt, w->frameGeometry().topLeft());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
            case QEvent::Show:
                if (placed(w)) {
                    w->setProperty(kReplaced, 0);
                    place(w);
                    w->setProperty(kPlacing, true);
                }
                break;
            case QEvent::Resize:
                if (w->isVisible() && placed(w) && w->property(kPlacing).toBool()) place(w);
                break;
            case QEvent::Move:
                if (w->isVisible() && placed(w) && w->property(kPlacing).toBool() &&
                    w->frameGeometry().topLeft() != w->property(kPlacedAt).toPoint()) {
                    const int again = w->property(kReplaced).toInt();
                    if (again < 3) {
                        w->setProperty(kReplaced, again + 1);
                        place(w);
                    }
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::KeyPress:
                if (QWidget* top = w->window(); top->property(kPlacing).toBool()) top->setProperty(kPlacing, false);
                break;
            default: break;
        }
        return false;
    }
};
}  // namespace

void placeWindows(const QWidget* frame) {
    static WindowPlacer* placer = nullptr;
    if (!qApp) return;
    if (!placer) {
        placer = new WindowPlacer(qApp);
        qApp->installEventFilter(placer);
    }
    placer->frame = frame;
}

}  // namespace ui
