// The detailed vacation-usage reports' count of one position, working year
// by working year up to the report date: the days due, the days used and
// the share of the year counted, with the pieces the entitlement was made
// of.  The old report counts in calendar days throughout; the new one
// counts each year twice, in calendar days up to the day before the new
// rules (its left half) and in working days from them (its right half): the
// year holding the change takes the calendar balance of all years counted
// so far in whole working days, plus the share of the new-rules part, and a
// vacation that runs across the change counts its days from it as working
// days of that year, once.
//
// Everything is counted from the values given; nothing is read or kept.
#pragma once

#include "hr/vacations/count_steps.h"

#include <QString>

#include <vector>

namespace hr::vac::reports {

// One half of a report line: a working year of a position.
struct Half {
    int32_t from = 0, to = 0;  // LNT:UZLAIKNUO, LNT:UZLAIKIKI
    int32_t hire = 0;          // LNT:DPDATA
    int year = 0;              // LNT:MET
    QString period;            // LNT:LAIKOTARPIS
    st::Decimal due{0, 2}, used{0, 2}, percent{0, 2};
};

// A line (LENTELE2, then LENTELE): the employee, its group (0 positions 1
// and 2 of the old report, 2 positions 3 and 4 and every line of the new
// one) and its two halves.
struct DetailLine {
    int collective = 0, unit = 0, department = 0;
    QString name;
    int tn = 0;
    int group = 2;
    Half left, right;
};

// A piece of a working year's entitlement (QGLO_DIENOS): what the
// entitlement engine gave for the year, and the new report's lines of the
// year holding the change (position 0, lines 1, 3 and 5).
struct DayPiece {
    int tn = 0, year = 0, position = 0, line = 0;
    int32_t from = 0, to = 0;  // to 0: the seniority days
    st::Decimal days{0, 2};
    QString period;
    bool workingDays = false;  // QGL:DD
    // The new report's line of the new-rules part: the working-day share
    // of the year prints on it.
    bool newRulesPart = false;
    st::Decimal share{0, 2};
};

struct Counted {
    std::vector<DetailLine> lines;
    std::vector<DayPiece> pieces;
};

enum class Variant { Old, New };

// ATOST_SKAIC: counts the position (1 to 4) of the employee.  Old: the
// first and third positions add a line a year (left halves), the second
// and fourth fill the right halves of the lines there, from the first
// whose year ends on or after their start.  New: one line a year of the
// range, each counted in calendar days (KALEND_DIEN) unless the stored
// balance is dated under the new rules, then in working days (DARB_DIENOS)
// when the date is under them; c.newRules is 0 for a card kept on calendar
// days.  A position without a hire date adds nothing.
void ATOST_SKAIC(const Employee& e, const Company& c, int position, const CountParams& p, Variant v, Counted& out);

// The new report's current position: the first without a dismissal date
// (the fourth when the first three have one).
int currentPosition(const db::ZM01D_Rec& card);

}  // namespace hr::vac::reports
