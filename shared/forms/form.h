// The update form window: a dialog whose controls are bound to fields of
// the form's table (or to values the form keeps itself), run by FormCore.
// OK accepts every enabled control in turn and stops at the first one whose
// check refuses; Ctrl+' and Ctrl+H bring the focused field's value back from
// the history copy.
#pragma once

#include "forms/fields.h"
#include "forms/form_core.h"
#include "storage/lookups.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

class QComboBox;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QFormLayout;

namespace fm {

// A refused value, shown where the clerk looks: the reason at the control
// (a line below it that stays until the clerk types or leaves the control
// again, kept in its "refusal" property too) beside the beep.
void showRefusal(QWidget* control, const QString& why);
// The widest text a date shows under its picture at a font: every digit
// the font's widest.
QString widestDate(const QString& picture, const QFontMetrics& fm);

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

    // ---- building from the declaration (fields.h): the controls in order,
    // their columns and tabs, read-only for the view request and by
    // FormDecl::readOnly.
    void build(const std::vector<Field>& fields);
    // The control of one declared value (a date the form keeps, a number),
    // bound and refused as build() binds it, for the caller to place: no row
    // or label of its own (one of the caller's rows, beside other controls).
    QWidget* place(const Field& field, QWidget* parent);
    // A date the form keeps itself in `*day`, so placed: the field named
    // `name`, shown under `picture`.
    QLineEdit* placeDate(const QString& name, int32_t* day, const QString& picture = QStringLiteral("@d10."));
    // The control built for a record field, by its member as the field was
    // declared (&R::TN; a field of a side record by its own record's
    // member); W: the kind of control it is.  A member no built field has,
    // or a control of another kind, is a wrong declaration, stopped at once.
    template <typename W = QWidget, typename R, typename M>
    W* control(M R::*m) const {
        QWidget* c = memberControl(typeid(R), offsetOf(m), sizeof(R));
        W* w = qobject_cast<W*>(c);
        if (!w) throw std::logic_error("the control of a field is of another kind");
        return w;
    }
    // Enables or disables every control of a declared group.
    void setGroupEnabled(const QString& group, bool on);
    // Shows or hides the rows of a declared group, labels and buttons too
    // (the fields of one kind of record among others); hidden values stay.
    void setGroupVisible(const QString& group, bool on);

    // ---- building by hand (the engine's own steps)
    QWidget* page(const QString& title);  // a tab; the first call makes the first
    // The rows above (or below) the tab sheet, laid out in columns as a tab.
    QWidget* strip(bool above);
    // Starts a new column on a tab: the rows added next go into it.
    void newColumn(QWidget* page);
    // The rows of a tab's current column.
    QFormLayout* rows(QWidget* page) { return layoutOf(page); }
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
    // The history key on a lookup then opens its picker too.
    void pickAfterHistory(QWidget* control);
    void setEnabled(QWidget* control, bool on);
    // Every bound control disabled (a record only looked at), but a list
    // declared browsed().
    void setReadOnly(bool on);
    QLabel* labelOf(QWidget* control) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Run after every event the form handles (enabling controls by others).
    std::function<void()> afterEvent;
    // True while OK accepts the fields in turn (a check may keep what the
    // user typed instead of filling it in again).
    bool confirming() const { return confirming_; }

    // ---- actions (the buttons and keys call these); true when the form
    // closed (completed, or cancelled without going back to the form)
    bool ok();
    bool cancel();
    // The history key on a control: its field's value from the history copy.
    void history(QWidget* control);
    // Accepts one control as when the user leaves it; false keeps the focus.
    bool accept(QWidget* control, bool validateAll = false);
    // Redisplays every control from the buffer and the form's values.
    void load();
    // Redisplays one control (after a check that changed its value).
    void load(QWidget* control);
    // A pick, a lookup or a clear of the form's own (a button that puts a
    // chosen card into the record, a row clicked in a table): what is typed
    // in the controls is taken into the buffers first, so that showing them
    // again after `step` wrote its choice keeps it; when `step` is true
    // every control shows the buffers again.
    void pick(const std::function<bool()>& step);
    // Draws again what the form computes from its buffers (display values,
    // the names beside codes, enabling conditions, then afterEvent): after
    // another window wrote into them, as a list of the form does.
    void refresh();
    void focusFirst();

protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Binding {
        QWidget* w = nullptr;
        QWidget* row = nullptr;  // the control with its lookup button
        QLabel* label = nullptr;
        int field = -1;
        std::vector<int> shows;  // the record fields a value of the form's own stands for
        std::function<void()> load;
        std::function<bool()> store;
        Check check;
        std::function<bool()> exists, pick;
        // A date: moves the value typed by days (false when it is no date).
        std::function<bool(int days)> step;
        Check stepped;
        bool pickAfterHistory = false;
        bool browsable = false;  // stays enabled on a read-only form
        QString refusal;         // why a value that cannot be stored is refused
        QString datePicture;     // a date: the picture it is shown under
    };
    // A date's field made wide enough for its picture.
    void fitDate(Binding& b);
    Binding* bindingOf(QWidget* w) const;
    QWidget* memberControl(const std::type_info& record, int offset, uint32_t recordSize) const;
    QWidget* makePage();
    QFormLayout* layoutOf(QWidget* page);
    void finishAndClose(int result);
    Binding& add(QWidget* page, const QString& label, QWidget* w);
    // A binding of a control the caller places itself.
    Binding& bind(QWidget* w);
    void buildOne(QWidget*& page, const Field& f);
    struct FieldBuild;  // buildOne's steps
    // The picker of a lookup (or a date's calendar): the values typed so far
    // are taken, the picker's choice shown, the focus kept on the control.
    void pickFor(Binding* b);
    // The choices of the enabled ticks and drop lists into their buffers (a
    // value that cannot be stored leaves its field as it was).
    void storeTyped();
    // The entry that has the focus (but `except`) accepted as when it is
    // left; false when it refused its value.
    bool acceptFocused(QWidget* except);
    // A date moved by the arrow keys: taken, shown, its stepped rule run.
    void stepDate(Binding* b, int days);
    // The display values, lookup names and enabling conditions, then the
    // form's own afterEvent.
    void afterEvents();

    std::unique_ptr<FormCore> core_;
    QTabWidget* tabs_;
    QWidget* above_ = nullptr;
    QWidget* below_ = nullptr;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::map<QWidget*, QFormLayout*> column_;  // each tab's current column
    std::vector<QFormLayout*> columns_;
    struct Member {
        const std::type_info* record;
        int offset;
        QWidget* w;
    };
    std::vector<Member> members_;  // the controls of record fields, in the order built
    std::multimap<QString, QWidget*> groups_;
    std::map<QWidget*, QFormLayout*> wide_;  // each tab's rows below its columns
    std::vector<std::function<void()>> refreshers_;
    bool readOnly_ = false;
    bool accepting_ = false;
    bool closing_ = false;
    bool confirming_ = false;
    // While the form fills its controls or checks them all, the names shown
    // beside its codes come from one read of each reference list, read
    // anew each time, not from a keyed read for every control that
    // refreshes them.
    st::LookupCache lookups_;
    void withNames(const std::function<void()>& f);
};

}  // namespace fm
