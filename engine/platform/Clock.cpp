/*
 * Gives the system clock's time, or a fixed value while an override is set.
 */
#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> hasOverride{false};
std::atomic<std::int64_t> overrideSeconds{0};
}  // namespace

std::int64_t Clock::NowUtcSeconds() {
    if (hasOverride.load()) return overrideSeconds.load();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetNowOverride(std::optional<std::int64_t> secondsSinceEpoch) {
    // The value is stored before the flag, so a reader that sees the flag also finds the value.
    if (secondsSinceEpoch) overrideSeconds.store(*secondsSinceEpoch);
    hasOverride.store(secondsSinceEpoch.has_value());
}

}  // namespace engine
