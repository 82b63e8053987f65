#pragma once
#include <cstdint>
#include <optional>

namespace engine {

/// Wall-clock time in whole UTC seconds since 1970, with an override for tests.
class Clock {
public:
    static std::int64_t NowUtcSeconds();
    static void SetNowOverride(std::optional<std::int64_t> secondsSinceEpoch);
};

}  // namespace engine
