// The parameter windows and the runs of the work group's pay sheets
// (TABGRUP_R_F "Laikotarpis", TABGRUP_R, TABGRUP_R2, from the group sheets'
// print menu) and of the monthly timesheets' working-time reports
// (TAB_ANAL_F with TAB_ANAL, TAB_DET_F with TAB_DET_R, from the monthly
// timesheets' print menu).  Each run opens its window, then prints through
// the program's progress window and preview; GlobalResponse tells the end.
#pragma once

#include "storage/context.h"

class QWidget;

namespace hr {

// "Laikotarpis": the works' period and the approver; 1 after "Tęsti", 2
// after "Atšaukti" or closing.
int TABGRUP_R_F(st::Context& ctx, QWidget* parent = nullptr);
// The pay sheet and the field-allowance sheet of one group's month.
void TABGRUP_R(st::Context& ctx, int year, int month, int32_t group, QWidget* parent = nullptr);
void TABGRUP_R2(st::Context& ctx, int year, int month, int32_t group, QWidget* parent = nullptr);

// "Pasirinkite": employee, department, collective, code, period and kind.
int TAB_ANAL_F(st::Context& ctx, QWidget* parent = nullptr);
// The analysis of the period, which starts as the month given.
void TAB_ANAL(st::Context& ctx, int year, int month, QWidget* parent = nullptr);
// "Darbo laiko detalizacija": the period (written back on "Tęsti"),
// employee or selection group, department and collective.
int TAB_DET_F(st::Context& ctx, int32_t* from, int32_t* to, QWidget* parent = nullptr);
// The detail of the period, proposed as the month given.
void TAB_DET_R(st::Context& ctx, int year, int month, QWidget* parent = nullptr);

}  // namespace hr
