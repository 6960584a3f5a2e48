// The repair of the fleet program's last-values work file at start: a file
// that another running program uses is left to it and the next free
// numbered name is taken ("kel_d001.dat" … "kel_d999.dat"); a damaged or
// missing file is made anew.
#pragma once

#include "storage/table.h"

#include <QString>

#include <memory>

class QLockFile;

namespace fleet {

// The lock that marks a work file as this program's while it runs.
struct WorkFileLock {
    std::shared_ptr<QLockFile> lock;
};

// Mode 1 (the one the program uses).  On success the table is closed, its
// file name (at most `length` characters) is in `name`, and the context's
// WorkFileLock holds the file until the context ends.  False after its
// message ("Sisteminė klaida. Kreipkitės į kūrėjus !") when no name can be
// opened or made: the program ends.
bool RAKTAI(st::Table& t, int mode, int length, QString& name);

}  // namespace fleet
