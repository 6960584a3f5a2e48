// The insured income and contributions of a dismissed employee (Z74_R_F1)
// and the test whether a card belongs in a notice of hirings (ATA10_R_F1),
// over rows already read: one employee's contributions by month (SODRA),
// payroll entries (DUT01) and the sums reported at earlier dismissals
// (SODRA2), with the payroll calendar and the insured accrual types.
//
// Amounts are exact decimals: a rule that rounds rounds to 0.01, half away
// from zero, and a division by zero gives zero.  Nothing here reads or
// writes a table; the collection (hr/sodra/collection.h) reads the rows
// once for its range and writes the dismissal's SODRA2 row the result says.
#pragma once

#include "storage/values.h"
#include "tables/employees.h"
#include "tables/payroll.h"

#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace hr::sodra {

// The notice's choice (the notices window's values in app::mem()).
struct NoticeChoice {
    QString kind = QStringLiteral("D");  // VDARB: D, P, V, U, L, R
    int32_t from = 0, to = 0;            // LAIK_PR, LAIK_PAB
    bool pension = false;                // PAP_PENS
    bool fixedTerm = false;              // TER_SUT
    st::Decimal publicWorksTolerance;    // GLO_PAKL_VIES
};

// What the computation takes of the company record.
struct CompanyValues {
    QString firm;                 // ZIM:FIRMA
    bool currencyChange = false;  // ZIM:LTEUR_POZ = 1
    int32_t changeDate = 0;       // ZIM:LTEUR_DAT
    st::Decimal changeRate;       // ZIM:EUR_KURS
    QString floorMark;            // ZIM:SODR_POZ: "0" = no minimum-income floor
    QString dayHourMark;          // ZIM:DUS_POZ, when the card has none
};

// The payroll calendar by year and month; nullopt for a month without a row.
using CalendarOf = std::function<std::optional<db::KAL_Rec>(int year, int month)>;

// One employee's rows, each in its key's order: SODRA by (MTU, MU), DUT01
// by (MTU, MU, DRK), SODRA2 by (ATL_DATA).  Rows of months before those the
// computation asks for may be left out.
struct EmployeeRows {
    std::vector<db::SODRA_Rec> contributions;
    std::vector<db::DUT01_Rec> entries;
    std::vector<db::SODRA2_Rec> reported;
};

struct Sums {
    st::Decimal income{0, 2}, paid{0, 2};            // of the dismissal window (SOD_APM, SOD_S)
    st::Decimal incomeLater{0, 2}, paidLater{0, 2};  // of the months after it (SOD_APM1, SOD_S1)
    bool operator==(const Sums&) const = default;
};

// An employee's other hiring or dismissal of the notice period (QKITOS).
struct OtherEvent {
    int32_t date = 0;
    Sums sums;
};

struct DismissalResult {
    bool listed = false;    // the result 1
    int32_t dismissal = 0;  // the dismissal the row reports (the card's, or the latest stored one)
    Sums sums;
    int32_t windowFrom = 0, windowTo = 0;  // the dismissal window (computed path)
    // Computed path: the employee's SODRA2 row of `dismissal` is replaced by
    // `store` (or only deleted when it is unset).
    bool replaces = false;
    std::optional<db::SODRA2_Rec> store;
    std::vector<OtherEvent> others;  // each a row of its own, before the card's
};

// Fixed-term contract types: character 27 of ZM0:PAP4.
bool fixedTermContract(const db::ZM01D_Rec& card);
// LENGVATINIS: one of the employee's contributions of the period's months
// is of the reduced tariff (type 5).
bool reducedTariff(const EmployeeRows& rows, const NoticeChoice& n);

// Z74_R_F1: whether the card belongs in the notice of dismissals, with the
// sums.  A dismissal outside the period is reported from the latest
// dismissal of the period stored in SODRA2 (the others go to `others`);
// one inside it is computed: contributions and accruals of its window (its
// calendar quarter before 2010, its month from then on) and of the months
// after, the income derived from the contributions checked against the
// accrued income, the minimum-income floor, less what other dismissals of
// the window and of the window before reported.  `periodCalendar` is the
// calendar row of the period's first month (zeros when missing).
DismissalResult Z74_R_F1(const db::ZM01D_Rec& card, const NoticeChoice& n, const CompanyValues& c,
                         const db::KAL_Rec& periodCalendar, const CalendarOf& calendar, const std::set<int>& insuredTypes,
                         const EmployeeRows& rows);

struct HiringResult {
    bool listed = false;
    std::vector<int32_t> others;  // hire dates of earlier employments of the period (SODRA2), in key order
};

// ATA10_R_F1: whether the card belongs in the notice of hirings; the
// employee's other hirings of the period kept in SODRA2 are listed too.
HiringResult ATA10_R_F1(const db::ZM01D_Rec& card, const NoticeChoice& n, const std::vector<db::SODRA2_Rec>& reported);

// The first and last day of the dismissal window of a date, and of the
// window before it.
std::pair<int32_t, int32_t> dismissalWindow(int32_t dismissal);
std::pair<int32_t, int32_t> previousWindow(int32_t dismissal);

}  // namespace hr::sodra
