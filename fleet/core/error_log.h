// The error log of a failed file operation of the fuel posting: three lines
// appended to the suite's shared log "..\dat\log_hist.dat".
#pragma once

#include "storage/context.h"

#include <QString>

#include <cstdint>

namespace fleet {

// Does nothing when the context's last operation succeeded.  Otherwise
// appends, in one write that no other program's lines come between: the
// program name, the user and computer, the date, the time, the operation
// (1 ADD, 2 PUT, 3 DELETE, 4 GET), the place and the error text separated by
// "|"; the table name in upper case; the record image.  A log that cannot be
// written is said so ("SISTEMOS KLAIDA pildant ErrorLog!| Klaida:"); the
// caller's error and transaction are left as they were either way.
void KLAIDAIRASANT_LOG(st::Context& ctx, const QString& image, const QString& place, const QString& table, uint8_t operation,
                       uint8_t second = 1);

// The three lines as they are written (without line ends).
QStringList errorLogLines(const QString& image, const QString& place, const QString& table, uint8_t operation,
                          const QString& errorText, const QDateTime& at);

}  // namespace fleet
