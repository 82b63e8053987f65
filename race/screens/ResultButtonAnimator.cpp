/*
 * Animates a button with a damped spring on its y scale and a fading overlay. Start sets the flat,
 * white state that Update then works from.
 */
#include "race/screens/ResultButtonAnimator.h"

#include <algorithm>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ResultButtonAnimator::Awake() {
    _activeImage = engine::ChildLookup::Get<engine::Image>(*this, "Active");
}

void ResultButtonAnimator::Start() {
    transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    if (auto* image = _activeImage.get()) image->SetColor(engine::Color::white);
}

void ResultButtonAnimator::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Vector3 scale = transform()->localScale();
    // _py carries the speed between frames. From scale 0 the first step is 0.1, the second 0.1 *
    // 0.65 + 0.9 * 0.1 = 0.155, giving a scale of 0.255.
    _py = _py * _elasticity + (_desireScale - scale.y) * _strength;
    scale.y += _py;
    transform()->SetLocalScale(scale);
    if (auto* image = _activeImage.get()) {
        engine::Color c = image->color();
        c.a = std::max(0.0f, c.a - 2.0f * dt);
        image->SetColor(c);
    }
}

ENGINE_REGISTER_COMPONENT(ResultButtonAnimator) { type.child("Active", "Image"); }
