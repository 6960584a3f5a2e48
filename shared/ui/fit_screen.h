// A window asks for a size that may not fit the screen it opens on (a
// 1366×768 laptop with the frame's menu and status bar); it gets at most
// the screen's free area.
#pragma once

#include <QSize>

class QWidget;

namespace ui {

// Resizes the window to `wanted`, bounded by the available area of the
// screen it is on (its parent's, or the primary one).
void resizeWithinScreen(QWidget* w, QSize wanted);

}  // namespace ui
