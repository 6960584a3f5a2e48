// "Spausdintuvo nuostatos": the printer set-up of the program.  The user
// picks one of the system's printers, its paper and the orientation; the
// choice holds for every print of the program until it is changed again or
// the program ends.
#pragma once

#include "dialogs/mem.h"
#include "report/print_system.h"

#include <QDialog>
#include <QPageSize>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rpt {

class PrinterSetupWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupWindow(QWidget* parent = nullptr);
    // What the window shows chosen now.
    app::PrinterSetup chosen() const;
    // "Gerai": the choice becomes the program's (nothing changes when the
    // system has no printer to choose).
    void accept() override;

    QComboBox* printer;
    QComboBox* paper;
    QRadioButton *byReport, *portrait, *landscape;
    QPushButton* ok;
    QLabel* problem;  // why there is no printer to choose, when there is none

private:
    void showPrinter();
    PrinterList list_;
    std::vector<QPageSize> sizes_;  // the papers of the printer shown, after "Pagal ataskaitą"
    QLabel *state_, *location_, *info_;
};

void PRINTER_SETUP(QWidget* parent = nullptr);

}  // namespace rpt
