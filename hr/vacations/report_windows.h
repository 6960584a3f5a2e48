// The vacation printouts and reports as the program starts them: their
// parameter windows over the company record (each a process-wide choice),
// and the runs they start with the program's preview.
#pragma once

#include "storage/context.h"

class QWidget;

namespace hr::vac {

// ATOST_ZIN_F: the register's period, unit, employee and type; 1 run, 2
// cancelled.
int ATOST_ZIN_F(st::Context& ctx, QWidget* parent = nullptr);
// "Atostogų žiniaraštis": the window, then the register.
void startRegister(st::Context& ctx, QWidget* parent = nullptr);

// LAIK_F2: the schedules report's period, collective, unit, employee and
// position.
int LAIK_F2(st::Context& ctx, QWidget* parent = nullptr);
// "Atostogų grafikai": the defaults, the window, then the report.
void startSchedulesReport(st::Context& ctx, QWidget* parent = nullptr);

// ATA53_F: the entitlement report's date.
int ATA53_F(st::Context& ctx, QWidget* parent = nullptr);
// "Atostogų priklausymas": today, the window, then the report.
void startEntitlementReport(st::Context& ctx, QWidget* parent = nullptr);

// ATOST_PAN_F: the usage report's first year and date.
int ATOST_PAN_F(st::Context& ctx, QWidget* parent = nullptr);
// "Panaudojimas" of the card: the usage report of the card in the context's
// ZM01D buffer as the card holds it.
void startUsageReport(st::Context& ctx, QWidget* parent = nullptr);

// The employee list's "Atostogų suteikimo lapelis" and "(nauja forma)": the
// slip and the order of the highlighted employee's latest order.
void startSlip(st::Context& ctx, QWidget* parent = nullptr);
void startOrderPrint(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr::vac
