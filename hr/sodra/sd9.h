// The 9-SD notice of a child-care leave: the leave's dates over the
// vacation rows of its order, the notice's individual and the printed
// notice "VIS_F9SD".
#pragma once

#include "hr/sodra/ffdata_12sd.h"
#include "report/band.h"
#include "storage/context.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"

#include <QString>

namespace hr::sodra {

// D1, D2, D3: the leave's first day, last day and cancellation date.
struct LeaveDates {
    int32_t from = 0, to = 0, cancelled = 0;
};

// Over the employee's vacation rows of the same order (order date, number
// and type) as `vacation`, read once by start: the earliest start, the
// latest end and the cancellation date of the last row that has one.
LeaveDates MAS25_DATES(st::Context& ctx, const db::ATOST_Rec& vacation);

// The notice's individual (IRASAS): the name given name first, the leave,
// the child's birth date and code.
SDFF sd9Line(const db::ZM01D_Rec& card, const LeaveDates& d, int32_t childBorn, const QString& childCode);

// What the notice's window leaves for the notice: its number, the child's
// birth date and identity code, and the print date.
struct Sd9Choice {
    QString number;  // 7
    int32_t childBorn = 0;
    QString childCode;  // 11
    int32_t printed = 0;
};

// What the printed notice shows besides the running state.
struct Sd9Print {
    QString company;      // the two name lines joined
    QString insurerCode;  // ZIM:DR_KOD
    QString address, phone, addressee;
    QString surname, givenName;                  // upper-cased
    QString personCode, childCode, certificate;  // one character a box
    LeaveDates dates;
    int32_t childBorn = 0, printed = 0;
    QString number;
    QString headPosition, headName, preparerPosition, preparerName;
};
Sd9Print sd9Print(st::Context& ctx, const db::ZIM14_Rec& company, const db::ZM01D_Rec& card, const LeaveDates& d,
                  const Sd9Choice& choice);

// The printed notice: one page, one detail band.
rpt::Layout VIS_F9SD(const Sd9Print& p);

}  // namespace hr::sodra
