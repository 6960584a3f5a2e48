#include "fleet/core/process.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/core/integrity_rules.h"

#include <cstring>

namespace fleet {

FleetState& fleetState() {
    static FleetState s;
    return s;
}

void clearRecord(const st::TableDecl& d, void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    std::memset(p, 0, d.recordSize);
    for (const auto& f : d.fields)
        if (f.type == st::FType::String) std::memset(p + f.offset, ' ', f.size());
}

Process::Process(st::Store& store, std::vector<Module> modules) : store_(store), modules_(std::move(modules)) {
    app::resetState();
    FleetState& s = fleetState();
    s = FleetState();
    clearRecord(db::F44B::decl(), &s.F44B);
    clearRecord(db::MRM1::decl(), &s.MRM1);
    dlg::progressState() = dlg::ProgressState();
    registerIntegrityProcedures();
    frame_ = std::make_unique<st::Context>(store_);
    for (auto& m : modules_)
        if (m.processStart) m.processStart(*this);
}

Process::~Process() {
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
        if (it->processEnd) it->processEnd(*this);
    if (dlg::progressState().open) dlg::LANGAS_P(0);
    // The process-wide tables outlive every window; they go with the process.
    for (const st::TableDecl* d : st::dictionary()) {
        if (d->instance != st::Instance::Process) continue;
        st::Table* t = frame_->table(*d);
        if (t->isOpen()) t->close();
        t->used() = 0;
    }
    frame_.reset();
}

Window::Window(Process& process) : process_(process), ctx_(std::make_unique<st::Context>(process.store())) {
    // A new context has its own instances of every per-window table, made
    // closed on first use, and a request/response pair of 0.
    values() = WindowValues();
    for (auto& m : process_.modules())
        if (m.windowStart) m.windowStart(*this);
}

Window::~Window() {
    const auto& mods = process_.modules();
    for (auto it = mods.rbegin(); it != mods.rend(); ++it)
        if (it->windowEnd) it->windowEnd(*this);
    // The context closes whatever per-window table is still open.
    ctx_.reset();
}

}  // namespace fleet
