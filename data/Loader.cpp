/*
 * Changes scene by way of an intermediate loading scene. LoadScene stores the target in run-wide
 * values, since the component that reads them does not exist until the loading scene is up. Its
 * Start then launches loadRoutine, which waits, picks the loading method by scene type and, for an
 * addressable scene, hands the operation to a second coroutine that drives the bar.
 */
#include "data/Loader.h"

#include <exception>

#include "data/DataServices.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"

namespace velmora {

void Loader::LoadScene(const std::string& sceneName, Type sceneType) {
    _sceneName = sceneName;
    _sceneType = sceneType;
    engine::SceneManager::LoadScene(kSceneName);
}

// The time scale is global, so a scene left while paused or slowed would otherwise pass its scale
// on.
void Loader::Awake() { engine::Time::SetTimeScale(1.0f); }

void Loader::Start() {
    StartCoroutine(loadRoutine());
    if (!DataServices::RewardedVideoReady()) DataServices::RequestRewardedVideo();
    try {
        cobrill::ScreenOverlay::instance()->fadeOut(0.35f, 0.0f, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    if (auto* title = _titlePanel.get()) title->open(0.35f);
    // Both ends included: tips 1..8 are all authored.
    const int tip = engine::Random::Range(1, TipCount + 1);
    if (auto* text = _loadingText.get())
        text->SetText(cobrill::LocaleManager::getString("tip_" + std::to_string(tip), true));
    setProgress(0.0f);
}

void Loader::setProgress(float fill) {
    if (auto* bar = _loadingProgress.get()) bar->SetFillAmount(fill);
}

engine::Routine Loader::loadRoutine() {
    // The tip and title stay up for at least these 1.5 seconds before the target scene is
    // requested.
    co_await engine::WaitForSeconds(kWait);
    if (_sceneType == Type::Addressable) {
        auto operation = AssetsHelper::LoadSceneAsync(_sceneName, nullptr, nullptr);
        if (operation) showProgress(operation);
    } else if (engine::SceneManager::Exists(_sceneName)) {
        // This path has no operation to follow, so the bar stays at the 0 set in Start.
        engine::SceneManager::LoadScene(_sceneName);
    } else {
        engine::Log::Error("Loader: scene '" + _sceneName + "' does not exist.");
    }
}

void Loader::showProgress(std::shared_ptr<engine::AsyncOperationHandle> operation) {
    StartCoroutine(progressRoutine(std::move(operation)));
}

// The handle is taken by value: the coroutine's own share keeps it alive while the routine is
// suspended between polls.
engine::Routine Loader::progressRoutine(std::shared_ptr<engine::AsyncOperationHandle> operation) {
    while (!operation->isDone()) {
        setProgress(operation->progress());
        co_await engine::WaitForSeconds(kProgressStep);
    }
    // The last poll in the loop can be a full step old, so the bar is set once more after
    // completion.
    setProgress(operation->progress());
}

ENGINE_REGISTER_COMPONENT(Loader) {
    type.field("_loadingText", &Loader::_loadingText)
        .field("_loadingProgress", &Loader::_loadingProgress)
        .field("_titlePanel", &Loader::_titlePanel)
        .sceneComponent("ScreenOverlay");
}

}  // namespace velmora
