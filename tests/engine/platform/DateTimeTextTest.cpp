/*
 * Checks the conversion between seconds since 1970 and the fixed text form YYYY-MM-DDTHH:MM:SSZ.
 * Valid pairs are run in both directions, near misses have to give nullopt, and the current time
 * is read once with a fixed clock and once with the real one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTimeText.h"

namespace engine {
namespace {

TEST(DateTimeTextTest, FormatsAndParsesUtcSeconds) {
    // The rows cover a time before 1970, the leap day of 2000, the day after 28 February in 2100,
    // which is no leap year, and the first and last second of the four-digit years.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {1767225599, "2025-12-31T23:59:59Z"},
        {4107542400, "2100-03-01T00:00:00Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {-62167219200, "0000-01-01T00:00:00Z"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DateTimeText::Format(seconds), text);
        EXPECT_EQ(DateTimeText::Parse(text), seconds) << text;
    }
    // One second past the last row would need a five-digit year.
    EXPECT_THROW(DateTimeText::Format(253402300800), std::out_of_range);
}

TEST(DateTimeTextTest, ParseRefusesAnythingButTheStoredForm) {
    for (const char* bad : {"", "2024-01-01", "2024-01-01T00:00:00", "2024-01-01 00:00:00Z",
                            "2024-01-01T00:00:00+01:00", "2024-1-01T00:00:00Z", "2024-13-01T00:00:00Z",
                            "2024-00-10T00:00:00Z", "2023-02-29T00:00:00Z", "2100-02-29T00:00:00Z",
                            "2024-04-31T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:60:00Z",
                            "2024-01-01T00:00:60Z", "-024-01-01T00:00:00Z", "2024-01-01T00:00:00Zjunk",
                            "12/27/2026 16:00:00"}) {
        EXPECT_EQ(DateTimeText::Parse(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(DateTimeText::Parse("2024-02-29T12:30:45Z"), 1709209845);
}

TEST(DateTimeTextTest, NowFollowsTheClockOverride) {
    // 1000 s is 16 minutes and 40 seconds.
    Clock::SetNowOverride(1000);
    EXPECT_EQ(DateTimeText::NowUtc(), "1970-01-01T00:16:40Z");
    // The override outlives the call, so it is removed to bring back the system clock. The 5 s
    // margin allows for the time between the two readings.
    Clock::SetNowOverride(std::nullopt);
    const auto real = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(*DateTimeText::Parse(DateTimeText::NowUtc())), static_cast<double>(real), 5.0);
}

}  // namespace
}  // namespace engine
