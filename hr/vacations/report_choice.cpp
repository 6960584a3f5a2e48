/*
 * Carries the report choices between a ReportChoice and the program-wide hr::state(), and turns
 * them into counting parameters. load() overwrites every field, so openWindow() has to come after
 * it or its first year and last order date are lost.
 */
#include "hr/vacations/report_choice.h"

#include "hr/core/state.h"

namespace hr::vac {

void ReportChoice::load() {
    tn = hr::state().ZM0_TN;
    unit = hr::state().A05_ST;
    department = hr::state().A05_DEP;
    firstYear = hr::state().MET;
    ordersUntil = hr::state().LAIK_PAB;
    date = hr::state().LAIK_DAT;
    byOrderDate = hr::state().PAN_POZ;
}

void ReportChoice::save() const {
    hr::state().ZM0_TN = tn;
    hr::state().A05_ST = unit;
    hr::state().A05_DEP = department;
    hr::state().MET = firstYear;
    hr::state().LAIK_PAB = ordersUntil;
    hr::state().LAIK_DAT = date;
    hr::state().PAN_POZ = byOrderDate;
}

// Writes only the state: an existing ReportChoice keeps its old values until load().
void ReportChoice::resetForRun(const QDate& today) {
    hr::state().ZM0_TN = 0;
    hr::state().A05_ST = 0;
    hr::state().A05_DEP = 0;
    hr::state().PAN_POZ = false;
    hr::state().LAIK_DAT = st::dayNumber(today);
}

// The year and date stay in this object until save(); only ATA.DAN changes in the state at once.
void ReportChoice::openWindow(const db::ZIM14_Rec& company, int32_t today) {
    hr::state().ATA.DAN = 0;
    firstYear = int16_t(company.REZERV2.value());
    ordersUntil = today;
}

CountParams ReportChoice::count(bool wholeDays) const {
    CountParams p;
    p.date = date;
    p.ordersUntil = ordersUntil;
    p.firstYear = firstYear;
    p.byOrderDate = byOrderDate;
    p.wholeDays = wholeDays;
    return p;
}

}  // namespace hr::vac
