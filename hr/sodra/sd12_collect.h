// The 12-SD collection: the periods in which employees' insurance is
// suspended, from the vacation records of the types marked for 12-SD and
// the unpaid incapacity certificates, into the shared list QSD12.
//
// The station that collects holds the list (the whole-table hold of the
// storage layer) until its list window closes; another station's
// collection meanwhile is refused and the list stays as it is.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"
#include "tables/employees.h"

#include <QString>

#include <vector>

namespace hr::sodra {

// What the period dialog leaves.
struct SD12Choice {
    QString kind;          // MEM.AT_TIPAS: "S" granted leave, "A" cancelled leave
    int32_t from = 0;      // MEM.LAIK_PR
    int32_t to = 0;        // MEM.LAIK_PAB
    int16_t employee = 0;  // the card's staff number; 0 the whole company
};

// The reason of an unpaid certificate's row.
inline constexpr int16_t kUnpaidCertificate = 16;

// A row's name: the given names, a blank and the surname, in capitals, cut
// to 35 characters (a one-word name begins with the blank).
QString sd12Name(const QString& cardName);

// The rows of the period, read once per table and range:
// - granted leave ("S") of a marked type starting within the period, or
//   cancelled leave ("A") interrupted within it, with its planned start
//   and end; an employee with a second position whose main position is not
//   dismissed has his leaves on different positions reduced to their
//   common days (two leaves starting on one day keep position order);
// - the unpaid certificates that overlap the period (reason 16);
// both of that employee only when `employee` is not 0, and never of a card
// marked as no longer used or missing.
std::vector<db::QSD12_Rec> F12SD_ROWS(st::Context& ctx, const SD12Choice& choice);

enum class SD12Fill {
    Written,        // QSD12 holds the rows and this window holds the list
    Empty,          // nothing collected: the list stays as it was, not held
    HeldElsewhere,  // another station's list is open: nothing changed
    Failed,         // the list could not be rewritten: nothing changed
};
struct SD12Result {
    SD12Fill fill = SD12Fill::Failed;
    int rows = 0;
    QString message;
};

// Holds the list, collects and replaces the rows in one transaction (other
// stations see the old rows or the new ones).  It counts a use of QSD12
// whatever the result (the caller gives it back with ui::unuseTable); after
// Written the list stays held by this window until the table closes.
SD12Result F12SD_COLLECT(st::Context& ctx, const SD12Choice& choice);

// The message of a refused collection.
QString sd12HeldText();

// QPRIEZ of a row's reason: 5 "01", 7 "03", 4 "04", 9 "05", 3 "06", an
// unpaid certificate "07", 10 "08", 11 "09", any other "99".
QString sd12Reason(int prz);

}  // namespace hr::sodra
