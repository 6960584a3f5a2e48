// The store of a station that a two-process test starts as a program of its
// own: its first five arguments are the backend ("sqlite" or "pg"), the
// working folder, the work folder, the PostgreSQL connection and the owner
// password, as the test passes them from its installation's settings.
#pragma once

#include "storage/store.h"

#include <cstring>

namespace testing_support {

inline st::StoreConfig stationStore(char** argv) {
    st::StoreConfig cfg;
    cfg.backend = std::strcmp(argv[1], "pg") == 0 ? st::Backend::PostgreSQL : st::Backend::SQLite;
    cfg.workingDir = QString::fromLocal8Bit(argv[2]);
    cfg.workDir = QString::fromLocal8Bit(argv[3]);
    cfg.conninfo = QString::fromLocal8Bit(argv[4]);
    cfg.ownerPassword = QString::fromLocal8Bit(argv[5]);
    return cfg;
}

}  // namespace testing_support
