// Mail to the SMTP server (libcurl): the functions the mail sender calls,
// from module curl (modules/module.h).
#pragma once

#include "modules/module.h"

// The library's type-checking wrapper of curl_easy_setopt is a macro that
// would call the linked function instead of the table's.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace mod {

struct Curl {
    decltype(&::curl_easy_cleanup) curl_easy_cleanup;
    decltype(&::curl_easy_init) curl_easy_init;
    decltype(&::curl_easy_perform) curl_easy_perform;
    decltype(&::curl_easy_setopt) curl_easy_setopt;
    decltype(&::curl_easy_strerror) curl_easy_strerror;
    decltype(&::curl_global_init) curl_global_init;
    decltype(&::curl_slist_append) curl_slist_append;
    decltype(&::curl_slist_free_all) curl_slist_free_all;
};

inline const Curl& curl() { return table<Curl>("curl"); }

}  // namespace mod
