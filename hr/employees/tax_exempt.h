// The employee's tax-exempt amount in the payroll program's monthly lists
// (reference lists 201-212), recomputed when the disability group or its
// term changed on the card.  Each open period gets the rate of its own year.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"

#include <QString>

namespace hr::emp {

// The amount of a disability group in a year; nullopt for a group the rates
// do not know (the stored amount then stays).
std::optional<st::Decimal> taxExemptRate(const QString& group, int year);

// The text of a row of lists 201-212.
QString taxExemptRowText(st::Decimal amount, const db::ZM01D_Rec& r, int year, int month, int ordinal);
st::Decimal rowAmount(const QString& text);
int rowOrdinal(const QString& text);

// The payroll period of list 13, code 1; false when the row is missing.
bool payrollPeriod(st::Context& ctx, int* year, int* month);

// Runs the recomputation for the employee in the context's ZM01D buffer
// (already written by the card); the record is written again with the new
// amount.  Failed writes are reported.
void NPD_PERSK(st::Context& ctx);

}  // namespace hr::emp
