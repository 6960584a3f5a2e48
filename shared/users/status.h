// Employee-status predicates: whether the employee of a card belongs to the
// staff, whether and when he was dismissed, whether a position is held on a
// date, and whether the logged-in user's rule set lets the card through.
// Filters of lists and reports call them for every record they read, so they
// judge the record given and read no table (except the order history of
// DARB_DIRB2 and the rule-set rows of TAIS_RINK, which the caller opened).
#pragma once

#include "storage/context.h"
#include "tables/employees.h"

#include <QString>

#include <cstdint>

namespace usr {

// The predicates that judge a card take the card or any row with the
// card's fields they read (a report's narrow copy of the cards).

// 1 when the employee is outside the staff counts: not the company's own
// employee (ZM0:SD10 "1") or a card every staff list leaves out (POBUDIS "8").
template <typename Card>
int32_t NE_PERS_F1(const Card& r) {
    return (r.SD10 == "1" || r.POBUDIS == "8") ? 1 : 0;
}
// The effective dismissal date: 0 while any position in use is held, else
// the latest dismissal date of position 1 and the positions in use.
template <typename Card>
int32_t DARB_ATLEISTAS(const Card& r) {
    if (r.ATDAT == 0) return 0;
    int32_t d = r.ATDAT;
    const struct { int32_t hire, out; } more[] = {{r.DPDAT2, r.ATDAT2}, {r.DPDAT3, r.ATDAT3}, {r.DPDAT4, r.ATDAT4}};
    for (const auto& p : more) {
        if (p.hire == 0) continue;  // a position not in use
        if (p.out == 0) return 0;
        if (p.out > d) d = p.out;
    }
    return d;
}
// 1 while the employee holds a position without a dismissal date.
int32_t DIRBA(const db::ZM01D_Rec& r);
// 1 when the employee belongs to the list of working employees of that month
// (year and month as text, compared as numbers).
int32_t DARB_T_F1(const db::ZM01D_Rec& r, const QString& year, const QString& month);
// Whether the position (1-4) with these hire and dismissal dates is held on
// the date; an earlier term recorded in the HR orders (PASKYR, kept open by
// the caller) counts for a hire date after the date.
uint8_t DARB_DIRB3(st::Context& ctx, int tn, int32_t date, int32_t hire, int32_t dismissal, int position);
// The order-history test behind DARB_DIRB3 (m: the first day of the month).
uint8_t DARB_DIRB2(st::Context& ctx, int tn, int32_t m, int32_t hire, int32_t dismissal, int position);
// Whether the employee was employed on the date: 1 for no date; 0 on or
// after the dismissal date (the last over his positions); 1 on or after the
// card's hire date (or with none).  Only a date before the hire date reads
// his HR orders (PASKYR, kept open by the caller), every position's as one
// chain with change orders passed over: a hiring opens a term, a dismissal
// closes it, and a closed term counts from its first day up to the day
// before its dismissal.  Orders that do not pair up (a dismissal without a
// hiring, two hirings or two dismissals in a row) are told in a message
// captioned with the employee's name, "Tęsti" or "Ignoruoti visus"; the
// latter, kept in *ignoreAll for the caller's run, silences them and lets
// every hiring open a term and every dismissal close the last one.
uint8_t DARB_DIRB(st::Context& ctx, int tn, int32_t date, int32_t hire, int32_t dismissal, const QString& name, bool* ignoreAll);
// 1 when the logged-in user has no rule set or his set allows the card's unit
// (kind 4) or collective (kind 5); TAISEIL is read through the context.
int32_t TAIS_RINK(st::Context& ctx, int unit, int collective);
template <typename Card>
int32_t TAIS_RINK(st::Context& ctx, const Card& r) {
    return TAIS_RINK(ctx, r.ST, r.KKL);
}

}  // namespace usr
