#include "report/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rpt {

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ruošiama spausdinimui"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    message_ = new QLabel(QStringLiteral("Formuojama ..."), this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    percent_ = new QLabel(percentText(0).trimmed(), this);
    percent_->setAlignment(Qt::AlignHCenter);
    cancel_ = new QPushButton(QStringLiteral("Atšaukti"), this);
    // The window's one button stops the run: Enter does not press it.
    cancel_->setAutoDefault(false);
    l->addWidget(message_);
    l->addWidget(bar_);
    l->addWidget(percent_);
    l->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
    resize(300, 130);
}

bool ProgressWindow::run(Batches& b) {
    cancelled_ = false;
    if (!b.cancelText.isEmpty()) cancel_->setText(b.cancelText);
    int shown = -1;
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, this, [&] {
        bool done = b.cycle();
        if (b.percent() != shown) {
            shown = b.percent();
            bar_->setValue(shown);
            percent_->setText(percentText(shown).trimmed());
        }
        if (afterCycle) afterCycle(*this);
        if (done && !cancelled_) {
            t.stop();
            accept();
        }
    });
    t.start();
    // Closed any other way than by the end of the walk (Escape, the title
    // bar) is a cancel too: the pages are not all there.
    if (exec() != QDialog::Accepted) cancelled_ = true;
    t.stop();
    return !cancelled_;
}

}  // namespace rpt
