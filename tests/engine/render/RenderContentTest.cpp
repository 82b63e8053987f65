/*
 * A small asset folder is written to disk and loaded back through Resources, to check how JSON and
 * PNG files become textures, materials, meshes and object templates. The fixture writes good and
 * deliberately bad files, registers the render loaders and points Resources at the folder; the
 * tests then load by path without extension. References between assets use the same paths, so the
 * tests also check that a referenced asset is the same cached object as one loaded directly. No
 * window or GL context is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/RenderContent.h"
#include "engine/render/Texture2D.h"
#include "support/TestFolder.h"

using namespace engine;

namespace {

class RenderContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::EmptyTestFolder("render_assets");
        std::filesystem::create_directories(root_ / "Textures");
        std::filesystem::create_directories(root_ / "Materials");
        // 2 × 1: red on the left, blue on the right (PNG rows run from the top).
        const std::uint8_t px[] = {255, 0, 0, 0, 0, 255};
        Png::WriteFile((root_ / "Textures/Road.png").string(), 2, 1, 3, px);
        // One colour is given as hex text and the other as an array, so both spellings are read:
        // "#80FF00" has red 0x80 = 128, or 128 / 255 ≈ 0.502.
        write("Materials/Road.material.json",
              R"({"shader": "Standard", "colors": {"_Color": "#80FF00", "_EmissionColor": [0.1, 0.2, 0.3, 1]},
                  "floats": {"_Saturation": 0.5}, "textures": {"_MainTex": {"texture": "Textures/Road", "offset": [0.25, 0]}}})");
        std::filesystem::create_directories(root_ / "Meshes");
        std::filesystem::create_directories(root_ / "Templates");
        write("Meshes/Cube.mesh.json", R"({"primitive": "Cube"})");
        write("Meshes/Tri.mesh.json", R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]})");
        // Two vertices allow only the indices 0 and 1, so index 2 points past the end and the mesh
        // must be refused.
        write("Meshes/Bad.mesh.json", R"({"vertices": [[0,0,0],[0,1,0]], "triangles": [0,1,2]})");
        // Enum fields are written as numbers: clearFlags 1 is expected back as SolidColor, shadows
        // 1 as Hard and anchor 4 as MiddleCenter. Renumbering one of those enums would change what
        // existing templates mean.
        write("Templates/Rig.template.json", R"({"name": "Rig", "components": [
              {"type": "Camera", "fields": {"fieldOfView": 24.5, "orthographic": true, "clearFlags": 1,
                                           "backgroundColor": [0, 0, 1, 1]}},
              {"type": "Light", "fields": {"intensity": 0.5, "shadows": 1}}],
            "children": [
              {"name": "Body", "components": [
                {"type": "MeshFilter", "fields": {"mesh": {"asset": "Meshes/Cube"}}},
                {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/Road"}], "castShadows": false}}]},
              {"name": "Dust", "components": [
                {"type": "ParticleSystem", "fields": {"emissionRate": 3, "bursts": [{"time": 0.5, "count": 4}]}}]},
              {"name": "Label", "components": [{"type": "TextMesh", "fields": {"text": "P1", "anchor": 4}}]}]})");
        // Two different failures: a colour text that can't be parsed, and a well-formed material
        // whose texture has no file.
        write("Materials/Broken.material.json", R"({"colors": {"_Color": "green-ish"}})");
        write("Materials/Missing.material.json", R"({"textures": {"_MainTex": {"texture": "Textures/None"}}})");
        // The loaders have to be registered before the first Load of a render type.
        RenderContent::Register();
        Resources::SetRoot(root_.string());
    }
    // The root is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { Resources::ResetRoot(); }
    // The folder must exist already: an ofstream creates the file but not its folder, and a failed
    // open passes silently here.
    void write(const char* rel, const char* text) { std::ofstream(root_ / rel) << text; }
    std::filesystem::path root_;
};

TEST_F(RenderContentTest, TexturesAndMaterialsLoadByPath) {
    auto tex = Resources::Load<Texture2D>("Textures/Road");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), "Road");
    // With a single row, only the left to right order is checked here, not which way up the rows
    // are kept.
    EXPECT_EQ(tex->GetPixel32(0, 0), Color32(255, 0, 0));
    EXPECT_EQ(tex->GetPixel32(1, 0), Color32(0, 0, 255));

    auto m = Resources::Load<Material>("Materials/Road");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "Road");
    EXPECT_NEAR(m->color().r, 128 / 255.0f, 1e-3);
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Saturation"), 0.5f);
    // Pointers are compared, not pixels: the material must hold the very texture loaded above.
    EXPECT_EQ(m->mainTexture(), tex) << "the cached texture";
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 0));
}

TEST_F(RenderContentTest, BadMaterialsGiveNothingAndNameTheFile) {
    // The capture is set up before the loads, so that it is there when their errors are logged.
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Material>("Materials/Broken"));
    EXPECT_FALSE(Resources::Load<Material>("Materials/Missing"));
    EXPECT_TRUE(log.contains("Broken.material.json", LogLevel::Error));
    // Here the log must name the texture that was not found.
    EXPECT_TRUE(log.contains("Textures/None", LogLevel::Error));
}

TEST_F(RenderContentTest, MeshesLoadAsPrimitivesOrArraysAndBadIndicesAreRefused) {
    LogCapture log;
    auto cube = Resources::Load<Mesh>("Meshes/Cube");
    ASSERT_TRUE(cube);
    // 6 faces with 4 corners each: the corners are not shared, so each face can have its own flat
    // normal.
    EXPECT_EQ(cube->vertexCount(), 24);
    auto tri = Resources::Load<Mesh>("Meshes/Tri");
    ASSERT_TRUE(tri);
    // The file gives no normals, so the loader or the mesh has to work them out, one for each
    // vertex.
    EXPECT_EQ(tri->normals().size(), 3u);
    EXPECT_FALSE(Resources::Load<Mesh>("Meshes/Bad"));
    EXPECT_TRUE(log.contains("Bad.mesh.json", LogLevel::Error));
}

TEST_F(RenderContentTest, TemplatesCarryRenderComponentsAndTheirFields) {
    Engine engine;
    auto rig = Resources::Load<GameObject>("Templates/Rig");
    ASSERT_TRUE(rig);
    // The checks read a copy of the template, so a field has to survive both the loading and the
    // cloning.
    GameObject* go = Object::Instantiate(rig.get());
    auto* cam = go->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 24.5f);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->backgroundColor(), Color::blue);
    EXPECT_EQ(go->GetComponent<Light>()->shadows, LightShadows::Hard);
    auto* body = go->transform()->Find("Body")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->sharedMaterial(), Resources::Load<Material>("Materials/Road"));
    EXPECT_FALSE(body->castShadows());
    // material() must differ from the cached asset, or a change made through one renderer would
    // show on every user of the material.
    EXPECT_NE(body->material(), Resources::Load<Material>("Materials/Road")) << "a list filled by content still copies";
    EXPECT_EQ(body->GetComponent<MeshFilter>()->sharedMesh(), Resources::Load<Mesh>("Meshes/Cube"));
    auto* dust = go->transform()->Find("Dust")->GetComponent<ParticleSystem>();
    // The size is asserted first, as indexing an empty list would be undefined.
    ASSERT_EQ(dust->bursts.size(), 1u);
    EXPECT_EQ(dust->bursts[0].count, 4);
    EXPECT_FLOAT_EQ(dust->emissionRate, 3);
    EXPECT_EQ(go->transform()->Find("Label")->GetComponent<TextMesh>()->anchor(), TextAnchor::MiddleCenter);
}

}  // namespace
