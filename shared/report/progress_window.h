// The progress window of a report run: "Ruošiama spausdinimui", the bar, the
// percentage and "Atšaukti".  The walk runs in bounded cycles between the
// window's events, so the window answers and the run can be stopped.
#pragma once

#include "report/run.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace rpt {

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    // Runs the batches to their end (true) or until "Atšaukti" (false).
    bool run(Batches& b);
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* percentLabel() const { return percent_; }
    // Called after every cycle (tests press "Atšaukti" from here).
    std::function<void(ProgressWindow&)> afterCycle;

private:
    QProgressBar* bar_;
    QLabel* message_;
    QLabel* percent_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};

}  // namespace rpt
