// A helper of the frame tests that choose every menu entry in turn.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace testing_support {

// A row edited in place over a list's cells is not a window: it is left
// unsaved with Escape.  False when no row is being edited.
inline bool escapeRowEditedInPlace() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QTableWidget* t : top->findChildren<QTableWidget*>())
            for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
                if (!e->isHidden()) {
                    QTest::keyClick(e, Qt::Key_Escape);
                    return true;
                }
    return false;
}

// While it lives, every modal window that comes up is closed again at once
// (a parameter window, a picker, a question), so that each entry can be
// chosen in turn.  Pop-up menus are closed too, unless `menus` is false
// (a PopupChooser answers them); a window kept open (`keep`) is left alone.
class ModalCloser {
public:
    explicit ModalCloser(bool menus = true, QWidget* keep = nullptr) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [menus, keep] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (menus) m->close();
                return;
            }
            if (escapeRowEditedInPlace()) return;
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != keep) d->reject();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// While it lives, each pop-up menu that comes up is answered with the next
// entry of `path` (its text without "&"), a submenu opened on the way as a
// user opens it; a menu with no entry left to choose is closed unchosen, and
// the entries it offered (their paths, into submenus) are kept in
// `offered`.
class PopupChooser {
public:
    explicit PopupChooser(QStringList entries = {}) : path(std::move(entries)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    static QString plain(QString text) { return text.remove(QLatin1Char('&')); }
    // The entries of a menu a user can choose, by their paths.
    static QList<QStringList> leaves(QMenu* m, const QStringList& at = {}) {
        QList<QStringList> out;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
            const QStringList p = at + QStringList{plain(a->text())};
            if (a->menu()) out += leaves(a->menu(), p);
            else out << p;
        }
        return out;
    }

    QStringList path;
    QList<QStringList> offered;
    int unchosen = 0;  // the menus closed unchosen

private:
    void poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == last_) return;
        if (!path.isEmpty()) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && plain(a->text()) == path.front()) {
                    path.pop_front();
                    if (!a->menu()) last_ = nullptr;
                    else last_ = menu;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            path.clear();
        }
        ++unchosen;
        offered = leaves(menu);
        menu->close();
    }
    QTimer timer_;
    QMenu* last_ = nullptr;  // a menu whose submenu was opened
};

}  // namespace testing_support
