/*
 * Samples the booster factory count times, tallies how often each name comes up, and logs the
 * percentages in the order the names first appeared.
 */
#include "devtools/CalculateActionProbability.h"

#include "engine/core/Log.h"
#include "engine/platform/Formatter.h"
#include "race/boosters/ActionFactory.h"

namespace velmora {

void CalculateActionProbability::calculate(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string name = ActionFactory::getBoosterAction();
        bool found = false;
        for (auto& [known, times] : _probabalityTable) {
            if (known == name) {
                ++times;
                found = true;
                break;
            }
        }
        if (!found) _probabalityTable.emplace_back(name, 1);
    }
    std::string text = "Action Boosters Probabilities:\n";
    // With nothing drawn there is no share to give (and no division by zero).
    if (count > 0) {
        // An entry of 50 with a count of 200 gives 100 / 200 * 50 = 25%. The division is done in
        // floats, since integers would turn 100 / 300 into 0.
        for (const auto& [name, times] : _probabalityTable)
            text += name + " - " + engine::Formatter::ToText(100.0f / static_cast<float>(count) * static_cast<float>(times)) + "%\n";
    }
    engine::Log::Info(text);
}

}  // namespace velmora
