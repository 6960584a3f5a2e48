// The lists the employee card embeds, one entry each.  An entry takes the
// card's window context, the widget it is placed in and the employee's staff
// number, and returns the list as a widget: the one browse, limited to that
// employee, run on the card's context (its table instances and buffers,
// its request and response).  The card calls follow() on every refresh of
// its window and reload() when it forces a refresh; the list calls back
// cardRefresh after each of its actions (forced after a contract or an HR
// order, which change the card itself).
#pragma once

#include "storage/context.h"

#include <QWidget>

#include <functional>

namespace fm {
class BrowseWindow;
struct BrowseDecl;
}

namespace reg {

class CardList : public QWidget {
    Q_OBJECT
public:
    // The list keeps the staff number it was filled for.  When `followsCard`
    // it reloads as soon as the card's number differs (the lists that take
    // their number once keep it for the life of the card).
    // `tnField` is the staff number's field of the list's table.
    CardList(st::Context& ctx, const fm::BrowseDecl& d, int tnField, int tn, bool followsCard, QWidget* parent);
    ~CardList() override;

    fm::BrowseWindow& browse() const { return *browse_; }
    int staffNumber() const { return tn_; }
    // A refresh of the card: reloads when the card's staff number differs
    // from the one the list was filled for (lists that follow the card).
    void follow(int cardTn);
    // A forced refresh: the page is read again around its current row.
    void reload();
    // Asked for after the list's own actions; true: every list of the card
    // is to reload.
    std::function<void(bool forced)> cardRefresh;
    // What the list's last action asked of the card (set by the update
    // procedures' wrapper, consumed after the page is rebuilt).
    void requestRefresh(bool forced) { pending_ = forced ? 2 : 1; }
    void firePending();

private:
    st::Context& ctx_;
    fm::BrowseWindow* browse_ = nullptr;
    int tnField_;
    int tn_;
    bool follows_;
    int pending_ = 0;
};

// The fifteen lists (and the family list) by the names the card knows them
// by.  Each needs the card's context and the employee's staff number.
CardList* BRW21(st::Context& ctx, QWidget* parent, int tn);  // vacations, tab "Atostogos"
CardList* BRW50(st::Context& ctx, QWidget* parent, int tn);  // vacation schedules
CardList* BRW7(st::Context& ctx, QWidget* parent, int tn);   // employment contracts
CardList* BRW29(st::Context& ctx, QWidget* parent, int tn);  // HR orders
CardList* BRW34(st::Context& ctx, QWidget* parent, int tn);  // sick-leave certificates
CardList* BRW42(st::Context& ctx, QWidget* parent, int tn);  // business trips (read-only)
CardList* BRW25(st::Context& ctx, QWidget* parent, int tn);  // incentives and penalties
CardList* BRW40(st::Context& ctx, QWidget* parent, int tn);  // issued inventory
CardList* BRW23(st::Context& ctx, QWidget* parent, int tn);  // qualification upgrades
CardList* BRW43(st::Context& ctx, QWidget* parent, int tn);  // hygiene booklets
CardList* BRW53(st::Context& ctx, QWidget* parent, int tn);  // safety trainings (read-only)
CardList* BRW48(st::Context& ctx, QWidget* parent, int tn);  // education
CardList* BRW46(st::Context& ctx, QWidget* parent, int tn);  // previous employment
CardList* BRW38(st::Context& ctx, QWidget* parent, int tn);  // yearly entitlement, edited in place
CardList* familyList(st::Context& ctx, QWidget* parent, int tn);  // tab "Šeima"

// The entry field of a column of the entitlement row being edited (0 date,
// 1 calendar days, 2 working days, 3 position); nullptr when no row is
// edited.
QWidget* editedCell(int column);

// The count of the employee's vacation rows the vacation list keeps (the
// card enables its print buttons while it is not 0).
int YRA(const CardList& vacations);

}  // namespace reg
