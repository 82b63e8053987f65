/*
 * Puts a tutorial text box on screen after a delay and, for a pausing lesson, holds game time
 * until it is hidden. show writes the text, stores the pause flag and schedules showInvoke by
 * name; showInvoke turns the object on and slows or stops time; hide drops pending calls, restores
 * time and turns the object off. The close button and Escape both go through closeButtonClick.
 * _isPaused is the shared state that showInvoke, hide and Update read. The names used by Invoke
 * must be registered first, which both constructors do.
 */
#include "race/screens/TutorialToast.h"

#include <stdexcept>

#include "data/Level.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/locale/LocaleManager.h"
#include "race/flow/GameMenu.h"
#include "race/flow/Velmora.h"

TutorialToast::TutorialToast() { registerMethods(); }

// A copy takes over the references and the pause flag, but starts without event listeners and
// without a half-finished Escape press.
TutorialToast::TutorialToast(const TutorialToast& other)
    : engine::Component(other), _labelText(other._labelText), _closeButton(other._closeButton),
      _slowMotion(other._slowMotion), _isPaused(other._isPaused) {
    registerMethods();
}

void TutorialToast::registerMethods() {
    RegisterMethod<TutorialToast>("showInvoke", &TutorialToast::showInvoke);
    RegisterMethod<TutorialToast>("hideInvoke", &TutorialToast::hideInvoke);
    RegisterMethod<TutorialToast>("hide", &TutorialToast::hide);
    RegisterMethod<TutorialToast>("closeButtonClick", &TutorialToast::closeButtonClick);
}

bool TutorialToast::isVisible() const { return gameObject()->activeSelf(); }

void TutorialToast::show(const std::string& label, float delayTime, bool pause, bool close) {
    // Listeners run at the request, before the new text and pause flag are set and before the
    // delay begins.
    onShow();
    // The toast usually starts inactive, so its creation step may not have run yet.
    if (!_labelText) {
        _labelText = engine::ChildLookup::Get<engine::Text>(*this, "Label");
    }
    if (auto* text = _labelText.get())
        text->SetText(kLabelColor + cobrill::LocaleManager::getString(label, true) + "</color>");
    _isPaused = pause;
    if (auto* button = _closeButton.get()) button->gameObject()->SetActive(close);
    // A new request replaces a waiting one. With a 3 s delay asked at 0 s and a 5 s delay asked at
    // 1 s, the box appears once, at 6 s, and not at 3 s.
    cancelPending();
    // Delayed calls run on the inactive toast too.
    Invoke("showInvoke", delayTime);
}

void TutorialToast::showInvoke() {
    gameObject()->SetActive(true);
    if (!_isPaused) return;
    // Slow motion is used only if its object is active in the scene; otherwise time stops at once.
    if (auto* slowMotion = _slowMotion.get(); slowMotion != nullptr && slowMotion->gameObject()->activeInHierarchy()) {
        slowMotion->StartCoroutine(slowMotion->activate());
    } else {
        engine::Time::SetTimeScale(0.0f);
    }
}

void TutorialToast::hide() {
    onHide();
    cancelPending();
    // The scale goes to 1, not to whatever it was before the toast. _isPaused stays set after
    // hiding until the next show or resetState.
    if (_isPaused) engine::Time::SetTimeScale(1.0f);
    gameObject()->SetActive(false);
}

void TutorialToast::hideInvoke() { hide(); }

// Escape ends here too, so it gives the same click sound as the button.
void TutorialToast::closeButtonClick() {
    hide();
    velmora::SoundPlayer::instance()->play("ButtonClick");
}

// Forgets a press left over from an earlier showing, so a release alone cannot close the new one.
void TutorialToast::OnEnable() { _escapeDown = false; }

void TutorialToast::Update() {
    // A toast that does not pause leaves Escape alone.
    if (!_isPaused) return;
    if (engine::Input::GetKeyDown("escape")) _escapeDown = true;
    // Taken on the release, so the pause panel that comes back with the game does not take the same press.
    if (_escapeDown && engine::Input::GetKeyUp("escape")) {
        _escapeDown = false;
        closeButtonClick();
    }
}

// Leaves visibility and time scale as they are; with the flag cleared, a later hide no longer
// touches the time scale.
void TutorialToast::resetState() {
    cancelPending();
    _isPaused = false;
}

void TutorialToast::cancelPending() {
    CancelInvoke("showInvoke");
    CancelInvoke("hideInvoke");
}

// No level, or a level of another type, leads to the scene search. A race level without a menu or
// toast gives null straight away.
TutorialToast* TutorialToast::race() {
    velmora::Velmora* level = nullptr;
    try {
        level = dynamic_cast<velmora::Velmora*>(velmora::Level::instance());
    } catch (const std::runtime_error&) {
        level = nullptr;
    }
    if (level != nullptr) {
        velmora::GameMenu* menu = level->gameMenu();
        engine::GameObject* toast = menu != nullptr ? menu->tutorialToast() : nullptr;
        return toast != nullptr ? toast->GetComponent<TutorialToast>() : nullptr;
    }
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* found = root->GetComponentInChildren<TutorialToast>(true)) return found;
    return nullptr;
}

ENGINE_REGISTER_COMPONENT(TutorialToast) {
    type.field("_labelText", &TutorialToast::_labelText)
        .field("_closeButton", &TutorialToast::_closeButton)
        .field("_slowMotion", &TutorialToast::_slowMotion)
        .optionalChild("Label", "Text");
}
