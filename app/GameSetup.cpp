#include "app/GameSetup.h"

#include <ostream>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Engine.h"
#include "data/Level.h"
#include "menus/Bootstrap.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/RenderTestScene.h"
#include "devtools/DevtoolsContent.h"
#include "race/RaceContent.h"
#include "menus/MenusContent.h"

void GameSetup::RegisterContent() {
    velmora::RaceContent::Register();
    velmora::MenusContent::Register();
    velmora::DevtoolsContent::Register();
    engine::RenderTestScene::Register();
}

int GameSetup::CheckContent(std::ostream& out) {
    // Loading sounds must not need a sound device.
    engine::AudioSystem::UseNullBackend();
    RegisterContent();
    int problems = engine::ContentCheck::Run(out);
    if (problems == 0) out << "content: no problems\n";
    return problems == 0 ? 0 : 1;
}

void GameSetup::StartScene(engine::Engine& engine, const std::string& scene) {
    // The start-up scene's controller does this itself; a scene started in its place would show the string
    // table's keys and the default settings. The engine's render test needs no game.
    if (scene != velmora::Bootstrap::kSceneName && scene != engine::RenderTestScene::kName)
        velmora::Level::InitProcess();
    engine.switchSceneNow(scene);
}

void GameSetup::Shutdown() {
    engine::FileWriteQueue::Global().Shutdown();
    engine::HttpClient::Shutdown();
}
