// Every race scene carries what a race in the window needs to be seen: a canvas for its screens, the chase
// camera, a shadowing sun, haze in the sky's colour (or a black sky without air), and road pieces and ground tiles whose renderers name
// materials that exist (a renderer without one is drawn plain grey).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
// Ends in a slash, so a folder or an asset name can be appended to it directly.
const std::string kContent = std::string(VELMORA_SOURCE_DIR) + "/content/";

// Reads the whole file into memory and parses it. A file that cannot be opened gives empty text,
// which json::parse rejects with an exception, so a wrong path ends the test rather than returning
// an empty object.
json ReadJson(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Returns the first component of that type, or null when the node has no component list or no
// match. The pointer leads into the given json, so the document has to outlive it.
const json* Component(const json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

/// The scenes whose level object carries the race level.
std::vector<std::string> RaceScenes() {
    std::vector<std::string> names;
    // Each entry of the folder is parsed, so only scene documents may lie in it. The name kept is
    // the file name without its last extension, to which the test appends ".json" again.
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "scenes")) {
        const json scene = ReadJson(entry.path().string());
        for (const json& root : scene["objects"])
            if (root.value("name", "") == "Level" && Component(root, "LevelRace") != nullptr)
                names.push_back(entry.path().stem().string());
    }
    // A directory is listed in no particular order; sorting gives the tests the same order on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Looks at direct children only and does not descend further. Like Component, it returns a pointer
// into the node, or null.
const json* Child(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const json& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

/// Every renderer of the template and its children names a material file; the problems found.
void CheckRenderers(const json& node, const std::string& where, std::vector<std::string>& problems) {
    if (const json* r = Component(node, "MeshRenderer")) {
        // A renderer without fields is read as an empty object, so it is reported as lacking a
        // material instead of throwing.
        const json fields = r->value("fields", json::object());
        if (!fields.contains("materials") || fields["materials"].empty()) {
            problems.push_back(where + "/" + node.value("name", "") + ": a renderer without a material");
        } else {
            for (const json& m : fields["materials"]) {
                const std::string asset = m.value("asset", "");
                if (!std::filesystem::exists(kContent + asset + ".material.json"))
                    problems.push_back(where + ": no material '" + asset + "'");
            }
        }
    }
    // The children keep the template's name as their place, so a problem deep in the tree still
    // tells which template file to open.
    if (node.contains("children"))
        for (const json& c : node["children"]) CheckRenderers(c, where, problems);
}

// The parameter is a scene's name without folder and extension.
class WindowSceneContentTest : public ::testing::TestWithParam<std::string> {};

TEST_P(WindowSceneContentTest, SceneIsSeenInTheWindow) {
    const json scene = ReadJson(kContent + "scenes/" + GetParam() + ".json");
    const json* level = nullptr;
    const json *camera = nullptr, *light = nullptr, *look = nullptr;
    for (const json& root : scene["objects"]) {
        if (root.value("name", "") == "Level") level = &root;
        if (Component(root, "CameraControl") != nullptr) camera = &root;
        if (const json* l = Component(root, "Light")) light = l;
        if (const json* s = Component(root, "SceneRenderSettings")) look = s;
    }
    ASSERT_NE(level, nullptr);

    const json* menu = Child(*level, "GameMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(Component(*menu, "Canvas"), nullptr) << "the race screens are drawn on no canvas";
    EXPECT_NE(Component(*menu, "CanvasScaler"), nullptr);

    ASSERT_NE(camera, nullptr) << "no chase camera";
    EXPECT_EQ(camera->value("tag", ""), "MainCamera");
    EXPECT_NE(Component(*camera, "Camera"), nullptr);

    ASSERT_NE(light, nullptr) << "no sun";
    EXPECT_GT(light->at("fields").value("shadows", 0), 0) << "the sun throws no shadows";

    ASSERT_NE(look, nullptr) << "no haze";
    const json& haze = look->at("fields");
    const std::string sky = Component(*camera, "Camera")->at("fields").value("backgroundColor", "-");
    EXPECT_EQ(haze.value("fogColor", ""), sky) << "the haze and the sky differ in colour";
    // Only where there is no air (the moon) is there no haze, and the sky is black.
    if (!haze.value("fog", false)) {
        // Each channel below 0x10.
        EXPECT_TRUE(sky.size() >= 7 && sky[1] == '0' && sky[3] == '0' && sky[5] == '0') << sky;
    }

    // The road pieces and ground tiles laid in the scene, or those the generator lays.
    std::set<std::string> templates;
    for (const char* part : {"Track", "Ground"})
        if (const json* holder = Child(*level, part); holder != nullptr && holder->contains("children"))
            for (const json& piece : holder->at("children")) templates.insert(piece.value("template", ""));
    if (const json* generator = Component(*level, "TrackGenerator")) {
        templates.insert(generator->at("fields").at("_basePatchPrefab").value("asset", ""));
        const json factory = ReadJson(kContent + "RoadElements/Summer.constructorfactory.json");
        for (const json& preset : factory["_presets"]) {
            const json record = ReadJson(kContent + preset.value("asset", "") + ".roadelement.json");
            templates.insert(record["prefab"]["prefab"].value("asset", ""));
        }
    }
    ASSERT_FALSE(templates.empty());
    std::vector<std::string> problems;
    bool kerbs = false, ground = false;
    for (const std::string& t : templates) {
        const json piece = ReadJson(kContent + t + ".template.json");
        CheckRenderers(piece, t, problems);
        kerbs = kerbs || Child(piece, "Kerbs") != nullptr;
        ground = ground || t.find("Ground Tile") != std::string::npos;
    }
    EXPECT_TRUE(kerbs) << "no road piece shows its kerbs";
    EXPECT_TRUE(ground) << "no ground around the road";
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(RaceScenes, WindowSceneContentTest, ::testing::ValuesIn(RaceScenes()),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
