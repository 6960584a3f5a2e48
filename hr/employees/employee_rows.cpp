/*
 * Finds, rewrites and deletes rows tied to an employee by staff number or name in tables beside
 * the card's own. Work goes in two steps: rowsOf collects row positions, then rewrite or removeAll
 * goes back to each position and changes it. The link lists name the tables and keys, and the same
 * lists supply both the deletes and the table sets for a transaction, so the two cannot drift
 * apart. Tables that are not open are skipped, and the first row that fails stops the work with a
 * warning and false.
 */
#include "hr/employees/employee_rows.h"

#include "integrity/integrity.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <climits>
#include <cstring>

namespace hr::emp {

namespace {

// Puts the smallest value of its type into one key component. rowsOf does this for the components
// it is not searching on, so that the walk starts before the first row holding the wanted value
// instead of somewhere among them.
void lowest(st::Table& t, const st::KeyComp& c) {
    const st::FieldDecl& f = t.decl().fields[size_t(c.field)];
    uint8_t* p = t.buffer() + f.offset + size_t(c.element) * f.elemSize;
    switch (f.type) {
        case st::FType::Short: t.setField(c.field, int(INT16_MIN), c.element); break;
        case st::FType::Long: t.setField(c.field, int(INT32_MIN), c.element); break;
        case st::FType::String: std::memset(p, ' ', f.elemSize); break;
        case st::FType::Decimal: {
            int64_t nines = 0;
            // A packed decimal of n bytes holds 2n - 1 digits, so 3 bytes give -99999. The stop at
            // 18 digits keeps the number within int64_t.
            for (int i = 0; i < 2 * f.elemSize - 1 && i < 18; ++i) nines = nines * 10 + 9;
            st::bcd::encode(p, f.elemSize, f.places, st::Decimal(-nines, f.places));
            break;
        }
        default: std::memset(p, 0, f.elemSize); break;
    }
}

// Always gives false, so a caller can report and leave in one return. The error is saved before
// the warning that reports it.
bool failed(st::Context& ctx, st::Table& t, int id) {
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, id, ri::nameInMessages(t.decl()));
    return false;
}

// Text is compared exactly, case included; if neither side is text, both are compared as whole
// numbers.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) return a.toString() == b.toString();
    return a.toLongLong() == b.toLongLong();
}

}  // namespace

// With a key, the walk stops at the first row whose value differs, so `field` has to be the
// leading component of that key; otherwise matching rows further on would be missed. An empty
// result is normal and is not reported as an error.
std::vector<int64_t> rowsOf(st::Table& t, const char* keyName, const char* field, const QVariant& value) {
    std::vector<int64_t> ids;
    const int fi = t.decl().fieldIndex(field);
    if (!*keyName) {
        t.set(-1);
        while (t.next())
            if (sameValue(t.field(fi), value)) ids.push_back(t.position());
        t.context().error().clear();
        return ids;
    }
    const int k = t.decl().keyIndex(keyName);
    t.clear();
    for (const st::KeyComp& c : t.decl().keys[size_t(k)].comps)
        if (c.field != fi) lowest(t, c);
    t.setField(fi, value);
    t.setFrom(k);
    while (t.next() && sameValue(t.field(fi), value)) ids.push_back(t.position());
    // The last next() may have failed merely because the rows ran out, so its error must not reach
    // the caller's later checks.
    t.context().error().clear();
    return ids;
}

namespace {

// Rewrites the rows: each gets the values of `set`.
bool rewrite(st::Context& ctx, st::Table& t, const std::vector<int64_t>& ids,
             const std::vector<std::pair<const char*, QVariant>>& set) {
    // Going by position keeps the loop steady even when the new values move a row within the key
    // being searched.
    for (int64_t id : ids) {
        if (!t.getPosition(id)) return failed(ctx, t, 35);
        for (const auto& [f, v] : set) t.setField(t.decl().fieldIndex(f), v);
        if (!t.put()) return failed(ctx, t, 15);
    }
    return true;
}

bool removeAll(st::Context& ctx, st::Table& t, const std::vector<int64_t>& ids) {
    for (int64_t id : ids) {
        if (!t.getPosition(id)) return failed(ctx, t, 35);
        if (!t.del()) return failed(ctx, t, 17);
    }
    return true;
}

// Pairs a table with the key that finds its rows by TN. A table added to one of the lists below
// joins both the deletion and the matching table list.
struct Link {
    st::Table* table;
    const char* key;  // "" = file order
};

std::vector<Link> deleteLinks(st::Context& ctx) {
    return {
        {&ctx.table<db::ZM01DRK>(), "TN_KEY"},
        {&ctx.table<db::ISK>(), "TN_KEY"},
        {&ctx.table<db::PAVEIKSL>(), "TN_KEY"},
        {&ctx.table<db::ZMHIG>(), "TN_KEY"},
        {&ctx.table<db::ZMDHI>(), "TN_KEY"},
        {&ctx.table<db::PAPILD>(), "TN_KEY"},
        // Rows of this program the card's delete does not reach: a later
        // employee given the same number must not inherit them.
        {&ctx.table<db::ZMIHI>(), "TN_KEY"},
        {&ctx.table<db::ARMIJA>(), "TN_KEY"},
        {&ctx.table<db::ZM01_COM>(), "TN_KEY"},
        {&ctx.table<db::KOM_DIRB>(), "TN_KEY"},
        {&ctx.table<db::DSSASM>(), ""},
    };
}

// This list differs from the delete list: ZMSUT, INVENTORIUS and PASKYR appear only here, while
// ZM01DRK, ISK and others appear only there.
std::vector<Link> cancelLinks(st::Context& ctx) {
    return {
        {&ctx.table<db::PAVEIKSL>(), "TN_KEY"}, {&ctx.table<db::ZMSUT>(), "TN_KEY"}, {&ctx.table<db::INVENTORIUS>(), "TN_KEY"},
        {&ctx.table<db::PASKYR>(), "TN_KEY"},   {&ctx.table<db::ZMHIG>(), "TN_KEY"}, {&ctx.table<db::ZMDHI>(), "TN_KEY"},
    };
}

std::vector<st::Table*> tablesOf(const std::vector<Link>& links) {
    std::vector<st::Table*> v;
    for (const Link& l : links) v.push_back(l.table);
    return v;
}

bool deleteLinked(st::Context& ctx, const std::vector<Link>& links, int tn) {
    for (const Link& l : links) {
        if (!l.table->isOpen()) continue;
        if (!removeAll(ctx, *l.table, rowsOf(*l.table, l.key, "TN", tn))) return false;
    }
    return true;
}

}  // namespace

std::vector<st::Table*> carryTables(st::Context& ctx) {
    return {&ctx.table<db::ZM01DRK>(), &ctx.table<db::SEIMA>(), &ctx.table<db::ISK>(), &ctx.table<db::ISKM>(),
            &ctx.table<db::DEP>()};
}

// Rows are looked up by the old number, except in SEIMA, which is searched by the new one, and
// DEP, which is searched by the old name. The steps run in sequence and the first failure ends
// them, so undoing earlier writes depends on the surrounding transaction.
bool carryToPayroll(st::Context& ctx, int oldTn, const QString& oldName, int newTn, const QString& newName) {
    if (oldTn == newTn && oldName == newName) return true;
    const QVariant tn(newTn), name(newName);
    auto& drk = ctx.table<db::ZM01DRK>();
    if (drk.isOpen() && !rewrite(ctx, drk, rowsOf(drk, "TN_KEY", "TN", oldTn), {{"TN", tn}, {"PVT", name}})) return false;
    // The family rows moved with the card already; they take the new name.
    auto& sei = ctx.table<db::SEIMA>();
    if (sei.isOpen() && !rewrite(ctx, sei, rowsOf(sei, "TN_KEY", "TN", newTn), {{"PVT", name}})) return false;
    auto& isk = ctx.table<db::ISK>();
    if (isk.isOpen() && !rewrite(ctx, isk, rowsOf(isk, "TN_KEY", "TN", oldTn), {{"TN", tn}, {"PVT", name}})) return false;
    auto& iskm = ctx.table<db::ISKM>();
    if (iskm.isOpen() && !rewrite(ctx, iskm, rowsOf(iskm, "", "TN", oldTn), {{"TN", tn}, {"PVT", name}})) return false;
    // The DEP row of exactly the old name (a name differing in case is
    // another row's business).
    auto& dep = ctx.table<db::DEP>();
    if (dep.isOpen()) {
        std::vector<int64_t> ids;
        // Each candidate is read again and its name compared exactly before its position is kept
        // for the rewrite.
        for (int64_t id : rowsOf(dep, "PAV_KEY", "PVT", oldName))
            if (dep.getPosition(id) && dep.rec.PVT.str() == oldName) ids.push_back(id);
        ctx.error().clear();
        if (!rewrite(ctx, dep, ids, {{"TN", tn}, {"PVT", name}})) return false;
    }
    return true;
}

std::vector<st::Table*> deleteTables(st::Context& ctx) { return tablesOf(deleteLinks(ctx)); }
bool deleteEmployeeRows(st::Context& ctx, int tn) { return deleteLinked(ctx, deleteLinks(ctx), tn); }
std::vector<st::Table*> cancelTables(st::Context& ctx) { return tablesOf(cancelLinks(ctx)); }

// Unlike the other writers here, this one begins and commits its own transaction. Number 0 means
// there is nothing to clear and counts as success.
bool deleteCancelledRows(st::Context& ctx, int tn) {
    if (tn == 0) return true;
    std::vector<st::Table*> tables;
    // Only open tables join the transaction, matching deleteLinked, which skips the closed ones.
    for (st::Table* t : cancelTables(ctx))
        if (t->isOpen()) tables.push_back(t);
    if (!ctx.begin(ri::kLockSeconds, tables)) {
        ui::RISAVEERROR(ctx);
        ui::STANDARDWARNING(ctx, 34, QStringLiteral("Delete"), QStringLiteral("ZM01D"));
        return false;
    }
    if (!deleteLinked(ctx, cancelLinks(ctx), tn)) return false;  // rolled back by the warning
    if (!ctx.commit()) return failed(ctx, ctx.table<db::PAVEIKSL>(), 17);
    return true;
}

// Looks for the exact PAVAD row with ZNR 26 and KOD 1. A missing row is an ordinary answer, so the
// error is cleared.
bool payrollKeepsBalances(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 26;
    p.rec.KOD = 1;
    const bool found = p.get(db::PAVAD::NR_KEY);
    ctx.error().clear();
    return found;
}

bool hasPayrollRows(st::Context& ctx, int tn) {
    auto& d = ctx.table<db::DUT01>();
    if (!d.isOpen()) return false;
    d.clear();
    d.rec.TN = int16_t(tn);
    // The lowest date places the start ahead of the employee's first row, so a single next()
    // decides. The row read may belong to the next number, hence the check on TN.
    d.rec.DATA = INT32_MIN;
    d.setFrom(db::DUT01::TN_KEY);
    const bool found = d.next() && d.rec.TN == tn;
    ctx.error().clear();
    return found;
}

}  // namespace hr::emp
