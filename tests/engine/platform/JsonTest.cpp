/*
 * Checks the mapping between JSON text and plain structs. Lap and Profile each list their members
 * in a static Fields function, and that one list serves writing, strict reading, overwriting and
 * lenient reading. The strict reader throws a JsonError naming the path of the bad field, while
 * the lenient one collects such messages and carries on. The remaining tests pin down exact
 * output, float round trips and the nesting limit that is applied before parsing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/Json.h"

namespace engine {
namespace {

// Stored as its number: Joystick is written as 2, and 1 reads back as SteeringWheel. Renumbering
// would change the meaning of existing text.
enum class Control { Touch = 0, SteeringWheel = 1, Joystick = 2 };

// The tests build it as Lap{"Desert", 0.1f, {3, 1}}, which fills the members in declaration order,
// so reordering them breaks that call.
struct Lap {
    std::string name;
    float best = 0;
    std::vector<int> opponents;
    static void Fields(JsonMapper<Lap>& m) { m.field("name", &Lap::name).field("best", &Lap::best).field("opponents", &Lap::opponents); }
};

// Defaults such as 75, "1.1" and true differ from zero and empty, so a test can tell a key that
// was missing from one that was read as nothing.
struct Profile {
    std::string version = "1.1";
    int coins = 75;
    float miles = 0;
    double exact = 0;
    bool sound = true;
    Control control = Control::Touch;
    std::int64_t big = 0;
    std::vector<Lap> laps;
    Lap quick;
    // Null is written as an object with Lap's defaults, but a null in the text leaves the pointer
    // null when read.
    std::shared_ptr<Lap> pending;
    std::vector<std::string> names;
    static void Fields(JsonMapper<Profile>& m) {
        m.field("version", &Profile::version)
            .field("coins", &Profile::coins)
            .field("miles", &Profile::miles)
            .field("exact", &Profile::exact)
            .field("sound", &Profile::sound)
            .field("control", &Profile::control)
            .field("big", &Profile::big)
            .field("laps", &Profile::laps)
            .field("quick", &Profile::quick)
            .field("pending", &Profile::pending)
            .field("names", &Profile::names);
    }
};

TEST(JsonTest, WritesKeysInDeclarationOrderWithEmptyFormsForNulls) {
    Profile p;
    p.miles = 95.5f;
    p.control = Control::Joystick;
    p.laps.push_back(Lap{"Desert", 0.1f, {3, 1}});
    // Whole floats keep a decimal part, so 0 is written as 0.0, and the null pending appears as a
    // full empty Lap.
    EXPECT_EQ(Json::ToJson(p),
              R"({"version":"1.1","coins":75,"miles":95.5,"exact":0.0,"sound":true,"control":2,"big":0,)"
              R"("laps":[{"name":"Desert","best":0.1,"opponents":[3,1]}],)"
              R"("quick":{"name":"","best":0.0,"opponents":[]},"pending":{"name":"","best":0.0,"opponents":[]},)"
              R"("names":[]})");
}

TEST(JsonTest, FloatsAreWrittenShortestAndReadBackExactly) {
    // Includes 1/3, which needs eight digits to read back exactly, 2^24, above which a float can
    // no longer hold every whole number, and the largest finite float.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"}, {95.5f, "95.5"}, {1.0f / 3.0f, "0.33333334"}, {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"}, {1e-7f, "1e-07"}, {-2.675f, "-2.675"},
    };
    for (const auto& [value, text] : cases) {
        Lap lap;
        lap.best = value;
        const std::string json = Json::ToJson(lap);
        // The trailing comma ends the number, so a longer form such as 0.10000000149 does not pass
        // as 0.1. It can be relied on because "opponents" follows "best".
        EXPECT_NE(json.find(std::string("\"best\":") + text + ","), std::string::npos) << json;
        const float back = Json::FromJson<Lap>(json).best;
        // Comparing bytes is stricter than ==, which would accept -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
    Profile p;
    p.exact = 0.1;
    // A double passed through float on the way would show up as 0.10000000149011612.
    EXPECT_NE(Json::ToJson(p).find("\"exact\":0.1,"), std::string::npos);
    EXPECT_EQ(Json::FromJson<Profile>(Json::ToJson(p)).exact, 0.1);
}

TEST(JsonTest, ReadsKnownKeysKeepsDefaultsAndIgnoresTheRest) {
    const Profile p = Json::FromJson<Profile>(
        R"({"coins":120,"unknown":{"deep":[1,2]},"control":1,"big":12345678901,)"
        R"("laps":[{"name":"A","opponents":[4,5,6]},{"best":2.5,"extra":true}],)"
        R"("pending":{"name":"P"},"names":null,"version":null})");
    EXPECT_EQ(p.coins, 120);
    EXPECT_EQ(p.version, "");  // null string reads as empty
    EXPECT_EQ(p.miles, 0.0f);
    EXPECT_TRUE(p.sound);
    EXPECT_EQ(p.control, Control::SteeringWheel);
    // Too large for 32 bits, so the value must stay 64 bits wide all the way.
    EXPECT_EQ(p.big, 12345678901);
    ASSERT_EQ(p.laps.size(), 2u);
    EXPECT_EQ(p.laps[0].name, "A");
    EXPECT_EQ(p.laps[0].opponents, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(p.laps[1].name, "");
    EXPECT_EQ(p.laps[1].best, 2.5f);
    ASSERT_TRUE(p.pending);
    EXPECT_EQ(p.pending->name, "P");
    EXPECT_TRUE(p.names.empty());
    EXPECT_FALSE(Json::FromJson<Profile>(R"({"pending":null})").pending);
}

TEST(JsonTest, OverwriteKeepsCurrentValuesOfMissingKeys) {
    Profile p;
    p.coins = 5;
    p.quick.name = "Kept";
    p.quick.best = 9;
    // The nested object is merged rather than replaced: quick.best goes from 9 to 3 while
    // quick.name stays.
    Json::FromJsonOverwrite(R"({"miles":1.25,"quick":{"best":3}})", p);
    EXPECT_EQ(p.coins, 5);
    EXPECT_EQ(p.miles, 1.25f);
    EXPECT_EQ(p.quick.name, "Kept");
    EXPECT_EQ(p.quick.best, 3.0f);
}

TEST(JsonTest, RejectsTextsThatAreNotObjectsAndWrongKindsNamingTheField) {
    for (const char* text : {"", "not json", "[]", "42", "\"text\"", "null", "{\"coins\":"}) {
        EXPECT_THROW(Json::FromJson<Profile>(text), JsonError) << text;
    }
    // Values are not converted to fit: 1.5 is not cut to 1, 30000000000 exceeds the int range, and
    // 1 is not a bool. List positions in the path count from zero, so the second lap is laps[1].
    const std::pair<const char*, const char*> wrong[] = {
        {R"({"coins":"many"})", "'coins'"},
        {R"({"coins":1.5})", "'coins'"},
        {R"({"coins":30000000000})", "'coins'"},
        {R"({"sound":1})", "'sound'"},
        {R"({"version":7})", "'version'"},
        {R"({"laps":{}})", "'laps'"},
        {R"({"laps":[{"name":"A"},{"best":"fast"}]})", "'laps[1].best'"},
        {R"({"quick":[1]})", "'quick'"},
    };
    for (const auto& [text, field] : wrong) {
        try {
            Json::FromJson<Profile>(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

// Wraps inner in depth copies of open and close: "[", "]" and 2 give [[1]]. An empty close leaves
// the text unclosed.
std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner = "1") {
    std::string text;
    text.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonTest, RefusesTextsNestedDeeperThanTheLimitBeforeParsing) {
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    };
    const int limit = Json::kMaxNesting;
    // The limit itself is accepted and one more level is refused. The unclosed case opens two
    // levels per repeat and never ends, yet must still be refused for its depth. In the last case
    // the escaped quote must not end the string, or the brackets would be counted wrongly.
    const Case cases[] = {
        {"arrays at the limit", nested("[", "]", limit), false},
        {"objects at the limit", nested("{\"a\":", "}", limit), false},
        {"one array past it", nested("[", "]", limit + 1), true},
        {"30000 arrays", nested("[", "]", 30000), true},
        {"30000 objects", nested("{\"k\":", "}", 30000), true},
        {"mixed, unclosed", nested("[{\"k\":", "", 30000), true},
        {"brackets inside strings do not count", "[\"" + std::string(30000, '[') + "\\\"\"]", false},
    };
    for (const auto& c : cases) {
        if (c.refused) {
            EXPECT_THROW(Json::CheckNesting(c.text), JsonError) << c.what;
            EXPECT_THROW(Json::Parse(c.text), JsonError) << c.what;
            EXPECT_THROW(Json::ParseUnordered(c.text), JsonError) << c.what;
        } else {
            EXPECT_NO_THROW(Json::CheckNesting(c.text)) << c.what;
            // dump() runs as well, so writing a value at the limit is covered along with parsing
            // it.
            EXPECT_NO_THROW(Json::Parse(c.text).dump()) << c.what;
        }
    }
}

TEST(JsonTest, LenientReadKeepsEveryFieldThatCanBeRead) {
    Profile p;
    std::vector<std::string> problems;
    Json::FromJsonLenient(R"({"coins":"many","miles":2.5,"laps":[{"name":"A"},{"best":"fast"}],"sound":false})", p,
                          problems);
    // The unreadable value leaves the default of 75 in place.
    EXPECT_EQ(p.coins, 75);
    EXPECT_EQ(p.miles, 2.5f);
    // One bad element costs the whole list, although laps[0] was readable. The sound key after it
    // is still read.
    EXPECT_TRUE(p.laps.empty());
    EXPECT_FALSE(p.sound);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("'coins'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("'laps[1].best'"), std::string::npos) << problems[1];
    // Leniency covers fields only; a top level that is not an object still throws.
    EXPECT_THROW(Json::FromJsonLenient("[1]", p, problems), JsonError);
}

}  // namespace
}  // namespace engine
