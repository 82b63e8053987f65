/*
 * Answers the race referee's calls by passing them to the campaign, save, analytics, sound and
 * screen objects. The referee never touches a Track or Cup: it works on records that the two
 * Mirror overloads create on first request and keep in maps keyed by the campaign object's
 * address. What the referee writes stays in the record until WriteBack copies the track results
 * over, which is why the medal count, SaveTrack and SaveGame call it first. A cup's isWin takes
 * its own way back, through SaveSeason.
 */
#include "race/flow/VelmoraRaceServices.h"

#include <exception>

#include "data/CompaingControl.h"
#include "data/GameSaver.h"
#include "data/Player.h"
#include "data/ShareData.h"
#include "data/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/locale/LocaleManager.h"
#include "race/flow/RaceManager.h"
#include "race/ai/AICheatController.h"
#include "race/screens/NotificationToast.h"
#include "race/screens/RaceScreensHost.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialDecorator.h"

namespace velmora {

// The map's operator[] inserts an empty pointer on the first lookup, and that emptiness is the
// signal to fill the record. Values are copied from the track only then; later calls return the
// same record with the referee's changes intact.
std::shared_ptr<RaceTrackRecord> VelmoraRaceServices::Mirror(const std::shared_ptr<Track>& track) {
    if (!track) return nullptr;
    auto& record = _tracks[track.get()];
    if (!record) {
        record = std::make_shared<RaceTrackRecord>();
        record->name = track->name;
        record->scene_name = track->scene_name;
        record->lapsCount = track->lapsCount;
        record->finishPosition = track->finishPosition;
        record->bestLapTime = track->bestLapTime;
        record->bestRaceTime = track->bestRaceTime;
        record->collectAllItems = track->collectAllItems;
    }
    return record;
}

// The raw pointer stays owned by _seasons, where nothing in this class erases entries. Tracks go
// through the other overload, so a track reached through its cup and the same Track reached as the
// loaded one share one record.
RaceSeasonRecord* VelmoraRaceServices::Mirror(const std::shared_ptr<Cup>& cup) {
    if (!cup) return nullptr;
    auto& record = _seasons[cup.get()];
    if (!record) {
        record = std::make_shared<RaceSeasonRecord>();
        record->name = cup->name;
        record->cupsToUnlock = cup->cupsToUnlock;
        record->isWin = cup->isWin;
        for (const auto& t : cup->tracks) record->tracks.push_back(Mirror(t));
    }
    return record.get();
}

// Only the four result fields travel back; name, scene and lap count are read-only copies. A track
// that was never mirrored has no entry and is skipped, so its stored results stay as they are.
void VelmoraRaceServices::WriteBack() {
    CompaingControl& campaign = CompaingControl::Instance();
    for (const auto& t : campaign.GetAllTracks()) {
        auto it = _tracks.find(t.get());
        if (it == _tracks.end()) continue;
        t->finishPosition = it->second->finishPosition;
        t->bestLapTime = it->second->bestLapTime;
        t->bestRaceTime = it->second->bestRaceTime;
        t->collectAllItems = it->second->collectAllItems;
    }
    // The loaded track may be a copy the campaign does not hold (a quick race).
    if (auto t = ShareData::loadedTrack) {
        // If the campaign does hold this very object, the loop above has already updated it and
        // this repeats the same assignments without effect.
        auto it = _tracks.find(t.get());
        if (it != _tracks.end()) {
            t->finishPosition = it->second->finishPosition;
            t->bestLapTime = it->second->bestLapTime;
            t->bestRaceTime = it->second->bestRaceTime;
            t->collectAllItems = it->second->collectAllItems;
        }
    }
}

// The shared pointer returned by Mirror is a temporary, but the entry in _tracks keeps the record
// alive after it is gone. With no loaded track the result is null.
RaceTrackRecord* VelmoraRaceServices::loadedTrack() { return Mirror(ShareData::loadedTrack).get(); }
RaceSeasonRecord* VelmoraRaceServices::curSeason() { return Mirror(ShareData::curSeason); }
void VelmoraRaceServices::setPlayerRacer(const std::shared_ptr<Racer>& racer) { ShareData::playerRacer = racer; }

// Counts the cups of campaign 0, the same campaign GetCupByNum reads, so the two agree on the
// index range.
int VelmoraRaceServices::seasonCount() {
    auto campaign = CompaingControl::Instance().GetCompaingByNum(0);
    return campaign ? static_cast<int>(campaign->cups.size()) : 0;
}

// An index outside the campaign surfaces as out_of_range and becomes null here, so callers test
// the pointer instead of catching.
RaceSeasonRecord* VelmoraRaceServices::GetCupByNum(int cup) {
    try {
        return Mirror(CompaingControl::Instance().GetCupByNum(0, cup));
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

int VelmoraRaceServices::GetNumberWonCups(const std::string& trackName) {
    // The count is taken by the campaign, so a result still held only in a record has to reach its
    // Track first.
    WriteBack();
    return CompaingControl::Instance().GetNumberWonCups(trackName);
}

int VelmoraRaceServices::progressCup() {
    auto save = GameSaver::GameSave();
    return save ? save->progressCup : 0;
}

int VelmoraRaceServices::progressTrack() {
    auto save = GameSaver::GameSave();
    return save ? save->progressTrack : 0;
}

void VelmoraRaceServices::setProgressTrack(int value) {
    // Changes the field in the loaded save and calls no save function; without a save the value is
    // dropped.
    if (auto save = GameSaver::GameSave()) save->progressTrack = value;
}

// The argument is not used: what gets saved is the loaded Track itself, once WriteBack has brought
// it up to date.
void VelmoraRaceServices::SaveTrack(const RaceTrackRecord&) {
    WriteBack();
    if (ShareData::loadedTrack) GameSaver::SaveTrack(*ShareData::loadedTrack);
}

void VelmoraRaceServices::SaveSeason(const RaceSeasonRecord& season) {
    for (const auto& [cup, record] : _seasons) {
        // The season is recognised by address, so it must be the record handed out by curSeason or
        // GetCupByNum; a copy matches nothing and nothing is saved.
        if (record.get() != &season) continue;
        // The map key serves only for comparison. The cup that is written and saved is the one
        // found in the campaign's own lists.
        for (const auto& compaing : CompaingControl::Instance().compaings)
            for (const auto& c : compaing->cups)
                if (c.get() == cup) {
                    c->isWin = season.isWin;
                    GameSaver::SaveSeason(*c);
                }
    }
}

void VelmoraRaceServices::SaveGame(bool asyncTask) {
    WriteBack();
    GameSaver::SaveGame(asyncTask);
}

void VelmoraRaceServices::AdjMiles(float distance) { Player::AdjMiles(distance); }

void VelmoraRaceServices::startRace(const std::string& season, const std::string& trackScene) {
    AnalyticsDecorator::instance().startRace(season, trackScene);
}
void VelmoraRaceServices::playVehicle(const std::string& vehicle) { AnalyticsDecorator::instance().playVehicle(vehicle); }
void VelmoraRaceServices::completeRace(const std::string& season, const std::string& trackScene) {
    AnalyticsDecorator::instance().completeRace(season, trackScene);
}
void VelmoraRaceServices::failRace(const std::string& season, const std::string& trackScene) {
    AnalyticsDecorator::instance().failRace(season, trackScene);
}
void VelmoraRaceServices::reportAchievement(const std::string& id) { SocialDecorator::instance().reportAchievement(id); }

std::string VelmoraRaceServices::getString(const std::string& id) { return cobrill::LocaleManager::getString(id, true); }

// An exception from the sound player is logged and answered as "not playing", so it does not
// unwind into the race code. playSound and stopSound log and carry on in the same way.
bool VelmoraRaceServices::isSoundPlaying(const std::string& id) {
    try {
        return SoundPlayer::instance()->isPlaying(id);
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
        return false;
    }
}

void VelmoraRaceServices::playSound(const std::string& id) {
    try {
        SoundPlayer::instance()->play(id);
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}

void VelmoraRaceServices::stopSound(const std::string& id) {
    try {
        SoundPlayer::instance()->stop(id);
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}

// Without a current screens host, or with a host that has no toast, the message is dropped
// silently.
void VelmoraRaceServices::showToast(const std::string& text, ToastType type) {
    RaceScreensHost* host = RaceScreensHost::current();
    NotificationToast* toast = host != nullptr ? host->notificationToast() : nullptr;
    if (toast == nullptr) return;
    toast->show(text, type == ToastType::Alert ? NotificationToast::Type::Alert : NotificationToast::Type::Normal);
}

void VelmoraRaceServices::hideToast() {
    RaceScreensHost* host = RaceScreensHost::current();
    if (NotificationToast* toast = host != nullptr ? host->notificationToast() : nullptr) toast->hide();
}

// The lookup before adding keeps it to one controller per level, however often this is called.
void VelmoraRaceServices::addCatchUpController(engine::GameObject* level) {
    if (level != nullptr && level->GetComponent<AICheatController>() == nullptr) level->AddComponent<AICheatController>();
}

}  // namespace velmora
