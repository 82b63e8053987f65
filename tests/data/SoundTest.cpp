/*
 * Tests how SoundPlayer finds and plays sources by id, and which mixer snapshot Environment
 * selects from the sound settings. A null audio backend stands in for real output and records the
 * calls made to it. Each test creates its Engine before any game object and advances frames by
 * hand, so delays, fades and destruction progress only when the test says so.
 */
#include "DataTestSupport.h"
#include "data/Environment.h"
#include "data/SoundPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace datatest;
using velmora::SettingManager;
using velmora::SoundPlayer;

namespace {

class SoundTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::AudioSystem::UseNullBackend();
    }

    // Builds one child per id, named after it, because the name is what SoundPlayer searches for.
    // The player is added before its children exist, so it can look them up only when an id is
    // first used. The sources share one clip, since the tests need something playable and not a
    // particular sound.
    static SoundPlayer* MakePlayer(std::initializer_list<const char*> ids) {
        auto* go = engine::GameObject::Create("SoundPlayer");
        auto* player = go->AddComponent<SoundPlayer>();
        for (const char* id : ids) {
            auto* source = engine::GameObject::Create(id, go->transform())->AddComponent<engine::AudioSource>();
            source->SetClip(engine::AudioClip::LoadWav(ContentRoot() + "/sounds/button_click.wav"));
        }
        return player;
    }
};

}  // namespace

TEST_F(SoundTest, SourcesAreLookedUpOnceAndAMissingOneIsAnError) {
    engine::Engine engine;
    SoundPlayer* player = MakePlayer({"ButtonClick", "WrongWay"});
    EXPECT_EQ(SoundPlayer::instance(), player);
    player->play("ButtonClick");
    player->play("ButtonClick");
    // Two plays but one lookup: the second call uses the remembered source.
    EXPECT_EQ(player->lookupCount(), 1);
    EXPECT_TRUE(player->isPlaying("ButtonClick"));
    player->stop("ButtonClick");
    EXPECT_FALSE(player->isPlaying("ButtonClick"));
    player->setVolume("WrongWay", 0.25f);
    EXPECT_FLOAT_EQ(player->getVolume("WrongWay"), 0.25f);

    try {
        player->play("Nothing");
        // Reached only if play() did not throw; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot find audio source 'Nothing'.");
    }
    // A grandchild of that name does not count.
    engine::GameObject::Create("Deep", player->transform()->GetChild(0));
    EXPECT_THROW(player->getAudioSource("Deep"), std::runtime_error);
}

TEST_F(SoundTest, OnePlayerPerSceneAndNoneAfterItsDestruction) {
    engine::Engine engine;
    SoundPlayer* first = MakePlayer({});
    engine::GameObject::Create("Other")->AddComponent<SoundPlayer>();
    EXPECT_TRUE(log.contains("SoundPlayer instance is already initialized.", engine::LogLevel::Error));
    EXPECT_EQ(SoundPlayer::instance(), first);
    engine::Object::Destroy(first->gameObject());
    // A frame is run so that the destruction has taken effect before instance() is asked again.
    engine.Tick(1.0f / 60);
    EXPECT_THROW(SoundPlayer::instance(), std::runtime_error);
    SoundPlayer* next = MakePlayer({});
    EXPECT_EQ(SoundPlayer::instance(), next);
}

TEST_F(SoundTest, ADelayedPlayStartsWhileTheGameIsPaused) {
    engine::Engine engine;
    SoundPlayer* player = MakePlayer({"TrafficLight_1"});
    engine::Time::SetTimeScale(0.0f);
    player->play("TrafficLight_1", 0.15f);
    // Counts the play calls recorded for this source; each comparison adds 0 or 1.
    auto plays = [] {
        int n = 0;
        for (const auto& call : engine::AudioSystem::nullBackend()->calls("play")) n += call.source == "TrafficLight_1";
        return n;
    };
    // Six frames make 0.1 s, short of the 0.15 s delay, and six more make 0.2 s, past it. With a
    // time scale of 0, a delay measured in game time would never end.
    engine.RunFrames(6, 1.0f / 60);
    EXPECT_EQ(plays(), 0);
    engine.RunFrames(6, 1.0f / 60);
    EXPECT_EQ(plays(), 1);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundTest, TheEnvironmentPicksTheSnapshotOfTheSoundSettings) {
    struct Case {
        bool sound, music;
        const char* snapshot;
    };
    for (const auto& c : {Case{true, true, "soundAndMusic"}, Case{true, false, "soundOnly"},
                          Case{false, true, "musicOnly"}, Case{false, false, "silence"}}) {
        engine::Engine engine;
        // The audio module is attached to this pass's engine before the mixer is requested.
        engine::AudioModule::EnsureFor(engine);
        auto mixer = engine::AudioMixer::Get("Main");
        ASSERT_TRUE(mixer);
        // The settings must be in place before Environment is created, as it chooses its snapshot
        // from them.
        SettingManager::data().soundEnabled = c.sound;
        SettingManager::data().musicEnabled = c.music;
        engine::GameObject::Create("Environment")->AddComponent<velmora::Environment>();
        engine::Time::SetTimeScale(0.0f);  // the transition runs in unscaled time
        // 33 frames are 0.55 s, enough for the transition to end. The volumes are compared as
        // well, because the current snapshot alone would not show that the fade reached its
        // target.
        engine.RunFrames(33, 1.0f / 60);
        auto target = mixer->FindSnapshot(c.snapshot);
        EXPECT_EQ(mixer->currentSnapshot(), target) << c.snapshot;
        EXPECT_FALSE(mixer->isTransitioning()) << c.snapshot;
        EXPECT_FLOAT_EQ(mixer->FindGroup("Master/Music")->volume(), target->volume("Master/Music")) << c.snapshot;
        EXPECT_FLOAT_EQ(mixer->FindGroup("Master/Sound")->volume(), target->volume("Master/Sound")) << c.snapshot;
        engine::Time::SetTimeScale(1.0f);
    }
}
