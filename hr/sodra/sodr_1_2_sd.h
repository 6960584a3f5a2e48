// The 1-SD / 2-SD notices window: the period, the kind of insured
// individuals, the correction, the branch, the phone and the signatories;
// the collection into the work list, the list itself, and the export.
#pragma once

#include "storage/context.h"
#include "ui/procedures.h"

class QWidget;

namespace hr::sodra {

// SODR_1_2_SD_F: the window for notice kind 1 (1-SD) or 2 (2-SD), over the
// company record in change mode; the response is 1 after "Tęsti".
int SODR_1_2_SD_F(st::Context& ctx, int kind, QWidget* parent = nullptr);
// SODR_1_2_SD: the menu procedure: the parameters preset, the signatories
// loaded, the window, and the signatories stored after "Tęsti".  The kind
// is the program's X_NR when it starts.
void SODR_1_2_SD(st::Context& ctx, QWidget* parent = nullptr);

// Registers "SODR_1_2_SD".
void registerSodraProcedures(ui::Procedures& p);

}  // namespace hr::sodra
