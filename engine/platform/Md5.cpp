/*
 * Computes an MD5 digest with OpenSSL's EVP interface and spells it out in hexadecimal.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace engine {

std::string Md5::Hash(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The steps run in order and stop at the first failure; the unique_ptr frees the context on
    // the throwing path too.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        throw std::runtime_error("MD5 is not available");
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x0f becomes "0f", so leading zeros are kept.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace engine
