// Module sodium: links the library and gives its table.
#include "modules/sodium.h"

namespace {

const mod::Sodium kTable{
    .crypto_pwhash_str = &::crypto_pwhash_str,
    .crypto_pwhash_str_verify = &::crypto_pwhash_str_verify,
    .sodium_init = &::sodium_init,
    .sodium_memzero = &::sodium_memzero,
};

}  // namespace

SUITE_MODULE_TABLE(kTable)
