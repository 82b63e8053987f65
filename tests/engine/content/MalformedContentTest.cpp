/*
 * Feeds ObjectTreeBuilder a table of scene texts, each with one fault, and checks that the build
 * returns no root objects and reports exactly one error with the exact wording in the table. The
 * table drives a parameterized test: each row becomes a test of its own, and its description
 * supplies both the test's name and the text shown on failure. The fixture points the resource
 * root at the "good" content set first, because some rows refer to templates by path. A separate
 * table at the end checks how SceneHandler splits a call text into a method name and an argument.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "ContentTestSupport.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneHandler.h"

using namespace engine;

namespace {

// One row of the table. The JSON has to be well formed, since the test parses it before the
// builder sees it; the fault lies in what the text says, not in its syntax.
struct BadCase {
    // Becomes part of the test's name through caseName, so two rows must not differ only in
    // punctuation or spaces: both would map to the same name, and GoogleTest requires unique ones.
    const char* what;
    const char* json;
    // Compared whole with ContentError::ToString(), so a change in wording fails the row. The text
    // runs from the file to the object's path to the place inside it: a bad layer on B, a child of
    // A, reads "t.json: A/B: layer: ...". For a template instance the path starts with the name
    // the scene gives it ("P"), or with the template's own ("Car") when it gives none.
    const char* error;
};

// Each file has exactly one thing wrong, and that is the one line reported. (A file that does not load only costs
// what names it: ContainedFailureTest.)
const BadCase kBadCases[] = {
    {"not a list of objects", R"~({"objects": 3})~", R"~(t.json: a scene file is an object with a list "objects")~"},
    {"unknown key", R"~({"objects": [{"name": "A", "actve": false}]})~", "t.json: A: actve: unknown key"},
    {"unknown component", R"~({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})~",
     "t.json: A: components[0]: unknown component type 'Nope'"},
    {"unknown field", R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"maxSpeeed": 1}}]}]})~",
     "t.json: A: Driver.maxSpeeed: unknown field"},
    {"wrong type", R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"maxSpeed": "fast"}}]}]})~",
     "t.json: A: Driver.maxSpeed: expected a number, got a string"},
    {"wrong type for a setter", R"~({"objects": [{"name": "A", "components": [{"type": "Wheel", "fields": {"grip": true}}]}]})~",
     "t.json: A: Wheel.grip: expected a number, got a boolean"},
    {"fraction for an integer", R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"laps": 1.5}}]}]})~",
     "t.json: A: Driver.laps: expected an integer, got a number"},
    {"integer out of range",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"laps": 3000000000}}]}]})~",
     "t.json: A: Driver.laps: integer 3000000000 is out of range"},
    {"dangling path",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"target": {"ref": "A/Missing"}}}]}]})~",
     "t.json: A: Driver.target: no object at path 'A/Missing': 'A' has no child 'Missing'"},
    {"ambiguous path",
     R"~({"objects": [{"name": "A", "children": [{"name": "W"}, {"name": "W"}], "components": [{"type": "Driver", "fields": {"target": {"ref": "A/W"}}}]}]})~",
     "t.json: A: Driver.target: no object at path 'A/W': several objects under 'A' are named 'W'"},
    {"no such root",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"target": {"ref": "Z"}}}]}]})~",
     "t.json: A: Driver.target: no object at path 'Z': there is no root object 'Z'"},
    {"object lacks the referenced type",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"frontWheel": {"ref": "A"}}}]}]})~",
     "t.json: A: Driver.frontWheel: object 'A' has no Wheel"},
    {"named component of another type",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"frontWheel": {"ref": "A", "component": "Driver"}}}]}]})~",
     "t.json: A: Driver.frontWheel: component 'Driver' is not a Wheel"},
    {"bad list element",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"waypoints": [{"ref": "A"}, 3]}}]}]})~",
     R"~(t.json: A: Driver.waypoints[1]: expected {"ref": "Object/Path"} or null)~"},
    {"unknown struct member",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"gear": {"ratioo": 1}}}]}]})~",
     "t.json: A: Driver.gear.ratioo: unknown field 'ratioo' of Gear"},
    {"layer of a child", R"~({"objects": [{"name": "A", "children": [{"name": "B", "layer": 40}]}]})~",
     "t.json: A/B: layer: expected an integer from 0 to 31"},
    {"vector of two", R"~({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})~",
     "t.json: A: transform.position: expected [x, y, z]"},
    {"asset path leaving the content folder",
     R"~({"objects": [{"name": "A", "components": [{"type": "Driver", "fields": {"notes": {"asset": "../secret"}}}]}]})~",
     "t.json: A: Driver.notes: asset path '../secret' refused: '..' is not allowed"},
    {"handler method missing",
     R"~({"objects": [{"name": "A", "components": [{"type": "Menu"}, {"type": "Button", "fields": {"onClick": [{"target": "A", "call": "nope('x')"}]}}]}]})~",
     "t.json: A: Button.onClick[0]: no component of 'A' has a method 'nope'"},
    {"handler call malformed",
     R"~({"objects": [{"name": "A", "components": [{"type": "Menu"}, {"type": "Button", "fields": {"onClick": [{"target": "A", "call": "itemClick(Career"}]}}]}]})~",
     R"~(t.json: A: Button.onClick[0]: expected "call": "method('argument')")~"},
    {"override of a missing object",
     R"~({"objects": [{"template": "Vehicles/Car", "overrides": {"Body/Rear": {"Wheel": {"radius": 1}}}}]})~",
     "t.json: Car: overrides.Body/Rear: template 'Vehicles/Car' has no object 'Body/Rear': 'Body' has no child 'Rear'"},
    {"override of a component the object has not",
     R"~({"objects": [{"template": "Track/End", "overrides": {".": {"Wheel[2]": {"radius": 1}}}}]})~",
     "t.json: End: Wheel[2]: the template's object has no component Wheel[2]"},
    {"override of the wrong type",
     R"~({"objects": [{"template": "Vehicles/Car", "name": "P", "overrides": {"Body/FrontWheel": {"Wheel": {"radius": "big"}}}}]})~",
     "t.json: P/Body/FrontWheel: Wheel.radius: expected a number, got a string"},
};

// The content root is state shared through Resources, so it is set before each row and reset after
// it; otherwise a later test in the same program would start with this fixture's root.
class MalformedContentTest : public ::testing::TestWithParam<BadCase> {
protected:
    // The override rows need Vehicles/Car and Track/End to load from here. Without them the
    // builder would fail on the template itself and never reach the fault the row is about.
    void SetUp() override { UseContentFixture("good"); }
    void TearDown() override { Resources::ResetRoot(); }
};

TEST_P(MalformedContentTest, GivesItsOneClearErrorAndNoObjects) {
    const BadCase& c = GetParam();
    std::vector<ContentError> errors;
    // ordered_json keeps the keys in the order they are written, where the plain json type would
    // sort them by name.
    auto roots = ObjectTreeBuilder(errors).BuildScene(nlohmann::ordered_json::parse(c.json), "t.json");
    // One bad field is enough to lose the whole scene: even rows whose objects are otherwise
    // complete must give back no roots.
    EXPECT_TRUE(roots.empty());
    // Has to be an ASSERT, because the next check reads errors[0] and that is undefined on an
    // empty list. The message guards against the same case and prints only the first error when
    // there are several.
    ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_EQ(errors[0].ToString(), c.error) << c.what;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so every other
// character becomes an underscore: "layer of a child" turns into "layer_of_a_child".
std::string caseName(const ::testing::TestParamInfo<BadCase>& info) {
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedContentTest, ::testing::ValuesIn(kBadCases), caseName);

// Accepted are a quoted argument in either kind of quote, spaces around the name and inside the
// parentheses, and a bare name without parentheses. Refused are an unclosed parenthesis or quote,
// a second argument, a name that starts with a digit, and empty text.
TEST(SceneHandlerTest, ParsesCallTexts) {
    struct Case {
        const char* text;
        bool ok;
        const char* method;
        const char* argument;
    };
    // An accepted call without an argument yields an empty string, so "close" and " close ( ) "
    // give the same result.
    const Case cases[] = {
        {"itemClick('Career')", true, "itemClick", "Career"},
        {"itemClick(\"Quick race\")", true, "itemClick", "Quick race"},
        {" close ( ) ", true, "close", ""},
        {"close", true, "close", ""},
        {"itemClick(Career", false, "", ""},
        {"itemClick('Career)", false, "", ""},
        {"itemClick('a', 'b')", false, "", ""},
        {"1st()", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string method, argument;
        EXPECT_EQ(SceneHandler::ParseCall(c.text, method, argument), c.ok) << c.text;
        // After a refusal the two outputs are not checked, so callers should not rely on what they
        // hold then.
        if (c.ok) {
            EXPECT_EQ(method, c.method) << c.text;
            EXPECT_EQ(argument, c.argument) << c.text;
        }
    }
}

}  // namespace
