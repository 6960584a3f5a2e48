// The about window, also the start-up splash: the program's picture, the
// company lines and the version; a click closes it.
#pragma once

#include "program/program.h"

#include <QDialog>

namespace prog {

class InfoWindow final : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(const Program& program, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Starts INFO: a new window each time; not modal.
InfoWindow* INFO(QWidget* parent, const Program& program);

}  // namespace prog
