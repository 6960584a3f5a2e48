/*
 * Turns a message request into a modal box and the click into a number. ask() adds the buttons,
 * notes the code of each in `made`, runs the box and looks up the clicked one there; the request's
 * default button stands in when there is no click to look up.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>
#include <memory>

namespace ui {

QWidget* messageParent(QWidget* fallback) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    return fallback;
}

int MessageBoxSeam::ask(const MessageRequest& m) {
    // The window that asked may close while the message is up (the program
    // closed from another station): the box goes with it.
    QPointer<QMessageBox> kept = new QMessageBox(m.icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
                                                 m.caption, QString(m.text).replace(QLatin1Char('|'), QLatin1Char('\n')),
                                                 QMessageBox::NoButton, messageParent(parent_));
    QMessageBox& box = *kept;
    struct B {
        int code;
        const char* text;
        QMessageBox::ButtonRole role;
    };
    const B all[] = {{B_OK, "Tęsti", QMessageBox::AcceptRole},
                     {B_YES, "Taip", QMessageBox::YesRole},
                     {B_NO, "Ne", QMessageBox::NoRole},
                     {B_RETRY, "Kartoti", QMessageBox::AcceptRole},
                     {B_CANCEL, "Atšaukti", QMessageBox::RejectRole}};
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (int i = 0; i < m.labels.size(); ++i) {
        QPushButton* p = box.addButton(m.labels[i], QMessageBox::AcceptRole);
        // Custom labels answer with their position counted from 1: the second of three returns 2,
        // and defaultButton is compared on the same scale.
        made.push_back({p, i + 1});
        if (i + 1 == m.defaultButton) box.setDefaultButton(p);
    }
    for (const B& b : all) {
        // Custom labels replace the standard buttons altogether; `buttons` is then not consulted.
        if (!m.labels.isEmpty()) break;
        if (!(m.buttons & b.code)) continue;
        QPushButton* p = box.addButton(QString::fromUtf8(b.text), b.role);
        made.push_back({p, b.code});
        if (b.code == m.defaultButton) box.setDefaultButton(p);
        // Escape answers Cancel where it is offered, or OK when that is the only button.
        if (b.code == B_CANCEL || (m.buttons == B_OK && b.code == B_OK)) box.setEscapeButton(p);
    }
    box.exec();
    // A box destroyed with its parent during exec() leaves `kept` null and `box` dangling, so this
    // test must come before any further use.
    if (!kept) return m.defaultButton;
    // From here the box is deleted on every return.
    const std::unique_ptr<QMessageBox> owned(kept.data());
    for (auto& [p, code] : made)
        if (box.clickedButton() == p) return code;
    // Closed without a button: the default answer.
    return m.defaultButton;
}

void MessageBoxSeam::endProgram(int exitCode) {
    if (QCoreApplication::instance()) QCoreApplication::exit(exitCode);
    std::exit(exitCode);
}

}  // namespace ui
