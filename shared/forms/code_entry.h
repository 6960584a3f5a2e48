// The code entry of windows that lay their rows out by hand: the code typed
// or picked (a button beside it and F2), its name beside it; and the entry
// such windows size by the characters it takes.
#pragma once

#include "forms/fields.h"
#include "storage/context.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace fm {

// The name beside a code.  It is laid out in the room its window opened
// with: a name found later (a code typed or picked) neither widens the
// window nor moves its buttons; a name longer than its room is shown
// shortened, whole as its tip.  Shown only after its window opened, it has
// the room the layout gives it.
class NameLabel final : public QLabel {
public:
    explicit NameLabel(QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether the name is longer than its room.
    bool shortened() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int opened_ = -1;  // the width it opened with; -1 before its window opened
};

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
