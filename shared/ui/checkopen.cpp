/*
 * Opens tables, repairing what it can, and counts their uses so that the first use opens a table
 * and the last closes it. useTable and unuseTable share the table's counter and hold its mutex,
 * where it has one, across both the test and the change.
 */
#include "ui/checkopen.h"

#include "ui/warnings.h"

#include <mutex>

namespace ui {

namespace {
using Guard = std::unique_lock<std::recursive_mutex>;
Guard guardFor(st::Table& t) {
    st::TableState& s = t.state();
    // A table without a mutex gets an empty guard, which locks nothing.
    return s.mutex ? Guard(*s.mutex) : Guard();
}
}  // namespace

bool CHECKOPEN(st::Table& t, std::optional<uint8_t> create, std::optional<uint8_t> mode) {
    st::Context& ctx = t.context();
    const uint8_t m = mode.value_or(st::M_DEFAULT);
    const QString file = [&] { return t.name(); }();
    t.open(m);
    // One recovery command and one more try; whatever error the second open leaves is judged by
    // the switch.
    if (ctx.errorCode() == st::E_LOCKED) {
        t.send(QString::fromLatin1(st::kRecoverCommand));
        t.open(m);
    }
    switch (ctx.errorCode()) {
        case st::E_OK:
        case st::E_ALREADY_OPEN: ctx.error().clear(); return true;
        case st::E_NOT_FOUND_FILE:
            // A `create` other than 1 gives warning 4 without trying to create; with none given,
            // the missing file ends in warning 30 below.
            if (create) {
                if (*create != 1 || !t.create()) {
                    STANDARDWARNING(ctx, 4, file);
                    return false;
                }
                if (t.open(m)) return true;
                STANDARDWARNING(ctx, 5, file);
                return false;
            }
            break;
        case st::E_KEYS:
            // No ends the program inside the warning.
            STANDARDWARNING(ctx, 2, file);
            if (!t.rebuildKeys()) {
                STANDARDWARNING(ctx, 3, file);
                return false;
            }
            // The check after the switch judges this reopening, so a failure here still ends in
            // warning 30.
            t.open(m);
            break;
        case st::E_LAYOUT: STANDARDWARNING(ctx, 1, file); return false;
        default: break;
    }
    if (ctx.errorCode() != st::E_OK && ctx.errorCode() != st::E_ALREADY_OPEN) {
        STANDARDWARNING(ctx, 30, file);
        messageSeam().endProgram(0);
        return false;
    }
    ctx.error().clear();
    return true;
}

bool useTable(st::Table& t, uint8_t create) {
    Guard g = guardFor(t);
    // A failed opening leaves the counter as it was, so it must not be matched by unuseTable.
    if (t.used() == 0 && !CHECKOPEN(t, create)) return false;
    ++t.used();
    return true;
}

void unuseTable(st::Table& t) {
    Guard g = guardFor(t);
    if (--t.used() == 0) t.close();
    if (t.used() < 0) t.used() = 0;
}

TableUses::TableUses(std::initializer_list<Use> uses) {
    for (const Use& u : uses) {
        take(*u.table, u.create);
        if (failed_) return;
    }
}

TableUses::TableUses(const std::vector<st::Table*>& tables) {
    for (st::Table* t : tables) {
        take(*t, createPermission(*t));
        if (failed_) return;
    }
}

void TableUses::take(st::Table& t, uint8_t create) {
    auto use = std::make_unique<TableUse>(t, create);
    // A failed use is dropped here, and its destructor gives nothing back because ok() is false.
    if (use->ok()) uses_.push_back(std::move(use));
    else failed_ = &t;
}

QString TableUses::failedName() const { return failed_ ? QString::fromLatin1(failed_->label()) : QString(); }

}  // namespace ui
