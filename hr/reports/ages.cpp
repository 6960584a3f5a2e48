#include "hr/reports/ages.h"

#include "hr/employees/card_rules.h"
#include "hr/vacations/entitlement.h"
#include "storage/values.h"

namespace hr::reports {

int32_t birthDate(const QString& identityCode, int32_t stored) {
    const emp::IdentityFacts f = emp::identityFacts(identityCode.trimmed());
    return f.birth ? *f.birth : stored;
}

int32_t birthDate(int64_t identityCode, int32_t stored) { return emp::identityBirth(identityCode).value_or(stored); }

// A birthday rolls over the month's end as a working year's first day does.
int32_t birthdayIn(int32_t birth, int year) { return vac::anniversary(birth, year); }

// The birth date is made a calendar date once: the lists ask this of every
// child and employee.
int ageOn(int32_t birth, int32_t date) {
    if (birth == 0 || date < birth) return 0;
    int y = 0, m = 0, d = 0;
    st::dateOfDay(birth).getDate(&y, &m, &d);  // one conversion of the day number, not one a part
    const int year = st::dateOfDay(date).year();
    return year - y - (date < vac::anniversary(m, d, year) ? 1 : 0);
}

bool underAge(int32_t birth, int years, int32_t date) {
    int y = 0, m = 0, d = 0;
    st::dateOfDay(birth).getDate(&y, &m, &d);
    return date < vac::anniversary(m, d, y + years);
}

}  // namespace hr::reports
