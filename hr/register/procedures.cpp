/*
 * Keeps one process-wide map of procedures by name behind a mutex.
 */
#include "hr/register/procedures.h"

#include "forms/request.h"
#include "ui/warnings.h"

#include <map>
#include <mutex>

namespace reg {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::map<QString, CardProcedure>& table() {
    static std::map<QString, CardProcedure> t;
    return t;
}
}  // namespace

void setCardProcedure(const QString& name, CardProcedure p) {
    std::lock_guard g(lock());
    if (p) table()[name] = std::move(p);
    else table().erase(name);
}

bool hasCardProcedure(const QString& name) {
    std::lock_guard g(lock());
    return table().count(name) != 0;
}

void runCardProcedure(st::Context& ctx, const QString& name) {
    CardProcedure p;
    {
        // The procedure is copied out so that it runs with the lock released. It may then register
        // or look up procedures itself; run under this non-recursive mutex, it would lock itself
        // out.
        std::lock_guard g(lock());
        auto it = table().find(name);
        if (it != table().end()) p = it->second;
    }
    if (p) {
        p(ctx);
        return;
    }
    fm::Call call(ctx);  // takes the request and leaves "cancelled"
    ui::STANDARDWARNING(ctx, 6, name);
}

}  // namespace reg
