/*
 * Tells the content system what the menus need. Register hands over listMenuKeys, which names the
 * models, pictures, templates and scenes the menus load by key, and then links the menu components
 * one by one. The keys are worked out from the cars, campaigns and quick-race themes in
 * DataManager, so new catalogue entries are listed without a change here. A new component class,
 * or a new fixed template or scene, needs its own line.
 */
#include "menus/MenusContent.h"

#include "data/Cup.h"
#include "data/DataManager.h"
#include "data/Loader.h"
#include "data/Track.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/ContentKeys.h"
#include "engine/content/TemplateAsset.h"
#include "engine/ui/Sprite.h"
#include "menus/Bootstrap.h"
#include "menus/DailyBonus.h"
#include "menus/GarageView.h"
#include "menus/QuickRaceItemRenderer.h"
#include "menus/QuickRaceListView.h"
#include "menus/SpinWheel.h"

namespace velmora {

namespace {
/// What the menus load by key: the garage's car models, the track and season pictures, the wheel's and the
/// daily bonus's templates, and the scenes the start-up and the screens go to.
void listMenuKeys(std::vector<engine::ContentKey>& keys) {
    // Each key is made of an asset type, a path or name, and the menu class it is listed for.
    const char* templ = engine::TemplateAsset::kAssetType;
    const char* sprite = engine::Sprite::kAssetType;
    // One model per car: the folder constant belongs to GarageView, so a changed folder reaches
    // this list by itself.
    for (const auto& car : DataManager::GetCars()) keys.push_back({templ, GarageView::kModelFolder + car->prefabName, "GarageView"});
    for (const auto& compaing : DataManager::GetCompaings())
        for (const auto& cup : compaing->cups) {
            // The path is spelled out here, so it has to stay in step with the picture's place in
            // the content: a cup named "A" gives "Sprites/A".
            keys.push_back({sprite, "Sprites/" + cup->name, "SeasonLockView"});
            // A track's picture key depends on its cup as well, hence the nested loop and the cup
            // name passed along.
            for (const auto& track : cup->tracks)
                keys.push_back({sprite, track->thumbnailKey(cup->name), "TrackView"});
        }
    // Quick-race themes stand apart from the campaigns and add one picture each, under the prefix
    // their list row defines.
    for (const auto& theme : DataManager::GetQuikeRaceData())
        keys.push_back({sprite, QuickRaceItemRenderer::kSpritePrefix + theme.Name, "QuickRaceItemRenderer"});
    keys.push_back({templ, SpinWheel::kCoinsPrizeKey, "SpinWheel"});
    keys.push_back({templ, DailyBonus::kGiftBox, "DailyBonus"});
    // Scenes are listed by name alone. Two names come from the classes that own them, the other
    // four are literals and must match the scene names exactly.
    for (const char* scene : {Bootstrap::kSceneName, Loader::kSceneName, "Garage", "SpinWheel", "DailyBonus", "DailyAlert"})
        keys.push_back({engine::ContentKeys::kScene, scene, "Bootstrap"});
}
}  // namespace

void MenusContent::Register() {
    // The function itself is passed, so the keys reflect the data DataManager holds when the list
    // is built.
    engine::ContentKeys::AddSource("menus", listMenuKeys);
    // Base classes first.
    ENGINE_LINK_COMPONENT(Panel);
    // Panel stands above this line because panels further down, such as MultiplayerPanel, derive
    // from it. A new class goes below its base.
    ENGINE_LINK_COMPONENT(Showroom);
    ENGINE_LINK_COMPONENT(ShowroomMenu);
    ENGINE_LINK_COMPONENT(TopBar);
    ENGINE_LINK_COMPONENT(ShowroomTutorial);
    ENGINE_LINK_COMPONENT(ToolTip);
    ENGINE_LINK_COMPONENT(AlertPanel);
    ENGINE_LINK_COMPONENT(BlinkTextAnimator);
    ENGINE_LINK_COMPONENT(ShowroomPaparazzoController);
    ENGINE_LINK_COMPONENT(GameModePanel);
    ENGINE_LINK_COMPONENT(GameModeCard);
    ENGINE_LINK_COMPONENT(TrackView);
    ENGINE_LINK_COMPONENT(FacebookView);
    ENGINE_LINK_COMPONENT(SeasonLockView);
    ENGINE_LINK_COMPONENT(TrackListView);
    ENGINE_LINK_COMPONENT(QuickRaceItemRenderer);
    ENGINE_LINK_COMPONENT(QuickRaceListView);
    ENGINE_LINK_COMPONENT(QuickRaceView);
    ENGINE_LINK_COMPONENT(UpgaragePointVis);
    ENGINE_LINK_COMPONENT(UpgradePanel);
    ENGINE_LINK_COMPONENT(WeightPanel);
    ENGINE_LINK_COMPONENT(Garage);
    ENGINE_LINK_COMPONENT(GarageView);
    // Start-up, battery charges, banks, prize wheel and daily bonus.
    ENGINE_LINK_COMPONENT(ChargeButton);
    ENGINE_LINK_COMPONENT(ChargePanel);
    ENGINE_LINK_COMPONENT(BankPanel);
    ENGINE_LINK_COMPONENT(BeadsBankPanel);
    ENGINE_LINK_COMPONENT(CoinsBankPanel);
    ENGINE_LINK_COMPONENT(BankItemRenderer);
    ENGINE_LINK_COMPONENT(CoinsBankConfirmationPanel);
    ENGINE_LINK_COMPONENT(BankGratitudePanel);
    ENGINE_LINK_COMPONENT(BeadsBankInsufficientFundsPanel);
    ENGINE_LINK_COMPONENT(CoinsBankInsufficientFundsPanel);
    ENGINE_LINK_COMPONENT(PrivacyPolicyPopup);
    ENGINE_LINK_COMPONENT(BootstrapMenu);
    ENGINE_LINK_COMPONENT(Bootstrap);
    ENGINE_LINK_COMPONENT(DailyBonusBabbleMenu);
    ENGINE_LINK_COMPONENT(CoinsPrizeControl);
    ENGINE_LINK_COMPONENT(SpinWheel);
    ENGINE_LINK_COMPONENT(SpinWheelMenu);
    ENGINE_LINK_COMPONENT(SeasonRewardPanel);
    ENGINE_LINK_COMPONENT(DailyBonusMenu);
    ENGINE_LINK_COMPONENT(GiftBoxController);
    ENGINE_LINK_COMPONENT(DailyBonus);
    // Settings, social, share, placeholder, daily alert and leaderboard pages.
    ENGINE_LINK_COMPONENT(Content);
    ENGINE_LINK_COMPONENT(SettingsPanel);
    ENGINE_LINK_COMPONENT(GeneralContent);
    ENGINE_LINK_COMPONENT(ControlsContent);
    ENGINE_LINK_COMPONENT(LanguageContent);
    ENGINE_LINK_COMPONENT(AboutContent);
    ENGINE_LINK_COMPONENT(SocialContent);
    ENGINE_LINK_COMPONENT(GameCenterPanel);
    ENGINE_LINK_COMPONENT(ShareItemRenderer);
    ENGINE_LINK_COMPONENT(SharePanel);
    ENGINE_LINK_COMPONENT(ShareButton);
    ENGINE_LINK_COMPONENT(MultiplayerPanel);
    ENGINE_LINK_COMPONENT(LobbyContent);
    ENGINE_LINK_COMPONENT(LoginContent);
    ENGINE_LINK_COMPONENT(ModeContent);
    ENGINE_LINK_COMPONENT(BoosterStoreItemRenderer);
    ENGINE_LINK_COMPONENT(BoosterLotteryItemRenderer);
    ENGINE_LINK_COMPONENT(BoosterStorePanel);
    ENGINE_LINK_COMPONENT(BoosterLotteryPanel);
    ENGINE_LINK_COMPONENT(ReminderPanel);
    ENGINE_LINK_COMPONENT(CompetitorItemRenderer);
    ENGINE_LINK_COMPONENT(CompetitorPanel);
    ENGINE_LINK_COMPONENT(LeaderboardPanel);
    ENGINE_LINK_COMPONENT(DailyAlert);
    ENGINE_LINK_COMPONENT(DailyAlertMenu);
    ENGINE_LINK_COMPONENT(ExcitementPanel);
    ENGINE_LINK_COMPONENT(DailyAlertPanel);
}

}  // namespace velmora
