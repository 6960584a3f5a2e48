// What the timesheet prints read, read once for the month: the company's
// options, the schedules with their breaks, the employee cards, the leave
// and trip days, the absence types, the names of the reference lists and
// the holidays; the sheet rows of the month; and the prints' row filters,
// typed predicates over the employee choice of the options windows.
#pragma once

#include "hr/timesheets/sheet_print.h"
#include "storage/context.h"

#include <set>
#include <vector>

namespace hr {

// The employee choice of the options windows (ATA.TNA, ATA.ST, ATA.KKL) and
// the staff numbers of the prints' selection group (id 1, kind 6, group 1).
struct SheetChoice {
    int tn = 0, st = 0, kl = 0;
    std::set<int> group;
    // The process-wide choice and the station's group (GRUPES open).
    static SheetChoice current(st::Context& ctx);
    void store() const;  // tn, st and kl back into the process-wide values
};

// TAB_SPV2_R_F1: the department and collective when chosen, then the one
// employee, else the selection group when it is not empty.
bool TAB_SPV2_R_F1(const SheetChoice& c, const db::DTABEL_Rec& r);
// TAB_FILT: department and collective as numbers, 0 = any.
bool TAB_FILT(const QString& department, const QString& collective, const db::DTABEL_Rec& r);
// TAB_SPV2G_R_F1: the one employee, else the selection group when it is not
// empty; no department or collective.
bool TAB_SPV2G_R_F1(const SheetChoice& c, const db::DGTABEL_Rec& r);

// How reading the sheets ended: read to the end, the first read failed
// (standard warning 36: nothing can be printed), or a later one did (35:
// the rows read so far are printed).
enum class SheetRead : uint8_t { Done, NotOpened, Broken };
// The month's sheets that pass the filter, in key order of DTS:PVT_KEY.
std::vector<db::DTABEL_Rec> monthSheets(st::Context& ctx, int year, int month, const SheetChoice& c, SheetRead* how = nullptr);
// The group's sheets of the month that pass the filter.
std::vector<db::DGTABEL_Rec> groupSheets(st::Context& ctx, int year, int month, int32_t group, const SheetChoice& c,
                                         SheetRead* how = nullptr);

// Reads what the rows of the month need: the schedules of the month and the
// linked ones, their breaks, the cards and the leave and trip days of the
// staff numbers given, and the rest.  The tables are open on the context.
SheetMonth readSheetMonth(st::Context& ctx, int year, int month, const std::set<int32_t>& linked, const std::set<int>& staff);

// The month's public holidays (day numbers), one walk over SVENTINES.
std::set<int32_t> monthHolidays(st::Context& ctx, int year, int month);

// The tables the prints open (created when missing, PAVAD excepted).
std::vector<st::Table*> sheetPrintTables(st::Context& ctx, bool group);

}  // namespace hr
