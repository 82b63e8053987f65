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
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "framework/locale/LocaleManager.h"
#include "menus/Bootstrap.h"
#include "menus/ShowroomMenu.h"
#include "race/flow/HeadlessModules.h"
#include "services/social/FBDataManager.h"
#include "support/DataSingletons.h"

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
        engine::WindowOptions options;
        options.hidden = true;
        window_ = engine::Window::Create(options, &error);
        if (!window_) {
            engine_.reset();
            return false;
        }
        engine::Window* window = window_.get();
        backend_ = std::make_unique<engine::GlRenderBackend>([window] { window->SwapBuffers(); });
        render_ = std::make_unique<engine::RenderModule>(*backend_);
        ui_ = std::make_unique<engine::UiModule>(std::make_unique<engine::UiGlRenderer>());
        ownInput_ = std::make_unique<engine::ScriptedInput>();
        input_ = ownInput_.get();
        engine_->AddModule(window_.get());
        engine_->AddModule(input_);
        engine_->AddModule(render_.get());
        engine_->AddModule(ui_.get());
    }
    // With no options the game starts where a player starts it.
    GameSetup::StartScene(*engine_, firstScene_.empty() ? std::string(velmora::Bootstrap::kSceneName) : firstScene_);
    return true;
}

void GameSession::Frame() { engine_->Tick(kFrameTime); }

void GameSession::Stop() {
    if (!engine_) return;
    engine_->SendApplicationQuit();
    if (window_) {
        engine_->RemoveModule(ui_.get());
        engine_->RemoveModule(render_.get());
        engine_->RemoveModule(input_);
        engine_->RemoveModule(window_.get());
    }
    GameSetup::Shutdown();
    headless_.reset();
    engine_.reset();
    ui_.reset();
    render_.reset();
    backend_.reset();
    ownInput_.reset();
    window_.reset();
    input_ = nullptr;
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
    // What a new process would not remember: the singletons made on first use and the opened store. The
    // install settings and the data folder are the machine's and stay.
    engine::FileWriteQueue::Global().Flush();
    engine::Preferences::Close();
    testsupport::ForgetDataSingletons();
    velmora::ShowroomMenu::ResetForTests();
    velmora::FBDataManager::ResetForTests();
    cobrill::LocaleManager::clear();
    engine::Input::Reset();
    engine::AudioListener::SetVolume(1.0f);
}

}  // namespace flows
