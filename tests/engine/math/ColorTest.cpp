/*
 * Checks colour parsing, hex output, byte conversion, HSV and arithmetic. Float colours are mostly
 * compared after conversion to Color32, which rounds to whole bytes and so absorbs small float
 * errors. The parsing, writing and HSV tests therefore rely on the conversion test holding as
 * well.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {
namespace {

TEST(Color, ParsesHtmlStrings) {
    struct Case { const char* text; Color32 expected; };
    // In the short forms each digit is doubled: A becomes AA (170) and 8 becomes 88 (136). Names
    // ignore case, and alpha is 255 when it is not given.
    const Case ok[] = {
        {"#FF0000", {255, 0, 0, 255}},  {"#00ff7f", {0, 255, 127, 255}}, {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#F0A", {255, 0, 170, 255}},   {"#F0A8", {255, 0, 170, 136}},   {"red", {255, 0, 0, 255}},
        {"White", {255, 255, 255, 255}}, {"grey", {128, 128, 128, 255}}, {"#FFFFFF00", {255, 255, 255, 0}},
    };
    for (const auto& c : ok) {
        Color out;
        ASSERT_TRUE(Color::TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(Color32(out), c.expected) << c.text;
    }
    const char* bad[] = {"", "#", "FF0000", "#FF000", "#GG0000", "#FF00000", "notacolour", "#FF0000 "};
    for (const char* text : bad) {
        // Starts from a recognisable colour to show that a failed parse leaves the output
        // untouched.
        Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(Color::TryParseHtmlString(text, out)) << text;
        EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << text;
    }
}

TEST(Color, WritesUpperCaseHexThatParsesBack) {
    Color c(1.0f, 0.5f, 0.0f, 0.25f);
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80. Below, the alpha 0.25 gives 63.75, which rounds
    // to 64, hex 40.
    EXPECT_EQ(Color::ToHtmlStringRGB(c), "FF8000");
    EXPECT_EQ(Color::ToHtmlStringRGBA(c), "FF800040");
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(2.0f, -1.0f, 0.0f)), "FF0000");
    Color back;
    ASSERT_TRUE(Color::TryParseHtmlString("#" + Color::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), back));
    EXPECT_EQ(Color32(back), Color32(51, 102, 153, 204));
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    EXPECT_EQ(Color32(Color(0.5f, 1.5f, -0.2f, 1.0f / 255.0f)), Color32(128, 255, 0, 1));
    Color c = Color32(255, 0, 51, 255);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    // Every byte value must survive the trip through float and back, so a conversion that
    // truncated instead of rounding could be caught here.
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<uint8_t>(v);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b));
    }
}

TEST(Color, HsvRoundTrip) {
    const Color cs[] = {Color::red, Color::green, Color::blue, Color(0.2f, 0.6f, 0.4f), Color(0.9f, 0.1f, 0.5f),
                        Color::gray, Color::black};
    for (const auto& c : cs) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // Hue lies in [0, 1). Gray and black have no hue of their own but must still report one in
        // that range.
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_EQ(Color32(Color::HSVToRGB(h, s, v)), Color32(c));
    }
    float h, s, v;
    Color::RGBToHSV(Color::blue, h, s, v);
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(Color32(Color::HSVToRGB(1.0f / 6.0f, 1, 1)), Color32(255, 255, 0, 255));
    // A hue of 1 is a full turn and wraps round to red.
    EXPECT_EQ(Color32(Color::HSVToRGB(1.0f, 1, 1)), Color32(255, 0, 0, 255));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The first colour's omitted alpha defaults to 1, so the product's alpha is 0.5.
    EXPECT_EQ(Color(1, 0.5f, 0.2f) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.1f, 0.5f));
    // Scaling by a number affects alpha too.
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color().a, 1.0f);
}

}  // namespace
}  // namespace engine
