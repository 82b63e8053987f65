/*
 * Rocks a carriage's body and carries up to two driver parts round small circles, half a turn
 * apart. Start stores each part's rest position from the records the base class has built, and
 * Update works out every pose from that rest, so the motion never drifts.
 */
#include "race/vehicles/CarriageController.h"

#include <cmath>
#include <numbers>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Phase 0 puts the part 0.25 above its rest, tilted by 10; a quarter turn later it sits 0.25 along
// z with no tilt.
void bob(engine::Transform* part, const Vector3& rest, float phase) {
    if (part == nullptr) return;
    part->SetLocalPositionAndRotation(rest + Vector3(0.0f, std::cos(phase) * 0.25f, std::sin(phase) * 0.25f),
                                      Quaternion::AngleAxis(std::cos(phase) * 10.0f, Vector3::left));
}
}  // namespace

void CarriageController::Start() {
    DestructibleVehicle::Start();
    const size_t parts = _avatarDataParticles.size();
    avatar_1_Transform = parts > 0 ? _avatarDataParticles[0]->transform() : nullptr;
    avatar_2_Transform = parts > 1 ? _avatarDataParticles[1]->transform() : nullptr;
    if (engine::Transform* t = avatar_1_Transform.get()) avatar_1_Position = t->localPosition();
    if (engine::Transform* t = avatar_2_Transform.get()) avatar_2_Position = t->localPosition();
}

void CarriageController::Update() {
    DestructibleVehicle::Update();
    const float t = engine::Time::timeSinceLevelLoad() * 5.0f;
    // Runs after the base update, so the bob has the last word on these parts' pose each frame.
    bob(avatar_1_Transform.get(), avatar_1_Position, t);
    bob(avatar_2_Transform.get(), avatar_2_Position, t + std::numbers::pi_v<float>);
    transform()->SetLocalRotation(Quaternion::AngleAxis(std::sin(t) * 10.0f, Vector3::left));
}

ENGINE_REGISTER_COMPONENT(CarriageController) { type.base<DestructibleVehicle>(); }
