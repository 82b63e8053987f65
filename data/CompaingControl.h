#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Compaing.h"
#include "data/Cup.h"
#include "data/Save.h"
#include "data/Track.h"

/// The campaigns with the player's progress merged in. Made on first use; one per run (engine::RunState).
class CompaingControl {
public:
    static CompaingControl& Instance();

    /// Replaces the campaigns with fresh copies of the authored ones and merges the save into them.
    void SetSaveData(const Save& save);

    /// Direct indexing; std::out_of_range outside.
    std::shared_ptr<Compaing> GetCompaingByNum(int compaingNum) const;
    std::shared_ptr<Cup> GetCupByNum(int compaingNum, int cupNum) const;
    std::shared_ptr<Track> GetTrackByNum(int compaingNum, int cupNum, int trackNum) const;
    /// Every track of campaign 0, season by season.
    std::vector<std::shared_ptr<Track>> GetAllTracks() const;
    /// The index of the track named so in the season; the season's track count when none is.
    int GetNumByName(const std::string& name, const Cup& cup) const;
    /// Medals of campaign 0 up to and including the track of that name (all tracks when none has it).
    void GetWinCups(const std::string& progressTrackName, int& gold, int& silver, int& copper, int& collection) const;
    int GetNumberWonCups(const std::string& progressTrackName) const;
    /// The first track of campaign 0 whose scene key is sceneName; trackIndex counts from 1 over the whole
    /// campaign (the number of tracks scanned when none matches).
    std::shared_ptr<Track> GetTrackByName(const std::string& sceneName) const;
    std::shared_ptr<Track> GetTrackByName(const std::string& sceneName, std::shared_ptr<Cup>& cup, int& trackIndex) const;
    std::shared_ptr<Track> GetTrackByName(const std::string& sceneName, int& trackIndex) const;
    bool IsAllCupsWon() const;
    bool IsAllCupTracksUnlocked(const Cup& cup) const;

    std::vector<std::shared_ptr<Compaing>> compaings;
    int curCompaingNum = 0;

private:
    CompaingControl();
};
