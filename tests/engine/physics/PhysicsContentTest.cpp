/*
 * Follows a physics object from JSON to a live body. A material file is written under a temporary
 * resource root, a template that refers to it is built by ObjectTreeBuilder, and the instantiated
 * copy is checked for its body, child collider and material values. Registration and the resource
 * root have to be in place before the build, which looks up component types and the material by
 * name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentError.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

TEST(PhysicsContentTest, TemplateFileBuildsABodyWithItsColliders) {
    Engine world;
    PhysicsContent::Register();
    auto root = std::filesystem::path(VELMORA_BINARY_DIR) / "physics-content";
    std::filesystem::create_directories(root / "Materials");
    // The stream is a temporary, so it closes at the end of this statement and the file is
    // complete before it is loaded. The template asks for "Materials/Ice", without the extension.
    std::ofstream(root / "Materials" / "Ice.physicmaterial.json")
        << R"({"dynamicFriction": 0.05, "staticFriction": 0.05, "frictionCombine": "Minimum"})";
    Resources::SetRoot(root.string());
    auto doc = nlohmann::ordered_json::parse(R"({
      "name": "Crate",
      "components": [{"type": "Rigidbody", "fields": {"mass": 4, "drag": 0.5, "centerOfMass": [0, 0.3, 0]}}],
      "children": [{"name": "Box", "components": [
          {"type": "BoxCollider", "fields": {"size": [2, 1, 3], "center": [0, 0.5, 0], "isTrigger": false,
                                             "material": {"asset": "Materials/Ice", "type": "PhysicMaterial"}}}]}]
    })");
    std::vector<ContentError> errors;
    ObjectTreeBuilder builder(errors);
    auto crate = builder.BuildTemplate(doc, "Crate.template.json", "Crate");
    // The message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    ASSERT_NE(crate, nullptr);
    GameObject* live = Object::Instantiate(crate.get());
    auto* body = live->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 4.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 0.3f, 0));
    auto* box = live->GetComponentInChildren<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vector3(2, 1, 3));
    // The collider sits on the child "Box" while the body sits on the root, so attachment has to
    // search up the parents.
    EXPECT_EQ(box->attachedRigidbody(), body);
    ASSERT_NE(box->sharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(box->sharedMaterial()->dynamicFriction(), 0.05f);
    EXPECT_EQ(box->sharedMaterial()->frictionCombine(), PhysicMaterialCombine::Minimum);
    Resources::ResetRoot();
}
