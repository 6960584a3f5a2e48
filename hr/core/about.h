// The about window, also the start-up splash: the program's picture, the
// company lines and the version; a click closes it.
#pragma once

#include <QDialog>

namespace hr {

inline constexpr const char* kVersionText = "v.6.18";

class InfoWindow final : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Starts INFO: a new window each time; not modal.
InfoWindow* INFO(QWidget* parent);

}  // namespace hr
