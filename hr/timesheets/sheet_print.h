// The rows of the official monthly working-time sheet ("DARBO LAIKO
// APSKAITOS ŽINIARAŠTIS"): what one timesheet row or one group-sheet row
// prints day by day (worked, night and overtime hours, the marks, the
// break or condition hours), its month totals by kind, its absence slots,
// what it adds to the absence table and totals of its group, and what it
// adds to the per-object summary.  Everything is computed on rows already
// read (sheet_print_data.h reads them once for the month); nothing here
// touches a table or a window.
#pragma once

#include "storage/values.h"
#include "tables/employees.h"
#include "tables/worktime.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace hr {

// Which print a row is built for: the individual sheets (DTABEL, up to 20
// entries a day) or the work-group sheets (DGTABEL, entries 1-3 of five);
// the standard layout (three absence slots, three-line day cells) or the
// detailed one (five slots, the day's other code in the cell, the mark's
// hours); the detailed one with the new overtime (the day's other codes,
// up to four a day in the individual sheets and two in the group sheets,
// each on a line of its own in the cell, and the overtime on rest days, at
// night and on holidays, codes 97-99, as totals of their own).
enum class SheetSource : uint8_t { Individual, Group };
enum class SheetLayout : uint8_t { Standard, Detailed, NewOvertime };

// The company options the prints read (ZIM:STR_POZ).
struct SheetOptions {
    bool nightCounts = false;       // 75: night work on rest days and holidays is worked time (MEM.MIND_AMPR)
    bool vmMarks = false;           // 76: codes 10 and 11 print as the marks "V" and "M"
    bool noSearch = false;          // 39: a sheet without a linked schedule is matched to none
    bool companyOnAbsence = false;  // 110: the company schedule on leave and trip days
    bool smallType = false;         // 141: the standard layout's day cells in 5-point type
    bool byCollective = false;      // 29: work groups are collectives (list 9), else departments (list 2)
};

// One entry of a day: its working-time code (list 139) and hours h.mm.
struct DayEntry {
    int16_t code = 0;
    st::Decimal hours;
};
// A day's entries: most days have one to three, kept in the row itself.
using DayEntries = QVarLengthArray<DayEntry, 3>;

// One printed row's source, whichever table it came from.
struct SheetRow {
    int32_t dgrnn = 0;  // the linked schedule, 0 = none
    QString name;       // DTS:PVT / DTS2:PVT
    int16_t tn = 0;
    int16_t st = 0, kl = 0;  // the sheet's department and collective (group sheets: none)
    int32_t group = 0;       // DTS2:GRUPE
    int year = 0, month = 0;
    int position = 1;                   // ETAT_NR 1-4
    st::Decimal size;                   // ETATAS
    int16_t par = 0;                    // DTS:PAR / DTS2:PAREIGOS
    std::array<DayEntries, 31> days;    // the entries the print examines
    std::array<int16_t, 31> objects{};  // D_O
};
// The rows as the prints see them: a timesheet's entries up to its first
// code 0; a group sheet's entries 1-3 (4 and 5 change nothing).
SheetRow sheetRowOf(const db::DTABEL_Rec& r);
SheetRow sheetRowOf(const db::DGTABEL_Rec& r);

// What the month's run knows before its first row: read once, asked per
// row and day from memory.
struct SheetMonth {
    int year = 0, month = 0;
    SheetOptions options;
    // The month's schedules by number (and linked schedules of other months).
    std::map<int32_t, db::DTGRAF_Rec> schedules;
    // The company schedule of the month (IMONES_GRAFIKAS), if any.
    std::optional<db::DTGRAF_Rec> company;
    // The minutes of each schedule day's breaks (PERTRAUKOS' sum).
    std::map<int32_t, std::array<int64_t, 31>> breakMinutes;
    // The employee cards (ZM01A) by staff number.
    std::map<int, db::ZM01D_Rec> cards;
    // Leave and trip days of an employee's position (TAB_ATOST, TAB_KOMA),
    // bit d-1 for day d; position 0 stands for rows kept for every position.
    std::map<std::pair<int, int>, uint32_t> leaveOrTrip;
    // The absence codes (NEATVYK_ROD).
    std::set<int> absenceCodes;
    // Names of reference lists 2, 9, 33, 37, 38, 139 and 153.
    std::map<std::pair<int, int>, QString> names;
    // The header's day-type marks: "P" Saturday and Sunday, "S" a holiday
    // (which wins), blank for a day the month does not have.
    std::array<QString, 31> dayMarks;

    QString name(int list, int code) const;
    // The first two characters of a code's name in list 139.
    QString letters(int code) const;
    int days() const;
    bool leaveOrTripDay(int tn, int position, int day) const;
};

// NEATVYK_ROD: codes 8-22, 27-29, 31-35, 38, 39 and the non-zero codes of
// the absence types.
std::set<int> NEATVYK_ROD(const std::vector<int>& typeCodes);
// The day-type marks of a month from its holidays (day numbers).
std::array<QString, 31> dayTypeMarks(int year, int month, const std::set<int32_t>& holidays);

// MIN_MINUS: the minutes between two h.mm clock times, whatever their order;
// minutes above 59 are taken as they stand.
st::Decimal MIN_MINUS(st::Decimal a, st::Decimal b);
// A number of minutes as an h.mm value.
st::Decimal minutesAsHours(int64_t minutes);

// GRAF_VAL's answer: the schedule that stands for the row (none: blank
// schedule), the schedule number its breaks come from, the employed days
// of the month and the scheduled hours text.
struct RowSchedule {
    db::DTGRAF_Rec g{};  // the schedule buffer (cleared when none)
    bool found = false;
    int32_t breaksOf = 0;
    int firstDay = 1, lastDay = 31;
    QString hoursText;         // DGRVALANDOS
    bool noneMessage = false;  // the self-closing "no schedule" message is due
};
// The new-overtime print of the group sheets takes no rest days or holidays
// from the sheet's own codes.
RowSchedule GRAF_VAL(const SheetMonth& m, const SheetRow& r, SheetSource src, SheetLayout layout = SheetLayout::Standard);
// The self-closing message of a row without any schedule.
QString noScheduleText(int tn);

// The texts of a row's position: PAR_ (printed) and ES_PAR (exported).
struct RowPosition {
    QString printed, exported;
};
RowPosition positionTexts(const SheetMonth& m, const SheetRow& r, SheetSource src);

// The categories of worked time (object summary and TV2_ 1-9, 13-15):
// 1 days, 2 hours, 3 night, 4 overtime, 5 harmful conditions, 6 on duty at
// home, 7 on duty at work, 8 rest-day hours, 9 holiday hours, 13-15 the
// overtime on rest days, at night and on holidays (10-12 stay 0; the export
// carries 1-9).
struct SummaryEntry {
    int32_t st = 0;  // department, or the work group (whole)
    int32_t object = 0;
    int year = 0, month = 0;
    int tn = 0;
    QString objectName, stName, name, profession;
    std::array<st::Decimal, 15> worked{};
    std::array<QString, 3> absence;
    std::array<st::Decimal, 3> absenceDays{}, absenceHours{};
};
using SummaryKey = std::tuple<int32_t, int32_t, int, int, int>;
// QDARB: kept in key order (department or group, object, year, month,
// staff number).
using ObjectSummary = std::map<SummaryKey, SummaryEntry>;
// The export's opening lines after "OPEN" and one line of an entry.
std::vector<QStringList> summaryHeading();
QStringList summaryLine(const SummaryEntry& e);

// The columns of the absence table: column g (1-29, and 30-32 for the new
// overtime, codes 97-99) of a code, 0 for none; the heading of a column.
constexpr int kAbsenceColumns = 32;
int absenceColumn(int code);
QString absenceHeading(int column);

// One absence slot of a row: its letters, days and hours.
struct AbsenceSlot {
    QString letters;
    int days = 0;
    st::Decimal hours;
    QString daysText, hoursText;  // as printed
};

// What EIL_ZYMEJIMAI builds for one row.
struct SheetLine {
    // Per day: TV[d,1] (its lines joined by "\n"), TV[d,2], TV[d,3], VAL3.
    std::array<QString, 31> cell, second, mark;
    std::array<st::Decimal, 31> markHours{};
    // TV2_ 1-15 (10 stays 0) and the printed TV4_ 1-9, 13-15.
    std::array<st::Decimal, 15> totals{};
    std::array<QString, 15> totalTexts;
    std::vector<AbsenceSlot> absences;  // three or five
    // The row's part of the absence table: TV3_[g,1] and [g,2].
    std::array<int, kAbsenceColumns> columnDays{};
    std::array<st::Decimal, kAbsenceColumns> columnHours{};
};

// EIL_ZYMEJIMAI: the row built day by day from the first to the last
// employed day, with the schedule buffer `s` (the sheet's own rest days and
// holidays laid over it when it has no linked schedule, as the run does)
// and the employee's schedule of each day (DARBUOT_GRAF).  Adds the row's
// worked time and absences to the object summary when one is given.
SheetLine EIL_ZYMEJIMAI(const SheetMonth& m, const SheetRow& r, const RowSchedule& s, SheetSource src, SheetLayout layout,
                        ObjectSummary* summary = nullptr, const RowPosition& pos = {});

// The employee's schedule of each day (DARBUOT_GRAF): the schedule buffer,
// or the company schedule on a leave or trip day when the employee's choice
// or option 110 asks for it.
struct EmployeeDays {
    std::array<int16_t, 31> code{};
    std::array<st::Decimal, 31> hours{};
};
EmployeeDays DARBUOT_GRAF(const SheetMonth& m, const SheetRow& r, const db::DTGRAF_Rec& buffer);
// The days (bit d-1 for day d) DARBUOT_GRAF takes from the company schedule.
uint32_t companyScheduleDays(const SheetMonth& m, const SheetRow& r);

// The totals of a group of rows and their texts (VISO_SUM10, VISO_TXT10,
// TV3_ and VISOEND_TXT), printed by the group footer.  Every total prints
// whole, however many hours it holds.
struct GroupTotals {
    std::array<st::Decimal, 15> sums{};  // 1-10 and 13-15
    int rows = 0;
    std::array<int, kAbsenceColumns> columnDays{};
    std::array<st::Decimal, kAbsenceColumns> columnHours{};
    void add(const SheetLine& l);
    QString text(int k) const;  // VISO_TXT10[k], k 1-10, 13-15
    // SUMOS_VIRSV: "VP - h:mm  VN - h:mm  VŠ - h:mm" cut to `width`.
    QString overtimeLine(int width) const;
    QString columnDaysText(int g) const;
    QString columnHoursText(int g) const;  // VISOEND_TXT[g]
};

// The cell text of an h.mm value: "7:30" with minutes, "8" when whole, " "
// for 0.
QString cellHours(st::Decimal v);

// The title: "2024 METŲ SAUSIO MĖNESIO DARBO LAIKO APSKAITOS ŽINIARAŠTIS".
QString sheetTitle(int year, int month);

}  // namespace hr
