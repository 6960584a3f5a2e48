/*
 * Keeps a process-wide map from names to procedures and the maker of window contexts, both guarded
 * by one mutex. Starting a name copies its procedure out under the lock and calls the copy after
 * releasing it.
 */
#include "ui/procedures.h"

#include "forms/request.h"
#include "ui/warnings.h"
#include "ui/window_context.h"

#include <map>
#include <mutex>

namespace ui {

namespace {
// Not recursive: code holding it must not call back into add, has or find, which would lock it
// again.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::map<QString, Procedure>& table() {
    static std::map<QString, Procedure> t;
    return t;
}
}  // namespace

void Procedures::add(const QString& name, Procedure p) {
    std::lock_guard g(lock());
    if (p) table()[name] = std::move(p);
    else table().erase(name);
}

bool Procedures::has(const QString& name) const {
    std::lock_guard g(lock());
    return table().count(name) != 0;
}

Procedure Procedures::find(const QString& name) const {
    std::lock_guard g(lock());
    auto it = table().find(name);
    // Returns a copy, so a procedure replaced or removed meanwhile can still finish its run.
    return it == table().end() ? Procedure() : it->second;
}

void Procedures::start(const Launch& l) const {
    // Run outside the lock: a procedure may start others.
    if (Procedure p = find(l.procedure)) {
        p(l);
        return;
    }
    fm::Call call(*l.ctx);  // takes the request and leaves "cancelled"
    STANDARDWARNING(*l.ctx, 6, l.procedure);
}

void Procedures::start(st::Context& ctx, const QString& name) const {
    Launch l;
    l.procedure = name;
    l.ctx = &ctx;
    start(l);
}

Procedures& procedures() {
    static Procedures p;
    return p;
}

namespace {
ContextMaker& maker() {
    static ContextMaker m;
    return m;
}
}  // namespace

void setContextMaker(ContextMaker make) {
    std::lock_guard g(lock());
    maker() = std::move(make);
}

std::shared_ptr<st::Context> windowContext(const Launch& l) {
    ContextMaker make;
    {
        // The maker is copied under the lock and called outside it, so it may use the registry
        // itself.
        std::lock_guard g(lock());
        make = maker();
    }
    // Without a maker, the window gets a plain new context on the caller's store.
    return make ? make(l.ctx->store()) : std::make_shared<st::Context>(l.ctx->store());
}

}  // namespace ui
