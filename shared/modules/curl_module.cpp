// Module curl: links the library and gives its table.
#include "modules/curl.h"

namespace {

const mod::Curl kTable{
    .curl_easy_cleanup = &::curl_easy_cleanup,
    .curl_easy_init = &::curl_easy_init,
    .curl_easy_perform = &::curl_easy_perform,
    .curl_easy_setopt = &::curl_easy_setopt,
    .curl_easy_strerror = &::curl_easy_strerror,
    .curl_global_init = &::curl_global_init,
    .curl_slist_append = &::curl_slist_append,
    .curl_slist_free_all = &::curl_slist_free_all,
};

}  // namespace

SUITE_MODULE_TABLE(kTable)
