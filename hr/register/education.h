// The education and previous-employment forms, the dispatcher that carries
// the employee's latest education into the card, and the military-service
// entry and form.  Each runs on the caller's context with its request; the
// employee is the record in that context's ZM01D buffer.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"

namespace hr::reg {

// The education form, then the latest education into the employee record.
void ZMIHI_T(st::Context& ctx);
void ZMIHI_F(st::Context& ctx);
// The previous-employment form.
void ZMDHI(st::Context& ctx);

// The education fields of the employee record from an education row.
void copyEducation(const db::ZMIHI_Rec& from, db::ZM01D_Rec& to);
// The employee's latest education row (latest completion date, the last of
// equal dates) into the ZMIHI buffer, copied into the employee record held
// for at most a second; the record is re-read first, so a change another
// station made meanwhile stays.  False when the employee has no row or the
// record could not be held or written (nothing is written then).
bool carryLatestEducation(st::Context& ctx);

// The military-service entry of the employee list and its form.
void ARM_TARP(st::Context& ctx);
void ARM_F(st::Context& ctx);

// The rights test of the register's small forms: true when refused (message
// 6167 shown).  `flag` is the position of the rights flags the form obeys;
// `readOnly` is set for a change the user may only look at.
bool refusedByRights(st::Context& ctx, int request, int flag, bool* readOnly);

}  // namespace hr::reg
