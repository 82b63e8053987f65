/*
 * Writes a quick race's hand-over outside the garage by preparing the player, setting the game
 * mode and borrowing a temporary quick-race page.
 */
#include "menus/QuickRaceHandOver.h"

#include "data/DataManager.h"
#include "data/ShareData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "menus/QuickRaceView.h"
#include "race/flow/VelmoraHeadlessRace.h"

namespace velmora {

bool QuickRaceHandOver::IsTheme(const std::string& name) {
    // An empty name is never a theme, even if the data held an unnamed one.
    if (name.empty()) return false;
    for (const auto& theme : DataManager::GetQuikeRaceData())
        if (theme.Name == name) return true;
    return false;
}

bool QuickRaceHandOver::Write(const std::string& theme) {
    std::string error;
    if (!VelmoraHeadlessRace::PreparePlayer(error)) {
        engine::Log::Error(error);
        return false;
    }
    ShareData::gameMode = GameMode::QuickRace;
    engine::GameObject* page = engine::GameObject::Create("QuickRacePage");
    const bool written = page->AddComponent<QuickRaceView>()->PrepareRace(theme);
    // The page is removed whether or not it wrote the race.
    engine::Object::Destroy(page);
    return written;
}

}  // namespace velmora
