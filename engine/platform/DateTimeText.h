#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The stored date-time form "YYYY-MM-DDTHH:MM:SSZ" (UTC, to the second).
class DateTimeText {
public:
    static std::string NowUtc();
    /// Years 0000..9999; throws std::out_of_range outside them.
    static std::string Format(std::int64_t secondsSinceEpoch);
    /// Exactly the stored form with a valid calendar date; anything else gives nullopt.
    static std::optional<std::int64_t> Parse(std::string_view text);
};

}  // namespace engine
