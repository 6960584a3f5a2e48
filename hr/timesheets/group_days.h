// The day computations of a work-group sheet (DGTABEL): finding the
// member's schedule, filling the days from it, marking sick leave,
// vacations and business trips, and the night hours of slot 2.  The sheet's
// form and the group window's forming run them, each in its own variant
// (the form one member on demand, the window every member of a group); they
// change only the record in memory.
#pragma once

#include "hr/timesheets/day_fill.h"
#include "storage/context.h"
#include "tables/employees.h"
#include "tables/worktime.h"

#include <QString>

namespace hr {

// Which copy runs: the sheet's form or the group window.
enum class SheetCopy { Form, Window };

// Groups are collectives (list 9) when company option 29 is a non-zero
// digit, else units (list 2).  ZIM14 is read.
bool groupsAreCollectives(st::Context& ctx);
// The list the groups are named from, and the rule-set kind they test.
inline int groupList(bool collectives) { return collectives ? 9 : 2; }
inline int groupRuleKind(bool collectives) { return collectives ? 5 : 4; }

// The form's schedule search for the sheet's member, year, month, position
// and size: his own schedule, then his unit's, his collective's and the
// company's (exact keys).  The card is read into the ZM01D buffer (cleared,
// with its message, when missing).  A schedule found stays in the DTGRAF
// buffer and gives its number (also into DTS2:DGRNN) and the label of whose
// it is; none gives 0 after its message.  DTGRAF and ZM01D are open.
struct FoundSchedule {
    int32_t nr = 0;
    QString label;  // "(darbuotojo)", "(padalinio)", "(kolektyvo)", "(įmonės)"
};
FoundSchedule RANDAMIMONESGRAFIKA(st::Context& ctx, db::DGTABEL_Rec& sheet);
// The window's search for the member in the ZM01A buffer: his own schedule
// of position 1 (any size), then his collective's or his unit's by option
// 29, then the company's.  None: the message, and the DTGRAF buffer cleared
// (DTG:NR 0).  Returns DTG:NR.
int32_t RANDAMIMONESGRAFIKA(st::Context& ctx, int year, int month);
// Said once in place of that message for every member when the month has
// no schedule at all: its half that is the month's, "Pasirinktam duomenų
// pildymo laikotarpiui nėra įvestas įmonės darbo laiko apskaitos
// grafikas.", and the read's error on a line of its own.
void noMonthSchedule(st::Context& ctx);

// The form's filling of every day of the sheet's month from the schedule in
// the DTGRAF buffer, for the member whose card is in the ZM01D buffer:
// slots 1-5 cleared, each day's object copied.
void PRISKIRIAM_DIENAS(st::Context& ctx, db::DGTABEL_Rec& sheet, const CompanySchedule& company);
// The window's filling of days d1..d2 (d1 0: the whole month; d2 0: d1
// alone) for the member in the ZM01A buffer: nothing when DTG:NR is 0;
// first the row's schedule number, job title, position number and size and
// name from the schedule and the card; slots 1-3 cleared (4-5 kept).
void PRISKIRIAMEDIENAS(st::Context& ctx, db::DGTABEL_Rec& sheet, const CompanySchedule& company, int d1, int d2);

// One day's absences on slot 1, after the schedule's day was put there:
// sickness wins over a vacation, a vacation over a trip; the sickness-and-
// vacation message when both are found.  The vacation, sickness and trip
// tables are open.
void BIUL_ATOST_KOM(st::Context& ctx, SheetCopy copy, db::DGTABEL_Rec& sheet, const db::ZM01D_Rec& card, const db::DTGRAF_Rec& g,
                    const CompanySchedule& company, int day);
void ATOLIGKLAIDA(st::Context& ctx, int tn, const QString& name, int day);

// The hire and dismissal dates of a sheet position on the card: each
// position its own (1, 2, 3, 4; any other number the first).
struct Employed {
    int32_t from = 0, to = 0;
};
Employed employedOf(const db::ZM01D_Rec& card, int position);

}  // namespace hr
