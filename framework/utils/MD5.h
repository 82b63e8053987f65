#pragma once
#include <string>

namespace cobrill {

class MD5 {
public:
    /// The digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Sum(const std::string& text);
};

}  // namespace cobrill
