// The choices the vacation reports' parameter windows share: the employee,
// unit and department, the first year and the last date of the orders
// looked at, the date counted for and whether use follows the order date.
// They are report parameters of the program's state (MEM.ZM0_TN, MEM.A05_ST,
// MEM.A05_DEP, MEM.MET, MEM.LAIK_PAB, MEM.LAIK_DAT, MEM.PAN_POZ) the windows
// set; a run copies them when it starts.
#pragma once

#include "hr/vacations/count_steps.h"
#include "tables/suite.h"

#include <QDate>

namespace hr::vac {

struct ReportChoice {
    int tn = 0, unit = 0, department = 0;
    int firstYear = 0;         // MEM.MET: 0 = from the hire date
    int32_t ordersUntil = 0;   // MEM.LAIK_PAB
    int32_t date = 0;          // MEM.LAIK_DAT
    bool byOrderDate = false;  // MEM.PAN_POZ

    void load();
    void save() const;
    // What every run sets before its window, so that nothing carries over
    // from an earlier run: every employee, unit and department, use by the
    // vacations' dates, today.
    static void resetForRun(const QDate& today);
    // What a window sets as it opens: the company's first year (ZIM:REZERV2
    // taken as a SHORT) and orders up to today; ATA.DAN is cleared.
    void openWindow(const db::ZIM14_Rec& company, int32_t today);
    // The counts' parameters of the choice.
    CountParams count(bool wholeDays) const;
};

}  // namespace hr::vac
