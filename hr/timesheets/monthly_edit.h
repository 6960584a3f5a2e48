// The writes of the monthly sheets' editors: one event of a day through the
// cell editor, the deletion of a month's sheets or of one day of them, and
// the period edit of the matching sheets.  Sheets are read and written
// through DTALIAS, so the caller's DTABEL position stays where it was.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/worktime.h"

namespace hr {

// The hours a code chosen from the list brings: none for rest days and
// holidays, a day's 8.00 for any other code whose hours round to 0.
st::Decimal hoursAfterPick(int code, st::Decimal hours);

// ---------------------------------------------------------------- one event

enum CellMode : int { CELL_ADD = 1, CELL_CHANGE = 2, CELL_DELETE = 3 };

// What the cell editor holds when it writes.
struct CellEvent {
    int day = 0;
    int event = 0;  // the event changed or deleted (1..)
    int mode = CELL_ADD;
    int16_t code = 0;
    st::Decimal hours;
    int16_t object = 0;  // the day's work object (list 153), 0 none
};

// Applies the event to a sheet: an add goes after the day's last event and
// sets the day's object, a change rewrites its event and the object, a
// delete moves the later events up (the object goes with the only event).
// False when an add finds the day full (20 events) or the event is not there.
bool applyCellEvent(db::DTABEL_Rec& r, const CellEvent& e);

// Reads the sheet in the DTABEL buffer again into DTALIAS, by its key, and
// watches it: a later write fails when another station changed it since.
// False when the sheet is no longer stored.
bool rereadSheet(st::Context& ctx);

enum class CellWrite { Written, Failed, Changed, Refused, Invalid };
// Writes the event onto the sheet re-read by rereadSheet, through the
// watched update of DTALIAS.  Written: the DTABEL buffer takes the written
// sheet.  Changed: another station changed it; nothing is written, warning
// 38 is shown and the DTABEL buffer takes the stored version.  Failed: the
// update's warning was shown.  Refused: the day is full (or the event is
// not there); nothing is written.  Invalid: a value the cell editor refuses
// (a day the month lacks, code 0 or one not in list 139, hours VAL_GERA
// refuses or below 0, an object not in list 153); its message was shown and
// nothing is written.
CellWrite writeCellEvent(st::Context& ctx, const CellEvent& e);

// ---------------------------------------------------------------- a month's sheets

// Which of a month's sheets a window works on: 0 = any, except the
// position number of the deletion, which is always compared.
struct SheetFilter {
    int collective = 0;
    int unit = 0;
    int employee = 0;
    int duties = 0;       // the period edit only
    int post = 0;         // position number
    bool anyPost = true;  // false: `post` is compared even when 0
    st::Decimal size;     // size of the position, the period edit only; 0 any
};
bool sheetMatches(const db::DTABEL_Rec& r, const SheetFilter& f);

struct SheetRun {
    int done = 0;          // sheets changed or deleted
    int failed = 0;        // writes refused (each reported)
    bool refused = false;  // a value was refused before anything was written
};

// Deletes the month's matching sheets (day 0), or clears day `day` of them:
// its 20 events and its object.  Each sheet goes through RIUPDATE or
// RIDELETE of DTALIAS, which report their own failures.  A day the month
// does not have is refused.
SheetRun deleteSheets(st::Context& ctx, int year, int month, const SheetFilter& f, int day);

// The period edit: in every matching sheet of the month, days from..to
// (none when from > to) hold exactly one event, `code` with `hours`; the
// days' objects stay.  A failed write is reported (naming "DTABEL") and the
// run goes on.  A day the month does not have, code 0 or one not in list
// 139, or hours the window refuses write nothing (refused, with the
// window's message).
SheetRun editPeriod(st::Context& ctx, int year, int month, const SheetFilter& f, int from, int to, int16_t code,
                    st::Decimal hours);

}  // namespace hr
