// The windows of the reference-list print: the parameter window
// (PAVAD_R_F), the sort choice, and the two prints as the browses start them.
#pragma once

#include "report/pavad_print.h"

class QWidget;

namespace rpt {

// PAVAD_R_F: "Pavadinimo fragmentas:" and "Grupė:" over the company
// record; false on "&Atšaukti".
bool PAVAD_R_F(st::Context& ctx, PavadParams& p, QWidget* parent = nullptr);
// "Išsirinkite rūšiavimą": "Kodą" or "Pavadinimą".
std::optional<PavadOrder> pavadSortChoice(QWidget* parent = nullptr);
// The prints with their windows: the list in the context's PAVAD buffer.
int PAVAD_PRINT(st::Context& ctx, const ReportSession& s, const QString& listTitle, QWidget* parent = nullptr);
int PAVAD_R_PRINT(st::Context& ctx, const ReportSession& s, const QString& listTitle, QWidget* parent = nullptr);

}  // namespace rpt
