#include "storage/add_group.h"

#include "storage/context.h"

namespace st {

bool AddGroup::add(Table& t) {
    // One round trip goes to one database.
    if (!tables_.empty() && tables_.front()->state().loc.kind != t.state().loc.kind && !send()) return false;
    items_.emplace_back();
    if (!t.addStatement(items_.back())) {
        items_.pop_back();
        failed_ = t.label();
        return false;
    }
    tables_.push_back(&t);
    return items_.size() < size_ || send();
}

bool AddGroup::send() {
    if (items_.empty()) return true;
    Table& first = *tables_.front();
    Connection* c = first.context().connection(first.state().loc.kind);
    if (!c || !c->batch(items_, first.context().error())) {
        size_t bad = 0;
        while (bad + 1 < items_.size() && items_[bad].changed != 0) ++bad;
        failed_ = tables_[bad]->label();
        items_.clear();
        tables_.clear();
        return false;
    }
    items_.clear();
    tables_.clear();
    return true;
}

}  // namespace st
