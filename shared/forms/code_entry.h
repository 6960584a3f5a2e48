// The code entry of windows that lay their rows out by hand: the code typed
// or picked (a button beside it and F2), its name beside it; and the entry
// such windows size by the characters it takes.
#pragma once

#include "forms/fields.h"
#include "storage/context.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fm {

// A named entry as wide as `chars` digits that takes at most that many
// characters.
QLineEdit* sizedEntry(QWidget* parent, const QString& name, int chars);

// An entry with a picker button (and F2) and the name beside it.  The codes
// are named and picked by `codes` (its name and pick; the entry is the
// picker's parent).  On acceptance a non-zero code without a name gives
// message 2008; the value stays.  A chosen row sets the value; a cancelled
// pick leaves it.
class CodeEntry : public QWidget {
public:
    CodeEntry(st::Context& ctx, Lookup codes, const QString& name, int chars, int value, QWidget* parent);
    int value() const { return value_; }
    void setValue(int v);
    // Whether the code has a name (0 counts as known).
    bool known() const;
    // Whether acceptance checks the name (message 2008).
    bool checked = true;
    // Whether an unknown code typed opens the picker at once; cancelling it
    // leaves the focus in the field.
    bool pickUnknown = false;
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
    Lookup codes_;
    int value_ = 0;
    bool picking_ = false;
};

}  // namespace fm
