// The windows of the work-group sheets: the group window, the sheet form,
// the day range of the forming, the line editing and the month's error
// list.  They run on the caller's context and return through its request
// and response.
#pragma once

#include "storage/context.h"

#include <memory>

class QWidget;

namespace hr {

// "Grupės darbo laikas" from the menu: a window of its own on its own
// context, which it keeps; deletes itself when closed.
QWidget* TABGRUP(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);

// The sheet form of one member row (request 1 insert of the row primed in
// the DGTABEL buffer, 2 change, 3 delete) for the month and year of the
// group window.
void TABGRUP_F(st::Context& ctx, int month, int year, QWidget* parent = nullptr);

// The day range of the forming: from-day and to-day (0 the whole month),
// with the weekday names of the year and month given.  Response 1 with the
// days stored, 2 cancelled (the days keep their values).
int TBGR_F(st::Context& ctx, int year, int month, int* fromDay, int* toDay, QWidget* parent = nullptr);

// One code with its hours over a range of days of the month's lines that
// match a group, an employee and a post, starting from the highlighted line
// in the DGTABEL buffer.
void TAB_GRUP_RED(st::Context& ctx, int year, int month, int day, int32_t group, QWidget* parent = nullptr);

// "Klaidų sąrašas": the month's clashes between groups; the number of them.
int TIKRIN_W(st::Context& ctx, int year, int month, QWidget* parent = nullptr);

}  // namespace hr
