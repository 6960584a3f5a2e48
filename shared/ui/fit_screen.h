// A window asks for a size that may not fit the screen it opens on (a
// 1366×768 laptop with the frame's menu and status bar); it gets at most
// the screen's free area.  And where a window opens: one rule for every
// window of both programs.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Resizes the window to `wanted`, bounded by the available area of the
// screen it is on (its parent's, or the primary one).
void resizeWithinScreen(QWidget* w, QSize wanted);
// The rule: a window of outer size `outer` (its frame and title bar
// included) centred on `over`, then moved wholly onto `screen` (the
// screen's free area); the outer rectangle it gets.  A window larger than
// the free area lies at its top left.
QRect centredOnScreen(QSize outer, const QRect& over, const QRect& screen);
// What a window is centred on: the visible part of the widget it belongs
// to (a dialog of a list opened inside the frame, on that list); a window
// that belongs to none, on the program's frame; without a frame, its screen.
QRect placeAnchor(const QWidget* w, const QWidget* frame);
// The width a window needs for its title bar to show its title whole: the
// title in bold at the window's font or the desktop's title font, with room
// for the icon and the three buttons of the common title bars, which centre
// the title (a narrow window's title is shortened by the desktop).
int titleWidth(const QWidget* w);
// Places a window by the rule, widened first to its title's width (a
// message box too) and shrunk if it is larger than the free area.  Does nothing for a widget
// inside another.
void placeWindow(QWidget* w, const QWidget* frame = nullptr);
// From now on every window of the program is placed by the rule as it is
// shown (the forms, lists, dialogs and messages alike); the frame itself,
// pop-ups, tips and the splash are left be.
void placeWindows(const QWidget* frame);

}  // namespace ui
