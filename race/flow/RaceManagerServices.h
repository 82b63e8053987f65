#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class Racer;

/// The fields of a campaign track that the race reads and records.
struct RaceTrackRecord {
    std::string name;
    std::string scene_name;
    int lapsCount = 3;
    /// Best place; 0 = never finished.
    int finishPosition = 0;
    float bestLapTime = 0.0f;
    float bestRaceTime = 0.0f;
    bool collectAllItems = false;
};

/// The fields of a season that the career unlock reads and writes.
struct RaceSeasonRecord {
    std::string name;
    int cupsToUnlock = 0;
    bool isWin = false;
    std::vector<std::shared_ptr<RaceTrackRecord>> tracks;
};

/// Everything outside the race that the referee calls: the hand-over, the campaign and the save, the wallet,
/// analytics, game services, the HUD toast, sounds and texts. Every call does nothing by default; the data and
/// service layers provide the real one, tests a recording one.
class RaceManagerServices {
public:
    enum class ToastType { Normal, Alert };

    virtual ~RaceManagerServices() = default;

    // Hand-over between scenes.
    virtual RaceTrackRecord* loadedTrack() { return nullptr; }
    virtual RaceSeasonRecord* curSeason() { return nullptr; }
    /// Outlives the race scene (the results pages read it).
    virtual void setPlayerRacer(const std::shared_ptr<Racer>& /*racer*/) {}

    // Campaign 0 and the save's progress in it.
    virtual int seasonCount() { return 0; }
    virtual RaceSeasonRecord* GetCupByNum(int /*cup*/) { return nullptr; }
    /// Medal points of the campaign up to and including the named track.
    virtual int GetNumberWonCups(const std::string& /*trackName*/) { return 0; }
    virtual int progressCup() { return 0; }
    virtual int progressTrack() { return 0; }
    virtual void setProgressTrack(int /*value*/) {}
    virtual void SaveTrack(const RaceTrackRecord& /*track*/) {}
    virtual void SaveSeason(const RaceSeasonRecord& /*season*/) {}
    /// Serialises now; with `asyncTask` the file is written by a worker.
    virtual void SaveGame(bool /*asyncTask*/) {}
    virtual void AdjMiles(float /*distance*/) {}

    // Reports.
    virtual void startRace(const std::string& /*season*/, const std::string& /*trackScene*/) {}
    virtual void playVehicle(const std::string& /*vehicle*/) {}
    virtual void completeRace(const std::string& /*season*/, const std::string& /*trackScene*/) {}
    virtual void failRace(const std::string& /*season*/, const std::string& /*trackScene*/) {}
    virtual void reportAchievement(const std::string& /*id*/) {}

    // Race scene.
    virtual std::string getString(const std::string& id) { return id; }
    virtual void showToast(const std::string& /*text*/, ToastType /*type*/) {}
    virtual void hideToast() {}
    virtual bool isSoundPlaying(const std::string& /*id*/) { return false; }
    virtual void playSound(const std::string& /*id*/) {}
    virtual void stopSound(const std::string& /*id*/) {}
    /// Adds the opponents' catch-up controller to the race level object.
    virtual void addCatchUpController(engine::GameObject* /*level*/) {}
};
