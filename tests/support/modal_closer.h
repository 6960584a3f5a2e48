// A helper of the frame tests that choose every menu entry in turn.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace testing_support {

// While it lives, every modal window that comes up is closed again at once
// (a parameter window, a picker, a question), so that each entry can be
// chosen in turn.
class ModalCloser {
public:
    ModalCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
            else if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) m->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace testing_support
