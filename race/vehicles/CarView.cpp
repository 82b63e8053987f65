/*
 * Turns a car's motion and events into moving parts, sounds and particles. Start builds the audio
 * sources and effects and subscribes the handlers to the car; after that Update polls the car each
 * frame for wheels, suspension, tilt and engine pitch, while the handlers react to single events.
 * The two paths meet in _pitchThreshold, which nitro and slow-down shift and Update eases back,
 * and in the wheel angles, which destruction resets. Booster sounds share one source, as do hits
 * and the two restore sounds, so a newer sound replaces the older one there.
 */
#include "race/vehicles/CarView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "framework/services/SceneSearch.h"
#include "race/ai/AI.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ParticlesUtils.h"
#include "race/vehicles/ReturnToRace.h"
#include "track/LevelInfo.h"
#include "track/RoadSurface.h"

using engine::Mathf;
using engine::Vector3;

namespace {
void setEmission(const engine::Ref<engine::ParticleSystem>& ps, float rate) {
    ParticlesUtils::SetEmissionRate(ps.get(), rate);
}
void playParticles(const engine::Ref<engine::ParticleSystem>& ps) {
    if (auto* p = ps.get()) p->Play();
}
void stopParticles(const engine::Ref<engine::ParticleSystem>& ps) {
    if (auto* p = ps.get()) p->Stop();
}
}  // namespace

// Builds the fallback surface before Start and the first Update, since Update hands it to the car
// without a check.
void CarView::Awake() {
    _levelInfo = velmora::SceneSearch::FindFirst<velmora::LevelInfo>();
    _defaultRoadSurface = std::make_shared<velmora::RoadSurface>();
    _defaultRoadSurface->traction = 1.0f;
    _defaultRoadSurface->viscosity = 3.0f;
}

// Runs the set-up once, then makes sure the object has a ReturnToRace, keeping one that is already
// there.
void CarView::Start() {
    CarViewInit();
    if (GetComponent<ReturnToRace>() == nullptr) gameObject()->AddComponent<ReturnToRace>();
}

// Must run once per car: each call adds another set of sources, particles and event subscriptions.
// The event handlers rely on what it creates, so the subscriptions come after the sources and
// effects.
void CarView::CarViewInit() {
    _car = GetComponent<Car>();
    Car* car = _car.get();
    suspension = engine::ChildLookup::Find(*this, "Suspension");
    _body = engine::ChildLookup::Find(*this, "Body");
    if (_body) {
        _avatar = engine::ChildLookup::Find(*this, "Body/Avatar");
        _spotlights = engine::ChildLookup::Find(*this, "Body/Spotlights");
        _backlights = engine::ChildLookup::Find(*this, "Body/Backlights");
    }
    if (auto* back = _backlights.get()) back->gameObject()->SetActive(false);

    // The racer's driver is preferred; the component on this object is the fallback. With neither,
    // the car counts as an opponent: it gets no listener and uses the AICars mixer group.
    RaceManagerDriver* ai = car != nullptr && car->racer ? car->racer->ai.get() : nullptr;
    if (ai == nullptr) ai = GetComponent<RaceManagerDriver>();
    const bool isPlayer = ai != nullptr && ai->isPlayer;
    if (isPlayer) {
        // Only the player's car carries a listener, so distances to the 3D sources are measured
        // from 15 units above that car.
        auto* listener = engine::GameObject::Create("AudioListener", transform());
        listener->AddComponent<engine::AudioListener>();
        listener->transform()->SetLocalPosition(Vector3(0.0f, 15.0f, 0.0f));
    }
    const std::string groupPath = isPlayer ? "Master/Sound" : "Master/Sound/AICars";
    std::shared_ptr<engine::AudioMixerGroup> group;
    if (_audioMixer) {
        auto groups = _audioMixer->FindMatchingGroups(groupPath);
        if (!groups.empty()) group = groups.front();
    }
    // Without the group the sources keep the default output; the car must still get its sources.
    if (!group) engine::Log::Warning("CarView: no mixer group '" + groupPath + "' for " + gameObject()->name() + ".");

    engineSoundSource = addSource(engine::AudioRolloffMode::Logarithmic, true, group);
    hitSoundSource = addSource(engine::AudioRolloffMode::Linear, false, group);
    boosterSoundSource = addSource(engine::AudioRolloffMode::Linear, false, group);
    restoreSoundSource = addSource(engine::AudioRolloffMode::Linear, false, group);
    engineSoundSource->SetClip(engineSoundClip);
    engineSoundSource->Play();

    const std::string folder = "BoosterParticles/";
    _boosterRepairPat = addParticles(folder + kBoosterParticles[0]);
    _boosterActionPat = addParticles(folder + kBoosterParticles[1]);
    _boosterSpeedDownPat = addParticles(folder + kBoosterParticles[2]);
    _boosterSpeedUpPat = addParticles(folder + kBoosterParticles[3]);
    _oilPat = addParticles(folder + kBoosterParticles[4]);

    if (car != nullptr) {
        car->OnAddBooster.Add(this, &CarView::OnAddBooster);
        car->OnHit.Add(this, &CarView::OnHit);
        car->OnNitro.Add(this, &CarView::OnNitro);
        car->OnRepair.Add(this, &CarView::OnRepair);
        car->OnRestore.Add(this, &CarView::OnRestore);
        car->OnSlowDown.Add(this, &CarView::OnSlowDown);
        car->OnOil.Add(this, &CarView::OnOil);
        car->OnDestroy.Add(this, &CarView::OnCarDestroy);
        // The suspension distance is the mean wheel radius: radii 0.4, 0.4, 0.6 and 0.6 give 0.5.
        // The check avoids dividing by zero, and a car without listed wheels keeps its own value.
        if (!_wheels.empty()) {
            float sum = 0.0f;
            for (const Wheel& w : _wheels) sum += w.radius;
            car->suspensionDist = sum / static_cast<float>(_wheels.size());
        }
    }
    for (auto* ps : {&redChanelPat, &greenChanelPat, &blueChanelPat, &alphaChanelPat}) setEmission(*ps, 0.0f);
    if (car != nullptr && _levelInfo && _levelInfo->redChanelSurface) car->SetSurface(_levelInfo->redChanelSurface);
}

// Each source is fully spatial, at full volume within 10 units, with 75 as its maximum distance. A
// null group leaves the output unset.
engine::AudioSource* CarView::addSource(engine::AudioRolloffMode rolloff, bool loop,
                                        const std::shared_ptr<engine::AudioMixerGroup>& group) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(10.0f);
    source->SetMaxDistance(75.0f);
    source->SetRolloffMode(rolloff);
    source->SetLoop(loop);
    if (group) source->SetOutputAudioMixerGroup(group);
    return source;
}

// Returns null when the template is missing, and the play and stop helpers then skip that effect.
// The search includes inactive children, so a particle system that starts switched off is still
// found.
engine::ParticleSystem* CarView::addParticles(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab) {
        engine::Log::Warning("CarView: no particles '" + path + "'.");
        return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(prefab.get(), transform());
    go->transform()->SetLocalPositionAndRotation(Vector3::zero, engine::Quaternion::identity);
    return go->GetComponentInChildren<engine::ParticleSystem>(true);
}

// A destroyed car is left as it is: wheels, tilt and engine pitch stay frozen until isDestroyed is
// cleared.
void CarView::Update() {
    Car* car = _car.get();
    if (car == nullptr || car->isDestroyed) return;
    const float dt = engine::Time::deltaTime();
    car->SetSurface(_defaultRoadSurface);
    // The rolling step in UpdateWheels is not scaled by dt, so this check keeps a frame of zero
    // length from turning the wheels further.
    if (dt > 0.0f) UpdateWheels(car->GetMoveVector(), dt);

    if (auto* s = suspension.get()) {
        // On the ground the suspension is put in world space just above the contact point; in the
        // air it hangs in local space, half the suspension distance below the car. A distance of
        // 0.5 gives a local y of -0.25.
        if (car->isOnGround()) {
            s->SetPosition(car->hit.point + Vector3(0.0f, 0.1f, 0.0f));
        } else {
            s->SetLocalPosition(Vector3(0.0f, -0.5f * car->suspensionDist, 0.0f));
        }
    }
    UpdateTilt(dt);

    const float wanted = Mathf::Lerp(minPinch, maxPinch, car->GetSpeed01());
    // The pitch is smoothed twice: the threshold drifts slowly towards the speed's pitch, and the
    // source follows the threshold faster. A NaN is skipped because each value is built from the
    // previous one, so a single NaN would stay in the threshold for good.
    if (!std::isnan(wanted)) _pitchThreshold = Mathf::Lerp(_pitchThreshold, wanted, dt * 0.75f);
    if (auto* source = engineSoundSource.get())
        source->SetPitch(std::max(kMinPitch, Mathf::Lerp(source->pitch(), _pitchThreshold, dt * 2.5f)));
}

// Sets steering from the angle between the wanted move and the car's forward direction, and
// rolling from the distance covered. A wheel's radius must not be zero, since it divides the
// rolled distance.
void CarView::UpdateWheels(const Vector3& move, float dt) {
    Car* car = _car.get();
    const Vector3 m(move.x, 0.0f, move.z);
    float a = 0.0f;
    // A move this small has no usable direction, so a stays 0 and the steered wheels ease back to
    // straight.
    if (m.magnitude() > 0.01f) {
        const float side = Vector3::Dot(Vector3::Cross(car->_forward, m), transform()->up());
        const float s = side > 0.0f ? 1.0f : (side < 0.0f ? -1.0f : 0.0f);
        // The factor 2 gives full lock at 45 degrees: 45 / 90 * 2 = 1, times 35. A 20 degree turn
        // gives about 0.44, or 15.6 degrees of steering; larger angles are clamped below.
        a = Vector3::Angle(m, car->_forward) / 90.0f * s * 2.0f;
    }
    const Vector3 step = car->_dirVelFromUpdate;
    // Signed distance along the backward axis, so driving forward makes it negative and reversing
    // makes it positive; sideways sliding adds nothing.
    const float rolled = step.magnitude() * Vector3::Dot(-car->_forward, step.normalized());
    for (Wheel& w : _wheels) {
        if (w.isDriveWheel)
            w.rotate.y = Mathf::Lerp(w.rotate.y, Mathf::Clamp(a * kMaxSteerAngle, -kMaxSteerAngle, kMaxSteerAngle), dt * 16.0f);
        // Distance over circumference, in degrees: with radius 0.5, a rolled value of 1.57 is half
        // of 3.14 and adds 180 degrees.
        w.rotate.x += rolled / (w.radius * 6.28f) * 360.0f;
        if (auto* t = w._transform.get()) t->SetLocalRotation(engine::Quaternion::Euler(w.rotate));
    }
}

// Eases pitch and roll towards limits taken from the car's blank vector, whose z bounds the pitch
// and x the roll. With _blank.z at 0.2 and blank.z at 5, the pitch target is -0.6 * 5 = -3
// degrees.
void CarView::UpdateTilt(float dt) {
    Car* car = _car.get();
    _blankLerp.x = Mathf::Lerp(_blankLerp.x, Mathf::Clamp(car->_blank.z * -3.0f, -1.0f, 1.0f) * car->blank.z, dt * 4.0f);
    float target = 0.0f;
    float rate = dt * 4.0f;
    // Small values of blankDot are ignored, so the body does not twitch on a nearly straight
    // course. Beyond 0.2 the roll builds at twice the rate at which it levels out. With blank.x at
    // 10, 0.25 aims for 7.5 degrees and 0.4 is clamped to 10.
    if (std::fabs(car->blankDot) > 0.2f) {
        target = Mathf::Clamp(car->blankDot * 3.0f * car->blank.x, -car->blank.x, car->blank.x);
        rate = dt * 8.0f;
    }
    _blankLerp.z = Mathf::Lerp(_blankLerp.z, target, rate);
    const Vector3 euler(_blankLerp.x, 0.0f, isMotocycle ? -_blankLerp.z : _blankLerp.z);
    if (auto* b = _body.get()) b->SetLocalEulerAngles(euler);
    // The avatar sits under the body, so its own copy of the angles comes on top of the body's
    // tilt.
    if (auto* av = _avatar.get()) av->SetLocalEulerAngles(euler);
}

void CarView::playOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (source == nullptr) return;
    source->SetClip(clip);
    source->Play();
}

void CarView::playRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    // An empty list would index past its end.
    if (clips.empty()) return;
    auto* source = hitSoundSource.get();
    if (source == nullptr) return;
    // The upper bound is exclusive, so the index runs from 0 to size - 1.
    const int i = engine::Random::Range(0, static_cast<int>(clips.size()));
    source->SetClip(clips[static_cast<size_t>(i)]);
    // Varies the pitch between 0.85 and 1.15, so repeated hits do not sound identical.
    source->SetPitch(0.85f + engine::Random::value() * 0.3f);
    source->Play();
}

// Impulses below the threshold of 1.75 stay silent.
void CarView::OnHit(Car*, Vector3 impulse) {
    if (impulse.magnitude() >= kHitThreshold) playRandom(lowHitSoundClips);
}

// Stops the booster effects itself because Update no longer touches a destroyed car. The zeroed
// wheel angles reach the transforms at the next UpdateWheels.
void CarView::OnCarDestroy(Car*) {
    playRandom(hardHitSoundClips);
    for (auto* ps : {&_boosterActionPat, &_boosterRepairPat, &_boosterSpeedUpPat, &_boosterSpeedDownPat, &_oilPat})
        stopParticles(*ps);
    for (Wheel& w : _wheels) w.rotate = Vector3::zero;
}

void CarView::OnRepair() {
    playParticles(_boosterRepairPat);
    playOn(restoreSoundSource.get(), restoreSoundClip);
}

void CarView::OnRestore(RaceManagerCar*) { playOn(restoreSoundSource.get(), restoreFullSoundClip); }

// The sound plays whether a booster is added or not; the particles play only when one is added.
void CarView::OnAddBooster(bool isAdded) {
    if (isAdded) playParticles(_boosterActionPat);
    playOn(boosterSoundSource.get(), boosterActionSoundClip);
}

void CarView::OnOil() {
    playParticles(_oilPat);
    playOn(boosterSoundSource.get(), boosterOilSoundClip);
}

void CarView::OnSlowDown() {
    playParticles(_boosterSpeedDownPat);
    playOn(boosterSoundSource.get(), boosterSpeedDownSoundClip);
    // A passing dip in engine pitch: Update draws the threshold back towards the speed's value.
    // Dips in quick succession add up, which is why Update keeps the source at kMinPitch or above.
    _pitchThreshold -= 0.5f;
}

// Only the start of a nitro is shown and heard; its end needs no handling, since Update eases the
// raised pitch back.
void CarView::OnNitro(bool isStarted) {
    if (!isStarted) return;
    playParticles(_boosterSpeedUpPat);
    playOn(boosterSoundSource.get(), boosterSpeedUpSoundClip);
    _pitchThreshold += 0.35f;
}

ENGINE_REGISTER_STRUCT(Wheel) {
    type.field("radius", &Wheel::radius)
        .field("isDriveWheel", &Wheel::isDriveWheel)
        .field("_transform", &Wheel::_transform);
}

// Sources, booster effects and child transforms are not registered as fields, because CarViewInit
// creates or looks them up. The two light groups are optional children.
ENGINE_REGISTER_COMPONENT(CarView) {
    type.field("isMotocycle", &CarView::isMotocycle)
        .field("_wheels", &CarView::_wheels)
        .field("_audioMixer", &CarView::_audioMixer)
        .field("engineSoundClip", &CarView::engineSoundClip)
        .field("lowHitSoundClips", &CarView::lowHitSoundClips)
        .field("hardHitSoundClips", &CarView::hardHitSoundClips)
        .field("boosterActionSoundClip", &CarView::boosterActionSoundClip)
        .field("boosterOilSoundClip", &CarView::boosterOilSoundClip)
        .field("boosterSpeedDownSoundClip", &CarView::boosterSpeedDownSoundClip)
        .field("boosterSpeedUpSoundClip", &CarView::boosterSpeedUpSoundClip)
        .field("restoreSoundClip", &CarView::restoreSoundClip)
        .field("restoreFullSoundClip", &CarView::restoreFullSoundClip)
        .field("redChanelPat", &CarView::redChanelPat)
        .field("greenChanelPat", &CarView::greenChanelPat)
        .field("blueChanelPat", &CarView::blueChanelPat)
        .field("alphaChanelPat", &CarView::alphaChanelPat)
        .child("Suspension")
        .child("Body")
        .child("Body/Avatar")
        .optionalChild("Body/Spotlights")
        .optionalChild("Body/Backlights");
}
