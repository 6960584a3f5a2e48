// The update form window: a dialog whose controls are bound to fields of
// the form's table (or to values the form keeps itself), run by FormCore.
// OK accepts every enabled control in turn and stops at the first one whose
// check refuses; Ctrl+' and Ctrl+H bring the focused field's value back from
// the history copy.
#pragma once

#include "forms/form_core.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QFormLayout;

namespace fm {

struct FieldOpts {
    int chars = 0;  // visible width and, for texts, the longest input
    bool blankZero = false;
    QString tip;
};

class FormWindow : public QDialog {
    Q_OBJECT
public:
    FormWindow(st::Context& ctx, const FormDecl& d, QWidget* parent = nullptr);
    ~FormWindow() override;

    FormCore& core() { return *core_; }
    st::Table& table() { return core_->table(); }
    int request() const { return core_->request(); }

    // Opening (snapshot, copy, numbering); false when the form does not
    // open.  The caller builds its controls after a successful prepare.
    bool prepare();
    // Shows the form modally and returns its response.
    int run();

    // ---- building
    QWidget* page(const QString& title);  // a tab; the first call makes the first
    QTabWidget* tabs() const { return tabs_; }
    using Check = std::function<bool()>;
    QLineEdit* addField(QWidget* page, const QString& label, int fieldIndex, Check check = {}, FieldOpts o = {});
    QPlainTextEdit* addMemo(QWidget* page, const QString& label, int memoIndex, int maxChars, Check check = {});
    QComboBox* addChoice(QWidget* page, const QString& label, int fieldIndex,
                         const std::vector<std::pair<QString, int>>& choices);
    // A value the form keeps itself: get shows it, set takes the text
    // (false: refused like a value that does not fit its field).
    QLineEdit* addValue(QWidget* page, const QString& label, std::function<QString()> get,
                        std::function<bool(const QString&)> set, Check check = {}, FieldOpts o = {});
    QLabel* addNote(QWidget* page, const QString& text);
    // A control of the form's own making (a check box, a group of options, a
    // drop list of texts) bound by its own load and store; fieldIndex, when
    // given, is the field the history key fills.
    void addControl(QWidget* page, const QString& label, QWidget* control, std::function<void()> load,
                    std::function<bool()> store, Check check = {}, int fieldIndex = -1);
    // A lookup field: when `exists` says the code is missing, `pick` opens
    // the picker (request 4); a completed pick has put the code in the
    // buffer.  A button beside the field opens the picker directly.
    void setLookup(QWidget* control, std::function<bool()> exists, std::function<bool()> pick, bool button = true);
    void setEnabled(QWidget* control, bool on);
    // Every bound control disabled (a user whose level only lets him look).
    void setReadOnly(bool on);
    QLabel* labelOf(QWidget* control) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Run after every event the form handles (enabling controls by others).
    std::function<void()> afterEvent;

    // ---- actions (the buttons and keys call these)
    void ok();
    void cancel();
    // The history key on a control: its field's value from the history copy.
    void history(QWidget* control);
    // Accepts one control as when the user leaves it; false keeps the focus.
    bool accept(QWidget* control, bool validateAll = false);
    // Redisplays every control from the buffer and the form's values.
    void load();
    void focusFirst();

protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Binding;
    Binding* bindingOf(QWidget* w) const;
    QFormLayout* layoutOf(QWidget* page);
    void finishAndClose(int result);
    Binding& add(QWidget* page, const QString& label, QWidget* w);

    std::unique_ptr<FormCore> core_;
    QTabWidget* tabs_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    bool accepting_ = false;
    bool closing_ = false;
};

}  // namespace fm
