// The message seam as a real window: a modal message box with the
// suite's button captions.
#pragma once

#include "ui/warnings.h"

class QWidget;

namespace ui {

class MessageBoxSeam final : public MessageSeam {
public:
    explicit MessageBoxSeam(QWidget* parent = nullptr) : parent_(parent) {}
    int ask(const MessageRequest& m) override;
    [[noreturn]] void endProgram(int exitCode) override;

private:
    QWidget* parent_;
};

}  // namespace ui
