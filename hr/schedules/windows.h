// The windows of the schedules and the holiday calendar: the holiday list,
// its form and printout, the general working-time values, the work
// schedule form, its printout and print options.
#pragma once

#include "storage/context.h"

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
}

namespace hr {

// "Šventinės dienos" from the menu: a plain list on a context of its own.
fm::BrowseWindow* SVENTINES_T(std::shared_ptr<st::Context> ctx, QWidget* parent = nullptr);
// The holiday form: request 1 insert, 2 change, 3 delete of the row in the
// context's SVENTINES buffer.
void SVENTINES_F(st::Context& ctx, QWidget* parent = nullptr);
// The holiday list's fill: the question, then the fill; false when nothing
// was done.
bool fillHolidaysAsked(st::Context& ctx);

// "Bendras žinynas": the night-work window of the company record.
void BENDR_ZIN(st::Context& ctx, QWidget* parent = nullptr);

// The work schedule form for the year and month of the caller's list
// (request 1 insert, 2 change, 3 delete of the schedule in the DTGRAF
// buffer; 6 view).
void DARB_GRAF(st::Context& ctx, int year, int month, QWidget* parent = nullptr);

// The print options, then the printout of the month's schedules.
int GRAF_SPV_W(st::Context& ctx, QWidget* parent = nullptr);
void GRAF_SPV(st::Context& ctx, int year, int month, QWidget* parent = nullptr);

}  // namespace hr
