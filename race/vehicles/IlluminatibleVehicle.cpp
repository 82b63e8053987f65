/*
 * Flashes a model white and bounces its scale, then removes the component. Awake gathers the
 * materials that setEmission writes to, Start takes the current scale as the rest size, and Update
 * drives fade and bounce until the colour is black.
 */
#include "race/vehicles/IlluminatibleVehicle.h"

#include <string>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

void IlluminatibleVehicle::Awake() {
    _materials.clear();
    for (auto* renderer : GetComponentsInChildren<engine::MeshRenderer>(true))
        for (auto& m : renderer->materials()) _materials.push_back(m);
    engine::Log::Info("IlluminatibleVehicle materials: " + std::to_string(_materials.size()));
}

void IlluminatibleVehicle::Start() {
    engine::Log::Info("IlluminatibleVehicle materials: " + std::to_string(_materials.size()));
    setEmission(engine::Color::white);
    _emissionLerp = 0.0f;
    desireScale = transform()->localScale().y;
    // The kick and the pull in Update both scale with the rest size, so large and small models
    // bounce alike: size 2 first grows by 0.32, size 1 by 0.16.
    py = desireScale * 0.2f;
}

void IlluminatibleVehicle::Update() {
    _emissionLerp = engine::Mathf::Clamp01(_emissionLerp + engine::Time::deltaTime() * kFadeSpeed);
    _emissionColor = engine::Color::Lerp(engine::Color::white, engine::Color::black, _emissionLerp);
    setEmission(_emissionColor);
    const engine::Vector3 s = transform()->localScale();
    py = py * elasticity + desireScale * (desireScale - s.y) * strength;
    transform()->SetLocalScale(s + engine::Vector3(py, py, py));
    // The fade gains 0.75 per second, so this comes after about 1.33 s.
    if (_emissionColor == engine::Color::black) engine::Object::Destroy(this);
}

void IlluminatibleVehicle::setEmission(const engine::Color& color) {
    for (auto& m : _materials)
        if (m) m->SetColor("_EmissionColor", color);
}

ENGINE_REGISTER_COMPONENT(IlluminatibleVehicle) {}
