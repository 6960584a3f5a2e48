/*
 * Formats a day number for display and picks the program's day, zero meaning not set.
 */
#include "dialogs/values.h"

#include "dialogs/mem.h"
#include "forms/form_core.h"

#include <QDate>

namespace app {

QString shortDate(int32_t day) { return fm::dateText(day, QStringLiteral("@d17")); }

int32_t today() {
    const int32_t d = state().SIANDIEN;
    return d ? d : st::dayNumber(QDate::currentDate());
}

}  // namespace app
