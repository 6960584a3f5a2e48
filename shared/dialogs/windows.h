// The shared message windows as Qt dialogs.
#pragma once

#include "dialogs/presenter.h"

#include <QElapsedTimer>
#include <QPointer>

class QWidget;
class QDialog;
class QLabel;
class QProgressBar;

namespace dlg {

// Dialog units of the layouts to pixels (roughly a dialog unit of the
// default font).
int du(int units);

class WidgetPresenter final : public Presenter {
public:
    explicit WidgetPresenter(QWidget* parent = nullptr) : parent_(parent) {}
    // The progress and notice windows it keeps between calls go with it.
    ~WidgetPresenter() override;
    void setParent(QWidget* p) { parent_ = p; }
    void timer(const TimerView& v) override;
    void klaida(const KlaidaView& v) override;
    void laisk(const QStringList& lines) override;
    QString pat(const PatView& v) override;
    void langelis() override;
    void progressOpen(const ProgressView& v) override;
    void progressRedraw(const ProgressView& v) override;
    void progressClose() override;
    void noticeOpen(const QString& label, const QString& name, const QString& text) override;
    void noticeClose() override;

private:
    QWidget* parent_;
    QPointer<QDialog> progress_;
    QLabel* pLine1_ = nullptr;
    QLabel* pLine2_ = nullptr;
    QProgressBar* pBar_ = nullptr;
    QElapsedTimer drawn_;  // since the progress window was last painted
    QPointer<QDialog> notice_;
};

// The self-closing window, built but not run (tests look at it).
QDialog* makeTimerDialog(const TimerView& v, QWidget* parent);

}  // namespace dlg
