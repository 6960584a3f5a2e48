// Named positions (counted from 1) of the company option string
// `ZIM:STR_POZ` and of the user's rights flags `VTK:MTEIS`, and reading a
// position of either.
#pragma once

#include "storage/values.h"

namespace db {

// ZIM:STR_POZ, one character per option ("1" = on).
namespace opt {
constexpr int SelfClosingWaits = 26;          // a self-closing message that was not told to close waits for the user
constexpr int UserMessages = 27;              // messages between users are on
constexpr int ScheduleGroupOption = 29;       // an option of schedules and group timesheets
constexpr int TimesheetWithoutSchedule = 39;  // tested when a timesheet naming no schedule is printed
constexpr int PriceDecimals = 42;             // decimal places of prices, one digit; "0" means 3
constexpr int TimesheetPrintSetting = 75;     // a digit the timesheet printouts take over as a setting
constexpr int TimesheetPrintVariant = 76;     // a digit selecting a variant of the timesheet printouts
constexpr int NightHours = 77;                // night hours are counted between ZIM:NAK_PRL and ZIM:NAK_PBL
constexpr int DocumentOption = 78;            // an option of document generation
constexpr int OrdersContractsOption = 80;     // an option of HR orders and contracts
constexpr int SignSavedPdf = 82;              // PDF files saved or sent from the preview may be signed
constexpr int VacationOption = 91;            // an option of the vacation computations
constexpr int DpasPrintOption = 100;          // an option of the DPAS printouts
constexpr int PdfCreation = 106;              // a setting of PDF creation (blank or "0" against any other value)
constexpr int TimesheetOption = 110;          // an option of timesheets, which an employee's card can also set
constexpr int MarkAbsencesInGroups = 121;     // sick leave, vacations and trips are marked in group timesheets
constexpr int SecondContractForm = 130;       // contracts print on the second form
constexpr int List7FromPavadps = 137;         // names of list 7 are read from PAVADPS
constexpr int Spv2Option = 141;               // an option of TAB_SPV2 and TAB_SPV2G
constexpr int MonthlyTimesheetOption = 150;   // an option of the monthly timesheet form
}  // namespace opt

// VTK:MTEIS, one character per position (mostly "1" = forbidden).
namespace right {
constexpr int OthersDocuments = 40;   // "2": may not work on documents another user entered
constexpr int TimesheetWindows = 44;  // a right of the timesheet windows
constexpr int AtStart1 = 46;          // rights applied at start
constexpr int AtStart2 = 51;
constexpr int ReferenceItems = 86;    // "1": may not insert, change or delete reference-list entries
constexpr int OrdersContracts = 126;  // HR-order and contract forms
constexpr int Vacations = 127;        // vacation forms
constexpr int Family = 128;           // family form
constexpr int SickLeave = 129;        // sick-leave form
constexpr int Trips = 130;            // business-trip forms
constexpr int StaffRecords = 131;     // inventory, qualification, incentives, hygiene forms; "1" leaves only change
constexpr int EmployeeCard = 132;     // a right of the employee card
}  // namespace right

// The character at a position counted from 1; a blank past the end.
template <int N>
QChar positionOf(const st::Str<N>& s, int position) {
    if (position < 1 || position > N) return QLatin1Char(' ');
    return st::fromCp1257(s.data() + position - 1, 1).at(0);
}
template <int N>
bool positionOn(const st::Str<N>& s, int position, QChar on = QLatin1Char('1')) {
    return positionOf(s, position) == on;
}
template <int N>
void setPosition(st::Str<N>& s, int position, QChar c) {
    if (position < 1 || position > N) return;
    QByteArray b = st::toCp1257(QString(c));
    s.data()[position - 1] = b.isEmpty() ? ' ' : b[0];
}

}  // namespace db
