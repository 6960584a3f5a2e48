// The monthly work schedule (DTGRAF) and the computations its form makes on
// it: the month laid out on a calendar of 38 cells, the empty month, the
// weekday lengths, the refresh and total, the copy of another schedule with
// its breaks, the position number and size, the texts kept in PAP4, the
// completion checks, the rule-set refusals and the refusals of a delete.
// No windows: the form (darb_graf.h) shows what these compute.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"
#include "tables/worktime.h"

#include <QString>

#include <array>
#include <optional>

namespace hr {

// ---------------------------------------------------------------- the calendar

int daysInMonth(int year, int month);
// Monday 1 .. Sunday 7.
int isoWeekday(int year, int month, int day);
// The cell (1..38) of a day: day 1 lies in the cell of its weekday, day d
// d - 1 cells further.  Cell c lies in weekday column ((c - 1) mod 7) + 1.
inline constexpr int kCells = 38;
int cellOfDay(int year, int month, int day);
// The day (1..31) in a cell, 0 for a cell that holds no day.
int dayOfCell(int year, int month, int cell);

// The codes and hours of the days as the form holds them until it saves.
struct MonthDays {
    int year = 0, month = 0;
    std::array<int16_t, 31> code{};
    std::array<st::Decimal, 31> hours{};
    int days() const { return daysInMonth(year, month); }
};

// Loads the stored days of the record's month (the weekday lengths stay).
MonthDays loadMonth(const db::DTGRAF_Rec& r);
// An empty month for the record's year, month and week length: Sundays, and
// Saturdays of a five-day week, rest days (36); holidays (SVENTES) 37, also
// on a weekend; every other day no code.  The weekday lengths become 0.
// SVENTINES is open on the context.
MonthDays emptyMonth(st::Context& ctx, db::DTGRAF_Rec& r);
// The copied days laid out again on the record's (new) month, by day of the
// month; the weekday lengths stay.
MonthDays copiedMonth(const db::DTGRAF_Rec& copy, int year, int month);
// A new length of weekday w (Monday 1 .. Sunday 7): every such day that is
// no holiday gets the length and code 3 (code 0 for a length of 0).
void applyWeekdayLength(MonthDays& m, int weekday, st::Decimal length);
// Every day with hours and no code gets code 3.
void refreshMonth(MonthDays& m);
// The hours of the days whose code is in class 1, minutes carried at 60.
st::Decimal monthTotal(const MonthDays& m);
// "160:00"; "0:00" when nothing counts.
QString monthTotalText(const MonthDays& m);
// Code c replaced by code n on every day (0 included); hours stay.  A new
// code of 0 changes nothing.
void replaceCode(MonthDays& m, int oldCode, int newCode);
// Writes the days back into DTG:ROD and DTG:VAL; days after the month's
// last keep what the record held.
void storeMonth(const MonthDays& m, db::DTGRAF_Rec& r);

// The two-character mark of a code (its name in list 139), "" without one.
QString codeText(st::Context& ctx, int code);
// Marks of rest days and holidays are shown in red.
inline bool redCode(int code) { return code == 36 || code == 37; }
// The text under a weekday length: "8 val. 30 min.", "" for 0.
QString weekdayLengthText(st::Decimal length);

// ---------------------------------------------------------------- record fields

// The working-day span (PAP4 characters 1-19) and the lunch break (20-34).
QString spanText(const db::DTGRAF_Rec& r);
QString lunchText(const db::DTGRAF_Rec& r);
void joinTexts(db::DTGRAF_Rec& r, const QString& span, const QString& lunch);

// The default position number of a new schedule for the month passed by the
// caller: 0 before January 2011, else 1.
int defaultPositionNumber(int year, int month);
// The card's size of a position (2, 3, 4; any other number the first).
st::Decimal positionSize(const db::ZM01D_Rec& card, int number);

// ---------------------------------------------------------------- copying

// The schedule chosen for copying (the lists' Copy button fills it); one
// record for the whole program, cleared at start.
db::DTGRAF_Rec& COP_DTGRAF();
inline bool copyPending() { return COP_DTGRAF().NR != 0 && COP_DTGRAF().POZ != 0; }
// Takes the pending copy into the record `r` (its own number kept), sets
// position number 1 for a copy of number 0 when the year passed is after
// 2010, clears the copy and adds the copy's break rows under the new
// number.  DTPERTR is open.
void takeCopy(st::Context& ctx, db::DTGRAF_Rec& r, int year);
// The break rows of schedule `from` added again under `to` (the rows of
// `from` stay); a row the key refuses is skipped.
void PERTRAUKOS(st::Context& ctx, int32_t from, int32_t to);
// Deletes every break row of a schedule; false when a delete failed.
bool removeBreaks(st::Context& ctx, int32_t schedule);

// ---------------------------------------------------------------- checks

// The first day whose code or hours are wrong: a working day (not a Sunday,
// a Saturday of a five-day week or a holiday) with a class-2 code and no
// hours, or any day whose hours are no valid hours.minutes.  The text is
// the message shown: "Yra klaida dienoje:" and the day, with "|
// Neteisingai nurodytas laikas!" for the hours.  Every day is checked.
struct DayFault {
    int day = 0;
    QString text;
};
std::optional<DayFault> dayCheck(st::Context& ctx, const db::DTGRAF_Rec& r, const MonthDays& m);
// Another schedule with the same kind, year, month, owner, position number
// and size (read through DTGRAFA, which is open).
bool duplicateSchedule(st::Context& ctx, const db::DTGRAF_Rec& r);
// A company schedule of the month (kind 0, owner 0, position number by the
// month, size 0) exists.
bool companyScheduleExists(st::Context& ctx, int year, int month);

// Whether the user's rule set lets him work with a value of a kind (4
// units, 5 collectives); work groups by collective (company option 29).
bool ruleAllows(st::Context& ctx, int kind, int value);
bool groupsByCollective(st::Context& ctx);

// The refusal of the user's rule set to work with a schedule's owner (for a
// change or a delete), "" when allowed.  Company and object schedules, and
// users without a rule set, always pass.  ZM01A and TAISEIL are open.
QString ruleRefusal(st::Context& ctx, const db::DTGRAF_Rec& r);

// The first timesheet row made from the schedule, if any (DTABEL open).
std::optional<db::DTABEL_Rec> timesheetOf(st::Context& ctx, int32_t schedule);
// The message of a delete refused for that timesheet row.
QString usedScheduleText(const db::DTABEL_Rec& t);
QString lockedScheduleText();

}  // namespace hr
