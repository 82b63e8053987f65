#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "race/boosters/BoosterAction.h"
#include "race/boosters/HaloMaterial.h"

/// A flickering halo around the car for 15.5 s; while it is held activated the car ignores hits, explosions
/// and slow-downs.
class ShieldAction : public BoosterAction {
    ENGINE_COMPONENT(ShieldAction)
public:
    static constexpr float kLifeTime = 15.5f;

    engine::Color illumination = engine::Color::white;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<HaloMaterial> _haloMaterial;
    engine::Ref<engine::AudioSource> _activateAudioSource;
    engine::Color _haloColor;
    float _lifeTime = 0.0f;

    bool isShield() const override { return true; }
    void activate(Car* user, engine::Transform* parent) override;
    void disposeInvoker() override;

    void Awake() override;
    void Update() override;

    /// One frame of a halo's flicker and wobble: target alpha r × `flicker` + 0.075 until `fadeAt` s, then 0.
    static void animateHalo(HaloMaterial* halo, engine::Transform* body, const engine::Color& illumination,
                            engine::Color& haloColor, float& lifeTime, float flicker, float fadeAt);
};
