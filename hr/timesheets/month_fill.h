// Forming the days of monthly timesheets, and the rules every procedure
// that forms sheets shares: the day range and its field, the department and
// duties a position has in the month, the codes of absence days, the
// question asked before a sheet is formed again, and the schedule a sheet
// is filled from.  The automatic filling runs them with a schedule row as
// the source of each day; the carrying of group sheets runs the same rules
// with a group row as the source.  They change only records in memory,
// except where said.
#pragma once

#include "hr/timesheets/day_fill.h"
#include "storage/context.h"
#include "storage/values.h"
#include "tables/employees.h"
#include "tables/worktime.h"

#include <QString>

#include <optional>

namespace hr {

// ---- the day range

// DD_ and DD2 of a filling window: from 0 is the whole month (days 1..31,
// also in shorter months, whose extra days get code 0), to 0 the day `from`
// alone.
struct DayRange {
    int from = 0, to = 0;
    int first() const { return from == 0 ? 1 : from; }
    int last() const { return from == 0 ? 31 : (to == 0 ? from : to); }
};

// The day field's rule: a day past the month's last day is lowered by one,
// once (31 in a 30-day month gives 30).
int dayFieldValue(int year, int month, int day);
// The text beside the day field: the weekday name of the day, "Visas
// mėnuo" for 0.
QString dayFieldText(int year, int month, int day);

// ---- the position's department and duties for the month (PASKYR_ANALIZ)

// The card's department and duties of the position (1-4; any other number
// the first); with fromOrders, the position's orders effective up to the
// month's last day override them, the last one winning.  An order counts
// for position p when its PAS:ET_NR is p - 1; its date is PAS:SUTDATA, or
// PAS:PD when that is 0; the walk (by order date) stops at the first order
// dated after the month; an order of kind "2" without a date of effect
// changes nothing.  PASKYR is open when fromOrders.
struct PositionPost {
    int16_t st = 0, par = 0;
};
PositionPost PASKYR_ANALIZ(st::Context& ctx, const db::ZM01D_Rec& card, int position, bool fromOrders, int year, int month);

// ---- codes of absence days (list 139)

// The code of the first event of a vacation day from the day's own code S
// and hours H (a schedule's, or a group row's first event); `vacation` is
// TAB_ATOST's answer (10 + the vacation type), ownCode the type's
// ATO1:TAB_ROD.  Maternity and child-care leave (types 2 and 3) keep their
// code on any day; another vacation on a rest day with hours is work on a
// rest day (5), on a holiday a holiday with no hours (37 and H 0); else the
// type's code.  `hours` is H as the rest of the day's rules then see it.
struct DayEvent {
    int16_t code = 0;
    st::Decimal hours;
};
DayEvent vacationDay(int16_t S, st::Decimal H, int vacation, int16_t ownCode);

// Whether absence days (vacations, trips) of the employee take the company
// schedule's hours: company option 110 or the card's character 22 is "1",
// that character is not "2", and the month has a company schedule.
bool absenceTakesCompanyHours(st::Context& ctx, const db::ZM01D_Rec& card, const CompanySchedule& company);

// ---- the question before a sheet is formed again

// The four answers of the question, as the message seam returns them, and
// the decision they leave for the sheets that follow in the same run (0
// ask, 1 overwrite all, 2 keep all).
enum OverwriteAnswer : int { OW_REWRITE_ALL = 1, OW_REWRITE = 2, OW_LEAVE = 3, OW_LEAVE_ALL = 4 };
enum OverwriteDecision : int { OD_ASK = 0, OD_REWRITE_ALL = 1, OD_LEAVE_ALL = 2 };
// How the question reads: the blanks before "Ar" on its last line, its
// caption and its last button; the filling's company runs ask with these,
// its unit and collective runs with 14 blanks.
struct OverwriteWording {
    int blanks = 16;
    QString caption = QStringLiteral("Dėmesio          !");
    QString leaveAll = QStringLiteral("Palikti visus");
};
// Whether the sheet of `name` is formed again: by the decision when it is
// not 0, else by the question "P&errašyti visus|&Perrašyti|P&alikti|<leave
// all>" (default the third), whose first and last answers set the
// decision; closing the box keeps the sheet.
bool overwriteSheet(int& decision, const QString& name, const OverwriteWording& w = {});
// The question of a one-employee fill: "&Perrašyti|P&alikti", default the
// second; true on the first.
bool rewriteOneSheet(const QString& name);

// ---- forming the days of a sheet from a schedule

// What a fill prepares when it opens: the company schedule's hours of the
// month, the night window (none when option 77 is off), the options the
// day rules read.  ZIM14 and DTGRAF are open; the company schedule stays in
// the DTGRAF buffer.
struct MonthFill {
    int year = 0, month = 0;
    CompanySchedule company;
    std::optional<NightSpan> night;
    bool noCourses = false;  // option 150: qualification courses are not marked
};
MonthFill prepareMonthFill(st::Context& ctx, int year, int month);

// PRISKIRIAMEDIENAS: the days of the range of the sheet from the schedule
// row g and the absences of the employee whose card is given, without
// clearing what the day had (event 1, its flag, the day's object and a
// night event 2 are written).  A day before the position's hire or after its
// dismissal in the sheet's month is left as it is; each position has its
// own dates.  The schedule row is not changed: a vacation on a holiday
// zeroes that day's hours for this sheet only.  The absence tables are open.
void PRISKIRIAMEDIENAS(st::Context& ctx, const MonthFill& f, DayRange range, db::DTABEL_Rec& sheet, const db::ZM01D_Rec& card,
                       const db::DTGRAF_Rec& g);
// KEICIAMEGRAFIKA: every day of the range first cleared (its 20 events and
// its object), then formed as PRISKIRIAMEDIENAS forms it.
void KEICIAMEGRAFIKA(st::Context& ctx, const MonthFill& f, DayRange range, db::DTABEL_Rec& sheet, const db::ZM01D_Rec& card,
                     const db::DTGRAF_Rec& g);

// ---- the schedule of a sheet (RANDAMIMONESGRAFIKA)

// The check of a schedule number typed into a filling window: the schedule
// must exist ("Nurodyto darbo grafiko nėra.") and be the month's and, when
// kind is not -1, of that kind ("Nurodytas NETINKAMAS darbo grafikas."),
// each said under "Dėmesio!" with one button "Tęsti".  A valid schedule is
// left in the DTGRAF buffer.  DTGRAF is open.
bool chosenScheduleValid(st::Context& ctx, int32_t nr, int year, int month, int kind = -1);

// The first of: the employee's own schedule for the sheet's position and
// size, the unit's (post.st), the collective's (card's KKL), the schedule
// numbered the sheet's DTS:DGRNN; all for the sheet's month.  Found: it is
// in the DTGRAF buffer and the sheet's DTS:DGRNN is its number.  None: the
// message below and a cleared DTGRAF buffer (a day source with no codes and
// no hours); the sheet keeps its number.  DTGRAF is open.
bool RANDAMIMONESGRAFIKA(st::Context& ctx, db::DTABEL_Rec& sheet, const db::ZM01D_Rec& card, PositionPost post);
// Its message when no schedule is found: "Baisi klaida, nerastas nurodytas
// įmonės grafikas" and, on a line of its own, the error of the read that
// found none; caption "Klaida", one button "Tęsti".
void noScheduleFound(const st::ErrorState& why);

}  // namespace hr
