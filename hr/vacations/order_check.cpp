/*
 * Runs two checks over the vacation records and returns the rows they find. Both go through
 * runCheck, which opens the tables, collects the cards the user may see and hands them to the
 * check's own walk. The walks add rows to one CheckResult and report a failed read in it, so rows
 * found before a failure are kept. Each walk clears the error state after reading, since reaching
 * the end of a table also sets it.
 */
#include "hr/vacations/order_check.h"

#include "storage/run.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <map>
#include <set>
#include <unordered_map>

namespace hr::vac {

namespace {

// Reaching the end of a table sets E_EOF, which is the normal way out of a walk and no failure.
bool readFailed(st::Context& ctx) { return ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF; }

// Only the first failure is recorded; a later one does not replace its table and error.
void failedOn(st::Context& ctx, CheckResult& r, const QString& table) {
    if (!r.complete) return;
    r.complete = false;
    r.table = table;
    r.error = ctx.error();
}

// The cards the check looks at: in the employee lists and let through by
// the user's rule set (asked once for each unit and collective).
std::map<int, QString> checkedCards(st::Context& ctx, CheckResult& result) {
    std::map<int, QString> out;
    std::map<std::pair<int, int>, bool> allowed;
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) {
        if (z.rec.POBUDIS.str() == QLatin1String("8")) continue;
        const std::pair<int, int> key{z.rec.ST, z.rec.KKL};
        auto it = allowed.find(key);
        if (it == allowed.end()) it = allowed.emplace(key, usr::TAIS_RINK(ctx, z.rec) != 0).first;
        if (it->second) out[z.rec.TN] = z.rec.PVT.str();
    }
    if (readFailed(ctx)) failedOn(ctx, result, QStringLiteral("ZM01D"));
    ctx.error().clear();
    return out;
}

}  // namespace

bool inconsistentDates(const db::ATOST_Rec& r) {
    // A difference of 365 is allowed because both ends count: 2024-01-01 to 2024-12-31 differs by
    // 365 and is 366 days long, while an end on 2025-01-01 is reported. An ND of 0 means no
    // interruption and is not compared.
    return r.APR > r.APB || (r.ND != 0 && r.ND < r.APR) || r.LT0 > r.LT || r.LT - r.LT0 > 365;
}

namespace {

using Cards = std::map<int, QString>;
using CheckWalk = void (*)(st::Context&, const Cards&, CheckResult&);

// A check's walk: its tables open, one snapshot for its reads, the cards it
// looks at; `walk` is not run when they cannot be read.
CheckResult runCheck(st::Context& ctx, const std::vector<st::Table*>& tables, CheckWalk walk) {
    CheckResult result;
    ui::TableUses uses(tables);
    if (!uses.ok()) {
        failedOn(ctx, result, uses.failedName());
        return result;
    }
    const st::Run run(ctx);
    const Cards cards = checkedCards(ctx, result);
    if (result.complete) walk(ctx, cards, result);
    return result;
}

void datesWalk(st::Context& ctx, const Cards& cards, CheckResult& result) {
    auto& a = ctx.table<db::ATOST>();
    a.clear();
    a.set(db::ATOST::TN_KEY);
    while (a.next()) {
        auto it = cards.find(a.rec.TN);
        if (it == cards.end() || !inconsistentDates(a.rec)) continue;
        result.rows.push_back({a.rec.TN, it->second, a.rec.AD, a.rec.AN.str()});
    }
    if (readFailed(ctx)) failedOn(ctx, result, QStringLiteral("ATOST"));
    ctx.error().clear();
}

void entitlementWalk(st::Context& ctx, const Cards& cards, CheckResult& result) {
    // The year of each employee's first entitlement row other than 28 days.
    std::unordered_map<int, int> year;
    auto& p = ctx.table<db::PRATOST>();
    p.clear();
    p.set(db::PRATOST::DATA_KEY);
    // The count() test on year keeps the first row met in DATA_KEY order; later rows of the same
    // employee are passed over.
    while (p.next())
        if (p.rec.DNSK != 28 && cards.count(p.rec.TN) && !year.count(p.rec.TN))
            year[p.rec.TN] = st::dateOfDay(p.rec.METAI).year();
    if (readFailed(ctx)) {
        failedOn(ctx, result, QStringLiteral("PRATOST"));
        return;
    }
    ctx.error().clear();
    // The set lists an employee with several leaves once and puts the rows in order of employee
    // number.
    std::set<int> leave;
    auto& a = ctx.table<db::ATOST>();
    a.clear();
    a.set(db::ATOST::TN_KEY);
    while (a.next())
        if ((a.rec.TIPAS == 2 || a.rec.TIPAS == 3) && year.count(a.rec.TN)) leave.insert(a.rec.TN);
    if (readFailed(ctx)) failedOn(ctx, result, QStringLiteral("ATOST"));
    ctx.error().clear();
    // Neither at() can miss: year takes only employees found in cards, and leave only those found
    // in year.
    for (int tn : leave) result.rows.push_back({tn, cards.at(tn), 0, QString::number(year.at(tn))});
}

}  // namespace

CheckResult checkOrderDates(st::Context& ctx) {
    return runCheck(ctx, {&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::TAISEIL>()}, datesWalk);
}

CheckResult checkEntitlementDays(st::Context& ctx) {
    return runCheck(ctx, {&ctx.table<db::ZM01D>(), &ctx.table<db::ATOST>(), &ctx.table<db::PRATOST>(), &ctx.table<db::TAISEIL>()},
                    entitlementWalk);
}

}  // namespace hr::vac
