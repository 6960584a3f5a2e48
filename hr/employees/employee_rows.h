// The rows that carry an employee's staff number or name outside the
// integrity rules of ZM01D: the payroll program's employee-linked rows kept
// in step with the card, the rows a deleted employee leaves in this
// program's own tables, and the rows a cancelled new card left behind.
// Each runs inside the caller's transaction (the card's write), so a failed
// step leaves every table as it was.
#pragma once

#include "storage/context.h"

#include <QString>

#include <vector>

namespace hr::emp {

// The tables the carry writes (they join the card's transaction).
std::vector<st::Table*> carryTables(st::Context& ctx);
// A changed staff number or name: ZM01DRK, ISK and ISKM rows of the old
// number and the DEP row of the old name get the new ones; the family rows
// (already renumbered with the card) get the new name.  Nothing is written
// when neither changed.  False (warning shown) when a row cannot be written.
bool carryToPayroll(st::Context& ctx, int oldTn, const QString& oldName, int newTn, const QString& newName);

// The tables a delete clears besides the cascades of ZM01D.
std::vector<st::Table*> deleteTables(st::Context& ctx);
// Deletes the employee's rows from them.  The payroll program's ISKM, DEP
// and DUT01 keep theirs.
bool deleteEmployeeRows(st::Context& ctx, int tn);

// A cancelled new card: what was entered under its number meanwhile.
std::vector<st::Table*> cancelTables(st::Context& ctx);
bool deleteCancelledRows(st::Context& ctx, int tn);

// The positions of the rows of `t` whose `field` equals `value`, walking the
// key from that value (the rows are collected before any of them moves).
// keyName empty: every row of the file in file order.
std::vector<int64_t> rowsOf(st::Table& t, const char* keyName, const char* field, const QVariant& value);

// The payroll program keeps the employees' balances (reference list 26,
// code 1): a delete is asked first and refused while a balance is open.
bool payrollKeepsBalances(st::Context& ctx);
// The payroll program has rows (DUT01) for the staff number.
bool hasPayrollRows(st::Context& ctx, int tn);

}  // namespace hr::emp
