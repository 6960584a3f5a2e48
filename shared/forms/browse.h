// The browse window: the page of a PagedView in a list, with sort tabs,
// locator entries, filter inputs, the scroll thumb, the update buttons, the
// pop-up menu and the keys of every list.  Opened by a menu item it is a
// maintenance list; opened with request 4 it is a picker whose "&Išrinkti"
// leaves the chosen record in the table's buffer.
#pragma once

#include "forms/browse_view.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTableWidget;
class QVBoxLayout;

namespace fm {

class BrowseWindow;

enum class Action { Insert, Change, Delete, Select };

struct InputDecl {
    QString name;    // the filter variable it sets
    QString prompt;  // "Fragmentas:"
    int length = 20;
    QString tip;      // the entry's tip
    QString message;  // a help text shown beside the entry ('\n' starts a line)
};

struct ButtonDecl {
    QString text;
    QString tip;
    std::function<void(BrowseWindow&)> run;
    bool needsRow = false;  // enabled only while the page has rows
};

struct BrowseDecl {
    ViewDecl view;
    QString title;
    bool updateButtons = true;
    QString insertText = QStringLiteral("Įterpti");
    QString changeText = QStringLiteral("&Redaguoti");
    QString deleteText = QStringLiteral("Šalinti");
    QString selectText = QStringLiteral("&Išrinkti");
    QString selectTip;
    QString closeText = QStringLiteral("Uždaryti");
    QString insertTip, changeTip, deleteTip, closeTip;
    // The pop-up menu: items separated by "|", "-" a separator, a leading
    // "~" greys an item; popupActions gives each item's action in order.
    QString popup = QStringLiteral("Įterpti|&Redaguoti|Šalinti|-|&Išrinkti");
    std::vector<Action> popupActions = {Action::Insert, Action::Change, Action::Delete, Action::Select};
    // The pop-up's select item greyed while the list is empty (the button
    // still selects, leaving a cleared record).
    bool selectNeedsRow = false;
    std::vector<InputDecl> inputs;
    std::vector<ButtonDecl> buttons;
    // Called whenever the highlighted row changes (a box showing more of it).
    std::function<void(BrowseWindow&)> onCurrent;
    // Extra controls under the list (the box above, for instance).
    std::function<void(BrowseWindow&, QVBoxLayout*)> build;
};

// The buttons of a list that inserts, changes and deletes but picks
// nothing: each with its mnemonic, and a pop-up menu of the three.
inline void editingButtons(BrowseDecl& d) {
    d.insertText = QStringLiteral("&Įterpti");
    d.changeText = QStringLiteral("&Redaguoti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti");
    d.popupActions = {Action::Insert, Action::Change, Action::Delete};
}

// The tips of a list's insert, change, delete and close buttons as the
// record lists word them.
inline void recordTips(BrowseDecl& d) {
    d.insertTip = QStringLiteral("Įterpti naują įrašą");
    d.changeTip = QStringLiteral("Redaguoti pažymėtą įrašą.");
    d.deleteTip = QStringLiteral("Šalinti pažymėtą įrašą.");
    d.closeTip = QStringLiteral("Uždaryti langą");
}

class BrowseWindow : public QDialog {
    Q_OBJECT
public:
    // Takes the context's request; the table's buffer holds what the caller
    // primed (the list number, a lookup's key values).
    BrowseWindow(st::Context& ctx, const BrowseDecl& d, QWidget* parent = nullptr);
    ~BrowseWindow() override;

    // Shows the browse modally and returns its response.
    int run();
    int request() const { return call_->request; }
    bool selectMode() const { return call_->original == R_SELECT; }
    int response() const { return call_->response; }

    PagedView& view() { return *view_; }
    st::Table& table() { return view_->table(); }
    QTableWidget* list() const { return list_; }
    QTabBar* tabBar() const { return tabs_; }
    QScrollBar* thumbBar() const { return thumb_; }
    QLineEdit* locatorEntry(int sort) const { return entries_[size_t(sort)]; }
    QLineEdit* input(const QString& name) const;
    QPushButton* selectButton() const { return select_; }
    QPushButton* insertButton() const { return insert_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* extraButton(int i) const { return extra_[size_t(i)]; }
    int extraButtonCount() const { return int(extra_.size()); }

    // ---- actions
    void doInsert();
    void doChange();
    void doDelete();
    void doSelect();
    void doClose();
    void setSort(int k);
    // The pop-up menu as it would be shown now (the caller shows or reads it).
    std::unique_ptr<QMenu> popupMenu();
    // Redisplays the page, the thumb, the locators and the buttons.
    void redisplay();
    // Rebuilds as after regaining the focus.
    void refresh();
    // Keeps something alive as long as the window (its tables' use, the
    // context of a window started from the menu).
    void keep(std::shared_ptr<void> p) { kept_.push_back(std::move(p)); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    void reject() override;

private:
    // The constructor's steps.
    void sortControls(QVBoxLayout* top, st::Table& t);
    void buildList();
    void inputRow(QVBoxLayout* top);
    void buttonRow(QVBoxLayout* top);
    void afterAction();
    void act(Action a);
    void closeWith(int response);
    // The server told of committed changes: the page is rebuilt when they
    // were of this list's table and nothing of the window is under way.
    void toldOfChanges();

    std::vector<std::shared_ptr<void>> kept_;  // released last, newest first
    std::unique_ptr<Call> call_;
    BrowseDecl d_;
    std::unique_ptr<PagedView> view_;
    QTabBar* tabs_ = nullptr;
    std::vector<QLineEdit*> entries_;
    std::vector<std::pair<QString, QLineEdit*>> inputs_;
    QTableWidget* list_ = nullptr;
    QScrollBar* thumb_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
    std::vector<QPushButton*> extra_;
    bool busy_ = false;
    bool finished_ = false;
    int shownSort_ = -1;               // the order whose entry redisplay last showed
    std::shared_ptr<void> listening_;  // to the server's notices (Store::listenForChanges)
    uint64_t toldSeen_ = 0;            // the table's count of them the page was last rebuilt for
};

}  // namespace fm
