// The filter fields the monthly sheets' windows share: a code of a
// reference list (or a staff number) with its picker and the name beside
// it, and a day of the month with its weekday.
#pragma once

#include "refs/pavad_t1.h"
#include "storage/context.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace hr {

// The list number a CodeEntry takes for staff numbers (the employee cards).
inline constexpr int kEmployeeCards = 0;

// An entry with a picker button (and F2) and the name beside it.  On
// acceptance a non-zero code without a name gives message 2008; the value
// stays.  A chosen row sets the value; a cancelled pick leaves it.
class CodeEntry : public QWidget {
public:
    CodeEntry(st::Context& ctx, int list, const QString& name, int chars, int value, QWidget* parent);
    int value() const { return value_; }
    void setValue(int v);
    // Whether the code has a name in its list (0 counts as known).
    bool known() const;
    // Whether acceptance checks the name (message 2008).
    bool checked = true;
    // Whether an unknown code typed opens the picker at once; cancelling it
    // leaves the focus in the field.
    bool pickUnknown = false;
    // The list's picker, when not the plain one; the month whose working
    // employees the staff-number picker offers (0, 0: the still employed).
    refs::Picker picker = nullptr;
    int pickYear = 0, pickMonth = 0;
    // A code of another table: its name and its picker (request 4; true
    // with the chosen code) in place of the reference list's.
    std::function<QString(int code)> nameFor;
    std::function<bool(int* code)> pickOther;
    // After every acceptance or pick; `picked` when it came from the picker.
    std::function<void(bool picked)> changed;
    QLineEdit* edit;
    QPushButton* button;
    QLabel* label;

private:
    void accept();
    bool pick();
    QString nameOf(int code) const;
    st::Context& ctx_;
    int list_;
    int value_ = 0;
    bool picking_ = false;
};

// The filter of the collective, unit and employee fields and the position
// number typed (compared even when 0 unless anyPost).
struct SheetFilter;
SheetFilter filterOf(const CodeEntry* collective, const CodeEntry* unit, const CodeEntry* employee,
                     const QLineEdit* post, bool anyPost);

// The day field of the sheet windows: a day of the month with its full
// weekday name beside it; a day past the month's end steps back to its last
// day; 0 (when allowed) shows "Visas mėnuo".
class DayEntry : public QWidget {
public:
    DayEntry(int year, int month, const QString& name, int minimum, int value, QWidget* parent);
    int value() const;
    QSpinBox* spin;
    QLabel* label;

private:
    void show(int day);
    int year_, month_;
};

}  // namespace hr
