#include "storage/add_group.h"

#include "storage/context.h"
#include "storage/lookups.h"
#include "storage/table_sql.h"

#include <algorithm>
#include <unordered_map>

namespace st {

namespace {

// Sends a group's statements, owners[i] the table of statements[i], to the
// database of the first.  Inside a run they join its write slice, and the
// run's later reads of these tables see them.  Inside a transaction they go
// under a savepoint of their own, as a single write does on the server, so
// that a group that fails leaves none of its writes and the caller's
// transaction (or the run's slice) usable; the embedded store undoes a
// single statement that fails by itself.  A group the caller undoes with
// its whole transaction (Undo::Caller) goes without: on the embedded store
// a savepoint keeps a copy of every page the group changes, which cost a
// run of rewrites as much as the rewrites.  The parents of their rows are
// locked first, in the same transaction.  A failure names the table of the
// statement that failed.
bool sendGuarded(std::vector<Connection::Batched>& statements, const std::vector<Table*>& owners,
                 const std::vector<std::pair<Table*, ParentRef>>& parents, const char*& failed, size_t* failedAt = nullptr,
                 Undo undo = Undo::Group) {
    Context& ctx = owners.front()->context();
    const StoreKind kind = owners.front()->state().loc.kind;
    for (Table* t : owners)
        if (!ctx.sliceBefore(kind, t->state().loc.table)) {
            failed = t->label();
            return false;
        }
    Connection* c = ctx.connection(kind);
    if (!c) {
        failed = owners.front()->label();
        return false;
    }
    for (const auto& [t, ref] : parents)
        if (!ctx.lockParents(*t, {ref})) {
            failed = t->label();
            return false;
        }
    const bool guard = c->inTransaction() && undo == Undo::Group && !(c->backend() == Backend::SQLite && statements.size() == 1);
    const size_t at = guard ? 1 : 0;
    std::vector<Connection::Batched> steps;
    steps.reserve(statements.size() + 2);
    if (guard) steps.push_back({"SAVEPOINT st_group", {}});
    for (Connection::Batched& b : statements) steps.push_back(std::move(b));
    if (guard) steps.push_back({"RELEASE SAVEPOINT st_group", {}});
    const bool ok = c->batch(steps, ctx.error());
    for (size_t i = 0; i < statements.size(); ++i) statements[i] = std::move(steps[at + i]);
    if (ok) return true;
    if (guard) {
        ErrorState e;
        std::vector<Connection::Batched> undo = {{"ROLLBACK TO SAVEPOINT st_group", {}}, {"RELEASE SAVEPOINT st_group", {}}};
        c->batch(undo, e);
    }
    size_t bad = 0;
    while (bad + 1 < statements.size() && statements[bad].changed != 0) ++bad;
    failed = owners[bad]->label();
    if (failedAt) *failedAt = bad;
    return false;
}

// Notes the parents the table's row belongs to, once each.
void noteParents(Table& t, bool adding, std::vector<std::pair<Table*, ParentRef>>& parents) {
    if (!t.state().links) return;
    std::vector<ParentRef> refs;
    t.context().parentsOf(t, adding, refs);
    for (const ParentRef& r : refs)
        if (std::find(parents.begin(), parents.end(), std::pair<Table*, ParentRef>(&t, r)) == parents.end())
            parents.emplace_back(&t, r);
}

void setError(Context& ctx, int code) {
    ErrorState& e = ctx.error();
    e.code = code;
    e.text = errorMessage(code);
    e.fileCode = 0;
    e.fileText.clear();
}

}  // namespace

void whyNotWritten(Table& t, int64_t id, int64_t version) {
    Context& ctx = t.context();
    Connection* c = ctx.connection(t.state().loc.kind);
    Rows v;
    ErrorState e;
    const bool read = c && c->exec("SELECT _ver FROM " + sql::planFor(t.decl(), t.state().loc.table).t + " WHERE _id=?",
                                   {SqlVal::of(id)}, &v, e);
    setError(ctx, !read || v.count() == 0 || (version >= 0 && v.at(0, 0).i != version) ? E_CHANGED : E_HELD);
}

// The most parameters one statement carries: below both backends' limits.
constexpr size_t kMaxParams = 30000;

bool AddGroup::add(Table& t) {
    // One round trip goes to one database.
    if (!tables_.empty() && tables_.front().table->state().loc.kind != t.state().loc.kind && !send()) return false;
    if (!t.addStatement(scratch_)) {
        failed_ = t.label();
        return false;
    }
    noteParents(t, true, parents_);
    auto it = std::find_if(tables_.begin(), tables_.end(), [&](const Rows& r) { return r.table == &t; });
    if (it == tables_.end()) {
        tables_.push_back({&t, scratch_.sql, {}, 0});
        it = tables_.end() - 1;
        // Room for the rest of the group, or for what one statement carries
        // when the group is larger (or unbounded).
        const size_t width = std::max<size_t>(1, scratch_.params.size());
        it->values.reserve(width * std::min(size_ - kept_, std::max<size_t>(1, kMaxParams / width)));
    }
    for (SqlVal& v : scratch_.params) it->values.push_back(std::move(v));
    ++it->count;
    return ++kept_ < size_ || send();
}

const std::string& AddGroup::rowsText(const std::string& one, size_t n) {
    auto [it, made] = texts_.try_emplace({one, n});
    if (!made) return it->second;
    std::string& out = it->second;
    const std::string row = one.substr(one.rfind(" VALUES (") + 8);
    out.reserve(one.size() + (row.size() + 1) * (n - 1));
    out = one;
    for (size_t k = 1; k < n; ++k) {
        out += ',';
        out += row;
    }
    return out;
}

bool AddGroup::send() {
    if (tables_.empty()) return true;
    // The adds of one table go as one statement of many rows: the server
    // pays for each statement as much as for each row.  A table's rows keep
    // their order; the tables go in the order their first add came.  The
    // text of n rows is made once a group and is the same each time, so the
    // database finds the statement it prepared for it.
    // Where the database takes a copy of rows, the rows go so: the server
    // takes them in without a statement to plan or a parameter per value.
    Connection* c = tables_.front().table->context().connection(tables_.front().table->state().loc.kind);
    std::vector<Connection::Batched> statements;
    std::vector<Table*> owners;
    for (Rows& r : tables_) {
        if (c && r.count > 1) {
            statements.emplace_back();
            if (c->copyRows(r.text, r.count, r.values, statements.back())) {
                owners.push_back(r.table);
                continue;
            }
            statements.pop_back();
        }
        const size_t width = r.values.size() / r.count;
        const bool folds = r.text.rfind("INSERT INTO ", 0) == 0 && r.text.find(" VALUES (") != std::string::npos;
        const size_t per = folds ? std::max<size_t>(1, kMaxParams / std::max<size_t>(1, width)) : 1;
        for (size_t from = 0; from < r.count; from += per) {
            const size_t n = std::min(r.count - from, per);
            statements.emplace_back();
            Connection::Batched& b = statements.back();
            b.sql = folds ? rowsText(r.text, n) : r.text;
            if (n == r.count) {
                b.params = std::move(r.values);
            } else {
                b.params.reserve(n * width);
                for (size_t v = from * width; v < (from + n) * width; ++v) b.params.push_back(std::move(r.values[v]));
            }
            owners.push_back(r.table);
        }
    }
    tables_.clear();
    kept_ = 0;
    const std::vector<std::pair<Table*, ParentRef>> parents = std::move(parents_);
    parents_.clear();
    return sendGuarded(statements, owners, parents, failed_, nullptr, undo_) && owners.front()->context().sliceAfter();
}

bool PutGroup::put(Table& t) {
    if (!tables_.empty() && tables_.front()->state().loc.kind != t.state().loc.kind && !send()) return false;
    items_.emplace_back();
    if (!t.putStatement(items_.back())) {
        items_.pop_back();
        failed_ = t.label();
        return false;
    }
    noteParents(t, false, parents_);
    tables_.push_back(&t);
    ids_.push_back(t.position());
    return items_.size() < size_ || send();
}

bool PutGroup::put(Table& t, const Position& read) {
    TableState& s = t.state();
    s.curId = read.id;
    s.curVer = read.version;
    s.watched = false;
    return put(t);
}

bool PutGroup::putAsRead(Table& t, const Position& read) {
    TableState& s = t.state();
    s.curId = read.id;
    s.curVer = read.version;
    s.watched = true;
    return put(t);
}

bool PutGroup::send() {
    if (items_.empty()) return true;
    std::vector<Connection::Batched> statements = std::move(items_);
    std::vector<Table*> owners = std::move(tables_);
    std::vector<int64_t> ids = std::move(ids_);
    const std::vector<std::pair<Table*, ParentRef>> parents = std::move(parents_);
    items_.clear();
    tables_.clear();
    ids_.clear();
    parents_.clear();
    std::vector<Rows> versions(owners.size());
    for (size_t i = 0; i < owners.size(); ++i) statements[i].rows = &versions[i];
    size_t bad = 0;
    if (!sendGuarded(statements, owners, parents, failed_, &bad, undo_)) {
        failedId_ = ids[bad];
        return false;
    }
    Context& ctx = owners.front()->context();
    for (size_t i = 0; i < owners.size(); ++i) {
        if (versions[i].count() == 0) {
            setError(ctx, E_CHANGED);
            failed_ = owners[i]->label();
            failedId_ = ids[i];
            return false;
        }
        TableState& s = owners[i]->state();
        if (s.curId == ids[i]) s.curVer = versions[i].at(0, 0).i;
    }
    return ctx.sliceAfter();
}

bool DelGroup::del(Table& t) { return del(t, t.savePosition()); }

bool DelGroup::del(Table& t, const Position& read) {
    if (!tables_.empty() && tables_.front().table->state().loc.kind != t.state().loc.kind && !send()) return false;
    if (read.id == 0) {
        setError(t.context(), E_NOT_FOUND);
        failed_ = t.label();
        failedId_ = 0;
        return false;
    }
    auto it = std::find_if(tables_.begin(), tables_.end(), [&](const Ids& r) { return r.table == &t; });
    if (it == tables_.end()) {
        tables_.push_back({&t, {}, {}});
        it = tables_.end() - 1;
    }
    it->ids.push_back(read.id);
    it->versions.push_back(read.version);
    return ++kept_ < size_ || send();
}

bool DelGroup::send() {
    if (tables_.empty()) return true;
    std::vector<Ids> kept = std::move(tables_);
    tables_.clear();
    kept_ = 0;
    // One statement a table, as long as its parameters stay below the
    // backends' limits.
    constexpr size_t kPerStatement = kMaxParams - 16;
    std::vector<Connection::Batched> statements;
    std::vector<Table*> owners;
    std::vector<std::pair<size_t, size_t>> spans;  // per statement: its table's records [from, to)
    std::vector<size_t> of;                        // per statement: its table
    for (size_t k = 0; k < kept.size(); ++k) {
        Ids& r = kept[k];
        for (size_t from = 0; from < r.ids.size(); from += kPerStatement) {
            const size_t to = std::min(r.ids.size(), from + kPerStatement);
            const std::vector<int64_t> part(r.ids.begin() + ptrdiff_t(from), r.ids.begin() + ptrdiff_t(to));
            statements.emplace_back();
            if (!r.table->delStatement(part, statements.back())) {
                failed_ = r.table->label();
                failedId_ = r.ids[from];
                return false;
            }
            owners.push_back(r.table);
            spans.emplace_back(from, to);
            of.push_back(k);
        }
    }
    std::vector<Rows> gone(statements.size());
    for (size_t i = 0; i < statements.size(); ++i) statements[i].rows = &gone[i];
    size_t bad = 0;
    if (!sendGuarded(statements, owners, {}, failed_, &bad, undo_)) {
        failedId_ = kept[of[bad]].ids[spans[bad].first];
        return false;
    }
    // Each record deleted, and as it was read.
    Context& ctx = owners.front()->context();
    for (size_t i = 0; i < statements.size(); ++i) {
        const Ids& r = kept[of[i]];
        std::unordered_map<int64_t, int64_t> deleted;
        for (size_t row = 0; row < gone[i].count(); ++row) deleted.emplace(gone[i].at(row, 0).i, gone[i].at(row, 1).i);
        for (size_t k = spans[i].first; k < spans[i].second; ++k) {
            auto it = deleted.find(r.ids[k]);
            if (it != deleted.end() && it->second == r.versions[k]) continue;
            setError(ctx, E_CHANGED);
            failed_ = r.table->label();
            failedId_ = r.ids[k];
            return false;
        }
    }
    for (Ids& r : kept) r.table->deletedRows(r.ids);
    return ctx.sliceAfter();
}

}  // namespace st
