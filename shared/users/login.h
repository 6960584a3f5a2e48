// Login: finding a user by name and password, the login values, the logic
// of the login window and of the own password change.  No windows here.
#pragma once

#include "storage/context.h"
#include "tables/suite.h"

#include <QString>

#include <optional>

namespace usr {

// Whether VTEK holds any user.
bool anyUser(st::Context& ctx);
// The identity of the user with that name (ignoring case) whose password the
// typed one matches; the row is left in the shared VTEK buffer.  Of several
// rows with the name, each is tried in key order.
std::optional<int32_t> findUser(st::Context& ctx, const QString& name, const QString& password);
// The first user (in key order) whose name equals `name` ignoring case and
// blanks at the end; the row is left in the buffer.
std::optional<int32_t> findUserByName(st::Context& ctx, const QString& name);
// Reads the user's row by identity into the shared buffer; a missing user
// leaves an empty row there.
bool loadUser(st::Context& ctx, int32_t id);
// Whether position `pos` of the logged-in user's rights string is "1",
// taking a right away; the row is read by the login identity.  Nobody
// logged in: false.  A row that cannot be read gives no rights: true.
bool rightDenied(st::Context& ctx, int pos);
// Sets the login values of MEM from the row in the buffer.
void applyLoginValues(const db::VTEK_Rec& r, int progId);
// Clears the login values to those of nobody logged in.
void clearLoginValues();

// The login window's logic (request 2).  Messages: 1023 blank name, 5001 no
// such name and password.
class LoginForm {
public:
    explicit LoginForm(st::Context& ctx);
    QString name;      // 15
    QString password;  // 10
    // 0 = accepted, else the number of the message shown.
    int acceptName();
    int acceptPassword();
    // "Tęsti": both in order; 0 when the window may complete.
    int complete();
    // The one-second timer: true when the window closes itself (60th tick).
    bool tick() { return ++ticks_ >= 60; }
    std::optional<int32_t> user() const { return user_; }
    // Forgets the typed password.
    void wipe();

private:
    st::Context& ctx_;
    db::VTEK_Rec saved_;
    std::optional<int32_t> user_;
    int ticks_ = 0;
};

// The own password change.  Messages: 1023, 5001 (wrong old password or a
// repetition that differs), 1005 (a blank new password).
class PasswordChangeForm {
public:
    explicit PasswordChangeForm(st::Context& ctx) : ctx_(ctx) {}
    QString name, oldPassword, newPassword, repeated;
    int acceptName();
    int acceptOld();
    int acceptNew();
    int acceptRepeated();
    int complete();
    std::optional<int32_t> user() const { return user_; }
    void wipe();

private:
    st::Context& ctx_;
    std::optional<int32_t> user_;
};

// Adds a user row with its password; a row without an identity gets the
// next free one.  Returns the identity, 0 on failure.
int32_t addUser(st::Context& ctx, db::VTEK_Rec row, const QString& password);

// Writes the user's new password (the users entry does this after the own
// password change completes).
bool changeOwnPassword(st::Context& ctx, int32_t userId, const QString& newPassword);

// What opens the login window: the program installs the window, tests a
// script.  Returns the response: 1 completed (MEM.MVAR and MEM.userId set),
// 2 cancelled or closed by its timer.
class LoginPrompt {
public:
    virtual ~LoginPrompt() = default;
    virtual int LICENZ3(st::Context& ctx) = 0;
};

}  // namespace usr
