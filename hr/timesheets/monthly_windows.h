// The windows and procedures of the monthly timesheets.  All but TABNEW run
// modally on the caller's context (the timesheet window's), take their
// request from it (fm::GLOBALREQUEST) and leave their response there; the
// sheet they work on is the one in the context's DTABEL buffer.
#pragma once

#include "storage/context.h"

#include <memory>

class QWidget;

namespace hr {

// "Darbo laiko apskaita" from the menu: the month's sheets and schedules, on
// a context of its own, which it keeps; deletes itself when closed.
QWidget* TABNEW(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);

// The update dispatcher of the sheet list: insert runs the automatic
// filling, delete the deletion window; other requests open nothing.
void TAB_NEW_S(st::Context& ctx, int year, int month, int day, QWidget* parent = nullptr);
// The deletion window: one day of the sheet, the whole sheet or the month.
void TAB_NEW_DEL(st::Context& ctx, int year, int month, int day, QWidget* parent = nullptr);

// The automatic filling window (insert: new sheets; change: the sheet in
// the buffer formed again).
void TAB_NEW_F(st::Context& ctx, int year, int month, QWidget* parent = nullptr);

// The schedule picker (request 4) of the month's schedules of one kind
// (DTG:POZ): the chosen schedule left in the DTGRAF buffer, response 1.
void DGR_T(st::Context& ctx, int year, int month, int kind, QWidget* parent = nullptr);

// The cell editor of one event of day `day`: mode 1 add, 2 change, 3
// delete; `row` the highlighted event (1..7), `rows` how many the day has.
void RODYKLE_F(st::Context& ctx, int day, int row, int mode, int rows, QWidget* parent = nullptr);

// The period mass edit of the month's sheets matching its filters.
void TAB_NEW_RED(st::Context& ctx, int year, int month, int day, QWidget* parent = nullptr);

// Carrying the month's group sheets into the individual sheets.
void TIKRIN_VAT(st::Context& ctx, int year, int month, QWidget* parent = nullptr);

}  // namespace hr
