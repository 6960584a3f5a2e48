// The 14-SD collection: the notice's lines (SODRA14) made anew from the
// employee cards, with the date and mode of the collection in the
// parameter row (list 83, code 210), and the pick list of a correction in
// the workstation's QGRUP.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"
#include "tables/employees.h"

#include <QString>

namespace hr::sodra {

inline constexpr int kSd14ParamList = 83, kSd14ParamCode = 210;

// What the collection window leaves: the date of a full notice and the
// correction mark.
struct SD14Choice {
    int32_t date = 0;         // MEM.LAIK_PAB1
    bool correction = false;  // MEM.NAUJI_DAL
};

// A full notice takes a card on the staff counts that was not dismissed
// before the date (a blank date takes every one of them).
bool sd14Takes(const db::ZM01D_Rec& card, int32_t date);

// The notice's line of a card: the profession code cut to its first four
// characters.
db::SODRA14_Rec sd14Line(const db::ZM01D_Rec& card);

struct SD14Result {
    bool ok = false;
    int lines = 0;
    QString message;  // why nothing changed
};

// SD14_SUR after the window: a full notice takes the cards by name that
// sd14Takes; a correction the marked lines of QGRUP in stored order (a card
// no longer found gives its staff number alone).  SODRA14 and the parameter
// row change together in one transaction, so every station sees the old
// notice or the new one; a failure leaves both as they were.
SD14Result SD14_COLLECT(st::Context& ctx, const SD14Choice& choice);

// The correction's pick list: QGRUP made anew, writing denied to others,
// with a line (staff number and name, nothing marked) for every card a
// full notice of `date` takes, in name order.  False when the work file
// cannot be made (another window of this workstation holds it).
bool SD14_PICKS(st::Context& ctx, int32_t date);

// SD14_ED: with request 2 flips the mark of the pick-list line in the
// QGRUP buffer and writes it back; any other request does nothing.
void SD14_ED(st::Context& ctx, int request);

// The parameter row as the list shows it: the date of the last collection
// and whether it was a correction (a missing row: 0 and false).
struct SD14Params {
    int32_t date = 0;
    bool correction = false;
};
SD14Params sd14Params(st::Context& ctx);

}  // namespace hr::sodra
