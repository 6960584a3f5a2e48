// Work-file repair at start: a work table that cannot be opened is thrown
// away and made anew.
#pragma once

#include "storage/table.h"

namespace prog {

// Returns with the table closed and openable (true), or after its message
// when the program must end (false).  Mode 1: a work file that may be
// thrown away.
bool BYLOS_TAISYMAS(st::Table& t, int mode = 1);

// After a failed open: when the fault is the database's, not the table's
// (a file that is no database or is cut short, a broken lock file, a server
// that does not answer), its message, naming the database and the engine's
// text, is shown and the answer is true.  Nothing is removed or made anew.
// A missing data folder is left to the callers' own messages.
bool databaseFault(st::Table& t);

// The notice shown while a work file is made anew.
struct NoticeWindow {
    NoticeWindow(const QString& label, const QString& name);
    ~NoticeWindow();
    NoticeWindow(const NoticeWindow&) = delete;
    NoticeWindow& operator=(const NoticeWindow&) = delete;
};

// Throws the work table away and makes it anew, empty and closed (its
// directory too when it is the default work directory "c:\temp\"): 0, or
// the error code that kept it from being made.
int remakeWorkFile(st::Table& t);
// The message of a work file that could not be made (the code
// remakeWorkFile answered).
void remakeFailed(st::Table& t, int code);

}  // namespace prog
