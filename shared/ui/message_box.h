// The message seam as a real window: a modal message box with the
// suite's button captions.
#pragma once

#include "ui/warnings.h"

class QWidget;

namespace ui {

// The window a message stands over: the window that asked, that is the
// modal window on top (a form, a list, a sub-form of a card), else the
// active window, else `fallback` (the program's frame).  Under a window
// manager a message over another window raises that one over the window
// that asked, hiding it until the message is answered.
QWidget* messageParent(QWidget* fallback);

class MessageBoxSeam final : public MessageSeam {
public:
    explicit MessageBoxSeam(QWidget* parent = nullptr) : parent_(parent) {}
    // The window a message stands over when no other window asked.
    void setParent(QWidget* p) { parent_ = p; }
    int ask(const MessageRequest& m) override;
    [[noreturn]] void endProgram(int exitCode) override;

private:
    QWidget* parent_;
};

}  // namespace ui
