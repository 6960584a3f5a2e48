// The selection-group picker "Parametrų grupė" (GRUPES_T): the candidates
// of one value kind beside the group's chosen values; each addition and
// removal is written to the workstation's GRUPES at once.
#pragma once

#include "storage/context.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "users/groups.h"

#include <QDialog>

#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace fm {
class PagedView;
struct ViewDecl;
}  // namespace fm

namespace hr {

// One paged list of the window: its page in a table widget, its sort tabs
// and its locator entry.
class GroupList;

class GroupPicker final : public QDialog {
    Q_OBJECT
public:
    GroupPicker(st::Context& ctx, const usr::GroupPickerCall& call, QWidget* parent = nullptr);
    ~GroupPicker() override;

    void add();     // "<<---"
    void remove();  // "-->>"
    void setFragment(const QString& text);
    // The value a candidate row stores (its kind's field as text).
    QString candidateValue() const;

    QTableWidget* candidates() const;
    QTableWidget* chosen() const;
    QTabBar* candidateTabs() const;
    QLineEdit* fragment() const { return fragment_; }
    QString caption() const { return caption_; }
    void refresh();

private:
    bool passes(st::Table& t);
    QString nameOf(const QString& value);
    st::Context& ctx_;
    st::Context probe_;  // membership tests and names, never the lists' own instances
    std::unique_ptr<ui::TableUse> probeGroups_;
    usr::GroupPickerCall call_;
    QString firm_, caption_;
    std::unique_ptr<fm::ViewDecl> candDecl_, chosenDecl_;
    std::unique_ptr<GroupList> cand_, chosen_;
    std::map<QString, int64_t> listed_;  // kind 3 variants 3, 4: each value by its first row
    QLineEdit* fragment_ = nullptr;
    QString frag_;
};

// Registers "GRUPES_T" (the call's parameters in the context's GroupPickerCall).
void registerGroupProcedures(ui::Procedures& p);

}  // namespace hr
