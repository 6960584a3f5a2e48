/*
 * Runs the password dialogs: login, change of one's own password, and the password asked for a
 * level. Each one builds its widgets on the stack, copies the typed text into a form object on OK,
 * and stays open until the form accepts it. The forms decide and the windows only move the focus
 * and close. After exec() the entries and the form are emptied on success and on cancel alike, so
 * whatever needs the typed text has to run before that.
 */
#include "users/windows.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/request.h"
#include "ui/checkopen.h"
#include "users/levelpass.h"
#include "users/passwords.h"

#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>

#include <utility>

namespace usr {

namespace {

QLineEdit* entry(int maxLen, bool masked, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLen);
    if (masked) e->setEchoMode(QLineEdit::Password);
    return e;
}

struct Buttons {
    QPushButton* ok;
    QPushButton* cancel;
};
// Cancel is wired here, but OK is left to the caller, because it may close the dialog only after
// the form has accepted the input. OK is the default button, so Enter presses it.
Buttons buttons(QDialog* d, QVBoxLayout* all) {
    auto* row = new QHBoxLayout;
    Buttons b{new QPushButton(d->style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Tęsti"), d),
              new QPushButton(d->style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Atšaukti"), d)};
    b.ok->setDefault(true);
    row->addStretch();
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    all->addLayout(row);
    QObject::connect(b.cancel, &QPushButton::clicked, d, &QDialog::reject);
    return b;
}

// Refuses an edit that passwordFault objects to and remembers why. Invalid makes QLineEdit drop
// the edit and emit inputRejected, whose handler fetches the reason. fault_ is mutable because
// validate is const.
class PasswordValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        fault_ = passwordFault(text);
        return fault_.isEmpty() ? Acceptable : Invalid;
    }
    // Taking the reason also empties it, so it cannot be shown again for a later refusal in which
    // the validator had no part.
    QString takeFault() const { return std::exchange(fault_, QString()); }

private:
    mutable QString fault_;
};

}  // namespace

void guardPasswordEntry(QLineEdit* e) {
    // Replaces the length given to entry(), so for guarded fields kPasswordChars is the limit that
    // counts.
    e->setMaxLength(kPasswordChars);
    auto* v = new PasswordValidator(e);
    e->setValidator(v);
    // inputRejected also comes when the entry is full, and then there may be no stored reason. The
    // wording is then got from passwordFault with a sample one character too long. The validator
    // is a child of the entry, so the captured pointer lives as long as the entry does.
    QObject::connect(e, &QLineEdit::inputRejected, e, [e, v] {
        QString why = v->takeFault();
        // Nothing refused by the validator: the entry was full.
        if (why.isEmpty()) why = passwordFault(QString(kPasswordChars + 1, QLatin1Char('x')));
        QToolTip::showText(e->mapToGlobal(QPoint(0, e->height())), why, e);
    });
}

// Returns 1 after an accepted login and 2 for any other way out, the timer included.
int LoginWindow::LICENZ3(st::Context& ctx) {
    ui::TableUse vtek(ctx.table<db::VTEK>(), 1);
    ui::TableUse zim(ctx.table<db::ZIM14>(), 1);
    LoginForm form(ctx);
    QDialog d(parent_);
    d.setObjectName(QStringLiteral("LICENZ3"));
    d.setWindowTitle(QStringLiteral("Slaptažodis"));
    d.setWindowIcon(d.style()->standardIcon(QStyle::SP_MessageBoxCritical));
    auto* all = new QVBoxLayout(&d);
    auto* f = new QFormLayout;
    QLineEdit* name = entry(15, false, &d);
    QLineEdit* pass = entry(10, true, &d);
    guardPasswordEntry(pass);
    name->setObjectName(QStringLiteral("name"));
    pass->setObjectName(QStringLiteral("password"));
    name->setText(form.name);
    f->addRow(QStringLiteral("Vartotojo vardas:"), name);
    f->addRow(QStringLiteral("Slaptažodis:"), pass);
    all->addLayout(f);
    Buttons b = buttons(&d, all);
    // The name is checked before the password, and a refusal of either returns without closing the
    // dialog. Capturing by reference works because exec() returns before the locals go out of
    // scope.
    QObject::connect(b.ok, &QPushButton::clicked, &d, [&] {
        form.name = name->text();
        form.password = pass->text();
        int m = form.acceptName();
        if (m) {
            name->setFocus();
            return;
        }
        m = form.acceptPassword();
        if (m) {
            pass->selectAll();
            pass->setFocus();
            return;
        }
        d.accept();
    });
    // The form is asked once a second whether to give up; true ends the dialog as a cancel.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &d, [&] {
        if (form.tick()) d.reject();
    });
    timer.start(1000);
    (form.name.trimmed().isEmpty() ? name : pass)->setFocus();
    int r = d.exec() == QDialog::Accepted ? 1 : 2;
    app::mem().MVAR = name->text();
    app::mem().MKOD.clear();
    pass->clear();
    form.wipe();
    // form.user() is dereferenced only after an accepted login. It is read after wipe(), so wipe()
    // must leave the user in place.
    if (r == 1) app::mem().userId = *form.user();
    return r;
}

// Returns 1 only when the new password has been stored; a cancel or a failed write gives 2.
int LICENZ4(st::Context& ctx, QWidget* parent) {
    ui::TableUse vtek(ctx.table<db::VTEK>(), 1);
    ui::TableUse zim(ctx.table<db::ZIM14>(), 1);
    PasswordChangeForm form(ctx);
    form.name = app::mem().MVAR;
    QDialog d(parent);
    d.setObjectName(QStringLiteral("LICENZ4"));
    d.setWindowTitle(QStringLiteral("Slaptažodis"));
    d.setWindowIcon(d.style()->standardIcon(QStyle::SP_MessageBoxCritical));
    auto* all = new QVBoxLayout(&d);
    auto* f = new QFormLayout;
    QLineEdit* name = entry(15, false, &d);
    name->setText(form.name);
    name->setReadOnly(true);
    QLineEdit* old = entry(10, true, &d);
    QLineEdit* nw = entry(10, true, &d);
    QLineEdit* rep = entry(10, true, &d);
    for (QLineEdit* e : {old, nw, rep}) guardPasswordEntry(e);
    name->setObjectName(QStringLiteral("name"));
    old->setObjectName(QStringLiteral("old"));
    nw->setObjectName(QStringLiteral("new"));
    rep->setObjectName(QStringLiteral("repeated"));
    f->addRow(QStringLiteral("Vartotojo vardas:"), name);
    f->addRow(QStringLiteral("Senas slaptažodis:"), old);
    auto* line = new QFrame(&d);
    line->setFrameShape(QFrame::HLine);
    f->addRow(line);
    f->addRow(QStringLiteral("Naujas slaptažodis:"), nw);
    f->addRow(QStringLiteral("Pakartotinas slaptažodis:"), rep);
    all->addLayout(f);
    Buttons b = buttons(&d, all);
    QObject::connect(b.ok, &QPushButton::clicked, &d, [&] {
        form.oldPassword = old->text();
        form.newPassword = nw->text();
        form.repeated = rep->text();
        int m = form.complete();
        if (m == 0) {
            d.accept();
            return;
        }
        // Sends the focus to the field to correct. Code 5001 without a user points to the old
        // password, and 1005 with a blank new password to the new one. The same codes in other
        // circumstances, and the remaining codes, lead to the repeated password.
        if (m == 1023) name->setFocus();
        else if (m == 5001 && !form.user()) old->setFocus();
        else if (m == 1005 && form.newPassword.trimmed().isEmpty()) nw->setFocus();
        else rep->setFocus();
    });
    old->setFocus();
    int r = d.exec() == QDialog::Accepted ? 1 : 2;
    if (r == 1 && !changeOwnPassword(ctx, *form.user(), form.newPassword)) {
        // Nothing was changed: the stored password and the login values stay.
        if (ctx.errorCode() == 0) ctx.error().code = st::E_ACCESS;
        // A failure that left no error code has been given E_ACCESS above, so there is a code to
        // report. The error is cleared afterwards so that the caller does not meet it again.
        dlg::KLAIDAIRASANT(ctx, QStringLiteral("VTEK"));
        ctx.error().clear();
        r = 2;
    }
    // Comes after changeOwnPassword, which still needs form.newPassword.
    for (QLineEdit* e : {old, nw, rep}) e->clear();
    form.wipe();
    return r;
}

// Returns RS_COMPLETED or RS_CANCELLED, not the 1 or 2 of the other two windows.
int LICENZ5(st::Context& ctx, int level, int holder, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    fm::Call call(ctx);
    ui::TableUse vtek(ctx.table<db::VTEK>(), 1);
    ui::TableUse zim(ctx.table<db::ZIM14>(), 1);
    LevelPasswordForm form(ctx, level, holder);
    QDialog d(parent);
    d.setObjectName(QStringLiteral("LICENZ5"));
    d.setWindowTitle(QStringLiteral("Slaptažodis"));
    d.setWindowIcon(d.style()->standardIcon(QStyle::SP_MessageBoxCritical));
    auto* all = new QVBoxLayout(&d);
    auto* f = new QFormLayout;
    // This entry takes 20 characters and has no guardPasswordEntry, so typing is limited by length
    // alone and form.accept() judges the whole text.
    QLineEdit* pass = entry(20, true, &d);
    pass->setObjectName(QStringLiteral("password"));
    auto* asked = new QLabel(form.asked(), &d);
    asked->setObjectName(QStringLiteral("asked"));
    f->addRow(asked);
    f->addRow(QStringLiteral("Slaptažodis:"), pass);
    all->addLayout(f);
    Buttons b = buttons(&d, all);
    QObject::connect(b.ok, &QPushButton::clicked, &d, [&] {
        form.typed = pass->text();
        // The refused text stays selected, so the next key typed replaces it.
        if (form.accept() != 0) {
            pass->selectAll();
            pass->setFocus();
            return;
        }
        d.accept();
    });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &d, [&] {
        if (form.tick()) d.reject();
    });
    timer.start(1000);
    pass->setFocus();
    call.response = d.exec() == QDialog::Accepted ? fm::RS_COMPLETED : fm::RS_CANCELLED;
    pass->clear();
    form.wipe();
    // The response has to be set before the call is finished.
    call.finish();
    return call.response;
}

}  // namespace usr
