/*
 * Keeps values handed between scenes in class-wide statics, so they outlast scene objects; the
 * reset lets go of shared records without deleting those held elsewhere.
 */
#include "data/ShareData.h"

namespace velmora {

ShareData* ShareData::instance() {
    if (!_instance) _instance = std::make_unique<ShareData>();
    return _instance.get();
}

void ShareData::ResetForTests() {
    gameMode = GameMode::None;
    playerRacer.reset();
    loadedTrack.reset();
    curSeason.reset();
    aiCheatFactor = engine::Vector3(0.0f, 0.0f, 0.0f);
    roadTintColor = engine::Color::clear;
    IsGeneratedTrack = false;
    Seed = -1;
    curPlayerCar.clear();
}

}  // namespace velmora
