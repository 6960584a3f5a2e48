/*
 * Shows a window through the launch's frame, or by itself when neither launch nor parent window
 * gives one.
 */
#include "ui/open_window.h"

#include <QWidget>

namespace ui {

void openWindow(const Launch& l, QWidget* w) {
    if (!w) return;
    if (l.frame) l.frame->open(w);
    else w->show();
}

void openInFrame(const Launch& l, QWidget* w) {
    Launch at = l;
    if (!at.frame && l.parent) at.frame = dynamic_cast<ProcedureFrame*>(l.parent->window());
    openWindow(at, w);
}

}  // namespace ui
