/*
 * Finds the race screens under the level's menu object, sets which of them show at the start, and
 * swaps the pause panel with the tutorial toast. Awake resolves the children that the accessors
 * hand out; Start then subscribes to the toast's show and hide events, and OnDestroy takes those
 * subscriptions back.
 */
#include "race/flow/GameMenu.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "race/screens/TutorialToast.h"

namespace velmora {

namespace {
// Gives null when the path leads nowhere; SetActive below skips an empty reference, so a menu
// without one of the panels still starts.
engine::GameObject* Child(const GameMenu& menu, const char* path) {
    engine::Transform* found = engine::ChildLookup::Find(menu, path);
    return found != nullptr ? found->gameObject() : nullptr;
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}
}  // namespace

void GameMenu::Awake() {
    _pausePanel = Child(*this, "Panel/PausePanel");
    _tutorialToast = Child(*this, "Panel/TutorialToast");
    _notificationToast = Child(*this, "Panel/NotificationToast");
    _resultBanner = Child(*this, "Panel/ResultBanner");
    _resultProfit = Child(*this, "Panel/ResultProfit");
    _resultTable = Child(*this, "Panel/ResultTable");
    // The pause panel starts visible because no toast is up yet; from here on the toast's events
    // switch it.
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
        // The instance is kept switched off; whoever needs it gets it through paparazzo() and
        // turns it on.
        _paparazzo->SetActive(false);
    }
    // The native-ad view is never made: no native ad is ever available.
    if (auto* toast = _tutorialToast ? _tutorialToast->GetComponent<TutorialToast>() : nullptr) {
        toast->onShow.Add(this, &GameMenu::onTutorialShow);
        toast->onHide.Add(this, &GameMenu::onTutorialHide);
    }
}

void GameMenu::OnDestroy() {
    // The toast is looked up again and may be gone by now, in which case there is nothing to
    // unsubscribe from.
    if (auto* toast = _tutorialToast ? _tutorialToast->GetComponent<TutorialToast>() : nullptr) {
        toast->onShow.Remove(this, &GameMenu::onTutorialShow);
        toast->onHide.Remove(this, &GameMenu::onTutorialHide);
    }
}

void GameMenu::onTutorialShow() { SetActive(_pausePanel, false); }

void GameMenu::onTutorialHide() { SetActive(_pausePanel, true); }

// These paths have to match the ones Awake looks up.
ENGINE_REGISTER_COMPONENT(GameMenu) {
    type.field("paparazzoPrefab", &GameMenu::paparazzoPrefab)
        .field("_adViewPrefab", &GameMenu::_adViewPrefab)
        .child("Panel/PausePanel", "PausePanel")
        .child("Panel/TutorialToast", "TutorialToast")
        .child("Panel/NotificationToast", "NotificationToast")
        .child("Panel/ResultBanner")
        .child("Panel/ResultProfit", "ResultProfit")
        .child("Panel/ResultTable", "ResultTable");
}

}  // namespace velmora
