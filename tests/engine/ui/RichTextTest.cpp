/*
 * Puts a table of tagged strings through RichText::Parse and compares the text and colour of the
 * runs that come back, in order. A tag with a bad colour or without its partner is expected as
 * plain text inside a run. Each row becomes a test of its own, named after the row, and a last
 * test checks what Strip leaves.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

const Color kBase = Color::white;
const Color kGold(1, 241 / 255.0f, 177 / 255.0f, 1);
const Color kGreen(152 / 255.0f, 1, 14 / 255.0f, 1);
// The last two digits of #FF000080 are the alpha byte: 0x80 is 128.
const Color kHalfRed(1, 0, 0, 128 / 255.0f);

struct Case {
    const char* name;
    const char* text;
    std::vector<RichText::Run> runs;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, Runs) {
    const Case& c = GetParam();
    auto runs = RichText::Parse(c.text, kBase);
    // Stops on a different count, since the loop indexes c.runs with positions taken from runs.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.name << " run " << i;
        EXPECT_EQ(runs[i].color, c.runs[i].color) << c.name << " run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        Case{"plain", "3/6", {{"3/6", kBase}}},
        Case{"six digits", "2/3 <color=#fff1b1>LAP</color>", {{"2/3 ", kBase}, {"LAP", kGold}}},
        Case{"eight digits", "<color=#FF000080>x</color>y", {{"x", kHalfRed}, {"y", kBase}}},
        Case{"nested", "<color=#fff1b1>a<color=#98ff0eff>b</color>c</color>",
             {{"a", kGold}, {"b", kGreen}, {"c", kGold}}},
        Case{"line break inside", "best\n <color=#98ff0eff>1:02.50</color>", {{"best\n ", kBase}, {"1:02.50", kGreen}}},
        Case{"bad colour", "<color=#12>x</color>", {{"<color=#12>x</color>", kBase}}},
        Case{"not closed", "a<color=#fff1b1>b", {{"a<color=#fff1b1>b", kBase}}},
        Case{"stray close", "a</color>b", {{"a</color>b", kBase}}},
        Case{"close before open", "</color><color=#fff1b1>x", {{"</color><color=#fff1b1>x", kBase}}},
        Case{"one of two closed", "<color=#fff1b1>a<color=#98ff0eff>b</color>",
             {{"<color=#fff1b1>a", kBase}, {"b", kGreen}}},
        Case{"unknown tag and lone bracket", "<b>x</b> 3 < 4 >", {{"<b>x</b> 3 < 4 >", kBase}}},
        Case{"unterminated tag", "x <color=#fff1b1", {{"x <color=#fff1b1", kBase}}},
        Case{"empty", "", {}},
        Case{"cyrillic and cjk", "<color=#fff1b1>Круг</color> 圈", {{"Круг", kGold}, {" 圈", kBase}}}),
    [](const auto& testInfo) {
        // GoogleTest accepts letters, digits and underscores here, so "six digits" becomes
        // "six_digits". Two rows must not end up with the same name.
        std::string n = testInfo.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RichTextTest, StripRemovesOnlyValidTags) {
    // The closed colour pair goes, while <b> stays as plain text.
    EXPECT_EQ(RichText::Strip("<color=#EE1133>Wrong way</color> <b>"), "Wrong way <b>");
}

}  // namespace
