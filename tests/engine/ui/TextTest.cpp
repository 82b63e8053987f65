/*
 * Checks how Text lays out and colours its glyphs, and how Font picks faces and manages its atlas.
 * Most tests set the size of the label's rect and the text, call Generate, and read the line
 * count, the extents or the flags of the result; the colour test reads the mesh vertices instead.
 * Limits on widths and heights carry a small tolerance, and where the exact number depends on the
 * font's metrics the tests ask for a bound. The fixture needs a default font before a test body
 * can run.
 */
#include <set>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

class TextTest : public ::testing::Test {
protected:
    Engine engine;
    Canvas* canvas = MakeCanvas();
    // Anchors, position and pivot are all zero, so the quads can be compared with a rect running
    // from 0 to 300 across and 0 to 200 up.
    RectTransform* rt = MakeRect(canvas->transform(), "Label", {0, 0}, {0, 0}, {0, 0}, {300, 200}, {0, 0});
    Text* text = rt->gameObject()->AddComponent<Text>();
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the font
    // without checking for null.
    void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "fonts-dejavu-core and fonts-droid-fallback"; }
};

TEST_F(TextTest, EveryScriptFindsAFace) {
    auto font = Font::Default();
    // Face 0 is expected to serve Latin and Cyrillic, face 1 Chinese and Japanese.
    ASSERT_EQ(font->faceCount(), 2);
    EXPECT_EQ(font->FaceFor(U'A'), 0);
    EXPECT_EQ(font->FaceFor(U'Ж'), 0);
    EXPECT_EQ(font->FaceFor(U'赛'), 1);
    EXPECT_EQ(font->FaceFor(U'レ'), 1);
    for (char32_t c : {U'A', U'Ж', U'赛', U'レ'}) EXPECT_GT(font->GetGlyph(c, 24).advance, 0);
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    text->fontSize = 20;
    text->SetText("Garage Career Quick race Settings");
    rt->SetSizeDelta({600, 200});
    auto wide = text->Generate();
    rt->SetSizeDelta({120, 200});
    auto narrow = text->Generate();
    EXPECT_EQ(wide.lineCount, 1);
    EXPECT_GE(narrow.lineCount, 3);
    EXPECT_LE(narrow.width, 120.5f);

    // No spaces here, so the line breaks can only fall between characters.
    text->SetText("快速比赛快速比赛快速比赛快速比赛");
    auto cjk = text->Generate();
    EXPECT_GE(cjk.lineCount, 2);
    EXPECT_LE(cjk.width, 120.5f);
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->Generate().lineCount, 1);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    text->fontSize = 20;
    text->SetText("Lap");
    // The flags say which edges the block must touch: left means x below 10, right above 290, top
    // y above 180, bottom below 20. A centred block must touch none of them.
    struct { TextAnchor a; bool left, right, top, bottom; } cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    for (auto& c : cases) {
        text->alignment = c.a;
        auto r = text->Generate();
        ASSERT_FALSE(r.quads.empty());
        // Each minimum starts huge and each maximum hugely negative, so the first quad replaces
        // them all.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (auto& q : r.quads) {
            x0 = std::min(x0, q.position.xMin());
            x1 = std::max(x1, q.position.xMax());
            y0 = std::min(y0, q.position.yMin());
            y1 = std::max(y1, q.position.yMax());
        }
        EXPECT_EQ(x0 < 10, c.left) << int(c.a);
        EXPECT_EQ(x1 > 290, c.right) << int(c.a);
        EXPECT_EQ(y1 > 180, c.top) << int(c.a);
        EXPECT_EQ(y0 < 20, c.bottom) << int(c.a);
    }
}

TEST_F(TextTest, TagsColourTheirRunsAndFadeWithTheText) {
    text->SetText("1/3 <color=#fff1b1>LAP</color>");
    text->SetColor(Color(1, 1, 1, 0.5f));
    std::set<std::pair<int, int>> colours;  // (green byte, alpha byte)
    UiMesh mesh;
    text->PopulateMesh(mesh, Color::white, 1);
    for (auto& v : mesh.vertices) colours.insert({v.color.g, v.color.a});
    // White keeps green at 255 and #fff1b1 has 0xf1 = 241. Both runs carry alpha 128, the text's
    // 0.5 in bytes, so the tag's own opaque colour fades too.
    EXPECT_EQ(colours, (std::set<std::pair<int, int>>{{255, 128}, {241, 128}}));
    text->supportRichText = false;
    // With the tag hidden there are 6 visible characters, "1/3" and "LAP"; the opening tag alone
    // adds 15.
    EXPECT_GT(text->Generate().quads.size(), 12u);  // the tag itself is drawn
}

TEST_F(TextTest, TruncationAndBestFit) {
    text->fontSize = 40;
    // A height of 60 has room for one line at size 40 but not for two.
    rt->SetSizeDelta({300, 60});
    text->SetText("one\ntwo\nthree");
    EXPECT_EQ(text->Generate().lineCount, 1);
    text->verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(text->Generate().lineCount, 3);
    text->verticalOverflow = Text::VerticalWrapMode::Truncate;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 40;
    auto fit = text->Generate();
    EXPECT_EQ(fit.lineCount, 3);
    // Three lines can only fit in 60 units below the authored size, so best fit must have shrunk
    // the text.
    EXPECT_LT(fit.fontSizeUsed, 40);
    EXPECT_LE(fit.height, 60.01f);
}

// The atlas starts small, grows once when it fills, and only then starts over; glyphs stay where they were put
// until it changes.
TEST_F(TextTest, TheGlyphAtlasGrowsOnceBeforeItIsCleared) {
    auto font = Font::Load({"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"});
    ASSERT_NE(font, nullptr);
    const int start = font->atlas()->width();
    EXPECT_LE(start, 512);
    // Must be in place before the atlas fills, or the warning about clearing it would be missed.
    LogCapture captured;
    const Font::Glyph first = font->GetGlyph(U'赛', 64);
    // Read after the first glyph is drawn, so that a change made by that glyph is not taken for
    // growth.
    unsigned generation = font->atlasGeneration();
    int grownAt = -1, clearedAt = -1;
    // The loop ends at the clearing; 2000 glyphs at size 64 are the limit for reaching it.
    for (char32_t c = 0x4E00; c < 0x4E00 + 2000 && clearedAt < 0; ++c) {
        font->GetGlyph(c, 64);
        // The generation changes both when the atlas grows and when it is cleared; the first
        // change seen must be the growth, the second the clearing.
        if (font->atlasGeneration() == generation) continue;
        generation = font->atlasGeneration();
        if (grownAt < 0) {
            grownAt = static_cast<int>(c - 0x4E00);
            EXPECT_EQ(font->atlas()->width(), 2 * start);
            EXPECT_EQ(captured.count(LogLevel::Warning), 0);
        } else {
            clearedAt = static_cast<int>(c - 0x4E00);
        }
    }
    ASSERT_GT(grownAt, 0) << "the atlas never filled";
    ASSERT_GT(clearedAt, grownAt) << "the grown atlas never filled";
    // Clearing keeps the grown size.
    EXPECT_EQ(font->atlas()->width(), 2 * start);
    EXPECT_TRUE(captured.contains("Font atlas full; clearing it."));
    // Asked again after the changes, a glyph gets a place in the present atlas.
    EXPECT_EQ(font->GetGlyph(U'赛', 64).advance, first.advance);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the wrapping tests a suite name of their own.
class TextWrapTest : public TextTest {};

TEST_F(TextWrapTest, WordsStayWholeInEveryScriptAndBestFitShrinksRatherThanCut) {
    // A label box too narrow for its longest word at the authored size, in the scripts of the seven locales.
    struct Case {
        const char* text;
        float width;
    } cases[] = {
        {"Share with friends", 150},
        {"Поделиться с друзьями", 150},
        {"Benachrichtigungen einschalten", 170},
        {"Налаштування", 130},
        {"Paramètres de l'application", 150},
        {"通知を受け取る設定", 110},
        {"快速比赛模式已锁定", 110},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        text->fontSize = 40;
        rt->SetSizeDelta({c.width, 100});
        text->resizeTextForBestFit = false;
        auto plain = text->Generate();
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = 8;
        text->resizeTextMaxSize = 40;
        auto fit = text->Generate();
        EXPECT_FALSE(fit.wordCut) << c.text;
        EXPECT_FALSE(fit.truncated) << c.text;
        EXPECT_LE(fit.width, c.width + 0.5f) << c.text;
        EXPECT_LE(fit.height, 100.5f) << c.text;
        EXPECT_LT(fit.fontSizeUsed, 40) << c.text;
        // Guards the table: a text that already fits at size 40 would pass the checks above
        // without any shrinking.
        EXPECT_TRUE(plain.wordCut || plain.truncated) << c.text << ": the case does not test best fit";
    }
}

TEST_F(TextWrapTest, LinesBreakAtSpacesHyphensAndBetweenCjkCharactersButNotBeforeClosingMarks) {
    text->fontSize = 20;
    struct Case {
        const char* text;
        float width;
        int lines;
        bool cut;
    } cases[] = {
        {"Quick race", 1000, 1, false},
        {"Quick race", 70, 2, false},            // at the space
        {"Rennen-Modus", 90, 2, false},           // after the hyphen
        {"-150", 20, 2, true},                    // a minus sign is no hyphen: the number is cut
        {"Supercalifragilistic", 60, 4, true},    // no place to break: cut, and told so
        {"赛车赛车赛车", 45, 3, false},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        rt->SetSizeDelta({c.width, 400});
        auto r = text->Generate();
        // Where a word is cut, the number of lines depends on the glyph widths, so the table gives
        // a minimum; uncut texts must match exactly.
        EXPECT_GE(r.lineCount, c.lines) << c.text;
        if (!c.cut) {
            EXPECT_EQ(r.lineCount, c.lines) << c.text;
        }
        EXPECT_EQ(r.wordCut, c.cut) << c.text;
    }
    // Glyphs on the lower of two lines: their centres lie below the middle of all the centres.
    auto onLowerLine = [](const TextGenerator::Result& r) {
        float lo = 1e9f, hi = -1e9f;
        for (auto& q : r.quads) {
            lo = std::min(lo, q.position.center().y);
            hi = std::max(hi, q.position.center().y);
        }
        int n = 0;
        // Y grows upwards, so the lower line is the one below the middle. With a single height lo
        // equals hi and the count is 0.
        for (auto& q : r.quads) n += q.position.center().y < (lo + hi) / 2 ? 1 : 0;
        return n;
    };
    // A closing mark never starts a line: the character before it goes down with it.
    text->SetText("赛车赛车。");
    auto glyph = Font::Default()->GetGlyph(U'赛', 20).advance;
    // Room for exactly four characters: the mark is the fifth and would go down alone, so a count
    // of 2 shows that the last 车 went with it.
    rt->SetSizeDelta({glyph * 4.0f + 0.5f, 400});
    auto r = text->Generate();
    ASSERT_EQ(r.lineCount, 2);
    EXPECT_EQ(onLowerLine(r), 2);

    // French sets a space before "!": the mark still goes down with its word.
    text->SetText("Vous avez des pièces");
    rt->SetSizeDelta({1000, 400});
    const float words = text->Generate().width;
    text->SetText("Vous avez des pièces !");
    // Two units more than the words need, too little for the space and the mark.
    rt->SetSizeDelta({words + 2.0f, 400});
    r = text->Generate();
    ASSERT_EQ(r.lineCount, 2);
    const int onLastLine = onLowerLine(r);
    // The six letters of "pièces" and the mark make 7; the space has no quad.
    EXPECT_EQ(onLastLine, 7) << "\"pièces !\" on the second line";
}

}  // namespace
