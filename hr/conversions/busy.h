// The waiting windows of the start-up's data work, through the shared
// progress window: a text and a bar that only shows activity (each step adds
// one, after 100 it starts again at one).
#pragma once

#include "dialogs/presenter.h"

#include <QString>

namespace hr::conv {

class Busy {
public:
    explicit Busy(QString line1, QString line2 = QString()) {
        view_.line1 = std::move(line1);
        view_.line2 = std::move(line2);
        dlg::presenter().progressOpen(view_);
    }
    ~Busy() { dlg::presenter().progressClose(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

    // One step of the bar.
    void step() {
        view_.percent = view_.percent >= 100 ? 1 : view_.percent + 1;
        dlg::presenter().progressRedraw(view_);
    }
    // A new second line (the conversion's count).
    void text(const QString& line2) {
        view_.line2 = line2;
        dlg::presenter().progressRedraw(view_);
    }

private:
    dlg::ProgressView view_;
};

}  // namespace hr::conv
