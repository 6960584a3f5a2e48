// Users and rights: what a row of VTEK means to a program of the suite.
#pragma once

#include "storage/context.h"
#include "tables/suite.h"

#include <QString>

namespace usr {

// Levels of a program's slot.
enum Level : uint8_t { L_VIEW = 0, L_ENTER = 1, L_DELETE = 2, L_ALL = 3, L_NONE = 4 };

// The level slot (1..25) of a program number; 0 when the program has none.
int levelSlot(int progId);
// The level and the extra choice of the program's slot; a program without a
// slot has level 4 ("Nieko") and extra 0.
uint8_t levelOf(const db::VTEK_Rec& r, int progId);
uint8_t extraOf(const db::VTEK_Rec& r, int progId);
// Whether a level refuses a request (1 insert, 2 change, 3 delete): level 0
// refuses insert and delete, level 1 delete, levels 2 and 3 nothing, and
// level 4 or any value no level has refuses everything.
bool levelRefuses(uint8_t level, int request);
// Position n (from 1) of the rights string read as a digit; blank is 0.
int rightsFlag(const db::VTEK_Rec& r, int pos);

// Whether a user is logged in (nobody logged in: no level restricts).
bool loggedIn();
// Level 0 only looks: a form opened for a change shows the record without
// letting it be edited (so does a level that allows nothing).  The one test
// of it for every form.
bool viewOnlyByLevel(int request);

// The rights test of the reference-list dispatcher: true = refused (message
// 6167 shown, its text left in MEM.MESSAGE).  request: 1 insert, 2 change,
// 3 delete.
bool VTEKAS(st::Context& ctx, int request);

}  // namespace usr
