#pragma once
#include <map>
#include <memory>
#include <string>

#include "race/flow/RaceManagerServices.h"

class Cup;
class Track;

namespace velmora {

/// The race referee's outside calls made real: the hand-over, the campaign and the save, the wallet,
/// analytics, game services, texts and sounds. The referee's track and season records mirror the campaign's
/// own Track and Cup; every write is copied back before anything counts medals or saves.
class VelmoraRaceServices : public RaceManagerServices {
public:
    RaceTrackRecord* loadedTrack() override;
    RaceSeasonRecord* curSeason() override;
    void setPlayerRacer(const std::shared_ptr<Racer>& racer) override;

    int seasonCount() override;
    RaceSeasonRecord* GetCupByNum(int cup) override;
    int GetNumberWonCups(const std::string& trackName) override;
    int progressCup() override;
    int progressTrack() override;
    void setProgressTrack(int value) override;
    void SaveTrack(const RaceTrackRecord& track) override;
    void SaveSeason(const RaceSeasonRecord& season) override;
    void SaveGame(bool asyncTask) override;
    void AdjMiles(float distance) override;

    void startRace(const std::string& season, const std::string& trackScene) override;
    void playVehicle(const std::string& vehicle) override;
    void completeRace(const std::string& season, const std::string& trackScene) override;
    void failRace(const std::string& season, const std::string& trackScene) override;
    void reportAchievement(const std::string& id) override;

    std::string getString(const std::string& id) override;
    bool isSoundPlaying(const std::string& id) override;
    void playSound(const std::string& id) override;
    void stopSound(const std::string& id) override;
    /// The race menu's toast ("Panel/NotificationToast"); nothing outside a race scene.
    void showToast(const std::string& text, ToastType type) override;
    void hideToast() override;
    void addCatchUpController(engine::GameObject* level) override;

private:
    std::shared_ptr<RaceTrackRecord> Mirror(const std::shared_ptr<Track>& track);
    RaceSeasonRecord* Mirror(const std::shared_ptr<Cup>& cup);
    /// Copies the referee's writes into the campaign's records.
    void WriteBack();

    std::map<const Track*, std::shared_ptr<RaceTrackRecord>> _tracks;
    std::map<const Cup*, std::shared_ptr<RaceSeasonRecord>> _seasons;
};

}  // namespace velmora
