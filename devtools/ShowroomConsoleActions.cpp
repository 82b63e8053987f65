/*
 * Offers console actions that show ads, grant currency, advance the campaign, send a score or
 * reset the save. Awake registers them from a table and OnDestroy removes them. The actions that
 * change player data or send a score first pass allowed(). Both progress actions share
 * completeProgressTrack, which changes the save and campaign in memory, and writeAndReload, which
 * stores the result and loads it afresh.
 */
#include "devtools/ShowroomConsoleActions.h"

#include <memory>

#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/GlobalSettings.h"
#include "data/JSONSaver.h"
#include "data/SettingManager.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/sdk/console/DebugConsole.h"
#include "framework/services/ServiceManager.h"
#include "services/ads/AdMobDecorator.h"
#include "services/backend/BackendService.h"
#include "services/social/FBDataManager.h"
#include "services/social/FBLogin.h"

namespace velmora {

using engine::sdk::DebugConsole;

void ShowroomConsoleActions::Awake() {
    struct Entry {
        const char* name;
        void (ShowroomConsoleActions::*method)();
    };
    static constexpr Entry kActions[] = {
        {"Show InterstitialAds", &ShowroomConsoleActions::ShowInterstitialAds},
        {"Show RewardedAds", &ShowroomConsoleActions::ShowRewardedAds},
        {"Add Charge", &ShowroomConsoleActions::AddCharge},
        {"Add 1k Coins", &ShowroomConsoleActions::AddCoins},
        {"Add 1k Beads", &ShowroomConsoleActions::AddBeads},
        {"Open Next Level", &ShowroomConsoleActions::OpenNextLevel},
        {"Open Next Season", &ShowroomConsoleActions::OpenNextSeason},
        {"Send Score", &ShowroomConsoleActions::SendScore},
        {"Reset Progress", &ShowroomConsoleActions::ResetProgress},
    };
    // The actions call back into this object through the captured pointer, so they are registered
    // with it as owner and must be gone once it is destroyed.
    for (const auto& e : kActions) DebugConsole::RegisterAction(e.name, this, [this, m = e.method] { (this->*m)(); });
}

void ShowroomConsoleActions::OnDestroy() { DebugConsole::UnregisterActions(this); }

bool ShowroomConsoleActions::allowed(const char* action) {
    if (DebugConsole::devMode()) return true;
    engine::Log::Warning(std::string(action) + " needs --dev");
    return false;
}

namespace {
/// Shows the ad at its next load only: a handler that stayed would pop an ad at every later load.
template <class Holder, class Show>
void showOnNextLoad(Holder& holder, Show show) {
    // A handler already waiting will show the ad, so pressing the action again does not add a
    // second one.
    if (holder.onLoadEvent.HasListeners()) return;
    // The handler needs its own id to remove itself, but the id is known only after Add returns.
    // The shared integer is captured first and filled in afterwards.
    auto id = std::make_shared<int>(0);
    *id = holder.onLoadEvent.Add([&holder, id, show] {
        holder.onLoadEvent.Remove(*id);
        show();
    });
}
}  // namespace

void ShowroomConsoleActions::ShowInterstitialAds() {
    auto* ads = AdMobDecorator::instance();
    if (ads == nullptr) return;
    // The handler is added before the request, so it is in place however soon the ad loads.
    showOnNextLoad(ads->interstitial(), [] {
        // The load may come much later, so the decorator is looked up again instead of keeping the
        // old pointer.
        if (auto* a = AdMobDecorator::instance()) a->showInterstitial();
    });
    ads->requestInterstitial();
}

void ShowroomConsoleActions::ShowRewardedAds() {
    auto* ads = AdMobDecorator::instance();
    if (ads == nullptr || ads->rewardedVideo() == nullptr) return;
    showOnNextLoad(*ads->rewardedVideo(), [] {
        if (auto* a = AdMobDecorator::instance()) a->showRewarded();
    });
    ads->requestRewardedVideo();
}

void ShowroomConsoleActions::AddCharge() {
    if (!allowed("Add Charge")) return;
    SettingManager::data().charge += 1;
}

void ShowroomConsoleActions::AddCoins() {
    if (!allowed("Add 1k Coins")) return;
    auto& data = SettingManager::data();
    data.setCoins(data.coins() + 1000);
}

void ShowroomConsoleActions::AddBeads() {
    if (!allowed("Add 1k Beads")) return;
    auto& data = SettingManager::data();
    data.setBeads(data.beads() + 1000);
}

// Marks the track the progress points at as won and moves the progress on by one. Returns true
// only when the progress moved: it is false without a save or campaign, for a progress out of
// range, and after the last track of the last season.
bool ShowroomConsoleActions::completeProgressTrack() {
    auto save = GameSaver::GameSave();
    auto& campaigns = CompaingControl::Instance();
    if (!save || campaigns.compaings.empty()) return false;
    auto compaing = campaigns.compaings[0];
    const int cupNum = save->progressCup;
    const int trackNum = save->progressTrack;
    // The season index is checked first, because the track check reads that season's track list.
    if (cupNum < 0 || cupNum >= static_cast<int>(compaing->cups.size()) || trackNum < 0 ||
        trackNum >= static_cast<int>(compaing->cups[cupNum]->tracks.size())) {
        engine::Log::Error("Open Next Level: the progress points at no track (season " + std::to_string(cupNum) +
                           ", track " + std::to_string(trackNum) + ")");
        return false;
    }
    auto cup = compaing->cups[cupNum];
    auto track = cup->tracks[trackNum];
    track->finishPosition = 1;
    track->isWin = true;
    track->bestLapTime = kCompletedTime;
    track->bestRaceTime = kCompletedTime;
    track->collectAllItems = true;
    GameSaver::SaveTrack(*track);
    // In a season of 5 tracks, progress 3 moves to 4 and stays in the season; from 4 the season
    // itself is marked as won and the progress goes to track 0 of the next one.
    if (trackNum + 1 < static_cast<int>(cup->tracks.size())) {
        save->progressTrack = trackNum + 1;
        return true;
    }
    cup->isWin = true;
    GameSaver::SaveSeason(*cup);
    if (cupNum + 1 >= static_cast<int>(compaing->cups.size())) return false;
    save->progressCup = cupNum + 1;
    save->progressTrack = 0;
    return true;
}

void ShowroomConsoleActions::writeAndReload() {
    // Loading replaces the save and the campaign copies; nothing here holds on to them.
    GameSaver::SaveGame(false);
    GameSaver::LoadGame();
}

void ShowroomConsoleActions::OpenNextLevel() {
    if (!allowed("Open Next Level")) return;
    // Nothing is written or reloaded when the progress did not move.
    if (completeProgressTrack()) writeAndReload();
}

// Completes the remaining tracks one by one until the progress leaves the season. From track 2 of
// 5 that takes three rounds, for tracks 2, 3 and 4.
void ShowroomConsoleActions::OpenNextSeason() {
    if (!allowed("Open Next Season")) return;
    auto save = GameSaver::GameSave();
    auto& campaigns = CompaingControl::Instance();
    if (!save || campaigns.compaings.empty()) return;
    const auto& cups = campaigns.compaings[0]->cups;
    const int season = save->progressCup;
    // The last season has no successor to open, so the action ends here without changing anything.
    if (season < 0 || season + 1 >= static_cast<int>(cups.size())) return;
    // An empty season or a progress past its end would never change the season: stop after one round.
    const int bound = static_cast<int>(cups[season]->tracks.size()) + 1;
    int steps = 0;
    // Watches the season number in the save, which completeProgressTrack raises after the season's
    // last track.
    while (GameSaver::GameSave()->progressCup == season) {
        if (steps++ >= bound || !completeProgressTrack()) {
            engine::Log::Error("Open Next Season: season " + std::to_string(season) + " could not be completed");
            break;
        }
    }
    // Also runs after the loop gave up, so tracks completed up to then are stored.
    writeAndReload();
}

void ShowroomConsoleActions::SendScore() {
    if (!allowed("Send Score")) return;
    if (!FBLogin::isLoggedIn()) {
        engine::Log::Warning("Player is not logged in to Facebook");
        return;
    }
    // The backend is looked up only after the login check, since the score is sent under the
    // logged-in user's id.
    auto* backend = ServiceManager::GetService<BackendService>();
    if (backend == nullptr) {
        engine::Log::Warning("Send Score: no backend client is registered");
        return;
    }
    backend->SetScore<BaseResponse>(FBDataManager::instance().userId(), 1, 2, 3, 4, 5, nullptr);
}

void ShowroomConsoleActions::ResetProgress() {
    if (!allowed("Reset Progress")) return;
    const std::string& path = GlobalSettings::File_save();
    // Must be read before the deletion, as the file's earlier presence decides whether the message
    // is logged.
    const bool existed = JSONSaver::FileExist(path);
    // Deleting waits for queued writes; the fresh save then replaces the record in memory, which would
    // otherwise write the old progress back at the next save.
    JSONSaver::Delete(path);
    if (existed) engine::Log::Warning("Player data deleted: '" + path + "'.");
    GameSaver::CreateSave();
    // The settings are held apart from the save, so they are reset as well once the fresh save
    // exists.
    SettingManager::instance().resetData();
}

ENGINE_REGISTER_COMPONENT(ShowroomConsoleActions) {}

}  // namespace velmora
