/*
 * Pins down composite formatting: numbered items, alignment, escaped braces and numeric patterns,
 * with the same output whatever the locale. A table of pattern, arguments and expected text goes
 * through FormatList, and single checks cover the variadic Format and the brace-free FormatNumber.
 * Error tests separate a missing argument from a malformed item by exception type.
 */
#include <gtest/gtest.h>

#include "engine/platform/Formatter.h"

namespace engine {
namespace {

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(FormatterTest, FormatsItemsInTheFixedCulture) {
    // Rounding follows the decimal digits, not the binary value: the double 1.005 is stored
    // slightly below 1.005, yet gives 1.01. A negative value that rounds to zero loses its sign,
    // so -0.001 gives 0.00. The smallest 64-bit integer is included because its magnitude does not
    // fit the signed type.
    const FormatCase cases[] = {
        {"{0} of {1}", {3, 10}, "3 of 10"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0:00}", {7}, "07"},
        {"{0:00}", {123}, "123"},
        {"{0:00}:{1:00}", {1, 5.0f}, "01:05"},
        {"{1:D04}", {0, 42}, "0042"},
        {"{0:D4}", {-42}, "-0042"},
        {"{0:##,0}", {0}, "0"},
        {"{0:##,0}", {1000}, "1,000"},
        {"{0:##,0}", {1234567}, "1,234,567"},
        {"{0:##,0}", {-1234}, "-1,234"},
        {"{0:##,0}", {std::int64_t{-9223372036854775807 - 1}}, "-9,223,372,036,854,775,808"},
        {"{0:##,0}", {1234.5}, "1,235"},
        {"{0:0.00}", {0.5f}, "0.50"},
        {"{0:0.00}", {2.675f}, "2.68"},  // float read as 7 digits, then halves away from zero
        {"{0:0.00}", {0.125}, "0.13"},
        {"{0:0.00}", {-0.125}, "-0.13"},
        {"{0:0.00}", {1.005}, "1.01"},
        {"{0:0.00}", {-0.001f}, "0.00"},
        {"{0:0.00}", {99.999f}, "100.00"},
        {"{0:0.00}", {12}, "12.00"},
        {"{0:0.000}", {1.0f / 3.0f}, "0.333"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:#}", {0}, ""},
        {"{0:0%}", {0.25f}, "25%"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{0:N2}", {1234.5f}, "1,234.50"},
        {"{0:F2}", {3.14159}, "3.14"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:X2}", {255}, "FF"},
        {"{0}", {true}, "True"},
        {"{0} {1}", {false, 0.1f}, "False 0.1"},
        {"{0}", {std::string("text")}, "text"},
        {"{0}", {95.5}, "95.5"},
        {"{{{0}}} }}{{", {7}, "{7} }{"},
        {"[{0,5}] [{0,-5}]", {42}, "[   42] [42   ]"},
        {"no items", {}, "no items"},
    };
    for (const auto& c : cases) EXPECT_EQ(Formatter::FormatList(c.pattern, c.args), c.expected) << c.pattern;
    EXPECT_EQ(Formatter::Format("{0}: {1:##,0} coins, {2:0.00} km", "Ann", 12500, 1.234f), "Ann: 12,500 coins, 1.23 km");
}

TEST(FormatterTest, RejectsBrokenItemsAndMissingArguments) {
    // One argument makes 0 the sole valid index, so {1} is well formed but out of range.
    EXPECT_THROW(Formatter::Format("{1}", 5), std::out_of_range);
    EXPECT_THROW(Formatter::Format("{0}"), std::out_of_range);
    for (const char* bad : {"{0", "}", "{x}", "{}", "{0,x}", "a } b"}) {
        EXPECT_THROW(Formatter::Format(bad, 1), std::invalid_argument) << bad;
    }
    // D accepts integers; a float is refused rather than rounded, while the 0.00 pattern above
    // does take the integer 12.
    EXPECT_THROW(Formatter::Format("{0:D2}", 1.5f), std::invalid_argument);
}

TEST(FormatterTest, FormatsStandaloneNumbers) {
    EXPECT_EQ(Formatter::FormatNumber(std::int64_t{1234567}, "##,0"), "1,234,567");
    EXPECT_EQ(Formatter::FormatNumber(0.5f, "0.00"), "0.50");
}

}  // namespace
}  // namespace engine
