/*
 * Checks that the road tint from the shared data changes only the road material of a piece, and
 * that a fully zero colour changes nothing. AddPiece runs inside the scene builder, so the piece
 * already exists when the level starts. The tint must be set before Load.
 */
#include <memory>

#include "SetupFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "track/RoadElement.h"

namespace {

class RoadTintTest : public setupfx::SetupFixture {
protected:
    /// A road piece with one renderer drawing the road material and one drawing something else.
    void AddPiece() {
        auto* piece = engine::GameObject::Create("Road");
        piece->AddComponent<velmora::RoadElement>();
        road = std::make_shared<engine::Material>();
        road->SetName("RoadMaterial");
        other = std::make_shared<engine::Material>();
        other->SetName("Kerb");
        // Both materials sit on one renderer, so the test can see that the tint picks its slot by
        // material and leaves the neighbour alone.
        roadRenderer = engine::GameObject::Create("Surface", piece->transform())->AddComponent<engine::MeshRenderer>();
        roadRenderer->SetSharedMaterials({road, other});
    }
    std::shared_ptr<engine::Material> road, other;
    engine::MeshRenderer* roadRenderer = nullptr;
};

TEST_F(RoadTintTest, TintReplacesTheRoadMaterialByATintedCopy) {
    velmora::ShareData::roadTintColor = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
    ASSERT_NE(Load(MakeTrack({EnumCar::Tractor}), {false, 6}, [this] { AddPiece(); }), nullptr);
    engine.RunFrames(5);
    const auto& materials = roadRenderer->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    // A different object with the same name: tinting the shared material itself would colour
    // whatever else uses it.
    EXPECT_NE(materials[0], road);
    EXPECT_EQ(materials[0]->name(), "RoadMaterial");
    const engine::Color c = materials[0]->GetColor("_Color");
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_EQ(materials[1], other);
}

TEST_F(RoadTintTest, TransparentBlackLeavesTheRoadAlone) {
    velmora::ShareData::roadTintColor = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_NE(Load(MakeTrack({EnumCar::Tractor}), {false, 6}, [this] { AddPiece(); }), nullptr);
    engine.RunFrames(5);
    // Compares pointers, so even an untinted copy would fail here.
    EXPECT_EQ(roadRenderer->sharedMaterials()[0], road);
}

}  // namespace
