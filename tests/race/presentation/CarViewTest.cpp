/*
 * Checks how a car's view turns the car's state and callbacks into sound, wheel motion and the
 * road surface in use. MakeCar assembles a car whose own steps are off, so a test writes the car's
 * fields or raises its callbacks and then ticks the world to let the view react. Several tests
 * tick once at time scale 0 and once at 1, to show that paused frames change nothing. The last
 * test applies the same idea to the controller of a tracked vehicle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/ai/AI.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/CarView.h"
#include "race/vehicles/ReturnToRace.h"
#include "race/vehicles/TrackController.h"
#include "track/RoadSurface.h"

using engine::Vector3;

namespace {

/// The driver only marks whose car it is.
class MarkDriver : public RaceManagerDriver {
    ENGINE_COMPONENT(MarkDriver)
public:
    void SetPath(const velmora::WaypointList&, velmora::Waypoint*) override {}
    void SetWaypointIndex(int) override {}
    float DistToEndLap() override { return 0.0f; }
    float DistToEndLap(int) override { return 0.0f; }
    void DisaleAIControl() override {}
};

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    // 441 silent samples on one channel at 44100 Hz, or 10 ms.
    return engine::AudioClip::Create(name, std::vector<std::int16_t>(441, 0), 1, 44100);
}

class CarViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null backend lets the sources run on machines without an audio device.
        engine::AudioSystem::UseNullBackend();
        mixer = engine::AudioMixer::Create("CarViewTestMixer");
        // Opponents are routed to this group. Its parent "Master/Sound" is what the player's car
        // is expected to use.
        mixer->AddGroup("Master/Sound/AICars");
    }

    /// A car with a body, four wheels and the view; its own steps are off so the test scripts its fields.
    CarView* MakeCar(bool player, const std::string& name = "vehicle_Test") {
        // The view's mixer, clips and wheels are assigned after AddComponent, so the whole car is
        // put together in one batch and these fields are filled before the view starts using them.
        world.BeginCreationBatch();
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<MarkDriver>()->isPlayer = player;
        car = go->AddComponent<Car>();
        auto* body = engine::GameObject::Create("Body", go->transform());
        engine::GameObject::Create("Avatar", body->transform());
        engine::GameObject::Create("Backlights", body->transform());
        engine::GameObject::Create("Suspension", go->transform());
        auto* view = go->AddComponent<CarView>();
        view->_audioMixer = mixer;
        view->lowHitSoundClips = {Clip("hit_light")};
        view->hardHitSoundClips = {Clip("explosion")};
        for (int i = 0; i < 4; ++i) {
            Wheel w;
            w.radius = 0.5f;
            // Wheels 0 and 1 are the drive wheels. The rolling test relies on wheel 0 steering and
            // wheel 3 not.
            w.isDriveWheel = i < 2;
            w._transform = engine::GameObject::Create("Wheel" + std::to_string(i), go->transform())->transform();
            view->_wheels.push_back(w);
        }
        world.EndCreationBatch();
        // Only the car is switched off; the view stays enabled. The tick after this gives the view
        // its first step, so tests start one frame in.
        car->SetEnabled(false);
        world.Tick(1.0f / 60.0f);
        return view;
    }

    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Engine world;
    // Points at the car made last, so a second MakeCar redirects it.
    Car* car = nullptr;
};

TEST_F(CarViewTest, InitBuildsFourSpatialSourcesAndOnlyThePlayerHearsFromItsCar) {
    CarView* opponent = MakeCar(false, "vehicle_Opponent");
    EXPECT_EQ(opponent->GetComponents<engine::AudioSource>().size(), 4u);
    EXPECT_EQ(opponent->transform()->Find("AudioListener"), nullptr);
    for (auto* s : opponent->GetComponents<engine::AudioSource>()) {
        // A blend of 1 makes the source fully positional, so distance from the listener matters.
        EXPECT_FLOAT_EQ(s->spatialBlend(), 1.0f);
        EXPECT_FLOAT_EQ(s->minDistance(), 10.0f);
        EXPECT_FLOAT_EQ(s->maxDistance(), 75.0f);
        ASSERT_NE(s->outputAudioMixerGroup(), nullptr);
        EXPECT_EQ(s->outputAudioMixerGroup()->path(), "Master/Sound/AICars");
    }
    EXPECT_TRUE(opponent->engineSoundSource->loop());
    EXPECT_FALSE(opponent->hitSoundSource->loop());
    // Still the opponent's car here, because the player's has not been made yet.
    EXPECT_FLOAT_EQ(car->suspensionDist, 0.5f);
    EXPECT_FALSE(opponent->_backlights->gameObject()->activeSelf());
    EXPECT_NE(opponent->GetComponent<ReturnToRace>(), nullptr);

    CarView* player = MakeCar(true, "vehicle_Player");
    // Only the player's car carries a listener, placed 15 units above it.
    auto* listener = player->transform()->Find("AudioListener");
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_EQ(listener->localPosition(), Vector3(0.0f, 15.0f, 0.0f));
    EXPECT_EQ(player->engineSoundSource->outputAudioMixerGroup()->path(), "Master/Sound");
}

TEST_F(CarViewTest, WithoutAMatchingMixerGroupTheSourcesKeepTheDefaultOutput) {
    // Replaced before MakeCar, which hands the mixer to the view. A failed group lookup must not
    // stop the rest of the setup: four sources still exist and the engine sound still loops.
    mixer = engine::AudioMixer::Create("NoCarGroups");
    CarView* view = MakeCar(false);
    EXPECT_EQ(view->GetComponents<engine::AudioSource>().size(), 4u);
    EXPECT_EQ(view->hitSoundSource->outputAudioMixerGroup(), nullptr);
    EXPECT_TRUE(view->engineSoundSource->loop());
}

TEST_F(CarViewTest, HitAndExplosionSoundsWithASingleClipAlwaysPickThatClip) {
    CarView* view = MakeCar(false);
    // Repeated because the pitch may differ from hit to hit; it has to stay within 0.15 of 1.
    for (int i = 0; i < 20; ++i) {
        car->OnHit(car, Vector3(0.0f, 1.75f, 0.0f));
        EXPECT_EQ(view->hitSoundSource->clip()->name(), "hit_light");
        EXPECT_GE(view->hitSoundSource->pitch(), 0.85f);
        EXPECT_LE(view->hitSoundSource->pitch(), 1.15f);
    }
    car->OnDestroy(car);
    EXPECT_EQ(view->hitSoundSource->clip()->name(), "explosion");
    for (const Wheel& w : view->_wheels) EXPECT_EQ(w.rotate, Vector3::zero);

    // A template without hit clips stays silent instead of reading past an empty list.
    view->lowHitSoundClips.clear();
    view->hardHitSoundClips.clear();
    car->OnHit(car, Vector3(0.0f, 5.0f, 0.0f));
    car->OnDestroy(car);
    // The clip is still the one from the earlier destruction, so the calls with empty lists
    // assigned nothing.
    EXPECT_EQ(view->hitSoundSource->clip()->name(), "explosion");
}

TEST_F(CarViewTest, PausedFramesLeaveTheWheelsStillAndMovingFramesRollThem) {
    CarView* view = MakeCar(false);
    car->_forward = Vector3::forward;
    car->_dirVelFromUpdate = Vector3(0.0f, 0.0f, -0.1f);  // moved 0.1 forwards
    car->SetMoveVector(Vector3(1.0f, 1.0f, 1.0f));         // heading 45 degrees to the right
    engine::Time::SetTimeScale(0.0f);
    world.Tick(1.0f / 60.0f);
    // The movement is already set, so a wheel at exactly zero shows that the pause held it and not
    // a lack of motion.
    EXPECT_EQ(view->_wheels[0].rotate, Vector3::zero);
    engine::Time::SetTimeScale(1.0f);
    world.Tick(1.0f / 60.0f);
    // Distance over circumference in degrees: 0.1 / 3.14 * 360 is about 11.465. The 6.28 has to
    // match the view's own rounding of two pi, because the exact value gives 11.459, outside the
    // 1e-3 tolerance.
    EXPECT_NEAR(view->_wheels[3].rotate.x, 0.1f / (0.5f * 6.28f) * 360.0f, 1e-3f);
    EXPECT_GT(view->_wheels[0].rotate.y, 0.0f);  // steering right
    EXPECT_EQ(view->_wheels[3].rotate.y, 0.0f);  // a rear wheel does not steer
}

TEST_F(CarViewTest, TheDefaultSurfaceReturnsTheFrameAfterAnOilSlick) {
    CarView* view = MakeCar(false);
    auto oil = std::make_shared<velmora::RoadSurface>();
    car->SetSurface(oil);
    world.Tick(1.0f / 60.0f);
    // One tick is enough to lose the oil, so a surface that should last has to be set again each
    // frame.
    EXPECT_EQ(car->GetSurface(), view->_defaultRoadSurface);
    EXPECT_FLOAT_EQ(view->_defaultRoadSurface->viscosity, 3.0f);
}

TEST_F(CarViewTest, RepeatedSlowDownsNeverDriveTheEnginePitchToZero) {
    CarView* view = MakeCar(false);
    for (int i = 0; i < 10; ++i) car->OnSlowDown();
    // Each slow-down takes 0.5 off, so ten of them bring the threshold from 1 to -4.
    EXPECT_FLOAT_EQ(view->_pitchThreshold, 1.0f - 5.0f);
    for (int i = 0; i < 600; ++i) world.Tick(1.0f / 60.0f);
    // Ten seconds of ticks give the pitch time to follow the threshold down; it must stop at
    // kMinPitch.
    EXPECT_GE(view->engineSoundSource->pitch(), CarView::kMinPitch);
    car->OnNitro(true);
    EXPECT_FLOAT_EQ(view->_pitchThreshold, 1.0f - 5.0f + 0.35f);
    car->OnNitro(false);
    // Nitro adds 0.35 when it starts, giving -3.65, and ending it does not take that back.
    EXPECT_FLOAT_EQ(view->_pitchThreshold, 1.0f - 5.0f + 0.35f);
}

TEST_F(CarViewTest, TrackWheelsAndBeltStandStillWhilePaused) {
    MakeCar(false);
    world.BeginCreationBatch();
    auto* track = engine::GameObject::Create("Track", car->transform());
    engine::GameObject::Create("TrackWheel", track->transform());
    auto* controller = track->AddComponent<TrackController>();
    // Assigned inside the batch, so the controller has its car before its first step.
    controller->car = car;
    world.EndCreationBatch();
    car->_dirVelFromUpdate = Vector3(0.0f, 0.0f, 0.2f);
    engine::Time::SetTimeScale(0.0f);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(controller->_wheelRotation, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    world.Tick(0.02f);
    // 0.2 * -1250 * 0.02 = -5 for the wheels, and 1 - 0.2 * 1.25 * 0.02 = 0.995 for the belt.
    // Unlike the rolling wheels above, both scale with the length of the frame.
    EXPECT_NEAR(controller->_wheelRotation, 0.2f * -1250.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(controller->_trackBackMaterialOffset, 1.0f - 0.2f * 1.25f * 0.02f, 1e-5f);
}

}  // namespace
