#include "hr/reports/ages.h"

#include "hr/employees/card_rules.h"
#include "hr/vacations/entitlement.h"
#include "storage/values.h"

namespace hr::reports {

int32_t birthDate(const QString& identityCode, int32_t stored) {
    const emp::IdentityFacts f = emp::identityFacts(identityCode.trimmed());
    return f.birth ? *f.birth : stored;
}

// A birthday rolls over the month's end as a working year's first day does.
int32_t birthdayIn(int32_t birth, int year) { return vac::anniversary(birth, year); }

int ageOn(int32_t birth, int32_t date) {
    if (birth == 0 || date < birth) return 0;
    const int year = st::dateOfDay(date).year();
    return year - st::dateOfDay(birth).year() - (date < birthdayIn(birth, year) ? 1 : 0);
}

bool underAge(int32_t birth, int years, int32_t date) { return date < birthdayIn(birth, st::dateOfDay(birth).year() + years); }

}  // namespace hr::reports
