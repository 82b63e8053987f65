/*
 * Drives the prize wheel screen from the start button to the next scene. The end of a spin calls
 * onWinPrize, which only remembers and announces the prize; ClaimButtonClick grants and saves it.
 * After that closing, fadeOut and onScreenFadeComplete lead to the garage or, after a first car,
 * to the tutorial track. A wheel with no outcome skips the claim and fades out at once. Both ways
 * out rely on pickSeason having set ShareData::curSeason, on which a won season's award is marked
 * as received.
 */
#include "menus/SpinWheelMenu.h"

#include <algorithm>

#include "data/CarManager.h"
#include "data/CarSlot.h"
#include "data/CompaingControl.h"
#include "data/Cup.h"
#include "data/GameMode.h"
#include "data/GameSaver.h"
#include "data/Loader.h"
#include "data/Save.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "data/Track.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
void play(const char* id) {
    try {
        SoundPlayer::instance()->play(id);
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}

void show(engine::Button* button, bool visible) {
    if (button != nullptr) button->gameObject()->SetActive(visible);
}

const char* vehicleUnlock() { return SettingData::TutorialSlideName(SettingData::TutorialSlide::VehicleUnlock); }
}  // namespace

SpinWheelMenu::SpinWheelMenu() {
    RegisterMethod<SpinWheelMenu>("StartButtonClick", &SpinWheelMenu::StartButtonClick);
    RegisterMethod<SpinWheelMenu>("ClaimButtonClick", &SpinWheelMenu::ClaimButtonClick);
}

// Works out the season as SpinWheel::GetPrizesBank does, so the award is marked on the season
// whose prizes were offered: progressCup 3 gives index 2, while 0 and 1 both give 0. If the lookup
// throws, curSeason keeps its former value.
void SpinWheelMenu::pickSeason() {
    auto save = GameSaver::GameSave();
    const int season = save != nullptr ? std::max(0, save->progressCup - 1) : 0;
    try {
        ShareData::curSeason = CompaingControl::Instance().GetCupByNum(0, season);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SpinWheelMenu: ") + e.what());
    }
}

void SpinWheelMenu::Awake() {
    // Nothing fades the previous scene's sound back in here: without this the wheel would play silent.
    engine::AudioListener::SetVolume(1.0f);
    _claimButton = engine::ChildLookup::Get<engine::Button>(*this, "Navigation/ClaimButton");
    _startButton = engine::ChildLookup::Get<engine::Button>(*this, "Navigation/StartButton");
    if (_spinWheel.get() != nullptr) _spinWheel->OnWinPrize.Add(this, &SpinWheelMenu::onWinPrize);
    if (auto* b = _startButton.get()) b->onClick.Add(this, &SpinWheelMenu::StartButtonClick);
    if (auto* b = _claimButton.get()) b->onClick.Add(this, &SpinWheelMenu::ClaimButtonClick);
    show(_claimButton.get(), false);
    show(_startButton.get(), true);
}

void SpinWheelMenu::Start() {
    const SettingData& data = SettingManager::data();
    // The hint is for a player who has neither finished a race nor pressed the start button
    // before.
    if (data.tutorialRaceFinish || data.tutorialVehicleUnlock) return;
    if (auto* toast = _tutorialToast.get()) toast->show(std::string("tutorial_") + vehicleUnlock(), kTutorialDelay, false, false);
    AnalyticsDecorator::instance().proceedTutorial(vehicleUnlock(), false);
}

void SpinWheelMenu::StartButtonClick() {
    SpinWheel* wheel = _spinWheel.get();
    play("ButtonClick");
    SettingData& data = SettingManager::data();
    if (!data.tutorialVehicleUnlock) {
        data.tutorialVehicleUnlock = true;
        AnalyticsDecorator::instance().proceedTutorial(vehicleUnlock(), true);
        if (auto* toast = _tutorialToast.get()) toast->hide();
    }
    show(_startButton.get(), false);
    if (wheel != nullptr && wheel->itemNumber >= 0) {
        wheel->StartSpin();
        return;
    }
    // Nothing to win (no award cars, or none with a weight): count the award as taken so that start-up
    // does not bring the player back here every time, and go on to the garage.
    engine::Log::Warning("SpinWheel: the prize bank has no outcome; the award is skipped.");
    // onWinPrize, which otherwise picks the season, is not called on this path, so it has to be
    // done here before curSeason is read.
    pickSeason();
    if (auto season = ShareData::curSeason; season != nullptr && season->isWin) {
        season->IsAwardCarReceived = true;
        GameSaver::SaveSeason(*season);
        GameSaver::SaveGame(false);
    }
    fadeOut();
}

void SpinWheelMenu::onWinPrize(std::string prize) {
    // Nothing is granted yet; ClaimButtonClick reads this string and takes an empty one as no win.
    _prizeCarName = prize;
    show(_claimButton.get(), true);
    pickSeason();
    if (SpinWheel::IsCoinPrize(prize)) {
        play("GiftCollect");
        if (auto* bubble = _babbleMenu.get()) bubble->open(kBubbleDelay, SpinWheel::CoinAmount(prize));
    } else {
        play("VehicleBuy");
        if (auto* bubble = _babbleMenu.get())
            bubble->open(kBubbleDelay, cobrill::LocaleManager::getString("vehicle_" + prize, true));
    }
}

void SpinWheelMenu::ClaimButtonClick() {
    // An empty name means no spin has ended yet; _leaving stops a second click from paying out
    // again while closing runs.
    if (_prizeCarName.empty() || _leaving) return;
    SettingData& data = SettingManager::data();
    auto save = GameSaver::GameSave();
    if (SpinWheel::IsCoinPrize(_prizeCarName)) {
        // The amount comes from the prize string itself: "Coins_500_30" adds 500.
        data.winning += SpinWheel::CoinAmount(_prizeCarName);
    } else if (auto slot = CarManager::Instance().FindCarSlotByCarName(_prizeCarName)) {
        slot->bought = true;
        GameSaver::SaveCar(*slot);
        ShareData::curPlayerCar = _prizeCarName;
        if (save != nullptr) {
            // The empty name has to be read before the next line overwrites it; the flag decides
            // in onScreenFadeComplete whether the tutorial race follows.
            if (save->car.empty()) _isfirstStart = true;
            save->car = _prizeCarName;
        }
        CarManager::Instance().AddPlayerCar(slot);
        slot->bought = true;
        GameSaver::SaveCar(*slot);
    } else {
        engine::Log::Error("SpinWheelMenu: the catalogue has no car '" + _prizeCarName + "'.");
    }
    // Only a won season has an award to mark; without one the prize is still granted and no season
    // changes.
    if (auto season = ShareData::curSeason; season != nullptr && season->isWin) {
        season->IsAwardCarReceived = true;
        GameSaver::SaveSeason(*season);
    }
    GameSaver::SaveGame(false);
    // The save now says the award was taken: the coins must not live in memory only.
    SettingManager::instance().flush();
    play("ButtonClick");
    show(_claimButton.get(), false);
    _leaving = true;
    StartCoroutine(closing());
}

engine::Routine SpinWheelMenu::closing() {
    co_await engine::WaitForSeconds(kConfettiDelay);
    // A missing wheel costs only the confetti; the fade still follows.
    if (auto* wheel = _spinWheel.get()) wheel->StartConfetti();
    play("ConfettiLaunch");
    co_await engine::WaitForSeconds(kConfettiTime);
    fadeOut();
}

void SpinWheelMenu::fadeOut() {
    try {
        cobrill::ScreenOverlay* overlay = cobrill::ScreenOverlay::instance();
        // The listener is added before the fade starts, so COMPLETE cannot be missed.
        overlay->addEventListener(cobrill::CustomEvent::COMPLETE, cobrill::Function(this, &SpinWheelMenu::onScreenFadeComplete));
        overlay->fadeIn(kFadeTime, 0.0f, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        // If the overlay fails, no COMPLETE can be counted on, so the handler is called directly
        // and the scene still changes.
        cobrill::CustomEvent now(cobrill::CustomEvent::COMPLETE);
        onScreenFadeComplete(now);
    }
}

void SpinWheelMenu::onScreenFadeComplete(cobrill::CustomEvent&) {
    try {
        // The listener is taken off, or later fades of the shared overlay could call this again.
        // On the direct call from fadeOut the overlay may throw once more, and that must not stop
        // the scene change.
        cobrill::ScreenOverlay::instance()->removeEventListener(cobrill::CustomEvent::COMPLETE,
                                                                cobrill::Function(this, &SpinWheelMenu::onScreenFadeComplete));
    } catch (const std::exception&) {
    }
    // The flag is set only when a car is claimed while the save has none, so coin prizes and a
    // skipped award lead to the garage.
    if (!_isfirstStart) {
        engine::SceneManager::LoadScene("Garage");
        return;
    }
    // The first race starts without a visit to the garage, so its settings are filled in here:
    // career mode, the tutorial track, and season index 0 with its AI factor and road tint.
    ShareData::gameMode = GameMode::Career;
    ShareData::loadedTrack = CompaingControl::Instance().GetTrackByName(kTutorialTrack);
    ShareData::IsGeneratedTrack = false;
    ShareData::curSeason = CompaingControl::Instance().GetCupByNum(0, 0);
    ShareData::aiCheatFactor = ShareData::curSeason->aiCheatFactor;
    ShareData::roadTintColor = ShareData::curSeason->RoadTintColor;
    // An unknown track ends in the garage, because the load below needs the track's scene name.
    if (ShareData::loadedTrack == nullptr) {
        engine::Log::Error(std::string("SpinWheelMenu: no track '") + kTutorialTrack + "'.");
        engine::SceneManager::LoadScene("Garage");
        return;
    }
    Loader::LoadScene(ShareData::loadedTrack->scene_name, Loader::Type::Addressable);
}

ENGINE_REGISTER_COMPONENT(SpinWheelMenu) {
    type.field("_spinWheel", &SpinWheelMenu::_spinWheel)
        .field("_babbleMenu", &SpinWheelMenu::_babbleMenu)
        .field("_tutorialToast", &SpinWheelMenu::_tutorialToast)
        .child("Navigation/ClaimButton", "Button")
        .child("Navigation/StartButton", "Button")
        // The prize wheel has no scene controller, yet its Claim fades the scene out (and it fades in).
        .sceneComponent("ScreenOverlay");
}

}  // namespace velmora
