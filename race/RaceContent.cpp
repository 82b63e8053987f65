/*
 * Prepares what race scenes need before they are loaded: it registers the component types layer by
 * layer and adds a source that lists the content a race asks for by key. Register only hands
 * listRaceKeys over; the list itself is built from the same car, track and booster tables that the
 * game code reads, so a new table entry is listed without a change here.
 */
#include "race/RaceContent.h"

#include "data/DataManager.h"
#include "data/RegisterDataComponents.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentKeys.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/ai/AIContent.h"
#include "race/boosters/ActionFactory.h"
// The car first: the view's handle to it needs the whole class.
#include "race/vehicles/Car.h"
#include "race/vehicles/CarView.h"
#include "race/boosters/BoostersContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/hazards/HazardsContent.h"
#include "race/hazards/RailwayManager.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "services/ServicesContent.h"
#include "services/social/SocialNetworkContent.h"
#include "track/TrackComponents.h"

namespace velmora {

namespace {
/// What a race loads by key: the cars and their pictures, the boosters, the level's road material, the race
/// scenes the track list and the results pages go to, and the track pictures of the mini-map and the share card.
void listRaceKeys(std::vector<engine::ContentKey>& keys) {
    const char* templ = engine::TemplateAsset::kAssetType;
    for (const auto& car : DataManager::GetCars()) {
        // The template goes by the car's prefabName and the picture by its name; the two are
        // separate fields and not interchangeable.
        keys.push_back({templ, "Cars/" + car->prefabName, "LevelBase"});
        keys.push_back({engine::Texture2D::kAssetType, "Vehicles/" + car->name, "RaceView"});
    }
    keys.push_back({engine::Material::kAssetType, "RoadMaterial", "LevelRace"});
    keys.push_back({templ, RailwayManager::kLocomotivePath, "RailwayManager"});
    // The weight is not needed here. Walking the probability table covers each booster the random
    // pick can return, and the path prefix must match the one ActionFactory::create loads from.
    for (const auto& [name, weight] : ActionFactory::_actionProbabilityTable())
        keys.push_back({templ, "BoosterActions/" + name, "ActionFactory"});
    // The same device list and prefix as in ActionFactory::create, so the pooled projectiles are
    // covered as well.
    for (const char* device : ActionFactory::kDevices)
        keys.push_back({templ, std::string("Devices/") + device, "ActionFactory"});
    for (const char* particles : CarView::kBoosterParticles)
        keys.push_back({templ, std::string("BoosterParticles/") + particles, "CarView"});
    for (const char* scene : {"Garage", "DailyBonus"}) keys.push_back({engine::ContentKeys::kScene, scene, "ResultProfit"});
    for (const auto& theme : DataManager::GetQuikeRaceData())
        keys.push_back({engine::ContentKeys::kScene, theme.Name, "QuickRaceView"});
    // Each track adds two keys, its scene and its picture. The picture's key also depends on the
    // cup's name, which is why the walk goes through the cups. A track found in two cups pushes
    // its scene key twice, as nothing is filtered here.
    for (const auto& compaing : DataManager::GetCompaings())
        for (const auto& cup : compaing->cups)
            for (const auto& track : cup->tracks) {
                keys.push_back({engine::ContentKeys::kScene, track->scene_name, "TrackListView"});
                keys.push_back({engine::Sprite::kAssetType, track->thumbnailKey(cup->name), "MiniMap"});
            }
}
}  // namespace

void RaceContent::Register() {
    // The engine's own types come first, as the game components registered below use them as bases
    // and fields.
    engine::RenderContent::Register();
    engine::UiContent::Register();
    engine::AudioContent::Register();
    engine::PhysicsContent::Register();
    FrameworkContent::Register();
    ServicesContent::Register();
    SocialNetworkContent::Register();
    RegisterDataComponents();
    RegisterTrackComponents();
    // Vehicles go ahead of the AI and the boosters, whose classes hold references to Car.
    VehicleContent::Register();
    HazardsContent::Register();
    AIContent::Register();
    BoostersContent::Register();
    VelmoraContent::Register();
    RaceScreensContent::Register();
    engine::SceneLoader::Install();
    engine::ContentKeys::AddSource("race", listRaceKeys);
}

}  // namespace velmora
