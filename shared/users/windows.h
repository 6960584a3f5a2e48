// The login window and the own password change as Qt dialogs.
#pragma once

#include "users/login.h"

class QLineEdit;
class QWidget;

namespace usr {

// A user password's entry: at most 10 characters, and a character outside
// the Baltic code page is refused as it is typed, with a note beside the
// entry saying why (so is an 11th character).
void guardPasswordEntry(QLineEdit* e);

class LoginWindow final : public LoginPrompt {
public:
    explicit LoginWindow(QWidget* parent = nullptr) : parent_(parent) {}
    int LICENZ3(st::Context& ctx) override;

private:
    QWidget* parent_;
};

// The own password change: response 1 when every check passed (the new
// password is then written), 2 when cancelled.
int LICENZ4(st::Context& ctx, QWidget* parent = nullptr);

// The level-password prompt of the reference lists (holder 0: the level's
// password, else that holder's own): response 1 when the password passed,
// 2 when cancelled or closed by its one-minute timer.
int LICENZ5(st::Context& ctx, int level, int holder, QWidget* parent = nullptr);

}  // namespace usr
