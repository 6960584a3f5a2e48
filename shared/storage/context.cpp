#include "storage/context.h"

namespace st {

Context::Context(Store& store) : store_(store) {}

Context::~Context() {
    rollback();
    // Process-wide instances stay open for the other windows; the holds
    // this window took on them go with it.
    for (auto& t : owned_) {
        if (!t->state().mutex) t->close();
        else t->release();
    }
    owned_.clear();
    typed_.clear();
    untyped_.clear();
    states_.clear();
}

Table* Context::adopt(std::unique_ptr<Table> t) {
    owned_.push_back(std::move(t));
    return owned_.back().get();
}

TableState* Context::stateFor(const TableDecl& d) {
    if (d.instance == Instance::Process) return &store_.processState(d);
    auto& s = states_[&d];
    if (!s) s = std::make_unique<TableState>(d);
    return s.get();
}

Table* Context::table(const TableDecl& d) {
    Table*& t = untyped_[&d];
    if (!t) t = adopt(std::make_unique<Table>(*this, d, stateFor(d)));
    return t;
}

void Context::saveError() {
    saved_ = err_;
    saved_.text = saved_.text.left(255);
    saved_.fileText = saved_.fileText.left(255);
    rollback();
}

Connection* Context::connection(StoreKind kind) {
    auto& c = conns_[int(kind)];
    if (!c) c = store_.connect(kind, err_);
    return c.get();
}

bool Context::begin(int timeoutSec, const std::vector<Table*>& tables) {
    bool kinds[2] = {false, false};
    for (Table* t : tables) {
        StoreKind k = t->isOpen() ? t->state().loc.kind : store_.locate(t->name()).kind;
        kinds[int(k)] = true;
    }
    if (!kinds[0] && !kinds[1]) kinds[0] = true;
    for (int k = 0; k < 2; ++k) {
        if (!kinds[k]) continue;
        Connection* c = connection(StoreKind(k));
        if (!c || !c->begin(timeoutSec, err_)) {
            ErrorState e = err_;
            rollback();
            err_ = e;
            return false;
        }
    }
    // The server locks rows only as they are written, so a transaction could
    // start while another one still writes the same tables and fail later,
    // half done.  Taking the tables against other writers here makes it wait
    // at most its time-out at the start, as the embedded store does; readers
    // are not kept out.
    for (Table* t : tables) {
        if (!t->isOpen()) continue;
        Connection* c = connection(t->state().loc.kind);
        if (!c || c->backend() != Backend::PostgreSQL) continue;
        if (!c->exec("LOCK TABLE " + quoteIdent(t->state().loc.table) + " IN SHARE ROW EXCLUSIVE MODE", err_)) {
            ErrorState e = err_;
            rollback();
            err_ = e;
            return false;
        }
    }
    // Pages read before the transaction may be older than what it will see.
    for (Table* t : tables) t->state().dropPage();
    err_.clear();
    return true;
}

bool Context::commit() {
    for (auto& c : conns_) {
        if (c && c->inTransaction() && !c->commit(err_)) {
            ErrorState e = err_;
            rollback();
            err_ = e;
            return false;
        }
    }
    err_.clear();
    return true;
}

void Context::rollback() {
    for (auto& c : conns_)
        if (c && c->inTransaction()) c->rollback();
}

bool Context::inTransaction() const {
    for (const auto& c : conns_)
        if (c && c->inTransaction()) return true;
    return false;
}

}  // namespace st
