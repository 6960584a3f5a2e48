// The employees to congratulate "Darbuotojų gimtadieniai" (GIMTADIEN): those
// whose birthday falls in a period of whole months, with the age each
// reaches on it, optionally only the jubilees (ages that are multiples of
// five, which print red and bold), by name or by the month and day of birth.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

#include <optional>

namespace hr::reports {

inline const QString kBirthdaysTitle = QStringLiteral("VIS_gimtadieniai");

struct BirthdayChoice {
    int firstYear = 0, firstMonth = 0, lastYear = 0, lastMonth = 0;  // MEM.MET_PRAD .. MEM.MEN_PAB
    int who = 0;                                                     // ATA.DAN: 0 working, 1 not working, 2 all
    bool jubileesOnly = false;                                       // MEM.TIPAS "1"
    int order = 0;                                                   // MEM.RUS_POZ: 0 by name, 1 by month and day of birth
};

struct BirthdayLine {
    const StaffCard* card = nullptr;
    int32_t born = 0;  // from the identity code, else the card's birth date
    int age = 0;       // reached on the birthday within the period
};

inline bool isJubilee(int age) { return ((age % 5) + 5) % 5 == 0; }
// GIMT_F: the age reached on the first birthday within the period, none
// when no month of it is the birth month (the first month is always
// tried) or, for jubilees only, when that age is not one.  An employee
// dismissed after `today` still works.
std::optional<int> birthdayAge(const StaffCard& z, const BirthdayChoice& c, int32_t today);
// The listed employees in the chosen order (name order within a day).
std::vector<BirthdayLine> birthdayLines(st::Context& ctx, const StaffRows& rows, const BirthdayChoice& c, int32_t today);
// "(Dirbantys)" and "Laikotarpis: [2024.01 - 2024.03]".
QString birthdayStatus(int who);
QString birthdayPeriod(const BirthdayChoice& c);
rpt::RunResult GIMTADIEN(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const BirthdayChoice& c);

}  // namespace hr::reports
