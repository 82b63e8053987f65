/*
 * Lists, for each struct of the progress save, which JSON key belongs to which member. Save is the
 * root: its tracks, seasons, cars and quickRace are described by the Fields functions above it.
 * The key strings are the stored format, so a member can be renamed but its key has to stay.
 */
#include "data/Save.h"

void TrackSaver::Fields(engine::JsonMapper<TrackSaver>& m) {
    m.field("name", &TrackSaver::name)
        .field("bestLapTime", &TrackSaver::bestLapTime)
        .field("raceTime", &TrackSaver::raceTime)
        .field("finishPosition", &TrackSaver::finishPosition)
        .field("collectAllItems", &TrackSaver::collectAllItems)
        .field("opponents", &TrackSaver::opponents);
}

void SeasonSaver::Fields(engine::JsonMapper<SeasonSaver>& m) {
    m.field("name", &SeasonSaver::name)
        .field("isWin", &SeasonSaver::isWin)
        .field("IsAwardReceived", &SeasonSaver::IsAwardReceived)
        .field("IsAwardCarReceived", &SeasonSaver::IsAwardCarReceived);
}

void CarSlotSaver::Fields(engine::JsonMapper<CarSlotSaver>& m) {
    m.field("name", &CarSlotSaver::name)
        .field("handlingUpgrade", &CarSlotSaver::handlingUpgrade)
        .field("accelerationUpgrade", &CarSlotSaver::accelerationUpgrade)
        .field("speedUpgrade", &CarSlotSaver::speedUpgrade)
        .field("robustnessUpgrade", &CarSlotSaver::robustnessUpgrade);
}

void QuickRaceSaver::Fields(engine::JsonMapper<QuickRaceSaver>& m) {
    m.field("name", &QuickRaceSaver::name).field("car", &QuickRaceSaver::car);
}

// The key "progressCompaing" is spelled this way in the files, so correcting it would lose touch
// with stored progress.
void Save::Fields(engine::JsonMapper<Save>& m) {
    m.field("version", &Save::version)
        .field("tracks", &Save::tracks)
        .field("seasons", &Save::seasons)
        .field("progressCompaing", &Save::progressCompaing)
        .field("progressCup", &Save::progressCup)
        .field("progressTrack", &Save::progressTrack)
        .field("cars", &Save::cars)
        .field("car", &Save::car)
        .field("quickRace", &Save::quickRace);
}
