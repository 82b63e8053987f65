/*
 * Checks that FloatToTime cuts off below hundredths, so 83.456 gives 01:23:45, and lets minutes
 * grow past two digits, as in 100:05:50.
 */
#include <gtest/gtest.h>

#include "race/flow/RUtils.h"

namespace {

TEST(RUtilsTest, FloatToTimeTruncatesToHundredths) {
    struct Case { float seconds; const char* text; };
    for (const Case& c : {Case{83.456f, "01:23:45"}, Case{0.0f, "00:00:00"}, Case{59.999f, "00:59:99"},
                          Case{60.0f, "01:00:00"}, Case{0.05f, "00:00:05"}, Case{6005.5f, "100:05:50"}})
        EXPECT_EQ(RUtils::FloatToTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
