/*
 * Holds the run's working copy of the authored campaigns and lays the player's saved progress over
 * it. The object starts with authored values alone; SetSaveData then replaces the whole list and
 * fills in wins, times and awards by matching names. The numbered getters step down through
 * campaign, season and track with a range check at each level, while the searches and medal counts
 * look at campaign 0 whatever curCompaingNum says. Tracks and seasons are handed out as shared
 * pointers, so a change made through one is seen by later calls until the next SetSaveData.
 */
#include "data/CompaingControl.h"

#include <algorithm>
#include <stdexcept>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace {
struct Made {
    std::unique_ptr<CompaingControl> control;
};
std::unique_ptr<CompaingControl>& holder() { return engine::RunState::Part<Made>().control; }

// Refuses a null entry just like an index outside the list, so the getters can follow the result
// without a check of their own. With 3 entries, -1 and 3 throw, and so does 1 if that entry is
// null.
template <class T>
const T& at(const std::vector<T>& list, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)])
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " is out of range.");
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

CompaingControl::CompaingControl() : compaings(DataManager::GetCompaings()) {}

CompaingControl& CompaingControl::Instance() {
    auto& c = holder();
    // std::make_unique cannot reach the private constructor, hence the plain new inside a member.
    if (!c) c.reset(new CompaingControl());
    return *c;
}

namespace {
/// The saved racer numbers that name a racer, each once; a damaged save must not put "%racer_999%" on screen.
std::vector<int> validOpponents(const TrackSaver& saved) {
    // Keeps the saved order and the first of any repeats: {3, 0, 3, 5} becomes {3, 5} with 2
    // dropped, provided kOpponentNames is at least 5.
    std::vector<int> kept;
    for (const int n : saved.opponents) {
        if (n >= 1 && n <= Track::kOpponentNames && std::find(kept.begin(), kept.end(), n) == kept.end())
            kept.push_back(n);
    }
    if (kept.size() != saved.opponents.size())
        engine::Log::Warning("Saved opponents of track '" + saved.name + "' name racers that do not exist; " +
                             std::to_string(saved.opponents.size() - kept.size()) + " dropped.");
    return kept;
}
}  // namespace

void CompaingControl::SetSaveData(const Save& save) {
    // Starting from fresh copies keeps progress of an earlier save from leaking into this one.
    // Pointers handed out before this call still hold the old objects, which are no longer part of
    // the list.
    compaings = DataManager::GetCompaings();
    curCompaingNum = save.progressCompaing;
    if (curCompaingNum >= 0 && static_cast<std::size_t>(curCompaingNum) < compaings.size()) {
        compaings[static_cast<std::size_t>(curCompaingNum)]->curCup = save.progressCup;
        compaings[static_cast<std::size_t>(curCompaingNum)]->curTrack = save.progressTrack;
    } else {
        engine::Log::Warning("Saved campaign " + std::to_string(curCompaingNum) + " does not exist.");
    }
    // Progress is matched by name through all campaigns, not just the current one. Saved names
    // that match nothing are ignored, and seasons or tracks without a record keep their authored
    // values.
    for (const auto& compaing : compaings) {
        for (const auto& cup : compaing->cups) {
            for (const auto& s : save.seasons) {
                if (s.name != cup->name) continue;
                cup->isWin = s.isWin;
                cup->IsAwardReceived = s.IsAwardReceived;
                cup->IsAwardCarReceived = s.IsAwardCarReceived;
            }
            for (const auto& track : cup->tracks) {
                for (const auto& t : save.tracks) {
                    if (t.name != track->name) continue;
                    // The mere presence of a record unlocks the track, whatever its times or
                    // finish position say.
                    track->isLocked = false;
                    track->bestLapTime = t.bestLapTime;
                    track->bestRaceTime = t.raceTime;
                    track->finishPosition = t.finishPosition;
                    track->collectAllItems = t.collectAllItems;
                    track->opponents = validOpponents(t);
                }
            }
        }
    }
}

std::shared_ptr<Compaing> CompaingControl::GetCompaingByNum(int compaingNum) const {
    return at(compaings, compaingNum, "Campaign");
}

std::shared_ptr<Cup> CompaingControl::GetCupByNum(int compaingNum, int cupNum) const {
    return at(GetCompaingByNum(compaingNum)->cups, cupNum, "Season");
}

std::shared_ptr<Track> CompaingControl::GetTrackByNum(int compaingNum, int cupNum, int trackNum) const {
    return at(GetCupByNum(compaingNum, cupNum)->tracks, trackNum, "Track");
}

std::vector<std::shared_ptr<Track>> CompaingControl::GetAllTracks() const {
    std::vector<std::shared_ptr<Track>> all;
    if (compaings.empty() || !compaings.front()) return all;
    for (const auto& cup : compaings.front()->cups)
        for (const auto& track : cup->tracks) all.push_back(track);
    return all;
}

int CompaingControl::GetNumByName(const std::string& name, const Cup& cup) const {
    // The first match wins. Compare the result with the track count before using it as an index.
    for (std::size_t i = 0; i < cup.tracks.size(); ++i)
        if (cup.tracks[i]->name == name) return static_cast<int>(i);
    return static_cast<int>(cup.tracks.size());
}

void CompaingControl::GetWinCups(const std::string& progressTrackName, int& gold, int& silver, int& copper,
                                 int& collection) const {
    gold = silver = copper = collection = 0;
    bool found = false;
    for (const auto& track : GetAllTracks()) {
        // A better place also counts as the lesser ones: finishes of 1, 2 and 3 on three tracks
        // give gold 1, silver 2, copper 3. Any other position adds nothing.
        switch (track->finishPosition) {
            case 1: ++gold; [[fallthrough]];
            case 2: ++silver; [[fallthrough]];
            case 3: ++copper; break;
            default: break;
        }
        if (track->collectAllItems) ++collection;
        // Tested after the counting, so that the named track's own medals are included.
        if (track->name == progressTrackName) {
            found = true;
            break;
        }
    }
    if (!found) engine::Log::Warning("Didn't find track: '" + progressTrackName + "'.");
}

int CompaingControl::GetNumberWonCups(const std::string& progressTrackName) const {
    int gold = 0, silver = 0, copper = 0, collection = 0;
    GetWinCups(progressTrackName, gold, silver, copper, collection);
    // Because of the nested counts, a first place is worth 3 points, a second 2 and a third 1,
    // plus 1 for collecting all items; a track can thus give at most 4.
    return gold + silver + copper + collection;
}

std::shared_ptr<Track> CompaingControl::GetTrackByName(const std::string& sceneName, std::shared_ptr<Cup>& cup,
                                                       int& trackIndex) const {
    // Both outputs are cleared first, so a failed search leaves no season from an earlier call
    // behind.
    cup.reset();
    trackIndex = 0;
    if (compaings.empty() || !compaings.front()) return nullptr;
    for (const auto& c : compaings.front()->cups) {
        for (const auto& track : c->tracks) {
            // Runs on across seasons: with 3 tracks in the first season, the second track of the
            // next one gets 5.
            ++trackIndex;
            if (track->scene_name == sceneName) {
                cup = c;
                return track;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<Track> CompaingControl::GetTrackByName(const std::string& sceneName, int& trackIndex) const {
    std::shared_ptr<Cup> cup;
    return GetTrackByName(sceneName, cup, trackIndex);
}

std::shared_ptr<Track> CompaingControl::GetTrackByName(const std::string& sceneName) const {
    int index = 0;
    return GetTrackByName(sceneName, index);
}

bool CompaingControl::IsAllCupsWon() const {
    if (compaings.empty() || !compaings.front()) return false;
    // A campaign without seasons counts as won, whereas a missing campaign does not.
    for (const auto& cup : compaings.front()->cups)
        if (!cup->isWin) return false;
    return true;
}

bool CompaingControl::IsAllCupTracksUnlocked(const Cup& cup) const {
    for (const auto& track : cup.tracks)
        if (!track->isWin) return false;
    return true;
}
