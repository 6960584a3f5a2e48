// Module crypto: links the library and gives its table.
#include "modules/crypto.h"

namespace {

// The initializers follow the field order of mod::Crypto, as C++ demands. Taking each address here
// is what ties the module, not the program, to libcrypto.
const mod::Crypto kTable{
    .EVP_CIPHER_CTX_ctrl = &::EVP_CIPHER_CTX_ctrl,
    .EVP_CIPHER_CTX_free = &::EVP_CIPHER_CTX_free,
    .EVP_CIPHER_CTX_new = &::EVP_CIPHER_CTX_new,
    .EVP_DecryptFinal_ex = &::EVP_DecryptFinal_ex,
    .EVP_DecryptInit_ex = &::EVP_DecryptInit_ex,
    .EVP_DecryptUpdate = &::EVP_DecryptUpdate,
    .EVP_EncryptFinal_ex = &::EVP_EncryptFinal_ex,
    .EVP_EncryptInit_ex = &::EVP_EncryptInit_ex,
    .EVP_EncryptUpdate = &::EVP_EncryptUpdate,
    .EVP_aes_256_gcm = &::EVP_aes_256_gcm,
    .RAND_bytes = &::RAND_bytes,
};

}  // namespace

// Kept outside the unnamed namespace, which would hide the entry from dlsym.
SUITE_MODULE_TABLE(kTable)
