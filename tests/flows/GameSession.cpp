#include "GameSession.h"

#include "app/GameSetup.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/Preferences.h"
#include "menus/Bootstrap.h"
#include "race/flow/HeadlessModules.h"
#include "race/flow/WindowedModules.h"

namespace flows {

GameSession::GameSession(std::string dataDir, Picture picture, unsigned seed)
    : dataDir_(std::move(dataDir)), picture_(picture), seed_(seed) {}

GameSession::~GameSession() { Stop(); }

bool GameSession::Start(std::string& error) {
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::InitState(seed_);
    engine::Application::SetPersistentDataPath(dataDir_);
    GameSetup::RegisterContent();
    if (picture_ == Picture::Headless) {
        engine::AudioSystem::UseNullBackend();
        headless_ = std::make_unique<velmora::HeadlessModules>(*engine_, true);
        input_ = &headless_->input();
    } else {
        velmora::WindowedModules::Options options;
        options.window.hidden = true;
        options.input = velmora::WindowedModules::Input::Scripted;
        windowed_ = std::make_unique<velmora::WindowedModules>(*engine_, options);
        if (!windowed_->ok()) {
            error = windowed_->error();
            windowed_.reset();
            engine_.reset();
            return false;
        }
        input_ = windowed_->scriptedInput();
    }
    // With no options the game starts where a player starts it.
    GameSetup::StartScene(*engine_, firstScene_.empty() ? std::string(velmora::Bootstrap::kSceneName) : firstScene_);
    return true;
}

void GameSession::Frame() { engine_->Tick(kFrameTime); }

void GameSession::Stop() {
    if (!engine_) return;
    engine_->SendApplicationQuit();
    GameSetup::Shutdown();
    headless_.reset();
    windowed_.reset();
    engine_.reset();
    input_ = nullptr;
    // An open store writes its file again when it finds it gone.
    engine::FileWriteQueue::Global().Flush();
    engine::Preferences::Close();
}

void GameSession::Quit() {
    Stop();
    ForgetProcessState();
}

bool GameSession::Restart(std::string& error) {
    Quit();
    return Start(error);
}

void GameSession::ForgetProcessState() {
    // What a new process would not remember beyond the run the engine ended (the store is closed by Stop): the
    // input and the master volume. The install settings and the data folder are the machine's and stay.
    engine::Input::Reset();
    engine::AudioListener::SetVolume(1.0f);
}

}  // namespace flows
