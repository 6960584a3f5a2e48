// The shape of every report's parameter window: an update form over the
// company record (or another one-record table) in change mode whose
// controls hold process-wide parameter values, either rows laid out by
// hand (ParameterWindow) or fields declared for the form engine
// (parameterForm); and the sort-selection window of the reports that offer
// a choice of order.
#pragma once

#include "forms/form_core.h"
#include "storage/context.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QFormLayout;
class QPushButton;

namespace rpt {

class ParameterWindow : public QDialog {
    Q_OBJECT
public:
    // `request` is the caller's global request: 1 insert and 3 delete are
    // refused with warnings 19 and 21, 6 opens for viewing only.
    ParameterWindow(st::Context& ctx, st::Table& record, const QString& caption, int request = 2, QWidget* parent = nullptr);
    ~ParameterWindow() override;
    void addRow(const QString& label, QWidget* field);
    // Runs the window: 1 confirmed, 2 cancelled (or refused).
    int run();
    // "&Tęsti": the record is written back only when it changed.
    bool confirm();
    // "&Atšaukti": a changed record asks warning 23 first.
    bool cancel();
    QPushButton *confirmButton, *cancelButton;
    std::function<bool()> check;  // the controls' own checks

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    st::Context& ctx_;
    st::Table& rec_;
    int request_;
    bool refused_ = false, opened_ = false;
    QByteArray copy_;
    QFormLayout* form_;
    int response_ = 2;
};

// The declaration of a parameter window the form engine runs
// (fm::FormWindow over it), titled, with the company record's one record
// read into its buffer (ZIM14 open).  The window's fields hold
// process-wide values or the caller's own; the record is written back only
// where a field bound to it changed it.
fm::FormDecl parameterForm(st::Context& ctx, const QString& title);

// The sort choice: the lines of a "|"-separated text, the first selected;
// the chosen line's index, or nullopt when cancelled.
std::optional<int> SORT_CHOICE(const QString& choices, const QString& caption = QStringLiteral("Pasirinkite rūšiavimą"),
                               const QString& prompt = QStringLiteral("Rūšiuoti duomenis pagal"),
                               const QString& go = QStringLiteral("Tęsti"), const QString& stop = QStringLiteral("Atšaukti"),
                               QWidget* parent = nullptr, const std::function<void(QDialog&)>& drive = {});

}  // namespace rpt
