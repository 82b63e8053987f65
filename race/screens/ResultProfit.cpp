/*
 * Turns the finished race into reward lines, credits their sum to the pending winnings in
 * SettingManager, then reveals the lines one by one with the total below them. The end of the
 * reveal schedules the navigation buttons. The reveal and addTotalLine share _index, which counts
 * the rows filled so far, so a total added after a rewarded ad goes under the first one. The ad
 * handlers fade the audio, show the ad and settle the reward in its completion event; Next and
 * Replay load their scene when the screen fade completes.
 */
#include "race/screens/ResultProfit.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/Environment.h"
#include "data/GameSaver.h"
#include "data/Loader.h"
#include "data/Player.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Formatter.h"
#include "engine/sdk/share/ReviewPrompt.h"
#include "framework/events/Function.h"
#include "framework/locale/LocaleManager.h"
#include "framework/overlay/ScreenOverlay.h"
#include "framework/services/SceneSearch.h"
#include "framework/utils/ScrollRectExtensions.h"
#include "race/flow/RUtils.h"
#include "race/flow/Racer.h"
#include "services/ads/AdMobDecorator.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace {
std::string L(const std::string& id) { return cobrill::LocaleManager::getString(id, true); }

int Round(float value) { return static_cast<int>(std::nearbyint(value)); }

// A failed sound is logged and dropped, so the click or reveal step that asked for it still runs
// to its end.
void Play(const char* id) {
    try {
        velmora::SoundPlayer::instance()->play(id);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "ResultProfit");
    }
}

void SetShown(const engine::Ref<engine::Transform>& t, bool value) {
    if (auto* transform = t.get()) transform->gameObject()->SetActive(value);
}

velmora::Environment* SceneEnvironment() { return velmora::SceneSearch::FindFirst<velmora::Environment>(); }
}  // namespace

ResultProfit::ResultProfit() { registerMethods(); }

// Copies the scene-set references only; _index, the reward list and the button references keep
// their defaults, since they belong to one running page.
ResultProfit::ResultProfit(const ResultProfit& other)
    : engine::Component(other), _table(other._table), _header(other._header), rows(other.rows) {
    registerMethods();
}

// Invoke, InvokeRepeating and IsInvoking name their targets by these strings, so a renamed method
// has to change here and in those calls together.
void ResultProfit::registerMethods() {
    RegisterMethod<ResultProfit>("nextButtonClick", &ResultProfit::nextButtonClick);
    RegisterMethod<ResultProfit>("replayButtonClick", &ResultProfit::replayButtonClick);
    RegisterMethod<ResultProfit>("doubleButtonClick", &ResultProfit::doubleButtonClick);
    RegisterMethod<ResultProfit>("adsButtonClick", &ResultProfit::adsButtonClick);
    RegisterMethod<ResultProfit>("showButtonsInvoker", &ResultProfit::showButtonsInvoker);
    RegisterMethod<ResultProfit>("chargeUpdateInvoker", &ResultProfit::chargeUpdateInvoker);
    RegisterMethod<ResultProfit>("doubleStartInvoker", &ResultProfit::doubleStartInvoker);
    RegisterMethod<ResultProfit>("adsStartInvoker", &ResultProfit::adsStartInvoker);
    RegisterMethod<ResultProfit>("showNextButtonInvoker", &ResultProfit::showNextButtonInvoker);
}

void ResultProfit::Awake() {
    _adsTransform = engine::ChildLookup::Find(*this, "Navigation/AdsButton");
    _doubleTransform = engine::ChildLookup::Find(*this, "Navigation/DoubleButton");
    _chargeTransform = engine::ChildLookup::Find(*this, "Navigation/ChargeButton");
    _retireTransform = engine::ChildLookup::Find(*this, "Navigation/RetireButton");
    _nextTransform = engine::ChildLookup::Find(*this, "Navigation/NextButton");
}

// Nothing is credited here. The place line is added even when it pays 0, the others only when
// earned, so the list holds one to nine lines and the total needs a slot beyond them.
std::vector<WinningData> ResultProfit::Winnings(const Racer& racer, const Track& track) {
    std::vector<WinningData> lines;
    auto add = [&lines](const char* id, std::string description, int amount) {
        WinningData line(id);
        line.description = std::move(description);
        line.amount = amount;
        lines.push_back(std::move(line));
    };
    // A race has at most six cars; a place outside 1..6 pays nothing rather than reading past the table.
    const int place = racer.finishPosition;
    const float share = place >= 1 && place <= 6 ? priceScale[place - 1] : 0.0f;
    // Place 2 with a cash prize of 150 gives 0.75 * 150 = 112.5; std::nearbyint by default takes
    // halves to the even number, so 112 coins.
    add("win_place", std::to_string(place), Round(share * static_cast<float>(track.cashPrize)));

    static const RacerAchievements kNone;
    const RacerAchievements& a = racer.RacerAchievements ? *racer.RacerAchievements : kNone;
    // The threshold tests the exact time, while the text and the pay use rounded seconds: 2.6 s
    // shows 3 and pays 6 coins.
    if (a.AirTime() >= 1.0f) {
        const int seconds = Round(a.AirTime());
        add("win_air_time", engine::Formatter::Format(L("seconds"), seconds), 2 * seconds);
    }
    if (a.IsBestLap()) add("win_best_lap", RUtils::FloatToTime(track.bestLapTime), 10);
    if (a.HitCount() > 0) add("win_targets", std::to_string(a.HitCount()), 3 * a.HitCount());
    if (a.locomotiveNearMissCount > 0)
        add("win_near_miss_locomotive", std::to_string(a.locomotiveNearMissCount), 5 * a.locomotiveNearMissCount);
    if (a.CrashCount() > 0) add("win_crashes", std::to_string(a.CrashCount()), 15 * a.CrashCount());
    if (a.IsEasyDriver()) add("win_easy_driver", "", 5);
    const int atStart = a.CollectableItemsCountAtRace;
    const int collected = a.CollectableItemsCount();
    // With nothing to collect at the start there is no line. With 5 of 5 collected the first line
    // pays 5 and the bonus Round(2.5) = 2, together 7 coins.
    if (atStart > 0 && collected > 0) {
        add("win_collectable_caps", std::to_string(collected) + " / " + std::to_string(atStart), collected);
        if (collected >= atStart) add("win_collectable_caps_all", "", Round(static_cast<float>(atStart) * 0.5f));
    }
    return lines;
}

// Falls in a straight line from 1 at 50 coins to 0 at 500: 275 coins give (50 - 275) / 450 + 1 =
// 0.5. The clamp keeps smaller sums at 1 and larger ones at 0.
float ResultProfit::DoubleChance(int winning) {
    return std::clamp((50.0f - static_cast<float>(winning)) / 450.0f + 1.0f, 0.0f, 1.0f);
}

// Only rebuilds the list; the crediting is left to Start, so calling this again does not pay
// twice. Without a racer or a track the list stays empty and the page shows just the total already
// pending.
void ResultProfit::calculateWinnings() {
    _winningDataList.clear();
    const auto& racer = velmora::ShareData::playerRacer;
    const auto& track = velmora::ShareData::loadedTrack;
    if (!racer || !track) {
        engine::Log::Warning("ResultProfit::calculateWinnings(): no player racer or track; nothing is won.");
        return;
    }
    _winningDataList = Winnings(*racer, *track);
}

void ResultProfit::Start() {
    for (auto* t : {&_adsTransform, &_doubleTransform, &_chargeTransform, &_retireTransform, &_nextTransform})
        SetShown(*t, false);
    for (auto& row : rows)
        if (auto* r = row.get()) r->gameObject()->SetActive(false);
    calculateWinnings();
    velmora::SettingData& data = velmora::SettingManager::data();
    // Added to whatever is still pending, so the total row can be higher than the sum of the lines
    // above it. Crediting before the reveal keeps the coins independent of the animation reaching
    // its end.
    for (const WinningData& line : _winningDataList) data.winning += line.amount;
    if (!data.tutorialRaceFinish) data.tutorialRaceFinish = true;
    velmora::AnalyticsDecorator::instance().proceedResult("Rewards");
    StartCoroutine(showWinningInvoker());
}

// Pauses before each slot and fills it with the next reward line, or with the total once the lines
// are used up. With 3 lines the total shows after about 4 * 0.75 = 3 s and the buttons 1.25 s
// later. The slots after the total stay hidden for addTotalLine.
engine::Routine ResultProfit::showWinningInvoker() {
    for (size_t slot = 0; slot < rows.size(); ++slot) {
        co_await engine::WaitForSeconds(kLineInterval);
        ResultItemRenderer* row = rows[slot].get();
        if (row == nullptr) continue;
        row->gameObject()->SetActive(true);
        if (static_cast<size_t>(_index) < _winningDataList.size()) {
            const WinningData& line = _winningDataList[static_cast<size_t>(_index)];
            row->setLabel(L(line.id));
            row->setDescription(line.description);
            row->setCoins(line.amount);
            ++_index;
            co_await engine::NextFrame();
            if (auto* table = _table.get()) cobrill::ScrollRectExtensions::ScrollToBottom(*table);
            continue;
        }
        row->setLabel(L("win_total"));
        row->setDescription("");
        row->setCoins(velmora::SettingManager::data().winning);
        row->setTextColor(kTotalColor);
        ++_index;
        co_await engine::NextFrame();
        if (auto* table = _table.get()) cobrill::ScrollRectExtensions::ScrollToBottom(*table);
        Invoke("showButtonsInvoker", kButtonsDelay);
        // Without this exit the total would be repeated in the remaining slots.
        co_return;
    }
    // Without a slot for the total the page would never offer a way on.
    engine::Log::Error("ResultProfit: " + std::to_string(rows.size()) + " line slots are too few for " +
                       std::to_string(_winningDataList.size()) + " reward lines and the total.");
    Invoke("showButtonsInvoker", kButtonsDelay);
}

engine::Routine ResultProfit::updateTableScroll() {
    co_await engine::NextFrame();
    if (auto* table = _table.get()) cobrill::ScrollRectExtensions::ScrollToBottom(*table);
}

void ResultProfit::showButtonsInvoker() {
    auto* ads = velmora::AdMobDecorator::instance();
    if (ads->isRewardedAvailable()) {
        const bool offered = engine::Random::value() < DoubleChance(velmora::SettingManager::data().winning);
        SetShown(_doubleTransform, offered);
        if (offered) velmora::AnalyticsDecorator::instance().adsResultMultiplierAvailable();
    }
    ads->requestInterstitial();
    // The charge can change while the page is open, so the choice is repeated every second; the
    // direct call below settles it before Next appears.
    InvokeRepeating("chargeUpdateInvoker", 0.0f, 1.0f);
    chargeUpdateInvoker();
    SetShown(_nextTransform, true);
    Play("ItemShow");
}

void ResultProfit::chargeUpdateInvoker() {
    const int charge = velmora::SettingManager::data().charge;
    SetShown(_chargeTransform, charge == 0);
    SetShown(_retireTransform, charge > 0);
}

void ResultProfit::showNextButtonInvoker() {
    SetShown(_nextTransform, true);
    Play("ItemShow");
}

// The fade takes kAudioFade, the same delay after which the callers start the ad, so the game's
// sound is down by then. Without an Environment in the scene the literal name is used.
// restoreAudio is the way back.
void ResultProfit::fadeToSilence() {
    velmora::Environment* environment = SceneEnvironment();
    velmora::Environment::TransitionTo(environment != nullptr ? environment->silence : std::string("silence"), kAudioFade);
}

void ResultProfit::restoreAudio() {
    if (velmora::Environment* environment = SceneEnvironment()) environment->applySettings();
}

void ResultProfit::doubleButtonClick() {
    Play("ButtonClick");
    // A second tap during the fade would schedule a second ad start.
    if (IsInvoking("doubleStartInvoker")) return;
    fadeToSilence();
    Invoke("doubleStartInvoker", kAudioFade);
}

// The click is reported before the ad is checked, so it counts even when no ad can be shown. In
// that case the button stays visible and can be tapped again.
void ResultProfit::doubleStartInvoker() {
    velmora::AnalyticsDecorator::instance().adsResultMultiplierClick();
    auto* ads = velmora::AdMobDecorator::instance();
    if (!ads->isRewardedAvailable() || ads->rewardedVideo() == nullptr) {
        // The ad went away during the fade: bring the sound back instead of leaving the page silent.
        restoreAudio();
        return;
    }
    // Subscribed before the ad is shown, so that a completion arriving at once is not missed.
    ads->rewardedVideo()->onCompleteEvent.Add(this, &ResultProfit::onDoubleComplete);
    ads->showRewarded();
    SetShown(_doubleTransform, false);
}

// Unsubscribes first, because the rewarded video is shared: left in place, this handler would also
// answer a later ad and double the winnings again. Without a reward the coins stay as they are,
// but the audio still comes back.
void ResultProfit::onDoubleComplete(bool isRewarded) {
    if (auto* video = velmora::AdMobDecorator::instance()->rewardedVideo())
        video->onCompleteEvent.Remove(this, &ResultProfit::onDoubleComplete);
    if (isRewarded) {
        velmora::SettingData& data = velmora::SettingManager::data();
        data.winning = Round(static_cast<float>(data.winning) * 2.0f);
        addTotalLine(L("button_double"), data.winning);
    }
    restoreAudio();
}

void ResultProfit::adsButtonClick() {
    Play("ButtonClick");
    if (IsInvoking("adsStartInvoker")) return;
    fadeToSilence();
    Invoke("adsStartInvoker", kAudioFade);
}

void ResultProfit::adsStartInvoker() {
    velmora::AnalyticsDecorator::instance().adsResultFreeCoinsClick();
    auto* ads = velmora::AdMobDecorator::instance();
    if (!ads->isRewardedAvailable() || ads->rewardedVideo() == nullptr) {
        restoreAudio();
        return;
    }
    ads->rewardedVideo()->onCompleteEvent.Add(this, &ResultProfit::onAdsComplete);
    ads->showRewarded();
    SetShown(_adsTransform, false);
}

// Works like onDoubleComplete, but adds the ad reward once per available season: 20 coins with 3
// seasons make 60. The new row shows this reward alone, not the new sum.
void ResultProfit::onAdsComplete(bool isRewarded) {
    if (auto* video = velmora::AdMobDecorator::instance()->rewardedVideo())
        video->onCompleteEvent.Remove(this, &ResultProfit::onAdsComplete);
    if (isRewarded) {
        const int reward = velmora::SettingManager::instance().getAdsReward() * velmora::Player::SeasonsAvailable();
        velmora::SettingManager::data().winning += reward;
        addTotalLine("+", reward);
    }
    restoreAudio();
}

// Takes the slot at _index, the one after the last filled row. The callers have already credited
// the coins, so running out of slots costs only the row, not the money.
void ResultProfit::addTotalLine(const std::string& description, int amount) {
    ResultItemRenderer* row = static_cast<size_t>(_index) < rows.size() ? rows[static_cast<size_t>(_index)].get() : nullptr;
    if (row == nullptr) {
        engine::Log::Warning("ResultProfit: no free line slot for the new total " + std::to_string(amount) + ".");
        return;
    }
    row->gameObject()->SetActive(true);
    row->setLabel(L("win_total"));
    row->setDescription(description);
    row->setCoins(amount);
    row->setTextColor(kTotalColor);
    ++_index;
    StartCoroutine(updateTableScroll());
}

// True only when the review prompt was opened. That takes a player who has not rated, a save with
// progressTrack of at least 7, and 2 days since the last reminder: 172800 s are enough, 129600 s
// (1.5 days) are not.
bool ResultProfit::rateUsPrompt() {
    velmora::SettingData& data = velmora::SettingManager::data();
    if (data.gameRated) return false;
    auto save = GameSaver::GameSave();
    if (!save || save->progressTrack < kRateUsTrack) return false;
    const std::int64_t now = engine::Clock::NowUtcSeconds();
    const double days = static_cast<double>(now - data.gameRatedReminder()) / 86400.0;
    if (days < kRateUsDays) return false;
    engine::Log::Info("Ask for review launched");
    // Stored before the prompt opens, so the next press of Next finds about 0 days gone and moves
    // on.
    data.setGameRatedReminder(now);
    engine::sdk::ReviewPrompt::Open();
    return true;
}

// When the review prompt opens, the page stays and the player presses Next again to leave;
// otherwise the scene change waits for the end of the fade.
void ResultProfit::nextButtonClick() {
    if (rateUsPrompt()) {
        velmora::AnalyticsDecorator::instance().rateUsOpen();
    } else {
        auto* overlay = cobrill::ScreenOverlay::instance();
        overlay->addEventListener("complete", cobrill::Function(this, &ResultProfit::onNextFadeComplete));
        overlay->fadeIn(kFadeTime, 0.0f, true);
    }
    Play("ButtonClick");
}

void ResultProfit::onNextFadeComplete(cobrill::CustomEvent&) {
    // The overlay is shared, so the listener has to come off, or the end of a later fade would
    // load this scene again. The Function built here must match the added one in object and
    // method.
    cobrill::ScreenOverlay::instance()->removeEventListener("complete",
                                                            cobrill::Function(this, &ResultProfit::onNextFadeComplete));
    const auto& season = velmora::ShareData::curSeason;
    const bool awardDue = season && season->isWin && !season->IsAwardReceived;
    velmora::Loader::LoadScene(awardDue ? "DailyBonus" : "Garage", velmora::Loader::Type::BuiltIn);
}

void ResultProfit::replayButtonClick() {
    auto* overlay = cobrill::ScreenOverlay::instance();
    overlay->addEventListener("complete", cobrill::Function(this, &ResultProfit::onReplayFadeComplete));
    overlay->fadeIn(kFadeTime, 0.0f, true);
    Play("ButtonClick");
}

// Replaying needs at least one charge and a loaded track; if either is missing, the button leads
// to the garage. The charge is only read here, not spent.
void ResultProfit::onReplayFadeComplete(cobrill::CustomEvent&) {
    cobrill::ScreenOverlay::instance()->removeEventListener(
        "complete", cobrill::Function(this, &ResultProfit::onReplayFadeComplete));
    const auto& track = velmora::ShareData::loadedTrack;
    if (velmora::SettingManager::data().charge <= 0 || !track) {
        velmora::Loader::LoadScene("Garage", velmora::Loader::Type::BuiltIn);
    } else {
        // A generated track is built again from ShareData's seed.
        velmora::Loader::LoadScene(track->scene_name, velmora::Loader::Type::Addressable);
    }
}

// The handlers are bound to this page, so a completion after its destruction would call into a
// dead object unless both come off here.
void ResultProfit::OnDestroy() {
    if (auto* video = velmora::AdMobDecorator::instance()->rewardedVideo()) {
        video->onCompleteEvent.Remove(this, &ResultProfit::onDoubleComplete);
        video->onCompleteEvent.Remove(this, &ResultProfit::onAdsComplete);
    }
}

ENGINE_REGISTER_COMPONENT(ResultProfit) {
    type.field("_table", &ResultProfit::_table)
        .field("_header", &ResultProfit::_header)
        .field("rows", &ResultProfit::rows)
        .child("Navigation/AdsButton")
        .child("Navigation/DoubleButton")
        .child("Navigation/ChargeButton")
        .child("Navigation/RetireButton")
        .child("Navigation/NextButton");
}
