/*
 * Finds the scene's buttons and season panel by path, hides them, and turns clicks into a payout
 * or a scene change. Both collect buttons hand over to DailyBonus::claimGift, and DailyBonus shows
 * the next button once the payment is made. That button fades the screen out, and the end of the
 * fade loads the scene chosen by NextScene.
 */
#include "menus/DailyBonusMenu.h"

#include "data/Cup.h"
#include "data/Level.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/overlay/ScreenOverlay.h"
#include "menus/DailyBonus.h"

namespace velmora {

namespace {
template <class T>
T* find(const engine::Component& owner, const char* path) {
    return engine::ChildLookup::Get<T>(owner, path);
}
}  // namespace

DailyBonusMenu::DailyBonusMenu() {
    // The names under which the click handlers can be called; they are strings, so renaming a
    // method does not update them.
    RegisterMethod<DailyBonusMenu>("collectBonusButtonClick", &DailyBonusMenu::collectBonusButtonClick);
    RegisterMethod<DailyBonusMenu>("collectRewardButtonClick", &DailyBonusMenu::collectRewardButtonClick);
    RegisterMethod<DailyBonusMenu>("nextButtonClick", &DailyBonusMenu::nextButtonClick);
}

void DailyBonusMenu::Awake() {
    // The paths must match the object hierarchy, and the registration at the end of the file lists
    // the same ones.
    _seasonRewardPanel = find<SeasonRewardPanel>(*this, "SeasonRewardPanel");
    _collectButton = find<engine::Button>(*this, "Navigation/BonusButton");
    _rewardButton = find<engine::Button>(*this, "Navigation/RewardButton");
    _nextButton = find<engine::Button>(*this, "Navigation/NextButton");
    if (auto* p = _seasonRewardPanel.get()) p->gameObject()->SetActive(false);
    // Everything starts hidden; DailyBonus::Start then opens the season panel or shows the collect
    // button, so this has to run before it.
    for (engine::Button* b : {_collectButton.get(), _rewardButton.get(), _nextButton.get()})
        if (b != nullptr) b->gameObject()->SetActive(false);
}

void DailyBonusMenu::collect(engine::Button* pressed) {
    // Which button was pressed does not decide the amount: DailyBonus chooses between the season
    // prize and the daily bonus itself.
    if (auto* scene = dynamic_cast<DailyBonus*>(Level::instance())) scene->claimGift();
    SoundPlayer::instance()->play("ButtonClick");
    // Hidden after the press so that the same gift is not claimed by a second click.
    if (pressed != nullptr) pressed->gameObject()->SetActive(false);
}

void DailyBonusMenu::collectBonusButtonClick() { collect(_collectButton.get()); }

void DailyBonusMenu::collectRewardButtonClick() { collect(_rewardButton.get()); }

void DailyBonusMenu::nextButtonClick() {
    try {
        cobrill::ScreenOverlay* overlay = cobrill::ScreenOverlay::instance();
        overlay->addEventListener(cobrill::CustomEvent::COMPLETE, cobrill::Function(this, &DailyBonusMenu::onScreenFadeNextComplete));
        overlay->fadeIn(Level::kFadeTime, 0.0f, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        engine::SceneManager::LoadScene(NextScene());
    }
    SoundPlayer::instance()->play("ButtonClick");
}

const char* DailyBonusMenu::NextScene() {
    const auto& season = ShareData::curSeason;
    // The car has a flag of its own, apart from the cash prize: a won season whose cash is already
    // paid still leads to the wheel until the car is received.
    return season != nullptr && season->isWin && !season->IsAwardCarReceived ? "SpinWheel" : "Garage";
}

void DailyBonusMenu::onScreenFadeNextComplete(cobrill::CustomEvent&) {
    // A failure to unsubscribe is ignored, because the scene must still change.
    try {
        cobrill::ScreenOverlay::instance()->removeEventListener(cobrill::CustomEvent::COMPLETE,
                                                                cobrill::Function(this, &DailyBonusMenu::onScreenFadeNextComplete));
    } catch (const std::exception&) {
    }
    // Chosen when the fade ends rather than at the click, so it reflects the season's state at
    // that moment.
    engine::SceneManager::LoadScene(NextScene());
}

ENGINE_REGISTER_COMPONENT(DailyBonusMenu) {
    type.child("SeasonRewardPanel", "SeasonRewardPanel")
        .child("Navigation/BonusButton", "Button")
        .child("Navigation/RewardButton", "Button")
        .child("Navigation/NextButton", "Button");
}

}  // namespace velmora
