/*
 * Checks how a car body made of cubes is assembled, weighed, knocked apart and rebuilt. A hit
 * moves cubes from the body to the debris manager, and a restore flies them back to their cells;
 * health follows the number of cubes in place. The cars draw their debris from one pool and one
 * manager, so the tests also check that the counts on both sides balance. Cars float without
 * gravity where cube positions matter.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "fixtures/race/vehicles/CarRig.h"

using engine::Vector3;

namespace {

// Five cubes in a line along z, where the index in rig.cubes equals the z cell. The two ends have
// one neighbour and the others two, which decides the order of loss and repair.
carrig::Rig Row(const std::string& name) {
    carrig::Options o;
    o.cells = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}};
    o.useGravity = false;
    return carrig::BuildCar(name, o);
}

// Health counts cubes, so the difference is the number of cubes off the body.
int Missing(const carrig::Rig& r) { return r.car->GetMaxHealth() - r.car->GetHealth(); }

// A cell index is (p - 0.25) / 0.5 rounded down: 4.0 gives 7.5 and so 7, the last of 8 on x, while
// 4.5 gives 8 and falls outside. On y, 3.5 gives 6, one past the last of 6.
TEST(CubeBodyTest, CellsAreHalfUnitsFromAQuarterAndStrayCubesFailTheAssembly) {
    struct Case {
        Vector3 p;
        bool inside;
        int x, y, z;
    } cases[] = {{{0.5f, 0.5f, 0.5f}, true, 0, 0, 0}, {{4.0f, 3.0f, 5.0f}, true, 7, 5, 9},
                 {{0.26f, 0.26f, 0.26f}, true, 0, 0, 0}, {{4.5f, 0.5f, 0.5f}, false, 0, 0, 0},
                 {{0.5f, 3.5f, 0.5f}, false, 0, 0, 0}};
    for (const Case& c : cases) {
        // Left unset, as they are read only when cellOf reports a cell inside the grid.
        int x, y, z;
        EXPECT_EQ(DestructibleVehicle::cellOf(c.p, x, y, z), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
        if (c.inside) {
            EXPECT_EQ((std::array<int, 3>{x, y, z}), (std::array<int, 3>{c.x, c.y, c.z}));
        }
    }
    engine::Engine engine;
    engine::LogCapture log;
    carrig::Options o;
    // Cell 8 on x is the first one past the grid, whose last index there is 7.
    o.cells = {{0, 0, 0}, {8, 0, 0}};
    carrig::BuildCar("Stray", o);
    EXPECT_TRUE(log.contains("Car body 'Stray': cube 'RigCube' lies outside the 8 x 6 x 10 grid."));
}

// Adds up to 18 + 3.7 + 3.2 = 24.9, and the rigidbody must carry the same mass. Health counts the
// 40 cubes alone, without driver parts or wheels.
TEST(CubeBodyTest, WeightCountsCubesDriverPartsAndWheelScale) {
    engine::Engine engine;
    carrig::Rig rig = carrig::BuildCar("Weighed");  // 40 cubes, 2 driver parts, 4 wheels of scale 0.8
    EXPECT_FLOAT_EQ(rig.body->weight(), 40 * 0.45f + 2 * 1.85f + 4 * 0.8f);
    EXPECT_FLOAT_EQ(rig.rb->mass(), rig.body->weight());
    EXPECT_EQ(rig.car->GetMaxHealth(), 40);
}

TEST(CubeBodyTest, LooseCubesNearTheHitGoFirstAndHolesRefillBeforeEnds) {
    engine::Engine engine;
    carrig::Rig rig = Row("Row");
    engine.Tick(0.02f);
    // Half a unit beyond the last cube. With half-unit cells the distances to cubes 4 down to 0
    // are 0.5, 1, 1.5, 2 and 2.5, so cube 1 is still reached and cube 0 is not.
    const Vector3 farEnd = rig.cubes[4]->transform()->position() + Vector3(0, 0, 0.5f);
    // Both ends have one neighbour and lead the list, but only the near end lies within reach of the hit;
    // the second cube knocked off is the next in list order within reach, not the nearest.
    rig.body->hit(farEnd, Vector3::forward, 2);
    EXPECT_FALSE(rig.cubes[4]->activeSelf());
    EXPECT_FALSE(rig.cubes[1]->activeSelf());
    for (int i : {0, 2, 3}) EXPECT_TRUE(rig.cubes[i]->activeSelf()) << i;

    // The hole with two neighbours fills first, then the end.
    rig.body->restore(1);
    EXPECT_TRUE(rig.cubes[1]->activeSelf());
    EXPECT_FALSE(rig.cubes[4]->activeSelf());
    rig.body->restore(1);
    EXPECT_TRUE(rig.cubes[4]->activeSelf());
    EXPECT_EQ(rig.car->GetHealth(), 5);
}

TEST(CubeBodyTest, ReturningCubesFlyHomeAndSnapToTheirCells) {
    engine::Engine engine;
    carrig::Rig rig = Row("Home");
    engine.Tick(0.02f);
    // Takes a single cube, so the search below can find only one that is flying back.
    rig.body->hit(rig.cubes[0]->transform()->position(), Vector3::up * 10, 1);
    engine.RunFrames(20, 0.02f);  // the debris flies off
    rig.body->restore(1);
    ParticleData* back = nullptr;
    for (ParticleData* p : rig.body->_particleDataList)
        if (p->isAnimated) back = p;
    ASSERT_NE(back, nullptr);
    EXPECT_GT((back->transform()->localPosition() - back->_originalPosition).magnitude(), 0.5f);
    engine.Tick(0.0f);  // paused: nothing moves
    EXPECT_FLOAT_EQ(back->animationTime, 0.0f);
    engine.RunFrames(200, 0.02f);
    EXPECT_FALSE(back->isAnimated);
    // Compared exactly, not within a tolerance: the flight has to end by setting the stored
    // position and rotation.
    EXPECT_EQ(back->transform()->localPosition(), back->_originalPosition);
    EXPECT_EQ(back->transform()->localRotation(), engine::Quaternion::identity);
}

// Random hits, repairs and explosions on cars of 40, 100 and 7 cubes share one manager. After
// every round the debris in the manager must equal the cubes missing from all three.
TEST(CubeBodyTest, DebrisAlwaysMatchesTheCubesMissingAcrossThreeCars) {
    engine::Engine engine;
    // A fixed seed repeats the same sequence, so a failing round number can be reproduced.
    engine::Random::InitState(7);
    carrig::Options block;
    block.useGravity = false;
    carrig::Options hundred = block;
    hundred.cells = carrig::Block(5, 4, 5);
    hundred.position = Vector3(20, 0, 0);
    carrig::Options row = block;
    row.cells = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {1, 0, 2}, {2, 0, 2}};
    row.position = Vector3(-20, 0, 0);
    std::vector<carrig::Rig> cars = {carrig::BuildCar("A", block), carrig::BuildCar("B", hundred),
                                     carrig::BuildCar("C", row)};
    engine.Tick(0.02f);
    auto* manager = VehicleParticleManager::instance();
    // Taken after the cars are built and before any damage, so it is the full stock that pool and
    // debris must add up to later.
    const size_t spares = cobrill::ObjectPool::instance()->pool.at("RigCube").size();
    for (int round = 0; round < 120; ++round) {
        carrig::Rig& r = cars[static_cast<size_t>(engine::Random::Range(0, 3))];
        // Of ten values, six hit, two repair and two explode.
        const int action = engine::Random::Range(0, 10);
        if (action < 6) {
            r.car->Hit(r.root->transform()->position() + engine::Random::insideUnitSphere() * 3,
                       engine::Random::onUnitSphere() * engine::Random::Range(1.0f, 25.0f));
        } else if (action < 8) {
            r.car->AdjHealth(engine::Random::Range(1, 12));
        } else {
            r.car->Explode();
        }
        // At most 39 frames, or 0.78 s, so new damage often lands while earlier debris is flying
        // or a car is still destroyed.
        engine.RunFrames(engine::Random::Range(0, 40), 0.02f);
        const int missing = Missing(cars[0]) + Missing(cars[1]) + Missing(cars[2]);
        ASSERT_EQ(manager->_particleList.size(), static_cast<size_t>(missing)) << "round " << round;
        // Debris goes back to the pool after serving, so nothing is ever cloned.
        ASSERT_EQ(cobrill::ObjectPool::instance()->pool.at("RigCube").size() + manager->_particleList.size(), spares)
            << "round " << round;
    }
    // Four seconds without damage, enough for the last explosion to end in reassembly.
    engine.RunFrames(200, 0.02f);
    for (carrig::Rig& r : cars) EXPECT_FALSE(r.car->isDestroyed);
    EXPECT_TRUE(manager->_spareList.empty());
}

// A second manager logs a message and leaves the first as the instance. Extracting something the
// manager does not hold throws, and for a spare the message names the object.
TEST(CubeBodyTest, DebrisManagerIsOnePerSceneAndRefusesBadExtractions) {
    engine::Engine engine;
    engine::LogCapture log;
    auto* manager = carrig::EnsureDebrisManager();
    engine::GameObject::Create("Second")->AddComponent<VehicleParticleManager>();
    EXPECT_TRUE(log.contains("VehicleParticleManager instance is already initialized."));
    EXPECT_EQ(VehicleParticleManager::instance(), manager);
    EXPECT_THROW(manager->extractParticles(0), std::runtime_error);
    engine::GameObject* stranger = engine::GameObject::Create("Stranger");
    try {
        manager->extractSpare(stranger);
        // Reached only if no exception came, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot extract spare 'Stranger'.");
    }
}

}  // namespace
