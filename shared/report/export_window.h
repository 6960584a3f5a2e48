// X_EXP_PAR_F: the export settings window ("Eksporto parametrai").
#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace rpt {

class ExportSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExportSettingsWindow(QWidget* parent = nullptr, bool fleet = false);
    // Checks the path as "&Tęsti" does; true when the window may close.
    bool accept_();
    void setTarget(int t);
    QButtonGroup *target, *decimal, *separator;
    QLineEdit* path;
    QGroupBox* fileGroup;

private:
    void store();
    bool checkPath();
    bool fleet_;
};

void X_EXP_PAR_F(QWidget* parent = nullptr, bool fleet = false);

}  // namespace rpt
