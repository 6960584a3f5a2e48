// The vacation entitlement of one position for one working year, and the
// days that make it: the yearly number (28, the card's own number, the
// dated changes), pro rata where a change falls inside the year, less the
// days of leave that does not accrue vacation, plus the seniority days.
// ATOST_TRUKME counts in calendar days; ATOST_TRUKME2 leaves seniority out
// (the card's balances); ATOST_TRUKME2N works in working days under the
// new rules, unrounded, and can stop at a limit (the stored balances);
// ATOST_TRUKME3N is the full count under either rules with texts on its
// pieces (the vacation entry and orders).  All answer from the values
// given and read nothing.
#pragma once

#include "hr/vacations/facts.h"

#include <QString>

#include <vector>

namespace hr::vac {

// One piece of an entitlement: a segment of the working year with the
// yearly days valid in it, or the seniority days (line = segments + 1,
// from = the day after the counted part, to = 0).
struct Piece {
    int line = 0;
    int32_t from = 0, to = 0;
    st::Decimal days;
    QString period;         // ATOST_TRUKME3N: "2019-09-01 / 2020-02-29", "Už stažą"
    bool newRules = false;  // ATOST_TRUKME3N: the rules it counted under
};

struct Entitlement {
    st::Decimal days;           // the result
    bool fromPieces = false;    // PAR_POZ: the result is the sum of pro-rated pieces
    std::vector<Piece> pieces;  // QGLO_DIENOS rows of this computation
};

// What one computation is asked: the position (1 to 4), the calendar year
// the working year starts in, the position's hire date (its month and day
// give the anniversary), a cut date (0 = none) and whether to leave the
// seniority days out.
struct YearQuery {
    int position = 1;
    int year = 0;
    int32_t hire = 0;
    int32_t cut = 0;
    bool noSeniority = false;
};

// The first day of the working year starting in `year` for a hire date: its
// month and day, a day past the month's end rolling into the next month
// (29 February gives 1 March in a common year).
int32_t anniversary(int32_t hire, int year);
// The same of the hire date's month and day (month 0: no date).
int32_t anniversary(int month, int day, int year);

Entitlement ATOST_TRUKME(const Employee& e, const Company& c, const YearQuery& q);
// Never adds seniority days; writes no pieces.
Entitlement ATOST_TRUKME2(const Employee& e, const Company& c, const YearQuery& q);
// newRules: count in working days from the new-rules date; limit: every
// counted segment ends at it at the latest (0 = none).  The result is kept
// unrounded (10 places) until its caller stores it.
Entitlement ATOST_TRUKME2N(const Employee& e, const Company& c, const YearQuery& q, bool newRules, int32_t limit);
Entitlement ATOST_TRUKME3N(const Employee& e, const Company& c, const YearQuery& q, bool newRules);

// The days of [from, to] that count as worked for the position: its length
// less the days of non-accruing leave (each day once, however many leaves
// cover it); a child-care day that a pregnancy-and-childbirth certificate
// covers counts as worked.  Never below 0.
int countedDays(const Employee& e, const Company& c, int position, int32_t from, int32_t to);
// The same over a choice of the employee's vacations.
int countedDays(const std::vector<db::ATOST_Rec>& vacations, const std::vector<db::BIULDAT_Rec>& certificates,
                const TypeClasses& types, int position, int32_t from, int32_t to);

}  // namespace hr::vac
