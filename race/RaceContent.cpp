/*
 * Registers the content the race needs in one fixed sequence. The engine's rendering, UI, audio
 * and physics come first, then the framework and services, then data, track and race modules.
 */
#include "race/RaceContent.h"

#include "data/RegisterDataComponents.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/ai/AIContent.h"
#include "race/boosters/BoostersContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/hazards/HazardsContent.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "services/ServicesContent.h"
#include "services/social/SocialNetworkContent.h"
#include "track/TrackComponents.h"

namespace velmora {

void RaceContent::Register() {
    engine::RenderContent::Register();
    engine::UiContent::Register();
    engine::AudioContent::Register();
    engine::PhysicsContent::Register();
    FrameworkContent::Register();
    ServicesContent::Register();
    SocialNetworkContent::Register();
    RegisterDataComponents();
    RegisterTrackComponents();
    VehicleContent::Register();
    HazardsContent::Register();
    AIContent::Register();
    BoostersContent::Register();
    VelmoraContent::Register();
    RaceScreensContent::Register();
    // The scene loader is installed last, so the types registered above are in place before it can
    // load a scene. A registration added later belongs above this call for the same reason.
    engine::SceneLoader::Install();
}

}  // namespace velmora
