// Driving modal windows from a test: the body runs inside the window's own
// event loop as soon as a modal window of the wanted type is up.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace forms_test {

// Runs `body` once on the next modal window of type W (with that object
// name, when one is given: a window opened over another of its type);
// `seen` counts it.  The wait ends by itself after two seconds; delete the
// returned timer to end it sooner (a wait that must not be met).
template <typename W>
QTimer* onModal(std::function<void(W*)> body, int* seen = nullptr, const QString& name = QString()) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, body, seen, tries, name] {
        W* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (w && !name.isEmpty() && w->objectName() != name) w = nullptr;
        if (!w) {
            if (++*tries > 400) timer->deleteLater(), timer->stop();
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (seen) ++*seen;
        body(w);
    });
    timer->start();
    return timer;
}

}  // namespace forms_test
