// The pay sheets of one work group's month, from its group sheet:
// TABGRUP_R, the piece-rate pay sheet "VIENETINIO DARBO UŽMOKESČIO
// ŽINIARAŠTIS" ("VIS_vienetinio_DU_zin": hours of each day, the month's
// worked, rest-day, night and overtime hours, the pay at the tariff rate and
// its difference from the row's fixed pay part), and TABGRUP_R2, the
// field-allowance sheet ("VIS_lauko_priedai": the mobile-work days and the
// allowance they earn, capped at half of the fixed pay part).  Each reads
// the group's rows and what they need once, computes the rows headless and
// prints them through the band engine; the period and approver come from
// the window "Laikotarpis" (TABGRUP_R_F).
#pragma once

#include "hr/timesheets/sheet_print_data.h"
#include "report/run.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace hr {

inline const QString kPaySheetTitle = QStringLiteral("VIS_vienetinio_DU_zin");
inline const QString kAllowanceSheetTitle = QStringLiteral("VIS_lauko_priedai");

// One printed row: the employee, the tariff, the day cells TV_ (worked,
// night and overtime hours h.mm; the allowance sheet fills only the first)
// and the values VISOGALE 1-12.
struct PayRow {
    int tn = 0;
    QString name;
    int category = 0;
    st::Decimal rate;
    std::array<std::array<st::Decimal, 3>, 31> days{};
    std::array<st::Decimal, 12> v{};
};

// TABGRUP_R's row: entries 1-3 of each day; codes 3, 40, 23 and 5 are
// worked (5 also rest-day hours), 1 night, 2 overtime.  "Viso dienų" counts
// the days with a worked entry, not the entries.  The pay is the decimal
// hours (VAL_KONV100) times the rate, the night and overtime supplements
// half of that, each rounded to cents half away from zero.
PayRow TABGRUP_R_row(const db::DGTABEL_Rec& r, const QString& name, int category, st::Decimal rate);
// TABGRUP_R2_F1: a row with code 40 in entry 1, 2 or 3 of any day.
bool TABGRUP_R2_F1(const db::DGTABEL_Rec& r);
// TABGRUP_R2's row: the LP hours of each day, the days with an LP entry,
// the fixed part and its half, the day's amount (15 % of the month's
// calendar amount KAL:PMI), the allowed allowance (the days times the
// day's amount) and the payable one (the smaller of the allowed and the
// half).
PayRow TABGRUP_R2_row(const db::DGTABEL_Rec& r, const QString& name, int category, st::Decimal rate, st::Decimal pmi);

// The running totals of the rows printed so far: VISO_SUM 1-5 (h.mm sums,
// the day count a plain one) and the money columns.
struct PayTotals {
    std::array<st::Decimal, 12> v{};
    void add(const PayRow& r, bool allowance);
};

// What the run reads once: the group's rows of the month (in staff number
// and position order), the employees' names and categories, the tariff
// rates, the calendar amount, the group's reference row, the signatory
// names, the company name and the day marks.
struct PaySheetData {
    std::vector<db::DGTABEL_Rec> rows;
    std::map<int, std::pair<QString, int>> employees;  // staff number: name, category
    std::map<int, st::Decimal> rates;                  // category: TKA:TKF
    st::Decimal pmi;                                   // KAL:PMI of the month, 0 without its row
    QString groupName, performer, performerLong;       // the group's row: name, STR1, STR1+STR2+STR3
    QString company;                                   // ZIM:IP and ZIM:IP2 joined
    QString approverPosition, approverName;            // lists 37 and 38
    std::array<QString, 31> dayMarks;
    SheetRead how = SheetRead::Done;
};
PaySheetData readPaySheet(st::Context& ctx, int32_t group, int year, int month, bool allowance);

// What the window "Laikotarpis" leaves (MEM.LAIK_PR, MEM.LAIK_PAB; the
// approver is MEM.KOD_PAR1, MEM.KOD_PAV1).
int32_t worksFrom();
int32_t worksTo();
void setWorksPeriod(int32_t from, int32_t to);

struct PaySheetPrint {
    int32_t group = 0;
    int year = 0, month = 0;
    bool allowance = false;  // TABGRUP_R2
};
struct PaySheetResult {
    rpt::RunResult run;
    bool viewFailed = false;  // warning 36 shown, nothing printed
};
// The sheet under the host's progress window and preview (the window has
// run before).  No row: no preview.
PaySheetResult printPaySheet(st::Context& ctx, rpt::Host& host, const PaySheetPrint& p);

// The bands of both sheets (tabgrup_r_layout.cpp).
struct PaySheetState {
    const PaySheetData* data = nullptr;
    int year = 0, month = 0;
    int32_t group = 0;
    QString heading;  // ANTRASTESEILUTE
    int number = 0;   // SKAITLIUKAS
    PayRow row;
    PayTotals totals;          // of the rows printed so far
    int32_t from = 0, to = 0;  // the works' period
};
rpt::Layout paySheetLayout(bool allowance, const PaySheetState* cur);

}  // namespace hr
