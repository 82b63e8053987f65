/*
 * Files vehicles into the cells of a fixed grid by their x and y position, so that each vehicle
 * sits in the list of one cell. AddEntity does the first filing and UpdateEntity moves a vehicle
 * when its cell changes, both through PositionToIndex. A separate cursor, moved by begin and next
 * and tested by end, walks the neighbor list.
 */
#include "framework/steering/CellSpacePartition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "framework/steering/Vehicle.h"

namespace cobrill::steering {

// Negative counts become zero before they are multiplied; otherwise two negative counts would give
// a positive number of cells.
CellSpacePartition::CellSpacePartition(float width, float height, int cellsX, int cellsY, int maxEntitys)
    : m_Cells(static_cast<std::size_t>(std::max(0, cellsX) * std::max(0, cellsY))),
      m_Neighbors(static_cast<std::size_t>(std::max(0, maxEntitys))),
      m_dSpaceWidth(width),
      m_dSpaceHeight(height),
      m_iNumCellsX(cellsX),
      m_iNumCellsY(cellsY),
      m_dCellSizeX(width / static_cast<float>(cellsX)),
      m_dCellSizeY(height / static_cast<float>(cellsY)) {}

int CellSpacePartition::PositionToIndex(const engine::Vector3& position) const {
    const float cellsX = static_cast<float>(m_iNumCellsX);
    const float cellsY = static_cast<float>(m_iNumCellsY);
    const float index = std::trunc(position.x * cellsX / m_dSpaceWidth) +
                        std::trunc(position.y * cellsY / m_dSpaceHeight * cellsX);
    // Without cells this is -1, which is no valid index, so AddEntity and UpdateEntity return
    // early on an empty grid.
    const int last = static_cast<int>(m_Cells.size()) - 1;
    // Clamped in float: a position left of or below the space (or a degenerate space) must not index outside.
    if (std::isnan(index) || index <= 0.0f) return 0;
    if (index >= static_cast<float>(last)) return last;
    return static_cast<int>(index);
}

void CellSpacePartition::AddEntity(Vehicle* vehicle) {
    if (vehicle == nullptr || m_Cells.empty()) return;
    m_Cells[static_cast<std::size_t>(PositionToIndex(vehicle->transform()->position()))].Members.emplace_back(vehicle);
}

// oldPosition must lie in the cell where the vehicle was last filed. Otherwise the removal finds
// nothing and the vehicle stays listed in two cells.
void CellSpacePartition::UpdateEntity(Vehicle* vehicle, const engine::Vector3& oldPosition) {
    if (vehicle == nullptr || m_Cells.empty()) return;
    const int oldIndex = PositionToIndex(oldPosition);
    const int newIndex = PositionToIndex(vehicle->transform()->position());
    if (oldIndex == newIndex) return;
    auto& members = m_Cells[static_cast<std::size_t>(oldIndex)].Members;
    members.remove_if([vehicle](const engine::Ref<Vehicle>& v) { return v.get() == vehicle; });
    m_Cells[static_cast<std::size_t>(newIndex)].Members.emplace_back(vehicle);
}

Vehicle* CellSpacePartition::begin() {
    m_curNeighborIndex = 0;
    m_curNeighbor = m_Neighbors.empty() ? nullptr : m_Neighbors.front().get();
    return m_curNeighbor;
}

Vehicle* CellSpacePartition::next() {
    ++m_curNeighborIndex;
    const auto i = static_cast<std::size_t>(m_curNeighborIndex);
    m_curNeighbor = i < m_Neighbors.size() ? m_Neighbors[i].get() : nullptr;
    return m_curNeighbor;
}

// The first empty reference ends the walk, even if later slots are filled.
bool CellSpacePartition::end() const {
    const auto i = static_cast<std::size_t>(m_curNeighborIndex);
    return i >= m_Neighbors.size() || m_Neighbors[i].get() == nullptr;
}

}  // namespace cobrill::steering
