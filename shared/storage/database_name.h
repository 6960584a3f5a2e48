// The database of a store as messages name it.
#pragma once

#include "storage/store.h"

namespace st {

// Its file, or the server (the connection string without a password).
QString databaseName(const Store& s, StoreKind kind);

}  // namespace st
