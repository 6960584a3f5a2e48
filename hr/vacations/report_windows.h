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

// ATA52_F "Laikotarpis": the lists' type, unit, department, collective and
// period.
int ATA52_F(st::Context& ctx, QWidget* parent = nullptr);
// "Atostogaujančių sąrašas" (plain) and "(detalus)": the window, then the list.
void startVacationList(st::Context& ctx, bool detailed, QWidget* parent = nullptr);

// ATA52_R3_F: the detailed usage reports' choices; mode 1 keeps the year
// and the orders' date as the window sets them.  The order (0-4) and the
// whole-days choice go to the caller's values on every exit.
int ATA52_R3_F(st::Context& ctx, int mode, int* order, bool* wholeDays, QWidget* parent = nullptr);
// "Atostogų panaudojimas (detalus)": "Naujas" (fresh) or "Senas".
void startDetailReport(st::Context& ctx, bool fresh, QWidget* parent = nullptr);

// ATA52_R32_F: the usage report's employee, unit, department, the orders'
// first year and last date, and working days by the schedules.
int ATA52_R32_F(st::Context& ctx, QWidget* parent = nullptr);
// "Atostogų panaudojimas": the sort choice, the window, then the report.
void startUsageByYears(st::Context& ctx, QWidget* parent = nullptr);

// ATA52_R5_F: the reserve report's choices; returns the months chosen (the
// text of periodText) and leaves the order and the whole-days choice in the
// caller's values, on every exit; the response on the context's pair.
QString ATA52_R5_F(st::Context& ctx, int* order, bool* wholeDays, QWidget* parent = nullptr);
// "Atostogų panaudojimas (atlyginimo rezervas)": the window, then the report.
void startReserveReport(st::Context& ctx, QWidget* parent = nullptr);

// The employee list's "Atostogų suteikimo lapelis" and "(nauja forma)": the
// slip and the order of the highlighted employee's latest order.
void startSlip(st::Context& ctx, QWidget* parent = nullptr);
void startOrderPrint(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr::vac
