/*
 * Gathers the race screens below the menu object and sets which of them show at first. Awake looks
 * them up by path, Start creates the snapshot object and subscribes to the tutorial toast, and
 * OnDestroy unsubscribes. In between, the toast's events switch the pause panel off and on.
 */
#include "race/flow/GameMenu.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "race/screens/TutorialToast.h"

namespace velmora {

namespace {
// A missing child is logged and becomes null, so one absent screen does not stop the others from
// being set up.
engine::GameObject* Child(engine::Transform* t, const char* path) {
    engine::Transform* found = t->Find(path);
    if (found == nullptr) engine::Log::Warning(std::string("GameMenu: no '") + path + "'.");
    return found != nullptr ? found->gameObject() : nullptr;
}
// Accepts an empty reference, which is what a failed lookup in Child leaves behind.
void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}
}  // namespace

void GameMenu::Awake() {
    engine::Transform* t = transform();
    _pausePanel = Child(t, "Panel/PausePanel");
    _tutorialToast = Child(t, "Panel/TutorialToast");
    _notificationToast = Child(t, "Panel/NotificationToast");
    _resultBanner = Child(t, "Panel/ResultBanner");
    _resultProfit = Child(t, "Panel/ResultProfit");
    _resultTable = Child(t, "Panel/ResultTable");
    SetActive(_pausePanel, true);
    SetActive(_tutorialToast, false);
    SetActive(_notificationToast, false);
    SetActive(_resultBanner, false);
    SetActive(_resultProfit, false);
    SetActive(_resultTable, false);
}

void GameMenu::Start() {
    if (paparazzoPrefab) {
        _paparazzo = engine::Object::Instantiate(paparazzoPrefab.get());
        _paparazzo->SetActive(false);
    }
    // The native-ad view is never made: no native ad is ever available.
    if (auto* toast = _tutorialToast ? _tutorialToast->GetComponent<TutorialToast>() : nullptr) {
        // OnDestroy must pass the same object and method pairs to remove these handlers.
        toast->onShow.Add(this, &GameMenu::onTutorialShow);
        toast->onHide.Add(this, &GameMenu::onTutorialHide);
    }
}

// The toast may already be gone at teardown, hence the second lookup. Handlers left on a living
// toast would call into a destroyed menu.
void GameMenu::OnDestroy() {
    if (auto* toast = _tutorialToast ? _tutorialToast->GetComponent<TutorialToast>() : nullptr) {
        toast->onShow.Remove(this, &GameMenu::onTutorialShow);
        toast->onHide.Remove(this, &GameMenu::onTutorialHide);
    }
}

void GameMenu::onTutorialShow() { SetActive(_pausePanel, false); }

// Shows the panel whatever its state was before the toast.
void GameMenu::onTutorialHide() { SetActive(_pausePanel, true); }

ENGINE_REGISTER_COMPONENT(GameMenu) {
    type.field("paparazzoPrefab", &GameMenu::paparazzoPrefab).field("_adViewPrefab", &GameMenu::_adViewPrefab);
}

}  // namespace velmora
