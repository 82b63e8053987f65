/*
 * Checks the mixer's group tree, its snapshots and the gain that finally reaches the audio device.
 * A source's gain is the product of the listener's master volume, the gains of its group and that
 * group's parents, its own volume and, for 3D sources, the distance rolloff. Tests change one of
 * these and read effectiveGain, or tick the engine and look at what the null backend received.
 * Mixer and master volume live outside the engine, so the fixture has to clean them up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The game's mixer: sound and music under the master, opponents' cars below sound.
std::shared_ptr<AudioMixer> gameMixer() {
    auto mixer = AudioMixer::Create("Main");
    // Adding a deep path also creates the groups above it, so "Master" and "Master/Sound" exist
    // after this call.
    mixer->AddGroup("Master/Sound/AICars");
    mixer->AddGroup("Master/Music");
    auto both = mixer->AddSnapshot("soundAndMusic");
    both->SetVolume("Master/Sound", 0);
    both->SetVolume("Master/Music", 0);
    auto silence = mixer->AddSnapshot("silence");
    silence->SetVolume("Master/Sound", -80);
    silence->SetVolume("Master/Music", -80);
    auto soundOnly = mixer->AddSnapshot("soundOnly");
    soundOnly->SetVolume("Master/Sound", 0);
    soundOnly->SetVolume("Master/Music", -80);
    return mixer;
}

// Members are built in order, so the null backend is in place before the engine starts and is
// released after it. The mixer is registered by name and has to be unregistered by hand, or the
// next test would find it.
struct MixerFixture : ::testing::Test {
    NullAudio audio;
    Engine engine;
    std::shared_ptr<AudioMixer> mixer = gameMixer();
    ~MixerFixture() override { AudioMixer::Unregister("Main"); }

    AudioSource* source(const std::string& name, const std::string& groupPath) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // at(0) takes the group itself, which is listed before the groups below it, and throws if
        // the path matches nothing.
        s->SetOutputAudioMixerGroup(mixer->FindMatchingGroups(groupPath).at(0));
        // Ten seconds is longer than any of these tests run, so a source does not end by itself.
        s->SetClip(silentClip("c", 10.0f));
        return s;
    }
};

}  // namespace

TEST_F(MixerFixture, GroupsAreFoundByNameAndPathInTreeOrder) {
    EXPECT_EQ(AudioMixer::Get("Main"), mixer);
    EXPECT_EQ(AudioMixer::Get("Other"), nullptr);
    std::vector<std::string> paths;
    for (auto& g : mixer->groups()) paths.push_back(g->path());
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/Sound", "Master/Sound/AICars", "Master/Music"}));
    auto sound = mixer->FindMatchingGroups("Master/Sound");
    // A path also matches what lies below it: "Master/Sound" finds itself and
    // "Master/Sound/AICars".
    ASSERT_EQ(sound.size(), 2u);
    EXPECT_EQ(sound[0]->path(), "Master/Sound");
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Sound/AICars").at(0)->name(), "AICars");
    EXPECT_TRUE(mixer->FindMatchingGroups("Effects").empty());
    EXPECT_EQ(mixer->FindSnapshot("silence")->name(), "silence");
    EXPECT_EQ(mixer->FindSnapshot("loud"), nullptr);
}

TEST_F(MixerFixture, SnapshotTransitionMovesLinearlyInDecibelsOverUnscaledTime) {
    Time::SetTimeScale(0.0f);  // the ad pages switch to silence while the game may be paused
    mixer->FindSnapshot("soundOnly")->TransitionTo(0.5f);
    auto music = mixer->FindGroup("Master/Music");
    auto sound = mixer->FindGroup("Master/Sound");
    // From 0 to -80 dB in 0.5 s is -16 dB per 0.1 s tick. The sixth tick checks that the volume
    // stays at the target.
    const float expected[] = {-16, -32, -48, -64, -80, -80};
    for (float db : expected) {
        engine.Tick(0.1f);
        EXPECT_NEAR(music->volume(), db, 1e-3f);
        EXPECT_FLOAT_EQ(sound->volume(), 0.0f);
    }
    EXPECT_FALSE(mixer->isTransitioning());
    EXPECT_EQ(mixer->currentSnapshot()->name(), "soundOnly");

    // A new transition starts from where the groups are, replacing the old one.
    mixer->FindSnapshot("soundAndMusic")->TransitionTo(0.5f);
    engine.Tick(0.25f);
    mixer->FindSnapshot("silence")->TransitionTo(0.0f);
    // A transition of zero length takes effect inside the call, without a tick.
    EXPECT_FLOAT_EQ(music->volume(), -80.0f);
    EXPECT_FLOAT_EQ(sound->volume(), -80.0f);
    // The replaced transition still had 0.25 s to go; this tick would show it if it were still
    // pulling the music back to 0 dB.
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(music->volume(), -80.0f);
}

TEST_F(MixerFixture, EffectiveGainIsMasterTimesGroupChainTimesVolume) {
    auto* player = source("Player", "Master/Sound");
    auto* rival = source("Rival", "Master/Sound/AICars");
    auto* tune = source("Music", "Master/Music");
    // With no output group, this source is affected by the master volume alone.
    auto* loose = GameObject::Create("Loose")->AddComponent<AudioSource>();
    rival->SetVolume(0.5f);
    mixer->FindGroup("Master/Sound")->SetVolume(-6.0206f);       // × 0.5
    mixer->FindGroup("Master/Sound/AICars")->SetVolume(-12.041f);  // × 0.25
    mixer->FindGroup("Master")->SetVolume(-80.0f);
    // -80 dB counts as true silence: the plain conversion 10^(-80/20) would give 0.0001 and fail
    // this check.
    EXPECT_FLOAT_EQ(player->effectiveGain(), 0.0f);
    mixer->FindGroup("Master")->SetVolume(0.0f);

    struct Case {
        float master, player, rival, tune, loose;
    };
    // For the rival at full master: volume 0.5 × sound 0.5 × cars 0.25 = 0.0625. At master 0.4
    // that becomes 0.025.
    const Case cases[] = {{1.0f, 0.5f, 0.0625f, 1.0f, 1.0f}, {0.4f, 0.2f, 0.025f, 0.4f, 0.4f}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        AudioListener::SetVolume(c.master);
        EXPECT_NEAR(player->effectiveGain(), c.player, 1e-4f) << c.master;
        EXPECT_NEAR(rival->effectiveGain(), c.rival, 1e-4f) << c.master;
        EXPECT_NEAR(tune->effectiveGain(), c.tune, 1e-4f) << c.master;
        EXPECT_NEAR(loose->effectiveGain(), c.loose, 1e-4f) << c.master;
    }
    // The device gets the master volume on its listener and the rest on each voice.
    AudioListener::SetVolume(0.5f);
    rival->Play();
    engine.Tick(0.02f);
    EXPECT_FLOAT_EQ(audio.backend().listenerGain(), 0.5f);
    // The voice gets 0.0625, not 0.03125. The device applies the listener gain itself, so
    // including it here would count the master twice.
    EXPECT_NEAR(audio.backend().calls("play").back().gain, 0.0625f, 1e-4f);
    rival->SetMute(true);
    EXPECT_EQ(rival->effectiveGain(), 0.0f);
}

TEST_F(MixerFixture, MasterVolumeIsClampedAndKeptAcrossScenesWhoseSourcesGoAway) {
    SceneManager::RegisterBuilder("AudioNext", [](Scene&) { GameObject::Create("Empty"); });
    auto* old = source("Old", "Master/Music");
    old->Play();
    AudioListener::SetVolume(0.3f);
    SceneManager::LoadScene("AudioNext");
    // The load takes effect while frames run, so a few pass before the old scene's source and
    // voice are expected to be gone.
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_EQ(audio.backend().voiceCount(), 0);
    EXPECT_TRUE(AudioSystem::sources().empty());
    AudioListener::SetVolume(-1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // NaN compares false with everything and can slip through a plain clamp; the volume has to
    // remain a usable number.
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetVolume(4.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(MixerFixture, ThreeDimensionalSourcesFadeWithDistanceFromTheListener) {
    auto* ears = GameObject::Create("AudioListener")->AddComponent<AudioListener>();
    auto* s = source("Car", "Master/Sound");
    s->SetSpatialBlend(1.0f);
    s->SetMinDistance(10.0f);
    s->SetMaxDistance(75.0f);
    struct Case {
        AudioRolloffMode mode;
        float distance, gain;
    };
    // Both modes give full gain up to the minimum distance. Logarithmic is min / distance, 10 / 20
    // = 0.5, and stops falling at the maximum, so 300 gives the same as 75. Linear falls to zero
    // at the maximum: (75 - 42.5) / (75 - 10) = 0.5.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 5, 1.0f},   {AudioRolloffMode::Logarithmic, 20, 0.5f},
        {AudioRolloffMode::Logarithmic, 75, 10.0f / 75}, {AudioRolloffMode::Logarithmic, 300, 10.0f / 75},
        {AudioRolloffMode::Linear, 10, 1.0f},       {AudioRolloffMode::Linear, 42.5f, 0.5f},
        {AudioRolloffMode::Linear, 75, 0.0f},       {AudioRolloffMode::Linear, 100, 0.0f},
    };
    for (const auto& c : cases) {
        s->SetRolloffMode(c.mode);
        s->transform()->SetPosition(Vector3(0, 0, c.distance));
        EXPECT_NEAR(s->effectiveGain(), c.gain, 1e-4f) << c.distance;
    }
    // Half 2D: halfway between no attenuation and full.
    s->SetSpatialBlend(0.5f);
    s->SetRolloffMode(AudioRolloffMode::Linear);
    s->transform()->SetPosition(Vector3(0, 0, 75));
    // At 75 the linear rolloff is 0, so the blend is 0.5 × 1 + 0.5 × 0.
    EXPECT_NEAR(s->effectiveGain(), 0.5f, 1e-4f);

    // The voice is placed in the listener's frame: a source to the listener's right stays right as it turns.
    s->SetSpatialBlend(1.0f);
    ears->transform()->SetEulerAngles(Vector3(0, 90, 0));  // facing +x
    s->transform()->SetPosition(Vector3(0, 0, -20));        // now on the listener's right
    s->Play();
    engine.Tick(0.02f);
    // On a fresh backend the first voice has id 1, and this is the only source played here.
    const auto* v = audio.backend().voice(1);
    ASSERT_NE(v, nullptr);
    // World (0, 0, -20) becomes (20, 0, 0) for a listener turned to face +x.
    EXPECT_NEAR(v->params.x, 20.0f, 1e-3f);
    EXPECT_NEAR(v->params.z, 0.0f, 1e-3f);
}
