/*
 * Registers the framework's components and checks that the engine's ComponentRegistry can add them
 * to an object and look up their fields by name.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ComponentTypeInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/FrameworkContent.h"
#include "framework/steering/GraphPath.h"
#include "framework/steering/Vehicle.h"
#include "framework/steering/WayPoint.h"

// The steering WayPoint and GraphPath share their simple names with the track's, so content names them in full.
TEST(SteeringContentTest, ComponentsAreRegisteredUnderQualifiedNames) {
    engine::Engine engine;
    // Runs before the registry is asked for anything, since this call is what makes the names
    // below known to it.
    velmora::FrameworkContent::Register();
    auto* go = engine::GameObject::Create("graph");
    EXPECT_NE(dynamic_cast<cobrill::steering::GraphPath*>(
                  engine::ComponentRegistry::Add(go, "cobrill.steering.GraphPath")),
              nullptr);
    // The cast proves that the qualified name gave the steering class and not the track's class of
    // the same simple name.
    EXPECT_NE(dynamic_cast<cobrill::steering::WayPoint*>(engine::ComponentRegistry::Add(go, "cobrill.steering.WayPoint")),
              nullptr);
    const engine::ComponentTypeInfo* vehicle = engine::ComponentRegistry::Find("cobrill.steering.Vehicle");
    // A null entry ends the test here, because the next lines read through the pointer.
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NE(vehicle->Field("mouseEnabled"), nullptr) << "the proxy's fields come along";
    EXPECT_NE(vehicle->Field("_maxSpeed"), nullptr);
    for (const char* name : {"cobrill.steering.LinearPath", "cobrill.steering.SteeringController", "TimerSingleton",
                             "Waves", "MouseInputController", "TouchInputController", "InvokerMenu"}) {
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
    }
}
