// The working-time sheet prints' options windows and dispatchers: the
// individual sheets' (TAB_SPV2_F, TAB_SP_T, from the monthly timesheets)
// and the work-group sheets' (TAB_SPV2G_F, TABG_SP_T, from the group
// sheets).
#pragma once

#include "storage/context.h"

class QWidget;

namespace hr {

// The options windows: 1 after "Tęsti", 2 after "Atšaukti" or closing.
int TAB_SPV2_F(st::Context& ctx, QWidget* parent = nullptr);
int TAB_SPV2G_F(st::Context& ctx, QWidget* parent = nullptr);
// The layout the last options window left (MEM.RUS_POZ).
int sheetLayoutChoice();

// The window with the layout back at "Standartinis", then the chosen
// layout's print; the third layout starts TAB_SPV4 or TAB_SPV4G by name.
void TAB_SP_T(st::Context& ctx, int year, int month, int department, int collective, QWidget* parent = nullptr);
void TABG_SP_T(st::Context& ctx, int year, int month, int32_t group, QWidget* parent = nullptr);

// The detailed print with the new overtime (TAB_SPV4, TAB_SPV4G) with the
// choices the options window left: the sort window, then the print.
void printNewOvertime(st::Context& ctx, bool group, int year, int month, int32_t groupNumber, QWidget* parent = nullptr);

}  // namespace hr
