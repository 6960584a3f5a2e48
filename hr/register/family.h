// The employee's family members: the list of the employee list and of the
// card, the rights wrapper, the member form, and the payroll program's saved
// monthly rows of children kept in step with the members (TVSAUGSEIM).
#pragma once

#include "storage/context.h"
#include "tables/employees.h"

#include <QString>

class QWidget;

namespace fm {
struct BrowseDecl;
}

namespace hr::reg {

// The report filter the family report prints (ATA.TNA).
int16_t& ATA_TNA();

// The payroll program's period and the months a change applies to.
struct FamilyPeriod {
    int mt = 0, mn = 0;        // the payroll's current year and month
    int metpr = 0, menpr = 0;  // "Pakeitimai galioja nuo"
    int metpb = 0, menpb = 0;  // "iki"
};
// The payroll's current period from list 13, code 1 (characters 1-4 the
// year, 6-7 the month), with "iki" the month after it; false when the row
// is missing.
bool payrollPeriod(st::Context& ctx, FamilyPeriod* p);

enum class FamilyChange { Insert, Change, Delete };
// The saved rows, the employee's payroll flags and the settings flag after
// a member (now `m`, its relation `savedGr` when the form opened) changed.
// Months are compared with their years; a failed write is reported.
void TVSAUGSEIM(st::Context& ctx, const db::SEIMA_Rec& m, const QString& savedGr, FamilyChange op, const FamilyPeriod& p);
// Character 9 of the settings row from "1" to "0".
void PAVADTVR(st::Context& ctx);
// Whether a payroll month already has saved rows.
bool monthHasRows(st::Context& ctx, int year, int month);

// The rights wrapper and the member form (request in the context).
void SEIMA_F_S(st::Context& ctx);
void SEIMA_F(st::Context& ctx);
// The family list "Šeimos nariai" of the employee in the context's ZM01D
// buffer (request 4 from the employee list).
int SEIMA_T(st::Context& ctx, QWidget* parent = nullptr);
// The list's declaration: the window's columns, or the card's.
fm::BrowseDecl familyDecl(st::Context& ctx, bool window);

// The family report of ATA_TNA() with its windows.
void startFamilyReport(st::Context& ctx, QWidget* parent);
// The record card of the employee in the context's ZM01D buffer with its
// windows (the employee list's "Spausdinti" / "Asmens kortelė").
void KORT_R_S(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace hr::reg
