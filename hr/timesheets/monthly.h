// The monthly timesheet's day grid and the rules every writer of it shares:
// a day's packed list of events (a working-time code with its hours, the
// first code 0 ends the list), the letter a day shows, the closed payroll
// month warning and who may change sheets.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/worktime.h"

#include <QChar>
#include <QString>

class QWidget;

namespace hr {

// Room for events in a day of the record, and how many the window and its
// cell editor work with.
inline constexpr int kDayEvents = 20;
inline constexpr int kWindowEvents = 7;

// Days and events count from 1 here, as the users see them.

// The number of events of day `day` (1..31): the entries before the first
// whose code is 0 or below.
int dayEventCount(const db::DTABEL_Rec& r, int day);
// Writes event `event` (1..20) of the day: code, hours and a zero flag.
void setEvent(db::DTABEL_Rec& r, int day, int event, int16_t code, st::Decimal hours);
// Appends an event after the day's last one; false when the day is full.
bool appendEvent(db::DTABEL_Rec& r, int day, int16_t code, st::Decimal hours);
// Removes event `event` and moves the later ones up by one, flag bytes
// with them.  The day's object is cleared when its only event goes.
void removeEvent(db::DTABEL_Rec& r, int day, int event);
// Clears the 20 events of the day and, unless keepObject, its object.
void clearDay(db::DTABEL_Rec& r, int day, bool keepObject = false);

// The letter a day shows for the code of its principal event (a sheet's
// first event, a schedule's day code): blank for 0 or below.
QChar dayLetter(int code);

// Whether the month lies before the payroll program's current month (the
// name of reference list 13, code 1: year in characters 1-4, month in 6-7);
// false when that row is missing.  PAVAD is open on the context.
bool closedPayrollMonth(st::Context& ctx, int year, int month);
// The warning for a change in a closed payroll month ("Galima klaida", one
// OK); the change goes on after it.  Shows nothing for an open month.
void warnClosedMonth(st::Context& ctx, int year, int month);

// The rights test of every procedure that writes sheets: level 0 writes
// nothing (fill, delete, events, period edit, carrying in), level 1
// deletes nothing.  request: 1 insert, 2 change, 3 delete.  True =
// refused, message 6167 shown.
bool timesheetRefused(st::Context& ctx, int request);

}  // namespace hr
