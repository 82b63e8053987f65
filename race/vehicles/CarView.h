#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "track/LevelInfo.h"

class Car;
class RaceManagerCar;

/// A wheel listed on the car view by the car template.
struct Wheel {
    float radius = 1.0f;
    /// Turns with the steering.
    bool isDriveWheel = false;
    engine::Ref<engine::Transform> _transform;
    /// Accumulated Euler angles in degrees.
    engine::Vector3 rotate;
};

/// What the player sees and hears of a car, without changing how it drives: rolling and steering wheels,
/// suspension, body tilt, engine pitch, hit, booster and repair sounds, booster particles. It also gives the
/// car its default road surface every frame.
class CarView : public engine::Component {
    ENGINE_COMPONENT(CarView)
public:
    /// The booster effects each car carries, templates under "BoosterParticles/": repair, action, slow-down,
    /// speed-up and oil.
    static constexpr std::array<const char*, 5> kBoosterParticles{"BoosterRepairParticles", "BoosterActionParticles",
                                                                  "BoosterSpeedDownParticles", "BoosterSpeedUpParticles",
                                                                  "BoosterOilParticles"};
    static constexpr float minPinch = 1.0f;
    static constexpr float maxPinch = 1.75f;
    /// The audio backend refuses a pitch of 0 or less; repeated slow-downs can push the target below it.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kHitThreshold = 1.75f;
    static constexpr float kMaxSteerAngle = 35.0f;

    std::shared_ptr<velmora::RoadSurface> _defaultRoadSurface;
    bool isMotocycle = false;
    engine::Ref<Car> _car;
    std::vector<Wheel> _wheels;
    std::shared_ptr<engine::AudioMixer> _audioMixer;
    std::shared_ptr<engine::AudioClip> engineSoundClip;
    engine::Ref<engine::AudioSource> engineSoundSource;
    float _pitchThreshold = 1.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> lowHitSoundClips;
    std::vector<std::shared_ptr<engine::AudioClip>> hardHitSoundClips;
    engine::Ref<engine::AudioSource> hitSoundSource;
    std::shared_ptr<engine::AudioClip> boosterActionSoundClip;
    std::shared_ptr<engine::AudioClip> boosterOilSoundClip;
    std::shared_ptr<engine::AudioClip> boosterSpeedDownSoundClip;
    std::shared_ptr<engine::AudioClip> boosterSpeedUpSoundClip;
    engine::Ref<engine::AudioSource> boosterSoundSource;
    std::shared_ptr<engine::AudioClip> restoreSoundClip;
    std::shared_ptr<engine::AudioClip> restoreFullSoundClip;
    engine::Ref<engine::AudioSource> restoreSoundSource;
    engine::Ref<engine::Transform> suspension;
    engine::Ref<engine::Transform> _body;
    engine::Ref<engine::Transform> _avatar;
    engine::Ref<engine::Transform> _spotlights;
    engine::Ref<engine::Transform> _backlights;
    /// Eased body angles: x pitch, z roll.
    engine::Vector3 _blankLerp;
    engine::Ref<velmora::LevelInfo> _levelInfo;
    engine::Ref<engine::ParticleSystem> redChanelPat;
    engine::Ref<engine::ParticleSystem> greenChanelPat;
    engine::Ref<engine::ParticleSystem> blueChanelPat;
    engine::Ref<engine::ParticleSystem> alphaChanelPat;
    engine::Ref<engine::ParticleSystem> _boosterActionPat;
    engine::Ref<engine::ParticleSystem> _boosterRepairPat;
    engine::Ref<engine::ParticleSystem> _boosterSpeedUpPat;
    engine::Ref<engine::ParticleSystem> _boosterSpeedDownPat;
    engine::Ref<engine::ParticleSystem> _oilPat;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CarViewInit();

    // The car's events.
    void OnAddBooster(bool isAdded);
    void OnHit(Car* car, engine::Vector3 impulse);
    void OnNitro(bool isStarted);
    void OnRepair();
    void OnRestore(RaceManagerCar* car);
    void OnSlowDown();
    void OnOil();
    /// The car's `OnDestroy` event (the engine's destroy step has that name).
    void OnCarDestroy(Car* car);

private:
    void UpdateWheels(const engine::Vector3& move, float dt);
    void UpdateTilt(float dt);
    engine::AudioSource* addSource(engine::AudioRolloffMode rolloff, bool loop,
                                   const std::shared_ptr<engine::AudioMixerGroup>& group);
    engine::ParticleSystem* addParticles(const std::string& path);
    void playOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);
    void playRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};
