#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "fixtures/race/vehicles/CarRig.h"
#include "race/vehicles/Skidmarks.h"
#include "track/RoadSurface.h"

using engine::Color;
using engine::Vector3;

namespace {

Skidmarks* MakeMarks() {
    engine::GameObject* go = engine::GameObject::Create("Skidmarks");
    go->AddComponent<engine::MeshFilter>();
    return go->AddComponent<Skidmarks>();
}

TEST(SkidmarksTest, AStripOfThreeMarksDrawsTwoQuadsAfterTheFrame) {
    engine::Engine engine;
    Skidmarks* marks = MakeMarks();
    ASSERT_NE(marks->mesh, nullptr);
    const Color red(1, 0, 0, 1);
    int last = marks->AddSkidMark(Vector3(0, 0, 0), Vector3::up, red, 0.65f, -1);
    last = marks->AddSkidMark(Vector3(0, 0, 1), Vector3::up, red, 0.65f, last);
    last = marks->AddSkidMark(Vector3(0, 0, 2), Vector3::up, red, 0.65f, last);
    EXPECT_EQ(last, 2);
    EXPECT_TRUE(marks->mesh->vertices().empty());
    engine.Tick(0.02f);
    EXPECT_FALSE(marks->updated);
    ASSERT_EQ(marks->vertices.size(), 8u);
    // Heading +z with the normal up, the left edge lies at -x. A strip's start takes the edges of the mark
    // after it, so the first quad has no length.
    EXPECT_EQ(marks->vertices[0], Vector3(-0.325f, 0.05f, 1.0f));
    EXPECT_EQ(marks->vertices[1], Vector3(0.325f, 0.05f, 1.0f));
    EXPECT_EQ(marks->vertices[2], Vector3(-0.325f, 0.05f, 1.0f));
    EXPECT_EQ(marks->vertices[6], Vector3(-0.325f, 0.05f, 2.0f));
    EXPECT_EQ(marks->triangles, (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
    EXPECT_EQ(marks->uvs[3], engine::Vector2(1, 1));
    EXPECT_EQ(marks->mesh->triangles().size(), 12u);
}

TEST(SkidmarksTest, TheRingWrapsAndAStalePredecessorStartsANewStrip) {
    engine::Engine engine;
    Skidmarks* marks = MakeMarks();
    const Color black(0, 0, 0, 1);
    const int first = marks->AddSkidMark(Vector3(0, 0, 0), Vector3::up, black, 0.65f, -1);
    int last = first;
    for (int i = 1; i < 600; ++i) last = marks->AddSkidMark(Vector3(0, 0, 0.5f * i), Vector3::up, black, 0.65f, last);
    EXPECT_EQ(marks->numMarks, 600);
    // Mark 0's slot now holds mark 512: a strip that still names mark 0 must not join another car's mark.
    const int fresh = marks->AddSkidMark(Vector3(50, 0, 0), Vector3::up, black, 0.65f, first);
    EXPECT_EQ(marks->skidmarks[static_cast<size_t>(fresh % 512)].lastIndex, -1);
    EXPECT_EQ(marks->skidmarks[512 % 512].pos, Vector3(0, 0.05f, 256.0f));
    marks->Rebuild();
    // The ring holds marks 89..600: a segment is drawn when its predecessor is above 601 - 512, so marks
    // 91..599 draw; the fresh strip start does not.
    EXPECT_EQ(marks->vertices.size(), 4u * 509u);
}

TEST(SkidmarksTest, ASkiddingCarLaysOneStripPerEmitterAndEndsThemWhenItGrips) {
    engine::Engine engine;
    Skidmarks* marks = MakeMarks();
    carrig::MakeGround();
    carrig::Options o;
    o.position = Vector3(0, 1, 0);
    o.useGravity = false;
    carrig::Rig rig = carrig::BuildCar("Skidder", o);
    Car* car = rig.car;
    auto road = std::make_shared<velmora::RoadSurface>();
    road->skidmarksColor = Color(0, 0, 0, 1);
    car->SetSurface(road);
    car->traction = 5.0f;  // weak grip: the slide lasts
    car->curSurfaceTraction = 1.0f;
    car->CheckGround();
    rig.rb->SetVelocity(Vector3(4, 0, 5));
    engine.RunFrames(6, 0.02f);  // not yet 1.2 from where the car started
    EXPECT_EQ(marks->numMarks, 0);
    engine.RunFrames(10, 0.02f);
    ASSERT_GE(marks->numMarks, 2);
    EXPECT_EQ(marks->numMarks % 2, 0);
    EXPECT_EQ(car->lsm, (std::vector<int>{marks->numMarks - 2, marks->numMarks - 1}));
    EXPECT_LT(car->skidTraction, 1.0f);

    rig.rb->SetVelocity(Vector3(0, 0, 5));
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(car->lsm, (std::vector<int>{-1, -1}));
    EXPECT_FLOAT_EQ(car->skidTraction, 1.0f);
}

}  // namespace
