// The one engine behind every table's integrity procedures.
#include "integrity/integrity.h"

#include "storage/transaction.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <cstring>
#include <limits>
#include <memory>

namespace ri {

const QVariant* WindowState::saved(const st::TableDecl* d) const {
    for (const auto& [t, v] : sav)
        if (t == d) return &v;
    return nullptr;
}

void WindowState::save(const st::TableDecl* d, const QVariant& v) {
    for (auto& [t, old] : sav)
        if (t == d) {
            old = v;
            return;
        }
    sav.emplace_back(d, v);
}

namespace {

int fieldOf(const st::TableDecl& d, const char* name) {
    int i = d.fieldIndex(name);
    if (i < 0) qFatal("integrity: %s has no field %s", d.label, name);
    return i;
}

int keyOf(const st::TableDecl& d, const char* name) {
    int k = d.keyIndex(name);
    if (k < 0) qFatal("integrity: %s has no key %s", d.label, name);
    return k;
}

// What a rolled-back write must not leave behind in the parent's instance:
// the write moved its row version on (and a delete forgot its row), and a
// retry must still be checked against what the form read.
struct RowState {
    int64_t id, ver;
    bool watched;
    explicit RowState(st::Table& t) : id(t.state().curId), ver(t.state().curVer), watched(t.state().watched) {}
    void restore(st::Table& t) const {
        t.state().curId = id;
        t.state().curVer = ver;
        t.state().watched = watched;
    }
};

// The dependants one call uses, opened through the use counters and given
// back on every way out.
class Dependants {
public:
    Dependants(st::Context& ctx, const Rules& r, bool forDelete) {
        for (const Relation& rel : r.relations) {
            if (forDelete ? rel.onDelete == OnDelete::None : rel.onChange == OnChange::None) continue;
            st::Table* t = ctx.table(*rel.dependant);
            auto use = std::make_unique<ui::TableUse>(*t, uint8_t(1));
            if (!use->ok()) {
                ok_ = false;
                return;
            }
            items_.push_back({&rel, t, std::move(use)});
        }
    }
    ~Dependants() {
        // In the order they were opened.
        for (auto& i : items_) i.use.reset();
    }
    bool ok() const { return ok_; }
    struct Item {
        const Relation* rel;
        st::Table* table;
        std::unique_ptr<ui::TableUse> use;
    };
    std::vector<Item>& items() { return items_; }

private:
    bool ok_ = true;
    std::vector<Item> items_;
};

// The lowest value of one key component, so a walk from the link value
// meets every row of it.
void setLowest(st::Table& t, const st::KeyComp& c) {
    const st::FieldDecl& f = t.decl().fields[size_t(c.field)];
    uint8_t* p = t.buffer() + f.offset + size_t(c.element) * f.elemSize;
    switch (f.type) {
        case st::FType::Short: t.setField(c.field, int(std::numeric_limits<int16_t>::min()), c.element); break;
        case st::FType::Long: t.setField(c.field, int(std::numeric_limits<int32_t>::min()), c.element); break;
        case st::FType::Decimal: {
            int digits = std::min(2 * int(f.elemSize) - 1, 18);
            int64_t units = 1;
            for (int i = 0; i < digits; ++i) units *= 10;
            st::bcd::encode(p, f.elemSize, f.places, st::Decimal(-(units - 1), f.places));
            break;
        }
        case st::FType::String: std::memset(p, ' ', f.elemSize); break;
        case st::FType::Byte:
        case st::FType::Date:
        case st::FType::Time: std::memset(p, 0, f.elemSize); break;
    }
}

// The parent's buffer and current record across side writes, which may
// read other rows of the same table.
struct ParentKeep {
    QByteArray image;
    int64_t id;
    explicit ParentKeep(st::Table& t)
        : image(reinterpret_cast<const char*>(t.buffer()), int(t.decl().recordSize)), id(t.position()) {}
    void into(st::Table& t) const {
        if (t.position() != id) t.getPosition(id);
        std::memcpy(t.buffer(), image.constData(), size_t(image.size()));
    }
};

enum class Walk : uint8_t { Done, Failed };

// The positions of every row of the dependant whose link field holds
// `value`, collected before any of them is rewritten: a walk over a key
// whose value is being changed would meet moved rows again or skip others.
Walk rowsOf(st::Context& ctx, const Relation& rel, st::Table& dep, const QVariant& value, const QString& depName,
            std::vector<int64_t>& ids, bool firstOnly = false) {
    const st::TableDecl& d = dep.decl();
    const int link = fieldOf(d, rel.linkField);
    const int key = keyOf(d, rel.accessKey);
    dep.clear();
    for (const st::KeyComp& c : d.keys[size_t(key)].comps)
        if (c.field != link) setLowest(dep, c);
    dep.setField(link, value);
    dep.setFrom(key);
    while (dep.next()) {
        if (dep.field(link) != value) return Walk::Done;
        ids.push_back(dep.position());
        if (firstOnly) return Walk::Done;
    }
    if (ctx.errorCode() == st::E_EOF) {
        // The end of the rows is no failure, and a write after it must not
        // be taken for one.
        ctx.error().clear();
        return Walk::Done;
    }
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, 35, depName);
    return Walk::Failed;
}

// RIUPDATE:<parent>:<dependant>: the rows of the old value get the new one.
bool carryStep(st::Context& ctx, const Relation& rel, st::Table& dep, const QVariant& oldValue, const QVariant& newValue) {
    const QString name = nameInMessages(dep.decl());
    const int link = fieldOf(dep.decl(), rel.linkField);
    std::vector<int64_t> ids;
    if (rowsOf(ctx, rel, dep, oldValue, name, ids) == Walk::Failed) return false;
    for (int64_t id : ids) {
        if (!dep.getPosition(id)) {
            ui::RISAVEERROR(ctx);
            ui::STANDARDWARNING(ctx, 35, name);
            return false;
        }
        RISNAP(dep);
        dep.setField(link, newValue);
        if (!dep.put()) {
            ui::RISAVEERROR(ctx);
            ui::STANDARDWARNING(ctx, 15, name);
            return false;
        }
    }
    return true;
}

// RIDELETE:<parent>:<dependant>: the rows of the parent's key go.
bool deleteStep(st::Context& ctx, const Relation& rel, st::Table& dep, const QVariant& value) {
    const QString name = nameInMessages(dep.decl());
    std::vector<int64_t> ids;
    if (rowsOf(ctx, rel, dep, value, name, ids) == Walk::Failed) return false;
    for (int64_t id : ids) {
        if (!dep.getPosition(id)) {
            ui::RISAVEERROR(ctx);
            ui::STANDARDWARNING(ctx, 35, name);
            return false;
        }
        if (!dep.del()) {
            ui::RISAVEERROR(ctx);
            ui::STANDARDWARNING(ctx, 17, name);
            return false;
        }
    }
    return true;
}

// The refusal check: a dependent row that refers to the parent stops the delete.
bool refusalCheck(st::Context& ctx, const Relation& rel, st::Table& dep, const QVariant& value) {
    const QString name = nameInMessages(dep.decl());
    std::vector<int64_t> ids;
    if (rowsOf(ctx, rel, dep, value, name, ids, true) == Walk::Failed) return false;
    if (ids.empty()) return true;
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, 13, name);
    return false;
}

// Before a change of the record's key or its delete writes anything, the
// rows it reaches are locked (on the server; the embedded store has one
// writer at a time): the dependants' rows of the key, so each one the walks
// meet stays as read.  The record itself is locked by the caller
// (Context::lockCurrent), against other writers and against rows other
// stations add to it meanwhile: those wait for this transaction and are
// then refused, as the key is gone (Context::keyGone).  Other records of
// the same tables, and rows of other employees, stay free.
bool lockDependants(st::Context& ctx, Dependants& deps, const QVariant& value) {
    for (auto& i : deps.items()) {
        st::Table& dep = *i.table;
        const int link = fieldOf(dep.decl(), i.rel->linkField);
        const int key = keyOf(dep.decl(), i.rel->accessKey);
        dep.clear();
        dep.setField(link, value);
        if (!ctx.lockRows(dep, dep.keyPrefix(key, 1), true)) return false;
    }
    return true;
}

std::vector<st::Table*> transactionTables(st::Table& t, Dependants& deps) {
    std::vector<st::Table*> tables{&t};
    for (auto& i : deps.items()) tables.push_back(i.table);
    return tables;
}

// A call for a table that has no such procedure.
int missing(st::Table& t, const char* what) {
    ui::STANDARDWARNING(t.context(), 6, QString::fromLatin1(what) + QLatin1Char(':') + QString::fromLatin1(t.label()));
    return 1;
}

}  // namespace

void RISNAP(st::Table& t) {
    const Rules* r = rulesFor(t.decl());
    if (!r || !r->snapshot || !r->keyField) return;
    t.context().local<WindowState>().save(&t.decl(), t.field(fieldOf(t.decl(), r->keyField)));
}

int RIUPDATE(st::Table& t, uint8_t fromForm) { return RIUPDATE(t, fromForm, SideWrites{}); }

// The caller's own rows written inside the transaction, the parent's
// buffer kept as it was; on failure the parent's row state is put back (the
// transaction goes back as the caller returns).
bool sideWrites(st::Table& t, const SideWrites& side, const RowState& before) {
    if (!side.write) return true;
    const ParentKeep keep(t);
    const bool good = side.write();
    keep.into(t);
    if (good) return true;
    before.restore(t);
    return false;
}

int RIUPDATE(st::Table& t, uint8_t fromForm, const SideWrites& side) {
    const Rules* r = rulesFor(t.decl());
    if (!r || !r->change) return missing(t, "RIUPDATE");
    st::Context& ctx = t.context();
    WindowState& ws = ctx.local<WindowState>();
    const QString name = r->name;

    Dependants deps(ctx, *r, false);
    if (!deps.ok()) return 1;
    std::vector<st::Table*> tables = transactionTables(t, deps);
    tables.insert(tables.end(), side.tables.begin(), side.tables.end());
    // Every way out that does not commit rolls back; a saved error has
    // rolled back already, before its warning.
    st::Transaction tx(ctx, kLockSeconds, tables, st::Lock::Rows, side.whole());
    if (!tx) {
        ui::RISAVEERROR(ctx);
        ui::STANDARDWARNING(ctx, 34, QStringLiteral("Update"), name);
        return 1;
    }
    ws.holdPosition = t.savePosition();
    const RowState before(t);
    const QByteArray mine(reinterpret_cast<const char*>(t.buffer()), int(t.decl().recordSize));
    const int keyField = r->keyField ? fieldOf(t.decl(), r->keyField) : -1;
    // Without a snapshot nothing is known of the stored key, and carrying
    // from a guess would move another employee's rows.  A snapshot of 0 was
    // taken before the record had a key (a form that adds the record as it
    // opens): there is nothing of it to carry, and rows left with 0 belong to
    // nobody.
    const QVariant* snap = keyField >= 0 ? ws.saved(&t.decl()) : nullptr;
    const QVariant saved = snap ? *snap : QVariant();
    const QVariant now = keyField >= 0 ? t.field(keyField) : QVariant();
    const bool carry = snap && saved.toLongLong() != 0 && saved != now;
    if (carry && (!ctx.lockCurrent(t, true) || !lockDependants(ctx, deps, saved))) {
        ui::RISAVEERROR(ctx);
        ui::STANDARDWARNING(ctx, 34, QStringLiteral("Update"), name);
        return 1;
    }

    if (!t.put()) {
        const int code = ctx.errorCode();
        ui::RISAVEERROR(ctx);
        if (code == st::E_CHANGED) {
            // Show what the other workstation stored, watched afresh, so the
            // next OK writes over exactly that version.
            t.watch();
            if (!t.restorePosition(ws.holdPosition)) {
                // Deleted there: told as a record not found, and what the
                // clerk typed stays in the buffer.
                std::memcpy(t.buffer(), mine.constData(), size_t(mine.size()));
                before.restore(t);
                ctx.saved().clear();
                ctx.error().code = st::E_NOT_FOUND;
                ctx.error().text = st::errorMessage(st::E_NOT_FOUND);
                ui::STANDARDWARNING(ctx, 35, name);
                return 3;
            }
            if (keyField >= 0) ws.save(&t.decl(), t.field(keyField));
            if (fromForm == 1) ui::STANDARDWARNING(ctx, 38, ws.changedBoth ? ws.changedBoth(mine) : QString());
            else ui::STANDARDWARNING(ctx, 15, QStringLiteral("Record Changed by Another Station"));
            return 2;
        }
        before.restore(t);
        ui::STANDARDWARNING(ctx, 15, name);
        return 1;
    }

    if (carry) {
        for (auto& i : deps.items()) {
            if (!carryStep(ctx, *i.rel, *i.table, saved, now)) {
                i.table->setField(fieldOf(i.table->decl(), i.rel->linkField), now);
                before.restore(t);
                return 1;
            }
        }
        // A row another station still brings with the old key belongs to
        // nobody now: it is refused.
        if (!ctx.keyGone(t, keyField, saved.toLongLong())) {
            ui::RISAVEERROR(ctx);
            before.restore(t);
            ui::STANDARDWARNING(ctx, 15, name);
            return 1;
        }
    }
    if (!sideWrites(t, side, before)) return 1;
    if (!tx.commit()) {
        ui::RISAVEERROR(ctx);
        before.restore(t);
        ui::STANDARDWARNING(ctx, 15, name);
        return 1;
    }
    // The dependants now follow the stored key.
    if (keyField >= 0 && ws.saved(&t.decl())) ws.save(&t.decl(), t.field(keyField));
    return 0;
}

int RIDELETE(st::Table& t) { return RIDELETE(t, SideWrites{}); }

int RIDELETE(st::Table& t, const SideWrites& side) {
    const Rules* r = rulesFor(t.decl());
    if (!r || !r->remove) return missing(t, "RIDELETE");
    st::Context& ctx = t.context();
    const QString name = r->name;
    const st::Position position = t.savePosition();

    Dependants deps(ctx, *r, true);
    if (!deps.ok()) return 1;
    std::vector<st::Table*> tables = transactionTables(t, deps);
    tables.insert(tables.end(), side.tables.begin(), side.tables.end());
    st::Transaction tx(ctx, kLockSeconds, tables, st::Lock::Rows, side.whole());
    if (!tx) {
        ui::RISAVEERROR(ctx);
        ui::STANDARDWARNING(ctx, 34, QStringLiteral("Delete"), name);
        return 1;
    }
    // The row deleted is the one now stored, and only as the caller read
    // it: one changed elsewhere since is not deleted unseen.
    const RowState asRead(t);
    if (r->keyField && !ctx.lockCurrent(t, true)) {
        ui::RISAVEERROR(ctx);
        asRead.restore(t);
        ui::STANDARDWARNING(ctx, 34, QStringLiteral("Delete"), name);
        return 1;
    }
    if (!t.restorePosition(position)) {
        ui::RISAVEERROR(ctx);
        asRead.restore(t);
        ui::STANDARDWARNING(ctx, 17, name);
        return 1;
    }
    if (t.state().curVer != position.version) {
        ctx.error().code = st::E_CHANGED;
        ctx.error().text = st::errorMessage(st::E_CHANGED);
        ui::RISAVEERROR(ctx);
        ui::STANDARDWARNING(ctx, 15, name);
        return 2;
    }
    const RowState before(t);
    if (r->keyField) {
        const QVariant value = t.field(fieldOf(t.decl(), r->keyField));
        if (!lockDependants(ctx, deps, value)) {
            ui::RISAVEERROR(ctx);
            before.restore(t);
            ui::STANDARDWARNING(ctx, 34, QStringLiteral("Delete"), name);
            return 1;
        }
        for (auto& i : deps.items()) {
            bool good = i.rel->onDelete == OnDelete::Refuse ? refusalCheck(ctx, *i.rel, *i.table, value)
                                                            : deleteStep(ctx, *i.rel, *i.table, value);
            if (!good) {
                before.restore(t);
                return 1;
            }
        }
    }
    if (!sideWrites(t, side, before)) return 1;
    const QVariant gone = r->keyField ? t.field(fieldOf(t.decl(), r->keyField)) : QVariant();
    if (!t.del() || (r->keyField && !ctx.keyGone(t, fieldOf(t.decl(), r->keyField), gone.toLongLong()))) {
        ui::RISAVEERROR(ctx);
        before.restore(t);
        ui::STANDARDWARNING(ctx, 17, name);
        return 1;
    }
    if (!tx.commit()) {
        ui::RISAVEERROR(ctx);
        before.restore(t);
        ui::STANDARDWARNING(ctx, 17, name);
        return 1;
    }
    return 0;
}

}  // namespace ri
