#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Twelve boxes land on the ground in the same step. `spacers[i]` objects are made before box i, as a race makes
// templates between its cars when they are not cached yet: the instance ids then differ from run to run.
std::vector<std::string> LandingOrder(const std::vector<int>& spacers) {
    Engine engine;
    auto heard = std::make_shared<std::vector<std::string>>();
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(80, 1, 80));
    for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < spacers[static_cast<size_t>(i) % spacers.size()]; ++k) GameObject::CreateDetached("Spacer");
        Rigidbody* box = MakeBody("Box" + std::to_string(i), Vector3(-30.0f + 5.0f * i, 1.0f, 0), Vector3(1, 1, 1));
        auto* log = box->gameObject()->AddComponent<ContactLog>();
        const std::string name = box->gameObject()->name();
        log->onEnter = [heard, name](const Collision&) { heard->push_back(name); };
    }
    Steps(60);
    return *heard;
}

// Contact handlers draw random numbers, so their order must follow the simulation, not the objects' ids.
TEST(ContactOrderTest, ContactsComeInTheSameOrderWhateverObjectsWereMadeBefore) {
    const auto plain = LandingOrder({0});
    ASSERT_EQ(plain.size(), 12u);
    for (const std::vector<int>& spacers : {std::vector<int>{1}, {3, 0, 7, 1}, {0, 11, 2}, {5, 5, 0, 9, 4, 13}})
        EXPECT_EQ(LandingOrder(spacers), plain);
}

}  // namespace
