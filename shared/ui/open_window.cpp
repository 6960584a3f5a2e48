#include "ui/open_window.h"

#include <QWidget>

namespace ui {

void openWindow(const Launch& l, QWidget* w) {
    if (!w) return;
    if (l.frame) l.frame->open(w);
    else w->show();
}

}  // namespace ui
