#include "menus/MenusContent.h"

#include "data/DataManager.h"
#include "data/Loader.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/ContentKeys.h"
#include "engine/content/TemplateAsset.h"
#include "engine/ui/Sprite.h"
#include "engine/platform/Application.h"
#include "menus/AlertPanel.h"
#include "menus/BlinkTextAnimator.h"
#include "menus/FacebookView.h"
#include "menus/GameModeCard.h"
#include "menus/GameModePanel.h"
#include "menus/Garage.h"
#include "menus/GarageView.h"
#include "menus/Panel.h"
#include "menus/QuickRaceItemRenderer.h"
#include "menus/QuickRaceListView.h"
#include "menus/QuickRaceView.h"
#include "menus/SeasonLockView.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "menus/ShowroomPaparazzoController.h"
#include "menus/ShowroomTutorial.h"
#include "menus/ToolTip.h"
#include "menus/TopBar.h"
#include "menus/TrackListView.h"
#include "menus/TrackView.h"
#include "menus/UpgaragePointVis.h"
#include "menus/UpgradePanel.h"
#include "menus/WeightPanel.h"

// Settings, social, share, placeholder, daily alert and leaderboard pages.
#include "menus/AboutContent.h"
#include "menus/BoosterLotteryItemRenderer.h"
#include "menus/BoosterLotteryPanel.h"
#include "menus/BoosterStoreItemRenderer.h"
#include "menus/BoosterStorePanel.h"
#include "menus/CompetitorItemRenderer.h"
#include "menus/CompetitorPanel.h"
#include "menus/Content.h"
#include "menus/ControlsContent.h"
#include "menus/DailyAlert.h"
#include "menus/DailyAlertMenu.h"
#include "menus/DailyAlertPanel.h"
#include "menus/ExcitementPanel.h"
#include "menus/GameCenterPanel.h"
#include "menus/GeneralContent.h"
#include "menus/LanguageContent.h"
#include "menus/LeaderboardPanel.h"
#include "menus/LobbyContent.h"
#include "menus/LoginContent.h"
#include "menus/ModeContent.h"
#include "menus/MultiplayerPanel.h"
#include "menus/ReminderPanel.h"
#include "menus/SettingsPanel.h"
#include "menus/ShareButton.h"
#include "menus/ShareItemRenderer.h"
#include "menus/SharePanel.h"
#include "menus/SocialContent.h"

// Start-up, battery charges, banks, prize wheel and daily bonus.
#include "menus/BankGratitudePanel.h"
#include "menus/BankItemRenderer.h"
#include "menus/BankPanel.h"
#include "menus/Battery.h"
#include "menus/BeadsBankInsufficientFundsPanel.h"
#include "menus/BeadsBankPanel.h"
#include "menus/Bootstrap.h"
#include "menus/BootstrapMenu.h"
#include "menus/ChargeButton.h"
#include "menus/ChargePanel.h"
#include "menus/CoinsBankConfirmationPanel.h"
#include "menus/CoinsBankInsufficientFundsPanel.h"
#include "menus/CoinsBankPanel.h"
#include "menus/CoinsPrizeControl.h"
#include "menus/DailyBonus.h"
#include "menus/DailyBonusBabbleMenu.h"
#include "menus/DailyBonusMenu.h"
#include "menus/GiftBoxController.h"
#include "menus/PrivacyPolicyPopup.h"
#include "menus/SeasonRewardPanel.h"
#include "menus/SpinWheel.h"
#include "menus/SpinWheelMenu.h"

namespace velmora {

ENGINE_REGISTER_COMPONENT(Panel) {}
ENGINE_REGISTER_COMPONENT(Showroom) { type.base<Level>().child("GarageMenu", "ShowroomMenu").child("CarPlatform"); }
ENGINE_REGISTER_COMPONENT(ShowroomMenu) {
    type.child("Panel/TopBar", "TopBar")
        .child("Panel/TutorialToast", "TutorialToast")
        .child("Panel/GameModePanel", "GameModePanel")
        .child("Panel/ShowRoomPage", "GarageView")
        .child("Panel/CareerPage", "TrackListView")
        .child("Panel/QuickRacePage", "QuickRaceView")
        .child("Panel/BeadsBankPanel", "Panel")
        .child("Panel/BeadsBankGratitudePanel", "Panel")
        .child("Panel/BeadsBankInsufficientFundsPanel", "Panel")
        .child("Panel/CoinsBankPanel", "Panel")
        .child("Panel/CoinsBankConfirmationPanel", "Panel")
        .child("Panel/CoinsBankGratitudePanel", "Panel")
        .child("Panel/CoinsBankInsufficientFundsPanel", "Panel")
        .child("Panel/ChargePanel", "Panel")
        .child("Panel/MultiplayerPanel", "Panel")
        .child("Panel/SettingsPanel", "Panel")
        .child("Panel/SharePanel", "Panel");
}
ENGINE_REGISTER_COMPONENT(TopBar) {
    type.field("_mainPanel", &TopBar::_mainPanel)
        .field("_background", &TopBar::_background)
        .child("BackButton")
        .child("BackButton/Label", "Text")
        .child("SettingsButton")
        .child("SettingsButton/Label", "Text")
        .child("BeadsButton/Text", "Text")
        .child("CoinsButton/Text", "Text")
        .child("CarName", "Text");
}
ENGINE_REGISTER_COMPONENT(ShowroomTutorial) {}
ENGINE_REGISTER_COMPONENT(ToolTip) { type.field("_text", &ToolTip::_text); }
ENGINE_REGISTER_COMPONENT(AlertPanel) {
    type.field("_messageText", &AlertPanel::_messageText)
        .field("_okButton", &AlertPanel::_okButton)
        .field("_cancelButton", &AlertPanel::_cancelButton)
        .field("_yesButton", &AlertPanel::_yesButton)
        .field("_noButton", &AlertPanel::_noButton);
}
ENGINE_REGISTER_COMPONENT(BlinkTextAnimator) { type.field("_speed", &BlinkTextAnimator::_speed); }
ENGINE_REGISTER_COMPONENT(ShowroomPaparazzoController) {}
ENGINE_REGISTER_COMPONENT(GameModePanel) {
    type.field("_quickRaceImage", &GameModePanel::_quickRaceImage).field("_toolTip", &GameModePanel::_toolTip);
}
ENGINE_REGISTER_COMPONENT(GameModeCard) {
    type.field("_gameModePanel", &GameModeCard::_gameModePanel)
        .field("_modes", &GameModeCard::_modes)
        .field("_text", &GameModeCard::_text);
}
ENGINE_REGISTER_COMPONENT(TrackView) {
    type.field("thumbnail", &TrackView::thumbnail)
        .field("gold", &TrackView::gold)
        .field("silver", &TrackView::silver)
        .field("bronze", &TrackView::bronze)
        .field("collection", &TrackView::collection)
        .field("trackName", &TrackView::trackName)
        .field("prize", &TrackView::prize)
        .field("laps", &TrackView::laps)
        .field("avatar", &TrackView::avatar)
        .field("userAvatar", &TrackView::userAvatar)
        .field("userName", &TrackView::userName)
        .field("button", &TrackView::button)
        .child("Lock")
        .child("Cups")
        .child("PrizeVal")
        .child("LapsVal");
}
ENGINE_REGISTER_COMPONENT(FacebookView) { type.field("button", &FacebookView::button); }
ENGINE_REGISTER_COMPONENT(SeasonLockView) {
    type.field("_background", &SeasonLockView::_background)
        .field("_defaultPanel", &SeasonLockView::_defaultPanel)
        .field("_unlockPanel", &SeasonLockView::_unlockPanel)
        .field("topMessage", &SeasonLockView::topMessage)
        .field("cupsText", &SeasonLockView::cupsText)
        .field("messageAdvice", &SeasonLockView::messageAdvice)
        .field("messageDefaultLock", &SeasonLockView::messageDefaultLock)
        .field("messageUnlock", &SeasonLockView::messageUnlock);
}
ENGINE_REGISTER_COMPONENT(TrackListView) {
    type.field("trackViewPrefab", &TrackListView::trackViewPrefab)
        .field("facebookViewPrefab", &TrackListView::facebookViewPrefab)
        .field("tracksViewContent", &TrackListView::tracksViewContent)
        .field("leaderBoardPanel", &TrackListView::leaderBoardPanel)
        .field("seasonLockPanel", &TrackListView::seasonLockPanel)
        .field("prevButton", &TrackListView::prevButton)
        .field("nextButton", &TrackListView::nextButton)
        .field("topPanelText", &TrackListView::topPanelText);
}
ENGINE_REGISTER_COMPONENT(QuickRaceItemRenderer) {
    type.field("_itemScale", &QuickRaceItemRenderer::_itemScale)
        .field("_itemSelectedScale", &QuickRaceItemRenderer::_itemSelectedScale)
        .field("_icon", &QuickRaceItemRenderer::_icon)
        .field("_text", &QuickRaceItemRenderer::_text)
        .field("_lock", &QuickRaceItemRenderer::_lock);
}
ENGINE_REGISTER_COMPONENT(QuickRaceListView) {
    type.field("_itemRendererPrefab", &QuickRaceListView::_itemRendererPrefab).child(QuickRaceListView::kCarouselName);
}
ENGINE_REGISTER_COMPONENT(QuickRaceView) {
    type.base<Panel>()
        .field("_quickRaceList", &QuickRaceView::_quickRaceList)
        .field("_startButton", &QuickRaceView::_startButton);
}
ENGINE_REGISTER_COMPONENT(UpgaragePointVis) {}
ENGINE_REGISTER_COMPONENT(UpgradePanel) {
    type.field("upgradeType", &UpgradePanel::upgradeType)
        .field("coinsIcon", &UpgradePanel::coinsIcon)
        .field("beadsIcon", &UpgradePanel::beadsIcon)
        .field("panelName", &UpgradePanel::panelName)
        .field("upgradePriceText", &UpgradePanel::upgradePriceText)
        .field("upgradeButton", &UpgradePanel::upgradeButton)
        .field("progressBar", &UpgradePanel::progressBar)
        .field("upgaragePoint", &UpgradePanel::upgaragePoint)
        .field("inactive", &UpgradePanel::inactive)
        .field("active", &UpgradePanel::active)
        .field("bought", &UpgradePanel::bought);
}
ENGINE_REGISTER_COMPONENT(WeightPanel) {
    type.field("color", &WeightPanel::color)
        .field("label", &WeightPanel::label)
        .field("panelName", &WeightPanel::panelName)
        .field("progressBar", &WeightPanel::progressBar)
        .field("upgaragePoint", &WeightPanel::upgaragePoint);
}
ENGINE_REGISTER_COMPONENT(Garage) { type.field("GMPanel", &Garage::GMPanel); }
ENGINE_REGISTER_COMPONENT(GarageView) {
    type.field("garage", &GarageView::garage)
        .field("prevButton", &GarageView::prevButton)
        .field("nextButton", &GarageView::nextButton)
        .field("buyButton", &GarageView::buyButton)
        .field("raceButton", &GarageView::raceButton)
        .field("chargeButton", &GarageView::chargeButton)
        .field("multiplayerButton", &GarageView::multiplayerButton)
        .field("shareButton", &GarageView::shareButton)
        .field("coinsButton", &GarageView::coinsButton)
        .field("buyButtonPriceText", &GarageView::buyButtonPriceText)
        .field("coinsIcon", &GarageView::coinsIcon)
        .field("beadsIcon", &GarageView::beadsIcon)
        .field("carNameText", &GarageView::carNameText)
        .field("accelerationPanel", &GarageView::accelerationPanel)
        .field("handlingPanel", &GarageView::handlingPanel)
        .field("speedPanel", &GarageView::speedPanel)
        .field("robustnessPanel", &GarageView::robustnessPanel)
        .field("weightPanel", &GarageView::weightPanel)
        .field("careerPage", &GarageView::careerPage)
        .field("quickRacePage", &GarageView::quickRacePage)
        .field("platform", &GarageView::platform);
}

ENGINE_REGISTER_COMPONENT(Content) {}
ENGINE_REGISTER_COMPONENT(SettingsPanel) {
    type.child("TabButtons").child("TabContents");
    for (const char* tab : {"General", "Controls", "Languages", "About"})
        type.child(std::string("TabButtons/") + tab + "/Label", "Text").child(std::string("TabContents/") + tab);
}
ENGINE_REGISTER_COMPONENT(GeneralContent) {
    type.child("Buttons_1/SoundEffectsToggle", "Toggle")
        .child("Buttons_1/MusicToggle", "Toggle")
        .child("Buttons_1/VisualEffectsToggle", "Toggle");
}
ENGINE_REGISTER_COMPONENT(ControlsContent) {
    for (auto scheme : {SettingData::ControlType::Touch, SettingData::ControlType::SteeringWheel,
                        SettingData::ControlType::Joystick})
        type.child(std::string(SettingData::ControlTypeName(scheme)) + "Toggle", "Toggle");
}
ENGINE_REGISTER_COMPONENT(LanguageContent) {
    for (auto language : {engine::SystemLanguage::English, engine::SystemLanguage::French, engine::SystemLanguage::German,
                          engine::SystemLanguage::Russian, engine::SystemLanguage::Ukrainian,
                          engine::SystemLanguage::Chinese, engine::SystemLanguage::Japanese})
        type.child(std::string(engine::Application::LanguageName(language)) + "Toggle", "Toggle");
}
ENGINE_REGISTER_COMPONENT(AboutContent) { type.field("_text", &AboutContent::_text); }
ENGINE_REGISTER_COMPONENT(SocialContent) {
    type.field("_facebookConnectButton", &SocialContent::_facebookConnectButton)
        .field("_facebookDisconnectButton", &SocialContent::_facebookDisconnectButton)
        .field("_playServicesPanel", &SocialContent::_playServicesPanel)
        .field("_playServicesConnectButton", &SocialContent::_playServicesConnectButton)
        .field("_playServicesDisconnectButton", &SocialContent::_playServicesDisconnectButton);
}
ENGINE_REGISTER_COMPONENT(GameCenterPanel) {}
ENGINE_REGISTER_COMPONENT(ShareItemRenderer) {
    type.field("_image", &ShareItemRenderer::_image)
        .field("elasticity", &ShareItemRenderer::elasticity)
        .field("strength", &ShareItemRenderer::strength)
        .field("desireScale", &ShareItemRenderer::desireScale);
}
ENGINE_REGISTER_COMPONENT(SharePanel) {
    type.field("paparazzo", &SharePanel::paparazzo).child("ShareItemRenderer", "ShareItemRenderer");
}
ENGINE_REGISTER_COMPONENT(ShareButton) { type.child("AndroidIcon").child("IOSIcon"); }
ENGINE_REGISTER_COMPONENT(MultiplayerPanel) {
    type.field("_lobbyObject", &MultiplayerPanel::_lobbyObject)
        .field("_loginObject", &MultiplayerPanel::_loginObject)
        .field("_modeObject", &MultiplayerPanel::_modeObject);
}
ENGINE_REGISTER_COMPONENT(LobbyContent) {}
ENGINE_REGISTER_COMPONENT(LoginContent) {}
ENGINE_REGISTER_COMPONENT(ModeContent) {}
ENGINE_REGISTER_COMPONENT(BoosterStoreItemRenderer) {
    type.child("Label", "Text")
        .child("DescriptionLabel", "Text")
        .child("Icon", "Image")
        .child("BuyButton")
        .child("FreeButton")
        .child("BuyButton/BeadsIcon")
        .child("BuyButton/CoinsIcon")
        .child("BuyButton/Text", "Text");
}
ENGINE_REGISTER_COMPONENT(BoosterLotteryItemRenderer) {
    type.child("SuitState")
        .child("SuitState/Label", "Text")
        .child("SuitState/DescriptionLabel", "Text")
        .child("SuitState/Icon", "Image");
}
ENGINE_REGISTER_COMPONENT(BoosterStorePanel) {
    type.field("actions", &BoosterStorePanel::actions).child("Items").child("Items/ItemRenderer");
}
ENGINE_REGISTER_COMPONENT(BoosterLotteryPanel) {
    type.field("actions", &BoosterLotteryPanel::actions).child("Items").child("Items/ItemRenderer");
}
ENGINE_REGISTER_COMPONENT(ReminderPanel) { type.child("Content/Text", "Text"); }
ENGINE_REGISTER_COMPONENT(CompetitorItemRenderer) {
    type.field("avatarRawImage", &CompetitorItemRenderer::avatarRawImage)
        .field("userNameText", &CompetitorItemRenderer::userNameText)
        .field("userPositionText", &CompetitorItemRenderer::userPositionText);
}
ENGINE_REGISTER_COMPONENT(CompetitorPanel) {}
ENGINE_REGISTER_COMPONENT(LeaderboardPanel) {
    type.field("defaultAvatar", &LeaderboardPanel::defaultAvatar)
        .child("ConnectPanel")
        .child("CompetitorPanel")
        .child("WinnerPanel")
        .child("CompetitorPanel/Viewport/Content")
        .child("CompetitorPanel/Viewport/Content/ItemRenderer")
        .child("CompetitorPanel/Viewport/Content/InviteItemRenderer");
}
ENGINE_REGISTER_COMPONENT(DailyAlert) {
    type.base<Level>()
        .field("_menu", &DailyAlert::_menu)
        .field("_standTransform", &DailyAlert::_standTransform)
        .field("_vehicles", &DailyAlert::_vehicles)
        .field("_wrench", &DailyAlert::_wrench);
}
ENGINE_REGISTER_COMPONENT(DailyAlertMenu) {
    type.field("_dailyAlertPanel", &DailyAlertMenu::_dailyAlertPanel)
        .field("_excitementPanel", &DailyAlertMenu::_excitementPanel);
}
ENGINE_REGISTER_COMPONENT(ExcitementPanel) { type.field("_paparazzo", &ExcitementPanel::_paparazzo); }
ENGINE_REGISTER_COMPONENT(DailyAlertPanel) {
    type.field("_title", &DailyAlertPanel::_title).field("_message", &DailyAlertPanel::_message);
}

// Start-up, battery charges, banks, prize wheel and daily bonus.
ENGINE_REGISTER_COMPONENT(Battery) {
    type.child("BatteryState", "Image").child("ChargeText", "Text").child("DelayText", "Text");
}
ENGINE_REGISTER_COMPONENT(ChargeButton) {
    type.child("Price", "Text")
        .field("greenButtonSprite", &ChargeButton::greenButtonSprite)
        .field("redButtonSprite", &ChargeButton::redButtonSprite)
        .field("greenButtonColor", &ChargeButton::greenButtonColor)
        .field("redButtonColor", &ChargeButton::redButtonColor);
}
ENGINE_REGISTER_COMPONENT(ChargePanel) {
    type.base<Panel>()
        .field("_chargeFullButton", &ChargePanel::_chargeFullButton)
        .field("_chargePointButton", &ChargePanel::_chargePointButton)
        .child("ProgressBar")
        .child("DelayText", "Text")
        .child("LabelText", "Text");
}
ENGINE_REGISTER_COMPONENT(BankPanel) { type.base<Panel>(); }
ENGINE_REGISTER_COMPONENT(BeadsBankPanel) { type.base<BankPanel>().child("Items"); }
ENGINE_REGISTER_COMPONENT(CoinsBankPanel) {
    type.base<BankPanel>().child("Content/AdsButton", "Button").child("Content/Text", "Text");
}
ENGINE_REGISTER_COMPONENT(BankItemRenderer) {
    type.field("identifier", &BankItemRenderer::identifier)
        .field("amount", &BankItemRenderer::amount)
        .field("price", &BankItemRenderer::price)
        .child("AmountLabel", "Text")
        .child("Label", "Text");
}
ENGINE_REGISTER_COMPONENT(CoinsBankConfirmationPanel) {
    type.base<Panel>()
        .child("Content/Items")
        .child("Content/PurchaseText", "Text")
        .child("Content/OkButton/Label/Label", "Text");
}
ENGINE_REGISTER_COMPONENT(BankGratitudePanel) {
    type.base<Panel>()
        .field("_particles", &BankGratitudePanel::_particles)
        .field("_minAmount", &BankGratitudePanel::_minAmount)
        .field("_maxAmount", &BankGratitudePanel::_maxAmount)
        .field("balanceStringId", &BankGratitudePanel::balanceStringId)
        .field("purchaseStringId", &BankGratitudePanel::purchaseStringId)
        .child("Content/Items")
        .child("Content/PurchaseText", "Text");
}
ENGINE_REGISTER_COMPONENT(BeadsBankInsufficientFundsPanel) { type.base<Panel>(); }
ENGINE_REGISTER_COMPONENT(CoinsBankInsufficientFundsPanel) { type.base<Panel>(); }
ENGINE_REGISTER_COMPONENT(PrivacyPolicyPopup) {
    type.field("_policyToggle", &PrivacyPolicyPopup::_policyToggle)
        .field("_consentToggle", &PrivacyPolicyPopup::_consentToggle)
        .field("_playButton", &PrivacyPolicyPopup::_playButton);
}
ENGINE_REGISTER_COMPONENT(BootstrapMenu) {
    type.child("TitlePanel", "TitlePanel").child("PrivacyPolicyPopup", "PrivacyPolicyPopup");
}
ENGINE_REGISTER_COMPONENT(Bootstrap) {
    type.base<Level>()
        .field("_geoLocationService", &Bootstrap::_geoLocationService)
        .field("_bootstrapMenu", &Bootstrap::_bootstrapMenu);
}
ENGINE_REGISTER_COMPONENT(DailyBonusBabbleMenu) {
    type.field("_elasticity", &DailyBonusBabbleMenu::_elasticity)
        .field("_strength", &DailyBonusBabbleMenu::_strength)
        .field("_desireScale", &DailyBonusBabbleMenu::_desireScale)
        .child("Content/Text", "Text");
}
ENGINE_REGISTER_COMPONENT(CoinsPrizeControl) {
    type.field("BubbleTransfrom", &CoinsPrizeControl::BubbleTransfrom).field("coinsCount", &CoinsPrizeControl::coinsCount);
}
ENGINE_REGISTER_COMPONENT(SpinWheel) {
    type.field("animationCurves", &SpinWheel::animationCurveKeys)
        .field("_confetties", &SpinWheel::_confetties)
        .field("Arrow", &SpinWheel::Arrow)
        .field("Wheel", &SpinWheel::Wheel)
        .field("slots", &SpinWheel::slots);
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
ENGINE_REGISTER_COMPONENT(SeasonRewardPanel) {
    type.base<Panel>().child("Content/Title/Text", "Text").child("Content/Text", "Text");
}
ENGINE_REGISTER_COMPONENT(DailyBonusMenu) {
    type.child("SeasonRewardPanel", "SeasonRewardPanel")
        .child("Navigation/BonusButton", "Button")
        .child("Navigation/RewardButton", "Button")
        .child("Navigation/NextButton", "Button");
}
ENGINE_REGISTER_COMPONENT(GiftBoxController) { type.base<DestructibleObstacle>().field("hits", &GiftBoxController::hits); }
ENGINE_REGISTER_COMPONENT(DailyBonus) {
    type.base<Level>()
        .child("DailyBonusMenu", "DailyBonusMenu")
        // Until the scene holds the bubble as this direct child, a run shows no amount bubble without an error
        // line; the content check still names it.
        .expectedChild("DailyBonusBabbleMenu", "DailyBonusBabbleMenu")
        .child("CarPlatform");
}

namespace {
/// What the menus load by key: the garage's car models, the track and season pictures, the wheel's and the
/// daily bonus's templates, and the scenes the start-up and the screens go to.
void listMenuKeys(std::vector<engine::ContentKey>& keys) {
    const char* templ = engine::TemplateAsset::kAssetType;
    const char* sprite = engine::Sprite::kAssetType;
    for (const auto& car : DataManager::GetCars()) keys.push_back({templ, GarageView::kModelFolder + car->prefabName, "GarageView"});
    for (const auto& compaing : DataManager::GetCompaings())
        for (const auto& cup : compaing->cups) {
            keys.push_back({sprite, "Sprites/" + cup->name, "SeasonLockView"});
            for (const auto& track : cup->tracks) keys.push_back({sprite, track->thumbnail_image, "TrackView"});
        }
    for (const auto& theme : DataManager::GetQuikeRaceData())
        keys.push_back({sprite, QuickRaceItemRenderer::kSpritePrefix + theme.Name, "QuickRaceItemRenderer"});
    keys.push_back({templ, SpinWheel::kCoinsPrizeKey, "SpinWheel"});
    keys.push_back({templ, DailyBonus::kGiftBox, "DailyBonus"});
    for (const char* scene : {Bootstrap::kSceneName, Loader::kSceneName, "Garage", "SpinWheel", "DailyBonus", "DailyAlert"})
        keys.push_back({engine::ContentKeys::kScene, scene, "Bootstrap"});
}
}  // namespace

void MenusContent::Register() {
    engine::ContentKeys::AddSource("menus", listMenuKeys);
    // Base classes first.
    ENGINE_LINK_COMPONENT(Panel);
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
    ENGINE_LINK_COMPONENT(Battery);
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
