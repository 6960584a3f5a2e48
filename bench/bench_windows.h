// What the window benchmarks share: every message answered with its default
// button, and a step run once a window of a type is up.
#pragma once

#include "ui/warnings.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>

// Every message answered with its default button while it lives.
struct Defaults final : ui::MessageSeam {
    Defaults() { ui::setMessageSeam(this); }
    ~Defaults() override { ui::setMessageSeam(nullptr); }
    int ask(const ui::MessageRequest& m) override { return m.defaultButton; }
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

// Runs body once the next window of type W is up (polled without delay,
// so the wait adds next to nothing to what is measured).
template <typename W>
void whenModal(std::function<void(W*)> body) {
    auto* t = new QTimer;
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, [t, body] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            W* w = qobject_cast<W*>(top);
            if (!w || !w->isVisible()) continue;
            t->stop();
            t->deleteLater();
            body(w);
            return;
        }
    });
    t->start();
}
