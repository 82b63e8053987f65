// The game data a new process starts without: the settings, catalogue, campaign, save and hand-over records that
// are made on first use, and the data services' hooks.
#pragma once
#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/DataServices.h"
#include "data/GameSaver.h"
#include "data/SettingManager.h"
#include "data/ShareData.h"

namespace testsupport {

inline void ForgetDataSingletons() {
    velmora::SettingManager::ResetForTests();
    CarManager::ResetForTests();
    CompaingControl::ResetForTests();
    GameSaver::ResetForTests();
    velmora::ShareData::ResetForTests();
    velmora::DataServices::Reset();
}

}  // namespace testsupport
