/*
 * Compares Md5::Hash with known digests, written as 32 lowercase hexadecimal digits.
 */
#include <gtest/gtest.h>

#include "engine/platform/Md5.h"

namespace engine {
namespace {

// Lengths matter as well as content. Padding adds at least nine bytes to a text, so the
// 62-character case grows to 71 and spills into a second 64-byte block, and the 80-character case
// exceeds one block by itself.
TEST(Md5Test, MatchesReferenceDigests) {
    // The RFC 1321 test suite, and a non-ASCII text hashed as its UTF-8 bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "8a669e9418750c81ab90ae159a8ec410"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(Md5::Hash(text), digest) << text;
}

}  // namespace
}  // namespace engine
