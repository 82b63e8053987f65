#include "app/GameSetup.h"

#include <ostream>

#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/RenderContent.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/UiContent.h"
#include "data/RegisterDataComponents.h"
#include "framework/FrameworkContent.h"
#include "services/ServicesContent.h"
#include "race/ai/AIContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "track/TrackComponents.h"

void GameSetup::RegisterContent() {
    // Lower layers first: game components name engine types as their bases and fields.
    engine::RenderContent::Register();
    engine::UiContent::Register();
    engine::AudioContent::Register();
    engine::PhysicsContent::Register();
    velmora::FrameworkContent::Register();
    velmora::ServicesContent::Register();
    velmora::RegisterDataComponents();
    velmora::RegisterTrackComponents();
    velmora::VehicleContent::Register();
    velmora::AIContent::Register();
    velmora::VelmoraContent::Register();
    velmora::RaceScreensContent::Register();
    engine::RenderTestScene::Register();
    engine::SceneLoader::Install();
}

int GameSetup::CheckContent(std::ostream& out) {
    // Loading sounds must not need a sound device.
    engine::AudioSystem::UseNullBackend();
    RegisterContent();
    int problems = engine::ContentCheck::Run(out);
    if (problems == 0) out << "content: no problems\n";
    return problems == 0 ? 0 : 1;
}

void GameSetup::Shutdown() {
    engine::FileWriteQueue::Global().Shutdown();
    engine::HttpClient::Shutdown();
}
