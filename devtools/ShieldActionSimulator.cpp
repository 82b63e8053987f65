/*
 * Plays the shield effect by itself. Awake finds the body, its halo material and the sound, Start
 * resets the colour and clock and plays the sound, and Update hands that state to
 * ShieldAction::animateHalo each frame.
 */
#include "devtools/ShieldActionSimulator.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "race/boosters/HaloMaterial.h"
#include "race/boosters/ShieldAction.h"

namespace velmora::director {

void ShieldActionSimulator::Awake() {
    // Without a "Body" child both references stay unset, and Start then leaves out the halo
    // colour.
    if (auto* body = engine::ChildLookup::Find(*this, "Body")) {
        _bodyTransform = body;
        _haloMaterial = body->gameObject()->GetComponent<::HaloMaterial>();
    }
    _activateAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "ActivateSound");
}

void ShieldActionSimulator::Start() {
    // Takes only the hue from illumination: alpha starts at 0 whatever alpha was set there, so the
    // halo begins transparent.
    _haloColor = engine::Color(illumination.r, illumination.g, illumination.b, 0.0f);
    if (auto* halo = _haloMaterial.get()) halo->setColor(_haloColor);
    if (auto* sound = _activateAudioSource.get()) sound->Play();
    _lifeTime = 0.0f;
}

void ShieldActionSimulator::Update() {
    ShieldAction::animateHalo(_haloMaterial.get(), _bodyTransform.get(), illumination, _haloColor, _lifeTime, 0.375f,
                              std::numeric_limits<float>::infinity());
}

ENGINE_REGISTER_COMPONENT(ShieldActionSimulator) {
    type.field("illumination", &ShieldActionSimulator::illumination)
        .child("Body", "HaloMaterial")
        .child("ActivateSound", "AudioSource");
}

}  // namespace velmora::director
