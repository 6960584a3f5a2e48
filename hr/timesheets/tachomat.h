// The tachograph import: the month's workbook exported by the tachograph
// program becomes one line per driver in the work table TACHOMAT (hours and
// night hours of every day, with their totals), from which the loading makes
// timesheets.
#pragma once

#include "office/workbook.h"
#include "storage/context.h"
#include "storage/values.h"
#include "tables/worktime.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace hr {

// The sheet the tachograph program writes its table into.
inline const QString kTachoSheet = QStringLiteral("Sheet1");
// Where the lines start and how tall one driver's block is; the day columns
// X, AA, ... DJ lie three apart.
constexpr int kTachoFirstRow = 25;
constexpr int kTachoBlockRows = 4;
constexpr int kTachoDays = 31;
inline int tachoDayColumn(int day) { return 24 + 3 * (day - 1); }

// One day cell's text as hours.minutes: "08:30" and "8:30" give 8.30,
// "07:45:00" gives 7.45 (the seconds are dropped). A text without a colon is
// whole hours. False for a blank cell, which is no day.
bool VALANDOS(const QString& text, st::Decimal* hoursMinutes);

// One workbook row of 31 day cells into day column `column` (0 hours, 1
// night hours) of the line, with the line's totals: every non-blank hours
// cell counts a day.
void EILUTE(const office::Sheet& sheet, int row, int column, db::TACHOMAT_Rec& line);

// The lines of a workbook sheet, the employee number and name checked
// against the cards (a number without a card keeps the workbook's name and
// becomes 0).
std::vector<db::TACHOMAT_Rec> tachoLines(st::Context& ctx, const office::Sheet& sheet);

struct TachoImport {
    bool ok = false;
    int lines = 0;
    QString message;  // why nothing was imported
};

// IMPORTAS: reads the workbook at `path` and replaces every line of TACHOMAT
// with its lines. The table changes only when the whole workbook was read,
// it held at least one line and every line was written, in one transaction;
// otherwise the earlier lines stay and the message says why.
TachoImport IMPORTAS(st::Context& ctx, const QString& path);

struct TachoLoad {
    int loaded = 0;
    QStringList notLoaded;  // "line name – why", one per line left in the table
};

// SUKURTI: every line with an employee number becomes the employee's own
// schedule for the month (driving days worked, the others rest days) and a
// new timesheet (driving days as business trips with their hours and night
// hours, the other days by the employee's vacations and sick leave). Each
// line goes in one transaction with its removal from the table. A line
// whose timesheet already exists, whose number has no card or whose writing
// failed stays in the table and is named in notLoaded; its schedule is left
// as it was. `step` runs once per line tried.
TachoLoad SUKURTI(st::Context& ctx, int year, int month, const std::function<void()>& step = {});

}  // namespace hr
