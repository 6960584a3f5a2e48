// A window asks for a size that may not fit the screen it opens on (a
// 1366×768 laptop with the frame's menu and status bar); it gets at most
// the screen's free area.
#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace ui {

// Resizes the window to `wanted`, bounded by the available area of the
// screen it is on (its parent's, or the primary one).
void resizeWithinScreen(QWidget* w, QSize wanted);
// Moves a window that has come up partly off its screen (centred over a
// parent low on the screen, say) back wholly onto it, shrunk if it is
// larger than the free area.  Does nothing for a widget inside another.
void keepOnScreen(QWidget* w);
// From now on every window of the program is placed by the program's rule
// as it is shown (the forms, lists and dialogs alike), then kept on its
// screen; pop-ups and tips are left be.  No rule: only kept on its screen.
void keepWindowsOnScreen(std::function<void(QWidget*)> rule = nullptr);

}  // namespace ui
