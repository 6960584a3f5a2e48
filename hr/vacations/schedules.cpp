/*
 * Lists the working years from a hire date and counts a planned vacation's working days, all from
 * the values passed in, reading no table.
 */
#include "hr/vacations/schedules.h"

#include "hr/vacations/entitlement.h"
#include "storage/values.h"

namespace hr::vac {

int32_t scheduleHireDate(const db::ZM01D_Rec& card, int etNr) { return hireDate(card, etNr + 1); }

std::vector<WorkingYear> workingYears(int32_t hire, int lastYear) {
    std::vector<WorkingYear> v;
    if (hire == 0) return v;
    for (int y = st::dateOfDay(hire).year(); y <= lastYear; ++y)
        v.push_back({anniversary(hire, y), anniversary(hire, y + 1) - 1});
    return v;
}

QString workingYearText(const WorkingYear& y, const QString& separator) {
    auto d = [](int32_t v) { return st::dateOfDay(v).toString(QStringLiteral("yyyy.MM.dd")); };
    return d(y.from) + separator + d(y.to);
}

int scheduleWorkingDays(const db::ATGRAF_Rec& r, int week, const Holidays& h) {
    int n = 0;
    // The test on ATPRAD keeps a row without a start date at 0; otherwise the loop would run from
    // day 0 up to ATPAB.
    for (int32_t d = r.ATPRAD; r.ATPRAD != 0 && d <= r.ATPAB; ++d) {
        const int wd = int(d % 7);  // 0 Sunday, 6 Saturday
        if (wd == 0 || (wd == 6 && week == 5) || h.contains(d)) continue;
        ++n;
    }
    return n;
}

}  // namespace hr::vac
