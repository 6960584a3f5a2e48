// The about window, also the start-up splash: the program's picture, the
// company lines and the version; a click closes it.
#pragma once

#include "program/program.h"

#include <QDialog>
#include <QPixmap>

namespace prog {

// The program's picture, made when it is first painted: its title's large
// bold face is one more font to load and lay out, and the splash that shows
// it would otherwise keep the start's frame from the screen that long.
class ProgramPicture final : public QWidget {
public:
    static constexpr QSize kSize{300, 110};
    ProgramPicture(const Program& program, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const Program& program_;
    QPixmap picture_;
};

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
