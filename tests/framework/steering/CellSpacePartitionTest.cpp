/*
 * Checks a grid that files vehicles into cells by position. The first test maps positions to cell
 * numbers on a bare grid, including positions far outside it. The second needs an engine, because
 * vehicles are components, and follows one vehicle from cell to cell.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/steering/CellSpacePartition.h"
#include "framework/steering/Vehicle.h"

using cobrill::steering::CellSpacePartition;
using cobrill::steering::Vehicle;
using engine::Vector3;

TEST(CellSpacePartitionTest, PositionsMapToCellsAndNeverOutsideThem) {
    // A space of 100 by 100 with 10 by 10 cells, so valid indices run from 0 to 99.
    const CellSpacePartition space(100, 100, 10, 10, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 position;
        // For (15, 2.5) the column is 15 / 10, cut to 1, and the row term 2.5 × 10 / 100 × 10 is
        // cut to 2, together 3. (95, 95) gives 9 + 95 = 104, which is held at 99, and negative
        // sums are held at 0. NaN and 1e30 must be dealt with before the conversion to int, which
        // is undefined for them.
        int cell;
    } cases[] = {
        {{5, 0, 0}, 0},
        {{15, 0, 0}, 1},
        {{15, 2.5f, 0}, 3},  // the row term is y × cellsY / height × cellsX
        {{99, 9, 0}, 18},
        {{95, 95, 0}, 99},
        {{500, 500, 0}, 99},
        {{-1, 0, 0}, 0},
        {{-50, -50, 0}, 0},
        {{15, -30, 0}, 0},
        {{nan, 0, 0}, 0},
        {{1e30f, 0, 0}, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(space.PositionToIndex(c.position), c.cell) << c.position.x << ", " << c.position.y;
    }
}

TEST(CellSpacePartitionTest, EntitiesMoveBetweenCells) {
    engine::Engine engine;
    CellSpacePartition space(100, 100, 10, 10, 4);
    auto* go = engine::GameObject::Create("agent");
    go->transform()->SetPosition(Vector3(-20, -20, 0));
    auto* vehicle = go->AddComponent<Vehicle>();
    space.AddEntity(vehicle);
    EXPECT_EQ(space.cells()[0].Members.size(), 1u);

    go->transform()->SetPosition(Vector3(55, 0, 0));
    // The former position is passed because the cell to leave is worked out from it. It has to be
    // the one under which the vehicle was filed.
    space.UpdateEntity(vehicle, Vector3(-20, -20, 0));
    EXPECT_TRUE(space.cells()[0].Members.empty());
    EXPECT_EQ(space.cells()[5].Members.size(), 1u);

    // The neighbour query gathers nothing, so a walk ends at once.
    EXPECT_EQ(space.begin(), nullptr);
    EXPECT_TRUE(space.end());
    EXPECT_EQ(space.next(), nullptr);
    EXPECT_TRUE(space.end());
}
