// Bringing an older data folder up to date at start-up: the layout
// conversions that rewrite a table still stored in an older record layout,
// and the one-time data migrations guarded by marker rows in the reference
// lists.  None of them asks the user anything, reports an error or stops
// the start; what each did is returned for the caller's log and the tests.
#pragma once

#include "program/migration.h"
#include "storage/context.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace hr::conv {

// ---------------------------------------------------------------- layout conversions

enum class Konv : uint8_t {
    Untouched,  // already in the current layout, missing, or in no layout we know
    Converted,  // rewritten into the current layout
    Failed,     // "CONV0001" could not be made or filled: the table is unchanged
};

struct KonvStep {
    QString label;  // the table ("DTABEL")
    Konv result;
};

// The temporary new-layout file of the conversions, in the working folder.
inline constexpr const char* kConvFile = "CONV0001";

// Group timesheets, timesheets and schedules, in this order; the first that
// fails ends the routine for this run.
std::vector<KonvStep> KONV_TAB(st::Context& ctx);
// Absence types.
std::vector<KonvStep> KONV_ATOIST(st::Context& ctx);
// Both routines: the start-up's call before the company record is probed.
std::vector<KonvStep> runEarlyConversions(st::Context& ctx);

// Records converted since the process started (the conversion window's
// count runs on from one table to the next).
int64_t konvCounter();

// ---------------------------------------------------------------- one-time migrations

using prog::Migr;

Migr ETAT_NR2011(st::Context& ctx);    // position numbers from 2011 (84/562)
Migr PRATOST_METAI(st::Context& ctx);  // vacation-entitlement years (83/130)
Migr PASKYR_TIPAS(st::Context& ctx);   // dismissed appointments (85/2)
Migr DGTAB_PVT(st::Context& ctx);      // names in group timesheets (83/220)
Migr SABLONAI(st::Context& ctx);       // document-template kinds (83/260)
Migr ABU_ETATAI(st::Context& ctx);     // position number 2 becomes 9 (85/19)
Migr ATOST_TIPAI(st::Context& ctx);    // absence-type flags (83/150)

// The hours of every timesheet and schedule from decimal hours to
// hours.minutes (7.50 becomes 7.30), marked by list 28, code 25.  The
// timesheet window runs it at its start; a new data folder carries the
// marker from the outset, its hours being hours.minutes already.
inline constexpr int kHoursMarkList = 28, kHoursMarkCode = 25;
inline constexpr const char* kHoursMarkName = "Darbo l. apskaita konvertuota";
Migr LAIK_PERSK(st::Context& ctx);

// The start-up's call after the frame's tables are opened: the five above
// from ETAT_NR2011 to SABLONAI, in that order.
std::vector<Migr> runMigrationsAfterOpen(st::Context& ctx);
// The start-up's call after the login: ABU_ETATAI, then ATOST_TIPAI.
std::vector<Migr> runMigrationsAfterLogin(st::Context& ctx);

}  // namespace hr::conv
