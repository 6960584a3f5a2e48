// The sealing of stored mail passwords (OpenSSL's libcrypto): the functions
// it calls, from module crypto (modules/module.h).
#pragma once

#include "modules/module.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace mod {

struct Crypto {
    decltype(&::EVP_CIPHER_CTX_ctrl) EVP_CIPHER_CTX_ctrl;
    decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free;
    decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new;
    decltype(&::EVP_DecryptFinal_ex) EVP_DecryptFinal_ex;
    decltype(&::EVP_DecryptInit_ex) EVP_DecryptInit_ex;
    decltype(&::EVP_DecryptUpdate) EVP_DecryptUpdate;
    decltype(&::EVP_EncryptFinal_ex) EVP_EncryptFinal_ex;
    decltype(&::EVP_EncryptInit_ex) EVP_EncryptInit_ex;
    decltype(&::EVP_EncryptUpdate) EVP_EncryptUpdate;
    decltype(&::EVP_aes_256_gcm) EVP_aes_256_gcm;
    decltype(&::RAND_bytes) RAND_bytes;
};

inline const Crypto& crypto() { return table<Crypto>("crypto"); }

}  // namespace mod
