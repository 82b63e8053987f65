#pragma once
#include <list>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "framework/steering/Vehicle.h"

namespace cobrill::steering {

/// One cell of the partition.
struct Cell {
    std::list<engine::Ref<Vehicle>> Members;
    engine::Rect BBox;
};

/// A graph node record; nothing uses it.
struct MatrixPoint {
    bool isTraversed = false;
    int label = 100;
    float weight = 0;
};

/// Buckets vehicles by position in a grid over the XY plane.
class CellSpacePartition {
public:
    CellSpacePartition(float width, float height, int cellsX, int cellsY, int maxEntitys);

    /// Cells are numbered row by row; positions outside the space fall in the nearest end cell.
    int PositionToIndex(const engine::Vector3& position) const;
    void AddEntity(Vehicle* vehicle);
    void UpdateEntity(Vehicle* vehicle, const engine::Vector3& oldPosition);
    void CalculateNeighbors(const engine::Vector3& /*targetPos*/, float /*queryRadius*/) {}
    void EmptyCells() {}
    void RenderCells() {}

    Vehicle* begin();
    Vehicle* next();
    bool end() const;

    const std::vector<Cell>& cells() const { return m_Cells; }

private:
    std::vector<Cell> m_Cells;
    std::vector<engine::Ref<Vehicle>> m_Neighbors;
    Vehicle* m_curNeighbor = nullptr;
    int m_curNeighborIndex = 0;
    float m_dSpaceWidth;
    float m_dSpaceHeight;
    int m_iNumCellsX;
    int m_iNumCellsY;
    float m_dCellSizeX;
    float m_dCellSizeY;
};

}  // namespace cobrill::steering
