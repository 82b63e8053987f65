#include "app/GameSetup.h"

#include <fstream>
#include <ostream>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

int GameSetup::CheckContent(std::ostream& out, const std::string& allowList) {
    // Loading sounds must not need a sound device.
    engine::AudioSystem::UseNullBackend();
    int problems = 0;
    {
        // A registration that goes wrong (a base class registered after its derived types) is a problem too.
        engine::LogCapture log;
        RegisterContent();
        for (const auto& line : log.messages(engine::LogLevel::Error)) {
            out << "registration: " << line << "\n";
            ++problems;
        }
    }
    problems += engine::ContentCheck::Run(out, allowList);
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

int GameSetup::WriteRegistry(const std::string& file) {
    RegisterContent();
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    outFile << engine::ComponentRegistry::Describe().dump(1) << "\n";
    if (!outFile.flush()) {
        engine::Log::Error("Cannot write the registry to '" + file + "'.");
        return 1;
    }
    return 0;
}

void GameSetup::Shutdown() {
    engine::FileWriteQueue::Global().Shutdown();
    engine::HttpClient::Shutdown();
}
