// The fields of the timesheet reports' parameter windows that hold
// process-wide values: a report parameter of the program's state (ATA.TNA,
// ATA.ST, ...) or a signatory code, shown blank for 0 and taken
// as a whole number within its limit; the employee choice.
#pragma once

#include "forms/fields.h"
#include "forms/form.h"
#include "storage/context.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace hr {

std::function<QString()> shownParameter(const int* parameter);
std::function<bool(const QString&)> takenParameter(int* parameter, int limit = 32767);
std::function<QString()> shownCode(int16_t* code);
std::function<bool(const QString&)> takenCode(int16_t* code, int limit = 9999);
// The employee of a report's choice (ATA.TNA): the picker of the employees
// not dismissed, the name beside the number; with no number, the
// selection group's staff numbers when `groupWhenNone`.
fm::Lookup employeeChoice(st::Context& ctx, bool groupWhenNone);
// "[...]": the prints' employee selection group (GRUPES_T 1, 6, 1) edited
// from the window, which shows it again after.
fm::Field selectionGroupButton(st::Context& ctx, fm::FormWindow& w);

}  // namespace hr
