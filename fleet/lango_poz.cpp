/*
 * Moves a window within the main frame by working in coordinates relative to the frame's client
 * area. placeWindow refreshes the recorded client size first, since LANGO_POZ judges the window's
 * rectangle against it, and adds the client origin back to the answer before moving.
 */
#include "fleet/lango_poz.h"

#include "core/helpers.h"
#include "core/process.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace fleet {

namespace {

QMainWindow* frameWindow() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(t); m && m->objectName() == QLatin1String("MAIN")) return m;
    return nullptr;
}

QWidget* clientOf(QMainWindow* f) { return f->centralWidget() ? f->centralWidget() : f; }

void record(QMainWindow* f) {
    if (f->isMinimized()) return;  // the size it had before stays
    FleetState& s = fleetState();
    const QSize size = clientOf(f)->size();
    s.FRAME_W = size.width();
    s.FRAME_H = size.height();
}

}  // namespace

void placeWindow(QWidget* w) {
    QMainWindow* f = frameWindow();
    if (!f || !f->isVisible()) return;
    record(f);
    if (w == f || w->isMinimized()) return;
    const FleetState& s = fleetState();
    const QPoint origin = clientOf(f)->mapToGlobal(QPoint(0, 0));
    const QRect at(w->frameGeometry().topLeft() - origin, w->frameGeometry().size());
    const QPoint to = LANGO_POZ(at, QSize(s.FRAME_W, s.FRAME_H));
    // With the origin at (200, 100), a window at (250, 180) goes in as (50, 80).
    if (to != at.topLeft()) w->move(origin + to);
}

}  // namespace fleet
