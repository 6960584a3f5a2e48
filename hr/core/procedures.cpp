/*
 * Passes one ui::Procedures object through the register function of one area after another and
 * ends with the frame's own entries. The profile built in program.cpp holds registerProcedures as
 * a value, so nothing is registered until the profile's user calls it.
 */
#include "hr/core/procedures.h"

#include "hr/contracts/procedures.h"
#include "hr/conversions/procedures.h"
#include "hr/core/program.h"
#include "hr/documents/employee_prints.h"
#include "hr/documents/procedures.h"
#include "hr/employees/procedures.h"
#include "hr/groups/grupes_t.h"
#include "hr/reports/windows.h"
#include "hr/schedules/procedures.h"
#include "hr/sick/procedures.h"
#include "hr/sodra/notices.h"
#include "hr/sodra/sodr_1_2_sd.h"
#include "hr/staff/procedures.h"
#include "hr/timesheets/procedures.h"
#include "hr/trips/procedures.h"
#include "hr/vacations/windows.h"
#include "lists/procedures.h"
#include "program/procedures.h"
#include "refs/procedures.h"
#include "report/procedures.h"
#include "users/procedures.h"

namespace hr {

void registerProcedures(ui::Procedures& p) {
    emp::registerProcedures(p);
    refs::registerProcedures(p);
    lists::registerProcedures(p);
    rpt::registerProcedures(p);
    conv::registerProcedures(p);
    registerScheduleProcedures(p);
    usr::registerProcedures(p);
    registerTimesheetProcedures(p);
    registerGroupProcedures(p);
    vac::registerVacationProcedures(p);
    contracts::registerProcedures(p);
    sick::registerProcedures(p);
    docs::registerDocumentProcedures(p);
    sodra::registerSodraProcedures(p);
    sodra::registerNoticeProcedures(p);
    staff::registerProcedures(p);
    trips::registerProcedures(p);
    reports::registerReportProcedures(p);
    docs::registerPrintProcedures(p);

    // The frame's entries need the finished profile, so this calls back into program(). That works
    // because make() only stores registerProcedures; calling it from there would re-enter the
    // initialisation of program()'s static.
    prog::registerFrameProcedures(p, program());
}

}  // namespace hr
