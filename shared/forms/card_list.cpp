#include "forms/card_list.h"

#include "forms/browse.h"
#include "forms/form.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace fm {

CardList::CardList(st::Context& ctx, const BrowseDecl& d, int keyField, int value, bool followsCard, QWidget* parent)
    : QWidget(parent), ctx_(ctx), keyField_(keyField), value_(value), follows_(followsCard) {
    // The browse would take the form's request and answer for it: the
    // form's own pair is kept as it was.
    const int request = GLOBALREQUEST(ctx), response = GLOBALRESPONSE(ctx);
    GLOBALREQUEST(ctx) = 0;
    browse_ = new BrowseWindow(ctx, d, this);
    GLOBALREQUEST(ctx) = request;
    GLOBALRESPONSE(ctx) = response;
    browse_->setWindowFlags(Qt::Widget);
    browse_->closeButton()->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(browse_);
}

CardList::~CardList() {
    // The form has left its response by now; the browse must not replace it.
    const int request = GLOBALREQUEST(ctx_), response = GLOBALRESPONSE(ctx_);
    delete browse_;
    browse_ = nullptr;
    GLOBALREQUEST(ctx_) = request;
    GLOBALRESPONSE(ctx_) = response;
}

void CardList::follow(int cardValue) {
    if (!follows_ || cardValue == value_) return;
    value_ = cardValue;
    st::Table& t = browse_->table();
    t.clear();
    t.setField(keyField_, value_);
    browse_->view().reopen(true);
    browse_->redisplay();
}

void CardList::reload() {
    st::Table& t = browse_->table();
    if (browse_->view().empty()) {
        t.clear();
        t.setField(keyField_, value_);
        browse_->view().reopen(true);
    } else {
        browse_->view().refresh();
    }
    browse_->redisplay();
}

void CardList::firePending() {
    if (!pending_) return;
    const bool forced = pending_ == 2;
    pending_ = 0;
    if (cardRefresh) cardRefresh(forced);
    // What the action wrote may be what the form shows beside its lists
    // (a contract's dates on the card): the form draws it again.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* form = qobject_cast<FormWindow*>(p)) {
            form->refresh();
            break;
        }
}

}  // namespace fm
