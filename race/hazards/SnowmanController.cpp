/*
 * Start turns the snowman to a random facing; Update then sets the solid part's height and scale
 * from the level clock alone. The two sines are half a cycle apart, so width shrinks as height
 * grows.
 */
#include "race/hazards/SnowmanController.h"

#include <cmath>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using engine::Vector3;

void SnowmanController::Start() {
    transform()->Rotate(Vector3::up, engine::Random::Range(-180.0f, 180.0f), false);
}

void SnowmanController::Update() {
    engine::Transform* solid = _solidTransform.get();
    if (solid == nullptr) return;
    const float t = engine::Time::timeSinceLevelLoad();
    const float hop = std::sin(10.0f * t);
    const float squash = std::sin(10.0f * t + engine::Mathf::PI);
    const Vector3 p = solid->localPosition();
    // Height runs from -0.1 to 0.6 and one hop takes 2π/10, about 0.63 s; x and z are kept.
    solid->SetLocalPosition(Vector3(p.x, hop * 0.35f + 0.25f, p.z));
    // Tall and thin at the top of a hop, wide and flat at the bottom.
    solid->SetLocalScale(Vector3(squash * 0.1f + 0.9f, hop * 0.1f + 0.9f, squash * 0.1f + 0.9f));
}

ENGINE_REGISTER_COMPONENT(SnowmanController) { type.base<DestructibleObstacle>(); }
