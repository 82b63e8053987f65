/*
 * Assembles a complete race scene from plain boxes and empty objects. Register stores Build as the
 * scene's builder; Build then lays the ring of waypoints and road, adds the level info, installs
 * the car template factory, and creates the level with its grid slots and menu. Order matters in
 * places: the road surface is read from LevelInfo before the factory captures it, and the sound
 * and menu children exist before the component on their parent is added.
 */
#include "race/flow/VelmoraTestCircuit.h"

#include <cmath>
#include <map>
#include <memory>

#include "data/SoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/overlay/ScreenOverlay.h"
#include "race/flow/GameMenu.h"
#include "race/flow/LevelRace.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Velmora.h"
#include "race/input/ControlController.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ReturnToRace.h"
#include "track/GraphPath.h"
#include "track/LevelInfo.h"
#include "track/Waypoint.h"

namespace velmora {

namespace {
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Angle 0 points along +z, and x grows first. With 16 waypoints the step is 22.5 degrees: point 0
// is (0, 0, 100) and point 4, at 90 degrees, is (100, 0, 0).
Vector3 RingPoint(int i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / VelmoraTestCircuit::kWaypoints;
    return {VelmoraTestCircuit::kRadius * std::sin(a), 0.0f, VelmoraTestCircuit::kRadius * std::cos(a)};
}

void BuildTrack() {
    auto* track = GameObject::Create("Track");
    auto* graph = track->AddComponent<GraphPath>();
    graph->Priority = 0;
    std::vector<Waypoint*> points;
    for (int i = 0; i < VelmoraTestCircuit::kWaypoints; ++i) {
        auto* wp = GameObject::Create("w" + std::to_string(i), track->transform());
        wp->transform()->SetPosition(RingPoint(i));
        points.push_back(wp->AddComponent<Waypoint>());
        points.back()->IsStart = i == 0;
    }
    auto* road = GameObject::Create("Road");
    // Runs after all waypoints exist, because each one links to its successor. The modulo closes
    // the ring: after waypoint 15 comes (15 + 1) % 16 = 0.
    for (size_t i = 0; i < points.size(); ++i) {
        Waypoint* next = points[(i + 1) % points.size()];
        points[i]->AddNextWaypoint(next);
        const Vector3 a = points[i]->GetPosition();
        const Vector3 b = next->GetPosition();
        auto* piece = GameObject::Create("RoadBox_" + std::to_string(i), road->transform());
        piece->SetLayer(VelmoraTestCircuit::kRoadLayer);
        // The box is 1 high and its centre lies 0.5 below the waypoints, which puts the driving
        // surface at y = 0. LookRotation turns its long z side along the chord.
        piece->transform()->SetPositionAndRotation((a + b) * 0.5f + Vector3{0, -0.5f, 0},
                                                   Quaternion::LookRotation(b - a, Vector3::up));
        // The chord between neighbours is about 39 units, so a piece is about 51 long and reaches
        // 6 past each waypoint. That overlap fills the wedge that would otherwise open at the
        // outer edge, where 30-wide pieces meet at an angle.
        piece->AddComponent<engine::BoxCollider>()->SetSize({30.0f, 1.0f, (b - a).magnitude() + 12.0f});
    }
}

std::shared_ptr<GameObject> CarTemplate(const std::string& prefabName, const std::shared_ptr<RoadSurface>& road) {
    auto prefab = GameObject::CreateDetached(prefabName);
    auto* box = prefab->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 1.0f, 4.0f});
    // Half the box height, so the body's underside sits at the car's origin.
    box->SetCenter({0.0f, 0.5f, 0.0f});
    prefab->AddComponent<engine::Rigidbody>()->SetMass(30.0f);
    auto* car = prefab->AddComponent<Car>();
    car->SetSurface(road);
    car->curSurfaceTraction = 1.0f;
    prefab->AddComponent<ReturnToRace>();
    prefab->SetTag("Car");
    return prefab;
}
}  // namespace

void VelmoraTestCircuit::Register(const std::string& sceneName, const Options& options) {
    // Options are captured by value because the builder runs later, when the caller's object,
    // often a temporary, is gone.
    engine::SceneManager::RegisterBuilder(sceneName, [options](engine::Scene&) { Build(options); });
}

void VelmoraTestCircuit::Build(const Options& options) {
    if (options.withController) {
        GameObject::Create("ScreenOverlay")->AddComponent<cobrill::ScreenOverlay>();
        auto* sounds = GameObject::Create("SoundPlayer");
        for (const char* id : {"WrongWay", "RaceFinish", "BoosterSpin"})
            GameObject::Create(id, sounds->transform())->AddComponent<engine::AudioSource>();
        sounds->AddComponent<SoundPlayer>();
    }
    BuildTrack();
    auto* infoObject = GameObject::Create("LevelInfo");
    auto* info = infoObject->AddComponent<LevelInfo>();
    std::shared_ptr<RoadSurface> road = info->redChanelSurface;
    auto templates = std::make_shared<std::map<std::string, std::shared_ptr<GameObject>>>();
    // The factory outlives Build, so it shares ownership of the map and the surface. A name seen
    // for the first time finds an empty entry and builds the template; later requests get the same
    // object. Each Build starts with an empty map.
    LevelBase::carTemplates = [templates, road](const std::string& prefabName) {
        auto& t = (*templates)[prefabName];
        if (!t) t = CarTemplate(prefabName, road);
        return t;
    };

    GameObject::Create("HUD")->AddComponent<ControlController>();

    auto* level = GameObject::Create("Level");
    auto* grid = GameObject::Create("Grid", level->transform());
    if (options.withController) level->AddComponent<Velmora>();
    level->AddComponent<RaceManager>();
    auto* race = level->AddComponent<LevelRace>();
    race->levelTransform = infoObject->transform();
    // Two abreast behind the start waypoint, facing along the first stretch.
    for (int slot = 0; slot < options.slots; ++slot) {
        auto* point = GameObject::Create("Slot" + std::to_string(slot), grid->transform());
        // slot / 2 is an integer division that gives the row, and the parity picks the side. Slot
        // 3 is in row 1 on the outer side: x = -6 - 8 = -14, z = 100 + 2.5 = 102.5. The 90 degree
        // turn faces +x, the way the ring leaves waypoint 0.
        point->transform()->SetPositionAndRotation(
            {-6.0f - 8.0f * static_cast<float>(slot / 2), 0.1f, kRadius + (slot % 2 == 0 ? -2.5f : 2.5f)},
            Quaternion::AngleAxis(90.0f, Vector3::up));
        race->spawnPoints.emplace_back(point->transform());
    }
    auto* menu = GameObject::Create("GameMenu", level->transform());
    auto* panel = GameObject::Create("Panel", menu->transform());
    for (const char* name : {"PausePanel", "TutorialToast", "NotificationToast", "ResultBanner", "ResultProfit", "ResultTable"})
        GameObject::Create(name, panel->transform());
    // Added last, so a lookup of the panels by name already finds them.
    menu->AddComponent<GameMenu>();
}

}  // namespace velmora
