// A started procedure's window of its own: inside the frame it was started
// from, else on its own.
#pragma once

#include "ui/procedures.h"

namespace ui {

void openWindow(const Launch& l, QWidget* w);
// The same for a procedure started from a list that lies in the frame: the
// frame the list's window belongs to when the launch names none.
void openInFrame(const Launch& l, QWidget* w);
// The parent for a procedure's dialogs: the frame's window, or none.
inline QWidget* parentOf(const Launch& l) { return l.parent ? l.parent : l.frame ? l.frame->window() : nullptr; }

}  // namespace ui
