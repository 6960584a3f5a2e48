// A list a form embeds (an employee card's lists, a vehicle's norm
// history): the one browse, limited to the rows of the form's record by the
// leading key field, run on the form's own context (its table instances and
// buffers, its request and response) and placed inside the form as a plain
// widget.  The form calls follow() on every refresh of its window and
// reload() when it forces a refresh; the list calls back cardRefresh after
// each of its actions.
#pragma once

#include "storage/context.h"

#include <QWidget>

#include <functional>

namespace fm {

class BrowseWindow;
struct BrowseDecl;

class CardList : public QWidget {
    Q_OBJECT
public:
    // The list keeps the value of `keyField` (a field of the list's table)
    // it was filled for.  When `followsCard` it reloads as soon as the
    // form's value differs (the lists that take their value once keep it
    // for the life of the form).
    CardList(st::Context& ctx, const BrowseDecl& d, int keyField, int value, bool followsCard, QWidget* parent);
    ~CardList() override;

    BrowseWindow& browse() const { return *browse_; }
    int value() const { return value_; }
    // A refresh of the form: reloads when the form's value differs from the
    // one the list was filled for (lists that follow the form).
    void follow(int cardValue);
    // A forced refresh: the page is read again around its current row.
    void reload();
    // Asked for after the list's own actions; true: every list of the form
    // is to reload.  The form the list lies in is drawn again after it.
    std::function<void(bool forced)> cardRefresh;
    // What the list's last action asked of the form (set by the update
    // procedures' wrapper, consumed after the page is rebuilt).
    void requestRefresh(bool forced) { pending_ = forced ? 2 : 1; }
    void firePending();

private:
    st::Context& ctx_;
    BrowseWindow* browse_ = nullptr;
    int keyField_;
    int value_;
    bool follows_;
    int pending_ = 0;
};

}  // namespace fm
