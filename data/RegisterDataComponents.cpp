/*
 * Makes the data library's components and text assets known to the engine, in one call that names
 * each component type and adds a source of content keys. The types must be registered before
 * content that uses them is loaded.
 */
#include "data/RegisterDataComponents.h"

#include "data/Environment.h"
#include "data/GlobalSettings.h"
#include "data/Level.h"
#include "data/Loader.h"
#include "data/SilentPictureEnvironment.h"
#include "data/SoundPlayer.h"
#include "data/TitlePanel.h"
#include "data/DataManager.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/ContentKeys.h"
#include "engine/content/TextAsset.h"

namespace velmora {

void RegisterDataComponents() {
    ENGINE_LINK_COMPONENT(GlobalSettings);
    ENGINE_LINK_COMPONENT(Environment);
    ENGINE_LINK_COMPONENT(SilentPictureEnvironment);
    ENGINE_LINK_COMPONENT(Level);
    ENGINE_LINK_COMPONENT(TitlePanel);
    ENGINE_LINK_COMPONENT(Loader);
    ENGINE_LINK_COMPONENT(SoundPlayer);
    // The lambda captures nothing and appends to the caller's list, leaving keys from other
    // sources in place.
    engine::ContentKeys::AddSource("data", [](std::vector<engine::ContentKey>& keys) {
        keys.push_back({engine::TextAsset::kAssetType, DataManager::kAssetName, "DataManager"});
        keys.push_back({engine::TextAsset::kAssetType, GlobalSettings::Asset_cars, "CarManager"});
    });
}

}  // namespace velmora
