/*
 * Hands the string's bytes as they are to the engine's MD5 hash.
 */
#include "framework/utils/MD5.h"

#include "engine/platform/Md5.h"

namespace cobrill {

std::string MD5::Md5Sum(const std::string& text) { return engine::Md5::Hash(text); }

}  // namespace cobrill
