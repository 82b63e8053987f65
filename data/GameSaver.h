#pragma once
#include <memory>
#include <string>

#include "data/Save.h"
#include "engine/core/RunState.h"

class Track;
class Cup;
class CarSlot;

/// The one progress save of the run, read and written whole as JSON in GlobalSettings::File_save().
class GameSaver {
public:
    static constexpr const char* _curVersion = "1.1";
    /// The suffix of a save that could not be read, moved aside for inspection.
    static constexpr const char* kBadSuffix = ".bad";

    /// The current record; loaded or created on first use. Never null unless even a fresh save failed.
    static std::shared_ptr<Save> GameSave();
    /// The load-or-create step of start-up and garage: an unreadable file is moved aside as "data.bad" (or the
    /// next free "data.bad.N") and a fresh save is started; nothing escapes.
    static void LoadOrCreateGame();
    static void CreateSave();
    /// A new record with version "1.1", written at once and read back.
    static void InitSave();
    /// Reads the file and merges it into the car catalogue and the campaign.
    static void LoadGame();
    /// The JSON text is made here; with asyncTask the write is queued and this returns at once.
    static void SaveGame(bool asyncTask);
    static void SaveGame(const Save& save);
    static void SaveTrack(const Track& track);
    static void SaveSeason(const Cup& cup);
    static void SaveCar(const CarSlot& carSlot);

private:
    /// Moves the unreadable file to the first free name of "data.bad", "data.bad.1", …
    static void setAside();
    struct RunValues {
        std::shared_ptr<Save> gameSave;
        bool unreadableKept = false;
    };
    static inline std::shared_ptr<Save>& _gameSave = engine::RunState::Part<RunValues>().gameSave;
    /// An unreadable save that could not be moved aside: nothing may be written over it this session.
    static inline bool& _unreadableKept = engine::RunState::Part<RunValues>().unreadableKept;
};
