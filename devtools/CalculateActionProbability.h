#pragma once
#include <string>
#include <utility>
#include <vector>

namespace velmora {

/// Draws boosters as the action pads do and logs how often each came up, to check the booster table.
class CalculateActionProbability {
public:
    /// Draws `count` boosters, adds them to the table and logs each name's share of `count` in per cent.
    void calculate(int count);

    /// Booster name -> times drawn, in the order first drawn.
    std::vector<std::pair<std::string, int>> _probabalityTable;
};

}  // namespace velmora
