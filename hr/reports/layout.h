// What the employee lists' layouts share: their fonts, the page head of the
// company lines, the page, the run's date and time and the title, and the
// texts a card's identity code, passport and dates print as.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/band.h"
#include "report/pavad_print.h"

#include <QString>

namespace hr::reports {

extern const rpt::FontSpec kSmall, kBody, kBold;

// The head of a list's page (the company lines, "Puslapio Nr." and the
// run's date and time on the right, the title across the middle, down to
// 880); the list adds its own lines below and sets the height.
rpt::Band pageHead(const rpt::ReportSession& s, const QString& title, int width);

// 2024-07-01 and 2024.07.01; blank for no date.
QString dashed(int32_t day);
QString dotted(int32_t day);
// The identity code in eleven digits with leading zeros, blank for none.
QString identityText(const StaffCard& z);
// The passport's series and its number in eight digits, blank for none.
QString passportText(const StaffCard& z);

}  // namespace hr::reports
