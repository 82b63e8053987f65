/*
 * Keeps the run's progress record in memory and moves it to and from one JSON file. GameSave loads
 * or creates the record on demand; loading passes it on to CarManager and CompaingControl, which
 * merge it into their own data. In the other direction SaveTrack, SaveSeason and SaveCar copy
 * values into the record only, and nothing reaches the disk until SaveGame is called. A file that
 * cannot be read is moved aside before a new one is written, and if the move fails, writing is
 * switched off for the run.
 */
#include "data/GameSaver.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "data/CarManager.h"
#include "data/CarSlot.h"
#include "data/CompaingControl.h"
#include "data/Cup.h"
#include "data/DataServices.h"
#include "data/GlobalSettings.h"
#include "data/JSONSaver.h"
#include "data/Track.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/Json.h"

namespace {
/// The save file exists but its text is not a save.
class UnreadableSave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Null means there is no file, while UnreadableSave means there is one that cannot be used. Both
// the reading and the parsing are wrapped, so LoadOrCreateGame can tell a bad file from a failed
// merge.
std::shared_ptr<Save> readSaveFile() {
    std::optional<std::string> text;
    try {
        text = JSONSaver::Load(GlobalSettings::File_save());
    } catch (const std::exception& e) {
        throw UnreadableSave(e.what());
    }
    if (!text) return nullptr;
    try {
        return std::make_shared<Save>(engine::Json::FromJson<Save>(*text));
    } catch (const std::exception& e) {
        throw UnreadableSave(e.what());
    }
}
}  // namespace

std::shared_ptr<Save> GameSaver::GameSave() {
    // If loading and creating both fail, the record stays null and the next call tries again;
    // callers therefore test the result.
    if (!_gameSave) LoadOrCreateGame();
    return _gameSave;
}

void GameSaver::LoadOrCreateGame() {
    // The file on disk is the unreadable one left in place; this session's record is the only progress.
    if (_unreadableKept && _gameSave) return;
    if (JSONSaver::FileExist(GlobalSettings::File_save())) {
        try {
            CarManager::Instance().LoadCarsBase();
            LoadGame();
            if (_gameSave) return;
            throw UnreadableSave("the file vanished while it was read");
        } catch (const UnreadableSave& e) {
            // This handler must stand before the general one: UnreadableSave is a std::exception
            // too and would otherwise end in the early return, with no file set aside and no new
            // save.
            engine::Log::Error(std::string("Game wasn't loaded: ") + e.what());
            velmora::DataServices::Assert(false, "LoadingGame", e.what());
            setAside();
        } catch (const std::exception& e) {
            // The save itself was read; what failed is the merge, so the file stays.
            engine::Log::Error(std::string("Game wasn't loaded: ") + e.what());
            // When the merge fails, LoadGame has already stored the record it read, so that record
            // stays current. Falling through to CreateSave would write an empty save over the
            // file.
            return;
        }
    }
    try {
        CreateSave();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Game wasn't loaded: ") + e.what());
    }
}

void GameSaver::setAside() {
    const std::string& path = GlobalSettings::File_save();
    // Waits for queued writes, since one that landed after the rename would put a file back under
    // the old name.
    engine::FileWriteQueue::Global().Flush();
    // A failed read throws before the record is replaced, so one from earlier in the run may still
    // be here.
    _gameSave.reset();
    // Each unreadable save gets a name of its own: an earlier one may be the only copy of real progress.
    const std::string bad = engine::FileSystem::FreeSetAsideName(path + kBadSuffix);
    std::error_code ec;
    if (bad.empty()) {
        // No free name was found; an error code is made up so that this case takes the same path
        // as a failed rename.
        ec = std::make_error_code(std::errc::file_exists);
    } else {
        std::filesystem::rename(path, bad, ec);
    }
    if (!ec) {
        engine::Log::Warning("The unreadable save was kept as '" + bad + "'.");
        return;
    }
    // Never write a fresh save over the only copy of the old one: this session's progress stays in memory.
    _unreadableKept = true;
    engine::Log::Error("Could not move the unreadable save aside (" + ec.message() +
                       "); it is left as it is and this session's progress is not written.");
}

void GameSaver::CreateSave() { InitSave(); }

void GameSaver::InitSave() {
    auto save = std::make_shared<Save>();
    save->version = _curVersion;
    save->car.clear();
    save->quickRace = QuickRaceSaver{};
    // Must be set before SaveGame, which writes whatever record is current.
    _gameSave = save;
    // LoadGame would read the bad file again and throw, so the new record is merged straight from
    // memory.
    if (_unreadableKept) {
        CarManager::Instance().SetSaveData(save->cars);
        CompaingControl::Instance().SetSaveData(*save);
        return;
    }
    // Written synchronously because LoadGame reads the file back at once. The record it reads then
    // replaces the one made here.
    SaveGame(false);
    LoadGame();
}

void GameSaver::LoadGame() {
    velmora::DataServices::Assert(!GlobalSettings::File_save().empty(), "LoadingGame", "incorrect save file name");
    // If this throws, the previous record stays in place; if there is no file, the record becomes
    // null and nothing is merged.
    _gameSave = readSaveFile();
    if (_gameSave) {
        CarManager::Instance().SetSaveData(_gameSave->cars);
        CompaingControl::Instance().SetSaveData(*_gameSave);
    }
    velmora::DataServices::Assert(_gameSave != nullptr, "LoadingGame", "_gameSave is null");
}

void GameSaver::SaveGame(bool asyncTask) {
    if (!_gameSave) {
        engine::Log::Warning("SaveGame: there is no save to write.");
        return;
    }
    if (_unreadableKept) return;
    // The text is a snapshot: changes made to the record after this point do not affect a queued
    // write.
    const std::string text = engine::Json::ToJson(*_gameSave);
    if (asyncTask) {
        JSONSaver::SaveAsync(text, GlobalSettings::File_save());
    } else {
        JSONSaver::Save(text, GlobalSettings::File_save());
    }
}

// Writes the given save without making it the current record, and waits for the write.
void GameSaver::SaveGame(const Save& save) {
    if (_unreadableKept) return;
    JSONSaver::Save(engine::Json::ToJson(save), GlobalSettings::File_save());
}

void GameSaver::SaveTrack(const Track& track) {
    auto save = GameSave();
    if (!save) return;
    TrackSaver* saver = nullptr;
    for (auto& t : save->tracks)
        if (t.name == track.name) {
            saver = &t;
            break;
        }
    if (saver == nullptr) {
        save->tracks.emplace_back();
        // Taken after the list has grown, as growing a vector can invalidate pointers to its
        // elements.
        saver = &save->tracks.back();
        saver->name = track.name;
    }
    // An existing record is overwritten as it is, with no comparison of times or places, so the
    // track passed in must already hold its best results.
    saver->finishPosition = track.finishPosition;
    saver->bestLapTime = track.bestLapTime;
    saver->raceTime = track.bestRaceTime;
    saver->collectAllItems = track.collectAllItems;
    saver->opponents = track.opponents;
}

void GameSaver::SaveSeason(const Cup& cup) {
    auto save = GameSave();
    if (!save) return;
    for (auto& s : save->seasons)
        if (s.name == cup.name) {
            s.isWin = cup.isWin;
            s.IsAwardReceived = cup.IsAwardReceived;
            s.IsAwardCarReceived = cup.IsAwardCarReceived;
            return;
        }
    // The values are matched by position, so their order must follow SeasonSaver's members; two
    // swapped flags would still compile.
    save->seasons.push_back(SeasonSaver{cup.name, cup.isWin, cup.IsAwardReceived, cup.IsAwardCarReceived});
}

void GameSaver::SaveCar(const CarSlot& carSlot) {
    auto save = GameSave();
    if (!save) return;
    CarSlotSaver* saver = nullptr;
    for (auto& c : save->cars)
        if (c.name == carSlot.name) {
            saver = &c;
            break;
        }
    if (saver == nullptr) {
        save->cars.emplace_back();
        saver = &save->cars.back();
        saver->name = carSlot.name;
    }
    // Copies the slot's current upgrade points over the old ones; like a track, a car is found by
    // name and gets a record on its first save.
    saver->handlingUpgrade = carSlot.curHandlingUpgardePoint;
    saver->accelerationUpgrade = carSlot.curAccelerationUpgardePoint;
    saver->speedUpgrade = carSlot.curSpeedUpgradePoint;
    saver->robustnessUpgrade = carSlot.curRobustnessUpgradePoint;
}
