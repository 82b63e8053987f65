/*
 * Starts a car's nitro on contact and runs a dip in "_Blend" along the arrow materials collected
 * in Awake. _arrowIndex names the arrow being drained and _arrowWaveDelay holds the time since the
 * last full pass. Update advances the wave only while the shape is visible, so it pauses off
 * screen.
 */
#include "race/boosters/BoosterSpeedUpController.h"

#include <algorithm>
#include <string>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "race/vehicles/Car.h"

void BoosterSpeedUpController::Awake() {
    BoosterController::Awake();
    _arrowMaterials.clear();
    for (int i = 1; i <= 3; ++i) {
        engine::Renderer* r = engine::ChildLookup::Get<engine::Renderer>(*this, "Arrow_" + std::to_string(i));
        // A missing arrow leaves a null entry, which waveArrows treats as already drained.
        _arrowMaterials.push_back(r != nullptr ? r->material() : nullptr);
    }
}

void BoosterSpeedUpController::Update() {
    BoosterController::Update();
    if (shapeVisible()) waveArrows(engine::Time::deltaTime());
}

void BoosterSpeedUpController::waveArrows(float dt) {
    _arrowWaveDelay += dt;
    const int n = static_cast<int>(_arrowMaterials.size());
    for (int i = 0; i < n; ++i) {
        engine::Material* m = _arrowMaterials[static_cast<size_t>(i)].get();
        if (i == _arrowIndex) {
            // The delay is reset only after the last arrow, so this half-second pause comes once
            // per pass, while the other arrows recover.
            if (_arrowWaveDelay <= 0.5f) continue;
            // A full drain takes 0.2 s; the refill below takes about 0.67 s.
            const float blend = m != nullptr ? std::max(0.0f, m->GetFloat("_Blend") - dt * 5.0f) : 0.0f;
            if (m != nullptr) m->SetFloat("_Blend", blend);
            if (blend <= 0.0f) {
                if (++_arrowIndex >= n) {
                    _arrowIndex = 0;
                    _arrowWaveDelay = 0.0f;
                }
                // Without the break the next iteration would match the new index and start
                // draining that arrow in the same frame.
                break;
            }
        } else if (m != nullptr) {
            m->SetFloat("_Blend", std::min(1.0f, m->GetFloat("_Blend") + dt * 1.5f));
        }
    }
}

void BoosterSpeedUpController::OnTriggerEnter(engine::Collider* other) {
    Car* car = carOf(other);
    if (car == nullptr || !car->isBoosterAvailable("SpeedUpBooster")) return;
    car->NitroStart();
    Illuminate();
}

ENGINE_REGISTER_COMPONENT(BoosterSpeedUpController) {
    type.base<BoosterController>()
        .field("illumination", &BoosterSpeedUpController::illumination)
        .child("Arrow_1", "Renderer")
        .child("Arrow_2", "Renderer")
        .child("Arrow_3", "Renderer");
}
