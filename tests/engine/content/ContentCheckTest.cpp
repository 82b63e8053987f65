/*
 * Runs the content checker over fixture folders and compares both its return value and its printed
 * lines with fixed expectations. Each test points the shared Resources root at a folder, collects
 * the report in a string stream and resets the root at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ContentTestSupport.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"

using namespace engine;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(ContentCheckTest, GoodContentHasNoProblems) {
    UseContentFixture("good");
    std::ostringstream out;
    EXPECT_EQ(ContentCheck::Run(out), 0) << out.str();
    EXPECT_EQ(out.str(), "");
    Resources::ResetRoot();
}

TEST(ContentCheckTest, EachBrokenFileIsOneLine) {
    // Has to come before the loader below: it registers a Texture loader that accepts every file,
    // and the stricter one must replace it for bad.png to be reported.
    UseContentFixture("broken");
    // A picture loader that rejects what it cannot decode, as the renderer's does.
    Resources::RegisterLoader("Texture", {".png"}, [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
        std::ifstream in(file);
        std::string text;
        in >> text;
        // Extraction stops at whitespace, so only the first word of the file decides.
        return text == "broken" ? nullptr : std::make_shared<fixture::FakeTexture>();
    });
    std::ostringstream out;
    int problems = ContentCheck::Run(out);
    auto got = lines(out.str());
    ASSERT_EQ(got.size(), 6u) << out.str();
    EXPECT_EQ(problems, 6);
    // rfind with position 0 is a starts-with test; the rest of the line is the parser's own
    // wording.
    EXPECT_EQ(got[0].rfind("Data/bad.xml: not valid XML: ", 0), 0u) << got[0];
    EXPECT_EQ(got[1], "Loop/A.template.json: A: template: template 'Loop/A' contains itself");
    EXPECT_EQ(got[2], "Misnamed.template.json: Other: name: a template's root must be named after its file ('Misnamed')");
    EXPECT_EQ(got[3], "Pictures/bad.png: does not load as Texture");
    EXPECT_EQ(got[4].rfind("scenes/BadJson.json: not valid JSON: ", 0), 0u) << got[4];
    EXPECT_EQ(got[5], "scenes/Dangling.json: Root/Car: Driver.target: no object at path 'Root/Garage/Door': 'Root' has no child 'Garage'");
    Resources::ResetRoot();
}

TEST(ContentCheckTest, AMissingContentFolderIsAProblem) {
    Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/content/none");
    std::ostringstream out;
    EXPECT_EQ(ContentCheck::Run(out), 1);
    Resources::ResetRoot();
}

}  // namespace
