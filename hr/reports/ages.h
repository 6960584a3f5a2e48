// Birthdays and ages as the children and birthday lists count them: the
// birth date an identity code gives, else the one stored, and the years
// completed on a date, a birthday on 29 February falling on 1 March in a
// common year.
#pragma once

#include <QString>

#include <cstdint>

namespace hr::reports {

// The birth date of an identity code, else `stored` (0 when neither).
int32_t birthDate(const QString& identityCode, int32_t stored);
// The same of an identity code kept as a number.
int32_t birthDate(int64_t identityCode, int32_t stored);
// The birthday in `year`: its month and day, 29 February as 1 March.
int32_t birthdayIn(int32_t birth, int year);
// The full years of age on `date`; 0 for no birth date or a date before it.
int ageOn(int32_t birth, int32_t date);
// Younger than `years` on `date`: the date lies before that birthday (the
// birthday itself no longer counts).
bool underAge(int32_t birth, int years, int32_t date);

}  // namespace hr::reports
