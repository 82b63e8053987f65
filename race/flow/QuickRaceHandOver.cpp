/*
 * Fills the ShareData hand-over for a quick race in two steps. The theme record becomes a one-lap
 * generated track with its season, catch-up factor and tint, and then opponents matched to the
 * player's car are added to that same track. The second step depends on the first, because it
 * reads ShareData::loadedTrack and gives up without one. Each step makes its lookups before it
 * writes, so a failed step logs an error and leaves its own output unwritten.
 */
#include "race/flow/QuickRaceHandOver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "data/CarManager.h"
#include "data/CarSlot.h"
#include "data/CompaingControl.h"
#include "data/DataManager.h"
#include "data/EnumCar.h"
#include "data/ShareData.h"
#include "data/Spawn.h"
#include "data/Track.h"
#include "engine/core/Log.h"
#include "race/flow/LevelRace.h"

namespace velmora {

namespace {
// The messages are the quick-race page's: its Start is what writes this hand-over in the game.
constexpr const char* kVoice = "QuickRaceView: ";

// An empty ladder counts as 0 instead of dividing by zero; level 3 of 4 gives 0.75.
float LadderFraction(int level, size_t ladder) {
    return ladder == 0 ? 0.0f : static_cast<float>(level) / static_cast<float>(ladder);
}
}  // namespace

bool QuickRaceHandOver::IsTheme(const std::string& name) {
    if (name.empty()) return false;
    for (const auto& theme : DataManager::GetQuikeRaceData())
        if (theme.Name == name) return true;
    return false;
}

// The && skips the opponents when the track fails. When only the opponents fail, the new track
// stays in ShareData.
bool QuickRaceHandOver::Write(const std::string& theme) { return WriteTrack(theme) && WriteOpponents(); }

bool QuickRaceHandOver::WriteTrack(const std::string& theme) {
    const std::vector<QuikeRaceData> themes = DataManager::GetQuikeRaceData();
    const auto record = std::find_if(themes.begin(), themes.end(), [&](const QuikeRaceData& q) { return q.Name == theme; });
    if (record == themes.end()) {
        engine::Log::Error(std::string(kVoice) + "the campaign data has no quick-race theme '" + theme + "'.");
        return false;
    }
    // The season is fetched ahead of the first ShareData write, so an exception here leaves the
    // previous hand-over whole.
    std::shared_ptr<Cup> season;
    try {
        season = CompaingControl::Instance().GetCupByNum(0, 0);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kVoice) + "no first season for the quick race: " + e.what());
        return false;
    }

    auto track = std::make_shared<Track>();
    track->lapsCount = 1;
    track->scene_name = theme;
    track->name = theme;
    track->cashPrize = record->СashPrize;
    ShareData::loadedTrack = track;
    ShareData::IsGeneratedTrack = true;
    ShareData::Seed = -1;  // the race level draws one
    ShareData::curSeason = season;
    ShareData::aiCheatFactor = record->AiCheatFactor;
    ShareData::roadTintColor = record->RoadTintColor;
    return true;
}

int QuickRaceHandOver::PlayerUpgradeLevel(const CarSlot& carSlot) {
    const float mean = (LadderFraction(carSlot.curHandlingUpgardePoint, carSlot.handlingUpgrades.size()) +
                        LadderFraction(carSlot.curAccelerationUpgardePoint, carSlot.accelerationUpgrades.size()) +
                        LadderFraction(carSlot.curSpeedUpgradePoint, carSlot.speedUpgrades.size())) /
                       3.0f;
    // With the default rounding mode, three ladders at a quarter give 0.25, then 2.5, which rounds
    // to the even 2.
    return static_cast<int>(std::nearbyint(mean * 10.0f));
}

std::shared_ptr<Spawn> QuickRaceHandOver::MakeOpponent(const CarSlot& carSlot, int offset) {
    CarManager& cars = CarManager::Instance();
    std::string car = carSlot.name;
    // At most one of these two loops runs; offset 0 keeps the player's own model.
    for (int k = 0; k < offset; ++k) car = cars.GetBetterCar(car);
    for (int k = 0; k > offset; --k) car = cars.GetWorseCar(car);

    auto spawn = std::make_shared<Spawn>();
    if (const auto kind = EnumCarFromName(car)) {
        spawn->spawnCar = *kind;
    } else {
        engine::Log::Error(std::string(kVoice) + "'" + car + "' is not a car kind; the opponent races the default car.");
    }
    // Level 9 with offset 2 gives 11 and is cut to 10; level 1 with offset -2 gives -1 and is
    // raised to 0.
    spawn->upgradeLvl = std::clamp(offset + PlayerUpgradeLevel(carSlot), 0, kMaxUpgradeLvl);
    spawn->aiDifficult = 1.0f;
    return spawn;
}

bool QuickRaceHandOver::WriteOpponents() {
    const std::shared_ptr<Track> track = ShareData::loadedTrack;
    if (!track) {
        engine::Log::Error(std::string(kVoice) + "no track written to add opponents to.");
        return false;
    }
    CarManager& cars = CarManager::Instance();
    std::shared_ptr<CarSlot> player = cars.FindPlayerCarSlotByCarName(ShareData::curPlayerCar);
    if (!player) {
        engine::Log::Warning(std::string(kVoice) + "the player does not own '" + ShareData::curPlayerCar +
                             "'; the opponents are matched to the catalogue's car.");
        player = cars.FindCarSlotByCarName(ShareData::curPlayerCar);
    }
    if (!player) {
        engine::Log::Error(std::string(kVoice) + "no car '" + ShareData::curPlayerCar + "' to match the opponents to.");
        return false;
    }
    // Clearing first makes a repeated call replace the grid instead of doubling it. The offsets
    // below must stay as many as kOpponentCount, so that each spawn has a number in opponents.
    track->spawns.clear();
    for (int offset : {2, 1, 0, -1, -2}) track->spawns.push_back(MakeOpponent(*player, offset));
    track->opponents = LevelRace::GenerateOpponents(kOpponentCount);
    return true;
}

}  // namespace velmora
