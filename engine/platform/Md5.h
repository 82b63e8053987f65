#pragma once
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    /// The digest of the bytes as given (UTF-8 text is hashed as its bytes), as 32 lower-case hex digits.
    static std::string Hash(std::string_view bytes);
};

}  // namespace engine
