// The values every window, list and report derives the same way: a text
// without its trailing blanks, a date in the workstation's short format,
// and the program's day.
#pragma once

#include <QString>

#include <cstdint>

namespace app {

// The text without its trailing blanks (a stored STRING's padding, a value
// typed with blanks after it); leading blanks stay.
inline QString rclip(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// A day under the workstation's short date ("@d17", the program's locale);
// blank for no date.
QString shortDate(int32_t day);

// The program's day: the one start-up set (SIANDIEN), or the calendar's day
// before it is set.
int32_t today();

}  // namespace app
