// A PDF file rewritten by qpdf (libqpdf), from module qpdf
// (modules/module.h): the library is mapped on the first call.
#pragma once

#include "modules/module.h"

#include <string>

namespace mod {

struct Qpdf {
    // `in` written anew into `out` with the author (UTF-8) in its document
    // information and, with an owner password, the protection; either may be
    // null.  False with the library's reason in *error.
    bool (*rewrite)(const char* in, const char* out, const char* author, const char* owner, std::string* error);
};

inline const Qpdf& qpdf() { return table<Qpdf>("qpdf"); }

}  // namespace mod
