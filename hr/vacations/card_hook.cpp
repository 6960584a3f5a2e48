/*
 * Gives the register's balance code its entitlement and seniority figures through two lambdas that
 * read the employee afresh from the caller's context at each call, so nothing is cached between
 * calls.
 */
#include "hr/vacations/card_hook.h"

#include "hr/register/balances.h"
#include "hr/vacations/entitlement.h"
#include "hr/vacations/seniority.h"

namespace hr::vac {

void registerEntitlementHook() {
    // The reference makes both assignments land in the register's own hook, not in a copy.
    reg::VacationEntitlementHook& h = reg::vacationEntitlementHook();
    h.ATOST_TRUKME2 = [](st::Context& ctx, const db::ZM01D_Rec& card, int position, int w0Year, int32_t start, bool* fromRows,
                         int32_t w1) {
        const Employee e = readEmployee(ctx, card);
        const Company c = readCompany(ctx, newRulesStart(), false);
        const Entitlement en = ATOST_TRUKME2(e, c, YearQuery{position, w0Year, start, w1, true});
        // Callers that pass null still get the days.
        if (fromRows) *fromRows = en.fromPieces;
        return en.days;
    };
    h.STAZAS = [](st::Context& ctx, const db::ZM01D_Rec& card, int w0Year, int32_t start, int32_t w1, int position) {
        const Employee e = readEmployee(ctx, card);
        return STAZAS(e, w0Year, start, w1, position);
    };
}

}  // namespace hr::vac
