#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "race/RaceContent.h"

namespace scenefx {

/// The shipped race scenes, each loaded as the loading scene hands it over.
class RaceSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes carry the race level and its screens too.
        velmora::RaceContent::Register();
        engine::Resources::UnloadAll();
    }
    void TearDown() override { engine::Resources::UnloadAll(); }

    /// Loads the scene and runs `frames` frames.
    static void LoadRaceScene(const std::string& scene, engine::Engine& engine, int frames = 1) {
        engine::SceneManager::LoadScene(scene);
        engine.RunFrames(frames);
    }

    static std::string FirstError(const engine::LogCapture& log) {
        const auto errors = log.messages(engine::LogLevel::Error);
        return errors.empty() ? std::string() : errors.front();
    }
};

}  // namespace scenefx
