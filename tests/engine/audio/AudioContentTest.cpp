/*
 * Follows audio assets from content files to live objects: clips and mixers loaded by key, mixer
 * JSON that must be refused, and an AudioSource authored in a JSON object tree.
 * AudioContent::Register comes first in the tests that load through Resources or the builder.
 * Mixers are registered by name and the content root is shared, so tests unregister "Main" or
 * reset the root to stay independent of each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "AudioTestSupport.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(AudioContent, ClipsAndTheGameMixerLoadFromTheContentFolder) {
    AudioContent::Register();
    auto clip = Resources::Load<AudioClip>("sounds/countdown_go");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "countdown_go");
    EXPECT_EQ(clip->frequency(), 22050);

    // With any registered "Main" dropped, Get has to bring the mixer in afresh instead of
    // returning one left by an earlier test. The second Get must then return that same object.
    AudioMixer::Unregister("Main");
    auto mixer = AudioMixer::Get("Main");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(AudioMixer::Get("Main"), mixer);
    for (const char* path : {"Master", "Master/Sound", "Master/Sound/AICars", "Master/Music"})
        EXPECT_NE(mixer->FindGroup(path), nullptr) << path;
    for (const char* name : {"soundAndMusic", "soundOnly", "musicOnly", "silence"})
        EXPECT_NE(mixer->FindSnapshot(name), nullptr) << name;
    EXPECT_EQ(mixer->currentSnapshot()->name(), "soundAndMusic");
    EXPECT_FLOAT_EQ(mixer->FindSnapshot("silence")->volume("Master/Music"), -80.0f);
    EXPECT_EQ(AudioMixer::Get("Nowhere"), nullptr);
}

TEST(AudioContent, BadMixerFilesAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Every text breaks one rule. Misspelt names are errors too: 'group' for 'groups' and 'Musik'
    // for 'Music' are refused, not ignored.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"groups\": {}}", "\"name\" must be a non-empty string"},
        {"{\"name\": \"M\", \"groups\": {\"Master//Sound\": 0}}", "group path 'Master//Sound' is not a slash path"},
        {"{\"name\": \"M\", \"groups\": {\"Master\": \"loud\"}}", "group 'Master' must be a number of dB"},
        {"{\"name\": \"M\", \"groups\": {\"Master\": 0}, \"snapshots\": {\"quiet\": {\"Master/Musik\": -80}}}",
         "snapshot 'quiet' names unknown group 'Master/Musik'"},
        {"{\"name\": \"M\", \"startSnapshot\": \"none\"}", "\"startSnapshot\" must name one of its snapshots"},
        {"{\"name\": \"M\", \"group\": {}}", "unknown key 'group'"},
    };
    for (const auto& c : cases) {
        try {
            AudioMixer::FromJson(c.text, "sounds/M");
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            // The whole message is compared, so the asset key, the reason and the closing full
            // stop all count.
            EXPECT_EQ(std::string(e.what()), std::string("Mixer 'sounds/M': ") + c.message + ".");
        }
    }
    // A refused file must not leave a half-read mixer registered under its name.
    EXPECT_EQ(AudioMixer::Get("M"), nullptr);
}

TEST(AudioContent, AMalformedClipInContentLoadsAsNothingAndSaysWhy) {
    const std::string root = std::string(VELMORA_BINARY_DIR) + "/audio-content-test";
    std::filesystem::create_directories(root + "/sounds");
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the load reads it. The 12-byte RIFF/WAVE header is accepted, but the 4
        // bytes after it are too few for a chunk header, hence "no format chunk".
        std::ofstream(root + "/sounds/broken.wav") << "RIFF....WAVEjunk";
    }
    AudioContent::Register();
    Resources::SetRoot(root);
    LogCapture log;
    // Unlike AudioClip::LoadWav, which throws, loading through Resources gives null and logs the
    // reason as an error.
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/broken"), nullptr);
    EXPECT_TRUE(log.contains("Cannot load audio clip '" + root + "/sounds/broken.wav': no format chunk.", LogLevel::Error));
    // The root is shared by later tests, so it must not stay on this folder.
    Resources::ResetRoot();
}

TEST(AudioContent, AuthoredSourceIsRoutedToItsGroupAndKeptInRange) {
    NullAudio audio;
    AudioContent::Register();
    AudioMixer::Unregister("Main");
    const auto doc = ObjectTreeBuilder::Json::parse(R"({
        "name": "SoundPlayer",
        "children": [{"name": "ButtonClick", "components": [{"type": "AudioSource", "fields": {
            "clip": {"asset": "sounds/button_click"}, "playOnAwake": false, "volume": 4, "pitch": -1,
            "outputAudioMixer": {"asset": "sounds/Main"}, "outputAudioMixerGroup": "Master/Sound"}}]},
          {"name": "Typo", "components": [{"type": "AudioSource", "fields": {
            "outputAudioMixer": {"asset": "sounds/Main"}, "outputAudioMixerGroup": "Master/Sfx"}}]}]
    })");
    std::vector<ContentError> errors;
    auto root = ObjectTreeBuilder(errors).BuildTemplate(doc, "test", "SoundPlayer");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    Engine engine;
    // Capturing starts after the template is built, so the warning about 'Master/Sfx' has to come
    // from instantiating it. An unknown group is thus no build error.
    LogCapture log;
    GameObject* player = Object::Instantiate(root.get());
    auto* click = player->transform()->Find("ButtonClick")->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(click->clip()->name(), "button_click");
    // The authored volume 4 is cut to 1, and the pitch -1 is raised to the lowest allowed value,
    // 0.01.
    EXPECT_EQ(click->volume(), 1.0f);
    EXPECT_FLOAT_EQ(click->pitch(), 0.01f);
    ASSERT_NE(click->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(click->outputAudioMixerGroup()->path(), "Master/Sound");
    // The game's own mixer object, so the settings snapshots reach authored sources.
    EXPECT_EQ(click->outputAudioMixerGroup()->audioMixer(), AudioMixer::Get("Main"));
    EXPECT_TRUE(log.contains("mixer 'Main' has no group matching 'Master/Sfx'", LogLevel::Warning));
}
