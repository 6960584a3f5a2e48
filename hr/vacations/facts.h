// What the vacation computations know of one employee, read once: the card,
// the dated entitlement changes, the vacations with their day rows, the
// sick-leave certificates; and what they know of the company: the vacation
// types' accumulation classes, the public holidays, the new-rules date and
// the options.  The computations answer from these values alone; they read
// no table and keep no state between calls.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/absence.h"
#include "tables/employees.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace hr::vac {

// The day the working-day rules start: 1 July 2017.
int32_t newRulesStart();

// The accumulation class of each vacation type: 0 counts as time worked, 1
// (a stored 2 as well) does not; a type missing from the list counts 0.
struct TypeClasses {
    std::unordered_map<int, int> cls;
    int of(int type) const {
        auto it = cls.find(type);
        return it == cls.end() ? 0 : it->second;
    }
    // Whether the days of such a leave inside a working year reduce its
    // entitlement: never for annual and additional vacations.
    bool reducesAccrual(int type) const { return type != 0 && type != 1 && of(type) != 0; }
};

// The public holidays (dates whose SVENTINES name is not blank), sorted.
struct Holidays {
    std::vector<int32_t> days;
    bool contains(int32_t d) const;
    // The holidays in [from, to].
    int countIn(int32_t from, int32_t to) const;
};

// Company-wide inputs of one computation.
struct Company {
    TypeClasses types;
    Holidays holidays;
    int32_t newRules = 0;   // MEM.NAUJ_KODEKS; 0 = every day is under the new rules
    bool option91 = false;  // balances take the working year ending in the balance date's year
    int firstYear = 0;      // ZIM:REZERV2, the first year of the balance list (0 = none)
};

// One employee's rows, each list in the order of its key.
struct Employee {
    db::ZM01D_Rec card{};
    std::vector<db::PRATOST_Rec> changes;       // PRAT:DATA_KEY order
    std::vector<db::ATOST_Rec> vacations;       // ATO:TN_KEY order
    std::vector<db::BIULDAT_Rec> certificates;  // BDA:DATA_KEY order
    // The marked days (ATD:POZ 1) of each vacation's day calendar, by
    // ATO:ID, each list in date order.
    std::map<int32_t, std::vector<int32_t>> dayRows;
    const std::vector<int32_t>* daysOf(int32_t id) const {
        auto it = dayRows.find(id);
        return id == 0 || it == dayRows.end() || it->second.empty() ? nullptr : &it->second;
    }
};

// ---- the card's fields of a position (1 to 4; any other number reads the
// fourth position's fields, as the card routines do)
int32_t hireDate(const db::ZM01D_Rec& c, int position);
int32_t dismissalDate(const db::ZM01D_Rec& c, int position);
int32_t balanceDate(const db::ZM01D_Rec& c, int position);
st::Decimal storedBalance(const db::ZM01D_Rec& c, int position);
int yearlyOverride(const db::ZM01D_Rec& c, int position);  // AT_DN_SKn, 0 = not set
// The position's days-a-week field as typed (ZM0:SAV, SAV_2, SAV3, SAV4).
QString weekField(const db::ZM01D_Rec& c, int position);
// The working days a week of the position as a number: 0 or blank count 5.
int weekDays(const db::ZM01D_Rec& c, int position);
// Character 26 of ZM0:PAP4 is "1": the employee stays on calendar days.
bool calendarDaysCard(const db::ZM01D_Rec& c);

// ---- reading (each table once, by its key on the employee number)

// The company's inputs: ATOIST, SVENTINES (unless withHolidays is false),
// the company record (option 91 and the first year); newRules as given.
Company readCompany(st::Context& ctx, int32_t newRules, bool withHolidays = true);
// One employee's rows; `card` is the card as the caller holds it (an open
// card's unsaved values count).  PRATOST, ATOST, ATOSTD and BIULDAT are
Employee readEmployee(st::Context& ctx, const db::ZM01D_Rec& card);
// The rows of every employee with cards in [fromTn, toTn], each table read
// in one walk; the cards come from ZM01D.  For runs.
std::vector<Employee> readEmployees(st::Context& ctx, int fromTn, int toTn);

}  // namespace hr::vac
