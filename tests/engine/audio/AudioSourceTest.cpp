/*
 * Checks the playback life of an AudioSource: play, delay, pause, stop, loop, seek and one-shots.
 * Time moves only when the engine runs frames, so tests choose clip lengths and frame steps that
 * put the end of a clip at a known frame. Results are read both from the source and from the calls
 * and voices recorded by the null backend. The last two tests choose the backend themselves, one
 * with a device that fails to open and one with OpenAL Soft, and put the null backend back at the
 * end.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The backend is declared before the engine, so it is installed first and the engine is destroyed
// while it is still there.
struct SourceFixture : ::testing::Test {
    NullAudio audio;
    Engine engine;

    AudioSource* makeSource(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    void frames(int n, float dt = 0.1f) { engine.RunFrames(n, dt); }
};

}  // namespace

TEST_F(SourceFixture, NonLoopingClipStopsAfterItsLength) {
    auto* s = makeSource("Beep", silentClip("beep", 0.5f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Four frames of 0.1 s leave the 0.5 s clip at 0.4 s; the fifth reaches the end, which stops
    // the source and rewinds it to 0.
    frames(4);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    const auto* voice = audio.backend().voice(1);
    // The source keeps its voice after the clip ends; it is only no longer playing.
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->playing);

    // Seeking a stopped source starts the next play there, clamped to the clip.
    s->SetTime(0.3f);
    s->Play();
    EXPECT_DOUBLE_EQ(audio.backend().calls("play").back().offset, 0.3f);
    // Starting at 0.3 s, two frames are enough to reach the end at 0.5 s.
    frames(2);
    EXPECT_FALSE(s->isPlaying());
    s->SetTime(9.0f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
}

TEST_F(SourceFixture, LoopingClipWrapsAndPitchSpeedsTheClock) {
    auto* s = makeSource("Engine", silentClip("hum", 1.0f));
    s->SetLoop(true);
    s->SetPitch(2.0f);
    s->Play();
    frames(6);  // 0.6 s at double speed = 1.2 s into a 1 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(SourceFixture, DelayedPlayStartsOnTheAudioClockWhileTimeScaleIsZero) {
    auto* s = makeSource("TrafficLight_1", silentClip("beep", 1.0f));
    Time::SetTimeScale(0.0f);
    frames(1, 1.0f / 60);
    double requested = AudioSystem::dspTime();
    s->PlayDelayed(0.15f);
    EXPECT_TRUE(s->isPlaying());  // pending counts as playing
    // Eight frames are 0.133 s, short of the 0.15 s delay. The ninth lands on the due time itself,
    // where rounding decides, so two more are run to be sure of the start.
    frames(8, 1.0f / 60);
    EXPECT_TRUE(audio.backend().calls("play").empty());
    frames(2, 1.0f / 60);
    auto plays = audio.backend().calls("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, "TrafficLight_1");
    // Started in the first frame at or past the due time; the offset makes up for the lateness.
    EXPECT_NEAR(plays[0].time - plays[0].offset, requested + 0.15, 1e-6);
    // Game time stood still throughout, which shows that the delay is counted on dspTime.
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(SourceFixture, PauseHoldsPlaybackAndStopEndsOneShots) {
    auto* s = makeSource("Hit", silentClip("long", 2.0f));
    s->Play();
    s->PlayOneShot(silentClip("shot", 2.0f), 0.5f);
    frames(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    frames(5);
    // The two frames before the pause give 0.2 s; the five paused frames add nothing.
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    frames(1);
    EXPECT_EQ(audio.backend().voiceCount(), 1);  // the one-shot's voice is gone, the source's own remains
}

TEST_F(SourceFixture, OneShotPlaysOverTheClipAndEndsByItself) {
    auto* s = makeSource("Hit", silentClip("main", 5.0f));
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(silentClip("shot", 0.3f), 0.5f);
    // Both plays reach the backend inside the calls, without a frame in between, and are recorded
    // in call order.
    auto plays = audio.backend().calls("play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "shot");
    EXPECT_FLOAT_EQ(plays[1].gain, 0.5f);
    // Four frames are 0.4 s, longer than the 0.3 s one-shot. Its voice is released while the
    // looping clip goes on.
    frames(4);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio.backend().voiceCount(), 1);
}

TEST_F(SourceFixture, DisabledSourceDoesNotPlayAndDisablingStops) {
    auto* s = makeSource("Click", silentClip("c", 1.0f));
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.contains("cannot play a disabled audio source ('Click')", LogLevel::Warning));
}

TEST_F(SourceFixture, PlayOnAwakeStartsWhenTheObjectIsActivated) {
    auto* go = GameObject::Create("Music");
    // Deactivating the object before the source is added leaves time to set the clip;
    // play-on-awake, which is on by default, then waits for activation.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(silentClip("loop", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SourceFixture, OutOfRangeSettingsAreKeptPlayable) {
    auto* s = makeSource("Engine", silentClip("hum", 1.0f));
    struct Case {
        float in, pitch, volume;
    };
    // Pitch is held within 0.01 to 3 and volume within 0 to 1. The last case leaves both at 0.7,
    // the value the NaN checks below rely on.
    const Case cases[] = {{-0.5f, 0.01f, 0.0f}, {0.0f, 0.01f, 0.0f}, {10.0f, 3.0f, 1.0f}, {0.7f, 0.7f, 0.7f}};
    for (const auto& c : cases) {
        s->SetPitch(c.in);
        s->SetVolume(c.in);
        EXPECT_FLOAT_EQ(s->pitch(), c.pitch) << c.in;
        EXPECT_FLOAT_EQ(s->volume(), c.volume) << c.in;
    }
    // NaN is ignored and the previous setting stays.
    s->SetPitch(std::nanf(""));
    s->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(s->pitch(), 0.7f);
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
}

TEST(AudioModuleDevice, WithoutADeviceFallsBackToNullOnceAndKeepsTheClock) {
    int opened = 0;
    AudioSystem::SetDeviceOpener([&](std::string* error) -> std::unique_ptr<AudioBackend> {
        ++opened;
        *error = "no sound card";
        return nullptr;
    });
    // Dropping the current backend makes the next use go through the opener above.
    AudioSystem::ResetBackend();
    LogCapture log;
    {
        // A module added by hand is the one used: playback moves once per frame, not twice.
        Engine engine;
        AudioModule module{engine};
        engine.AddModule(&module);
        auto* s = GameObject::Create("Horn")->AddComponent<AudioSource>();
        EXPECT_EQ(engine.FindModule<AudioModule>(), &module);
        s->SetClip(silentClip("horn", 0.25f));
        s->Play();
        // Two frames are 0.2 s of a 0.25 s clip. If a second module also moved playback, 0.4 s
        // would have passed and the clip would be over.
        engine.RunFrames(2, 0.1f);
        EXPECT_TRUE(s->isPlaying());
        engine.RunFrames(1, 0.1f);
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_STREQ(AudioSystem::backend().name(), "null");
    // The failed attempt is remembered: later uses stay on the null backend without trying the
    // device or warning again.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("no sound card", LogLevel::Warning));
    // The opener refers to the local counter, so it must be removed before this test returns.
    AudioSystem::SetDeviceOpener(nullptr);
    AudioSystem::UseNullBackend();
}

TEST(AudioModuleDevice, RunsOnOpenALSoftNullOutput) {
    // The null driver lets OpenAL Soft run without sound hardware. The last argument 0 keeps a
    // driver already chosen in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string error;
    auto openal = OpenALAudioBackend::Open(&error);
    // A machine where OpenAL cannot be opened skips the test instead of failing it.
    if (!openal) GTEST_SKIP() << error;
    // The engine lives in the inner block so that its sources are gone before this backend is
    // replaced.
    AudioSystem::SetBackend(std::move(openal));
    {
        Engine engine;
        auto* s = GameObject::Create("Engine")->AddComponent<AudioSource>();
        s->SetClip(AudioClip::LoadWav(std::string(VELMORA_SOURCE_DIR) + "/content/sounds/engine_loop.wav"));
        s->SetLoop(true);
        s->SetSpatialBlend(1.0f);
        GameObject::Create("Listener")->AddComponent<AudioListener>();
        s->Play();
        s->PlayOneShot(silentClip("shot", 0.05f));
        AudioListener::SetVolume(0.25f);
        engine.RunFrames(10, 0.02f);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(AudioSystem::backend().listenerGain(), 0.25f);
        // The master volume outlives the engine, and no NullAudio resets it here.
        AudioListener::SetVolume(1.0f);
    }
    AudioSystem::UseNullBackend();
}
