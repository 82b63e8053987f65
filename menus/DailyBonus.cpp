/*
 * Puts a gift box on the stand and pays out when it bursts. Start offers either the season panel
 * or the collect button, claimGift plays the box animation, and onExplosionComplete books the
 * money, shows the amount and reveals the next button. SeasonAwardDue picks the branch both at the
 * start and at payment, and it turns false once the award is marked as received.
 */
#include "menus/DailyBonus.h"

#include "data/CompaingControl.h"
#include "data/Compaing.h"
#include "data/Cup.h"
#include "data/GameSaver.h"
#include "data/Player.h"
#include "data/Save.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace velmora {

bool DailyBonus::SeasonAwardDue() {
    const auto& season = ShareData::curSeason;
    return season != nullptr && season->isWin && !season->IsAwardReceived;
}

DailyBonusMenu* DailyBonus::menu() {
    // Looked up on first use and kept; a failed lookup is tried again on the next call, so callers
    // must handle null.
    if (_menu.get() == nullptr)
        _menu = engine::ChildLookup::Get<DailyBonusMenu>(*this, "DailyBonusMenu");
    return _menu.get();
}

DailyBonusBabbleMenu* DailyBonus::babbleMenu() {
    // The bubble stands on a canvas of its own, below the controller.
    if (_babbleMenu.get() == nullptr) _babbleMenu = engine::ChildLookup::Get<DailyBonusBabbleMenu>(*this, kBubblePath);
    return _babbleMenu.get();
}

void DailyBonus::Awake() {
    Level::Awake();
    _standTransform = engine::ChildLookup::Find(*this, "CarPlatform");
}

void DailyBonus::Start() {
    Level::Start();
    _seasonsAvailable = Player::SeasonsAvailable();
    // Hidden until the payment, when the bubble's open activates it again.
    if (DailyBonusBabbleMenu* bubble = babbleMenu()) bubble->gameObject()->SetActive(false);
    if (auto source = engine::Resources::Load<engine::GameObject>(kGiftBox)) {
        engine::GameObject* box = engine::Object::Instantiate(source.get());
        _giftBox = box->GetComponent<GiftBoxController>();
        if (_giftBox.get() != nullptr) _giftBox->stateSolid();
        // Parented first, then given a neutral local transform, so the box sits at the stand's
        // origin and follows its movement.
        box->transform()->SetParent(_standTransform.get(), false);
        box->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        box->transform()->SetLocalRotation(engine::Quaternion::identity);
        box->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    } else {
        engine::Log::Error(std::string("DailyBonus: cannot load '") + kGiftBox + "'.");
    }
    DailyBonusMenu* buttons = menu();
    // Without the menu there is no panel or button to show.
    if (buttons == nullptr) return;
    if (SeasonAwardDue()) {
        if (auto* panel = buttons->seasonRewardPanel()) panel->open(ShareData::curSeason->name);
    } else if (auto* collect = buttons->collectButton()) {
        collect->gameObject()->SetActive(true);
    }
}

void DailyBonus::claimGift() {
    GiftBoxController* box = _giftBox.get();
    if (box == nullptr) {
        // Without a box there is nothing to burst: pay at once.
        onExplosionComplete();
        return;
    }
    // The payment waits for this event, so the handler is added before the animation starts.
    box->onCompleteEvent.Add(this, &DailyBonus::onExplosionComplete);
    box->animate();
    SoundPlayer::instance()->play("GiftOpen");
}

void DailyBonus::onExplosionComplete() {
    // Removed first so that a later burst of the same box does not pay again through this
    // subscription.
    if (GiftBoxController* box = _giftBox.get()) box->onCompleteEvent.Remove(this, &DailyBonus::onExplosionComplete);
    int amount = 0;
    if (SeasonAwardDue()) {
        Cup& season = *ShareData::curSeason;
        // Marked before SaveSeason, so the stored season already counts as paid.
        season.IsAwardReceived = true;
        amount = season.cashPrize;
        GameSaver::SaveSeason(season);
        if (auto save = GameSaver::GameSave()) {
            const int seasons = static_cast<int>(CompaingControl::Instance().GetCompaingByNum(save->progressCompaing)->cups.size());
            // Moves to the next cup and its first track unless this is the last one. With 4 cups,
            // progressCup 2 becomes 3, while 3 stays and keeps its progressTrack.
            if (save->progressCup < seasons - 1) {
                save->progressCup += 1;
                save->progressTrack = 0;
            }
        }
        GameSaver::SaveGame(false);
    } else {
        // The bonus grows with the seasons counted in Start: a daily bonus of 100 with 3 seasons
        // pays 300.
        amount = SettingManager::instance().getDailyBonus() * _seasonsAvailable;
    }
    SettingData& data = SettingManager::data();
    data.winning += amount;
    // The save already records the prize as paid: keep the coins on disk with it.
    SettingManager::instance().flush();
    if (DailyBonusBabbleMenu* bubble = babbleMenu()) bubble->open(kBubbleDelay, amount);
    if (DailyBonusMenu* buttons = menu(); buttons != nullptr && buttons->nextButton() != nullptr)
        buttons->nextButton()->gameObject()->SetActive(true);
    SoundPlayer::instance()->play("GiftCollect");
}

ENGINE_REGISTER_COMPONENT(DailyBonus) {
    type.base<Level>()
        .child("DailyBonusMenu", "DailyBonusMenu")
        .child(DailyBonus::kBubblePath, "DailyBonusBabbleMenu")
        .child("CarPlatform");
}

}  // namespace velmora
