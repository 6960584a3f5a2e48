#include "hr/vacations/report_choice.h"

#include "report/params.h"

namespace hr::vac {

QVariant reportValue(const char* name, const QVariant& def) { return rpt::reportParameter(QString::fromLatin1(name), def); }
void setReportValue(const char* name, const QVariant& value) { rpt::setReportParameter(QString::fromLatin1(name), value); }

void ReportChoice::load() {
    tn = reportValue("MEM.ZM0_TN").toInt();
    unit = reportValue("MEM.A05_ST").toInt();
    department = reportValue("MEM.A05_DEP").toInt();
    firstYear = reportValue("MEM.MET").toInt();
    ordersUntil = reportValue("MEM.LAIK_PAB").toInt();
    date = reportValue("MEM.LAIK_DAT").toInt();
    byOrderDate = reportValue("MEM.PAN_POZ").toInt() != 0;
}

void ReportChoice::save() const {
    setReportValue("MEM.ZM0_TN", tn);
    setReportValue("MEM.A05_ST", unit);
    setReportValue("MEM.A05_DEP", department);
    setReportValue("MEM.MET", firstYear);
    setReportValue("MEM.LAIK_PAB", ordersUntil);
    setReportValue("MEM.LAIK_DAT", date);
    setReportValue("MEM.PAN_POZ", byOrderDate ? 1 : 0);
}

void ReportChoice::resetForRun(const QDate& today) {
    setReportValue("MEM.ZM0_TN", 0);
    setReportValue("MEM.A05_ST", 0);
    setReportValue("MEM.A05_DEP", 0);
    setReportValue("MEM.PAN_POZ", 0);
    setReportValue("MEM.LAIK_DAT", st::dayNumber(today));
}

void ReportChoice::openWindow(const db::ZIM14_Rec& company, int32_t today) {
    setReportValue("ATA.DAN", 0);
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
