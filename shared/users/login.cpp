/*
 * Looks users up in VTEK by name, password or identity, moves the login values in and out of
 * app::mem(), and holds the logic of the login and password change windows. The lookups share the
 * table's one record buffer, so a caller has to reckon with the row they leave there. The forms
 * pass the typed name and password to findUser, keep the identity it returns and answer with 0 or
 * a message number; setting the login values or storing a new password is left to whoever runs
 * them.
 */
#include "users/login.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "ui/checkopen.h"
#include "users/admin.h"
#include "users/passwords.h"
#include "users/rights.h"

namespace usr {

namespace {

// Walks the rows whose name equals `name` (ignoring case), in key order,
// until `f` returns true.
template <typename F>
bool eachRowNamed(st::Context& ctx, const QString& name, F f) {
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    if (!use.ok()) return false;
    // The wanted name is cut to 15 characters, stripped of blanks at the end and put in upper
    // case, so "Jonas " and "JONAS" are one name. A blank name matches nobody.
    const QString want = dlg::upper1257(app::rclip(name.left(15)));
    if (want.isEmpty()) return false;
    v.clear();
    v.rec.VA = name.left(15);
    v.setFrom(db::VTEK::VAR_KEY);
    while (v.next()) {
        // The first different name ends the walk, which relies on VAR_KEY keeping the rows of one
        // name together whatever their case.
        if (dlg::upper1257(v.rec.VA.str()) != want) break;
        if (f(v.rec)) return true;
    }
    ctx.error().clear();
    return false;
}

}  // namespace

bool anyUser(st::Context& ctx) {
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    if (!use.ok()) return false;
    v.set(-1);
    bool any = v.next();
    ctx.error().clear();
    return any;
}

std::optional<int32_t> findUser(st::Context& ctx, const QString& name, const QString& password) {
    std::optional<int32_t> found;
    db::VTEK_Rec row;
    bool checked = false;
    eachRowNamed(ctx, name, [&](const db::VTEK_Rec& r) {
        checked = true;
        if (!checkPassword(ctx, r.ID, password)) return false;
        found = r.ID;
        row = r;
        return true;
    });
    // A name nobody has takes as long as a wrong password.
    if (!checked) dummyVerify(password);
    // The header promises the matching row in the shared buffer, so the copy taken during the walk
    // is put there.
    if (found) ctx.table<db::VTEK>().rec = row;
    return found;
}

std::optional<int32_t> findUserByName(st::Context& ctx, const QString& name) {
    std::optional<int32_t> found;
    eachRowNamed(ctx, name, [&](const db::VTEK_Rec& r) {
        found = r.ID;
        return true;
    });
    return found;
}

bool loadUser(st::Context& ctx, int32_t id) {
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    if (!use.ok()) return false;
    if (id != 0) {
        // VTEK has no key on the identity: the table is small, walk it.
        v.set(-1);
        while (v.next())
            if (v.rec.ID == id) return true;
    }
    ctx.error().clear();
    v.clear();
    return false;
}

bool rightDenied(st::Context& ctx, int pos) {
    const app::Mem& m = app::mem();
    if (m.MVAR.trimmed().isEmpty()) return false;
    if (!m.userId || !loadUser(ctx, m.userId)) return true;
    return rightsFlag(ctx.table<db::VTEK>().rec, pos) == 1;
}

void applyLoginValues(const db::VTEK_Rec& r, int progId) {
    app::Mem& m = app::mem();
    m.MVAR = r.VA.str();
    m.MKOD.clear();
    m.userId = r.ID;
    m.MADM = r.ADM;
    // Identity 7 gives 10007, while 0 stays 0 and so never turns into 10000.
    app::state().QMAIL_PROG_ID = r.ID == 0 ? 0 : r.ID + 10000;
    m.GLO_TAISRINK = r.T18;
    m.GLO_VID = r.VID;
    m.MPOZ = levelOf(r, progId);
    m.MSPOZ = extraOf(r, progId);
}

void clearLoginValues() {
    app::Mem& m = app::mem();
    m.MVAR.clear();
    m.MKOD.clear();
    m.MKOD1.clear();
    m.MKOD2.clear();
    m.userId = 0;
    m.MADM = 0;
    // L_ALL instead of 0 agrees with rightDenied, which takes nothing away while MVAR is blank.
    m.MPOZ = L_ALL;
    m.MSPOZ = 0;
    m.GLO_TAISRINK = 0;
    m.GLO_VID = 0;
    app::state().QMAIL_PROG_ID = 0;
}

// ---------------------------------------------------------------- LICENZ3

LoginForm::LoginForm(st::Context& ctx) : ctx_(ctx) {
    // findUser overwrites the shared row; this copy lets acceptPassword put it back after a failed
    // try.
    saved_ = ctx.table<db::VTEK>().rec;
    name = app::mem().MVAR;
}

int LoginForm::acceptName() {
    if (app::rclip(name).isEmpty()) {
        dlg::MSGF(ctx_, 1023, 1, 0);
        return 1023;
    }
    return 0;
}

int LoginForm::acceptPassword() {
    // A failed try also empties user_, so user() cannot report somebody accepted earlier.
    user_ = findUser(ctx_, name, password);
    if (!user_) {
        dlg::MSGF(ctx_, 5001, 1, 0);
        // Other windows never see a half-typed row.
        ctx_.table<db::VTEK>().rec = saved_;
        return 5001;
    }
    return 0;
}

int LoginForm::complete() {
    if (int m = acceptName()) return m;
    if (int m = acceptPassword()) return m;
    return 0;
}

void LoginForm::wipe() {
    // The characters are overwritten first, because clear() alone only lets go of the memory.
    password.fill(QLatin1Char(' '));
    password.clear();
}

// ---------------------------------------------------------------- LICENZ4

int PasswordChangeForm::acceptName() {
    if (app::rclip(name).isEmpty()) {
        dlg::MSGF(ctx_, 1023, 1, 0);
        return 1023;
    }
    return 0;
}

int PasswordChangeForm::acceptOld() {
    user_ = findUser(ctx_, name, oldPassword);
    if (!user_) {
        dlg::MSGF(ctx_, 5001, 1, 0);
        return 5001;
    }
    return 0;
}

int PasswordChangeForm::acceptNew() {
    if (app::rclip(newPassword).isEmpty()) {
        dlg::MSGF(ctx_, 1005, 1, 0);
        return 1005;
    }
    // A refusal returns 1005 like a blank password, but without a MSGF call here.
    if (passwordRefused(newPassword)) return 1005;
    return 0;
}

int PasswordChangeForm::acceptRepeated() {
    if (app::rclip(repeated).isEmpty()) {
        dlg::MSGF(ctx_, 1005, 1, 0);
        return 1005;
    }
    // The comparison is exact: "abc" and "abc " differ, and so do "abc" and "ABC".
    if (repeated != newPassword) {
        dlg::MSGF(ctx_, 5001, 1, 0);
        return 5001;
    }
    return 0;
}

int PasswordChangeForm::complete() {
    for (auto step : {&PasswordChangeForm::acceptName, &PasswordChangeForm::acceptOld, &PasswordChangeForm::acceptNew,
                      &PasswordChangeForm::acceptRepeated})
        if (int m = (this->*step)()) return m;
    return 0;
}

void PasswordChangeForm::wipe() {
    for (QString* s : {&oldPassword, &newPassword, &repeated}) {
        s->fill(QLatin1Char(' '));
        s->clear();
    }
}

int32_t addUser(st::Context& ctx, db::VTEK_Rec row, const QString& password) {
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    if (!use.ok()) return 0;
    if (row.ID == 0) {
        // The search starts above both tables: with 12 as the highest password identity and 15 as
        // the highest user, the first one tried is 16.
        int32_t top = highestPasswordId(ctx);
        v.set(-1);
        while (v.next()) top = std::max<int32_t>(top, v.rec.ID);
        ctx.error().clear();
        // The password row claims the identity: its key is unique, so two
        // users added at once at two workstations never share one.
        int32_t id = top + 1;
        // Only a duplicate moves on to the next identity; another error gives up at once. With top
        // 15 the tries run from 16 to 35.
        for (int attempt = 0; attempt < 20 && !addPassword(ctx, id, password); ++attempt) {
            if (ctx.errorCode() != st::E_DUPLICATE) return 0;
            ++id;
        }
        // The loop also ends after twenty duplicates; the error still set then tells that case
        // from success.
        if (ctx.errorCode() != 0) return 0;
        row.ID = id;
    } else if (!addPassword(ctx, row.ID, password)) {
        return 0;  // an identity that already has a password is somebody else's
    }
    // The password is never kept in the users table: its field holds the
    // identity, which keeps rows of one name apart in the key.
    row.KO = identityKey(row.ID);
    v.rec = row;
    // The password row is already stored at this point, so a failed add takes it out again and
    // leaves no password without a user.
    if (!v.add()) {
        removePassword(ctx, row.ID);
        return 0;
    }
    return row.ID;
}

bool changeOwnPassword(st::Context& ctx, int32_t userId, const QString& newPassword) {
    return setPassword(ctx, userId, newPassword);
}

}  // namespace usr
