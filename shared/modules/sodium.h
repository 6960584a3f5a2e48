// Password hashing (libsodium): the functions the password store calls, from
// module sodium (modules/module.h).
#pragma once

#include "modules/module.h"

#include <sodium.h>

namespace mod {

struct Sodium {
    decltype(&::crypto_pwhash_str) crypto_pwhash_str;
    decltype(&::crypto_pwhash_str_verify) crypto_pwhash_str_verify;
    decltype(&::sodium_init) sodium_init;
    decltype(&::sodium_memzero) sodium_memzero;
};

inline const Sodium& sodium() { return table<Sodium>("sodium"); }

}  // namespace mod
