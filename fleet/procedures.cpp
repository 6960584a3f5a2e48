/*
 * Fills the registry it is given with the fleet program's named procedures by calling each area's
 * own registration in turn. The shared user and report areas go first and the frame's entries
 * last.
 */
#include "fleet/procedures.h"

#include "fleet/fuel/fuel_control_procedures.h"
#include "fleet/fuel/procedures.h"
#include "fleet/program.h"
#include "fleet/reports/procedures.h"
#include "fleet/vehicles/procedures.h"
#include "fleet/waybills/procedures.h"
#include "program/procedures.h"
#include "report/export_window.h"
#include "report/procedures.h"
#include "ui/open_window.h"
#include "users/procedures.h"

namespace fleet {

void registerProcedures(ui::Procedures& p) {
    usr::registerProcedures(p);
    rpt::registerProcedures(p);
    // The fleet program's export file dialog offers its own file kind.
    p.add(QStringLiteral("X_EXP_PAR_F"), [](const ui::Launch& l) { rpt::X_EXP_PAR_F(ui::parentOf(l), true); });
    registerVehicleProcedures(p);
    registerWaybillProcedures(p);
    registerFuelControlProcedures(p);
    registerFuelProcedures(p);
    registerStatementProcedures(p);
    // The profile holds this function only by its address, so asking for the profile here does not
    // start building it again.
    prog::registerFrameProcedures(p, program());
}

}  // namespace fleet
