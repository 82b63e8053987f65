#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "RaceSceneFixture.h"
#include "data/Environment.h"
#include "data/Level.h"
#include "data/SettingManager.h"
#include "data/SilentPictureEnvironment.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/NoiseAndScratches.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "race/RaceContent.h"
#include "race/screens/CameraControl.h"
#include "race/vehicles/Car.h"
#include "track/GraphPath.h"
#include "track/RoadElement.h"
#include "track/TrackGenerator.h"

// Each race scene looks like what its name says: its road pieces' flora set, its ground, its sky, and the
// scenery beside the road, which never stands on it.
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class DressingTest : public scenefx::RaceSceneFixture {
protected:
    static void Load(const std::string& scene, engine::Engine& engine) {
        LoadRaceScene(scene, engine);
        // A theme's track is laid by its generator.
        if (auto* generator = GameObject::Find("Level")->GetComponent<velmora::TrackGenerator>()) generator->Generate(3);
        engine.RunFrames(5);  // the flora sets come in asynchronously
    }

    /// How many of the road pieces' decorations of `set` stand in the scene.
    static int Decorations(const std::string& set) {
        int n = 0;
        for (engine::Transform* piece : GameObject::Find("Level/Track")->transform()->childrenSnapshot())
            for (engine::Transform* child : piece->childrenSnapshot())
                n += child->name().rfind(set + "_", 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(DressingTest, EachSceneWearsTheFloraGroundAndSkyOfItsName) {
    struct Case {
        const char* scene;
        const char* flora;
        const char* tile;
        const char* scenery;  // a kind of object beside the road, or none
        int least;            // at least this many of them
    };
    const Case cases[] = {
        {"21-moon_base", "Moon", "Ground Tile Moon", "Dome", 4},
        {"18-downtown", "City", "Ground Tile City", "Building", 60},
        {"17-harbour", "Coast", "Ground Tile Sand", "Containers", 10},
        {"03-sunny_coast", "Coast", "Ground Tile Sand", "Sea", 1},
        {"06-river_bend", "Summer", "Ground Tile", "River", 2},
        {"09-oasis", "Desert", "Ground Tile Sand", nullptr, 0},
        {"14-ice_cave", "Winter", "Ground Tile Snow", nullptr, 0},
        {"04-winter_olympics", "Winter", "Ground Tile Snow", nullptr, 0},
        {"05-paris_dakar", "Desert", "Ground Tile Sand", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Engine engine;
        LogCapture log;
        Load(c.scene, engine);
        auto* environment = GameObject::Find("Environment")->GetComponent<velmora::Environment>();
        ASSERT_NE(environment, nullptr);
        EXPECT_EQ(environment->floraDecoration, c.flora);
        EXPECT_EQ(velmora::Level::instance()->environment.get(), environment);
        if (std::string(c.flora) != "Summer") {
            EXPECT_GT(Decorations(c.flora), 10);
        }
        engine::Transform* ground = GameObject::Find("Level/Ground")->transform();
        ASSERT_GT(ground->childCount(), 0);
        for (engine::Transform* tile : ground->childrenSnapshot())
            EXPECT_TRUE(tile->name() == c.tile || tile->name() == std::string(c.tile) + "(Clone)") << tile->name();

        if (c.scenery != nullptr) {
            GameObject* scenery = GameObject::Find("Scenery");
            ASSERT_NE(scenery, nullptr);
            int count = 0;
            for (engine::Transform* t : scenery->transform()->childrenSnapshot()) count += t->name() == c.scenery;
            EXPECT_GE(count, c.least);
            // Nothing of it stands on the road: every point of the driving line, branches included, keeps a
            // road's half width from every piece of scenery.
            auto* graph = GameObject::Find("Level/Path")->GetComponent<velmora::GraphPath>();
            for (engine::Renderer* r : scenery->GetComponentsInChildren<engine::Renderer>()) {
                engine::Bounds b;
                if (!r->GetWorldBounds(b) || b.min().y > 20.0f) continue;  // the sky's
                for (const auto& w : graph->GetWaypoints()) {
                    const engine::Vector3 p = w->GetPosition();
                    const float dx = std::max({b.min().x - p.x, 0.0f, p.x - b.max().x});
                    const float dz = std::max({b.min().z - p.z, 0.0f, p.z - b.max().z});
                    EXPECT_GE(std::hypot(dx, dz), 6.0f) << r->gameObject()->name() << " on " << w->name();
                }
            }
        }
        EXPECT_EQ(log.count(LogLevel::Error), 0) << FirstError(log);
        EXPECT_EQ(log.count(LogLevel::Exception), 0);
    }
}

// The chase camera looks at the car from fixed angles: no building, container or crane stands in its line of
// sight to any point of the driving line, however far it zooms out.
TEST_F(DressingTest, SceneryNeverHidesTheRoadFromTheChaseCamera) {
    for (const char* scene : {"18-downtown", "17-harbour", "21-moon_base"}) {
        SCOPED_TRACE(scene);
        engine::Engine engine;
        Load(scene, engine);
        engine::Transform* scenery = GameObject::Find("Scenery")->transform();
        const engine::Vector3 back = engine::Quaternion::Euler(CameraControl().angles) * engine::Vector3(0, 0, -1);
        const float reach = CameraControl::kTargetDistance * 1.6f;
        int blocked = 0;
        for (const auto& w : GameObject::Find("Level/Path")->GetComponent<velmora::GraphPath>()->GetWaypoints()) {
            const engine::Vector3 car = w->GetPosition();
            for (const auto& hit : engine::Physics::RaycastAll(car + back * reach, -back, reach - 1.0f))
                if (hit.collider->transform()->IsChildOf(scenery)) {
                    ++blocked;
                    ADD_FAILURE() << hit.collider->gameObject()->name() << " hides " << w->name();
                }
            if (blocked > 5) return;
        }
    }
}

TEST_F(DressingTest, OnTheMoonTheSkyIsBlackAndClear) {
    engine::Engine engine;
    Load("21-moon_base", engine);
    EXPECT_FALSE(engine::RenderSettings::fog);
    const engine::Color sky = engine::Camera::main()->backgroundColor();
    EXPECT_LT(sky.r + sky.g + sky.b, 0.15f);
}

// The twenty-century theme is filmed as a silent picture: its environment switches the main camera's film grain
// and scratches with the visual-effects setting; the other themes are filmed plainly.
TEST_F(DressingTest, TheTwentyCenturyThemeRunsItsFilmWithTheEffectsSetting) {
    {
        engine::Engine engine;
        velmora::SettingManager::data().fxEnabled = true;
        Load("03-twenty_century", engine);
        auto* silent = dynamic_cast<velmora::SilentPictureEnvironment*>(velmora::Level::instance()->environment.get());
        ASSERT_NE(silent, nullptr);
        auto* film = engine::Camera::main()->gameObject()->GetComponent<engine::NoiseAndScratches>();
        ASSERT_NE(film, nullptr);
        EXPECT_TRUE(film->enabled());
        velmora::SettingManager::data().fxEnabled = false;
        silent->applySettings();
        EXPECT_FALSE(film->enabled());
        velmora::SettingManager::data().fxEnabled = true;
        silent->applySettings();
        EXPECT_TRUE(film->enabled());
    }
    engine::Engine engine;
    Load("01-beginners", engine);
    EXPECT_EQ(engine::Camera::main()->gameObject()->GetComponent<engine::NoiseAndScratches>(), nullptr);
}
