/*
 * Decides by weighted draw whether a piece gets a modificator, and which one. generateClip must
 * fill the bag before getNext can return a name, and getNext only reads the two counters, leaving
 * it to others to advance them.
 */
#include "track/ModificatorRule.h"

#include <stdexcept>

#include "engine/content/ComponentRegistration.h"

#include "track/TrackRandom.h"

namespace velmora {

void ModificatorRule::reset() {
    repeatCounter = 0;
    straightCounter = 0;
    modificatorList = {};
    if (factory) factory->create();
}

void ModificatorRule::generateClip(int /*count*/) {
    _items.clear();
    // Frequencies act as weights: 3 and 1 give four entries, three of them the first name; zero or
    // less adds none.
    for (const auto& entry : _frequencies)
        for (int i = 0; i < entry.frequency; ++i) _items.push_back(entry.name);
    if (_items.empty()) throw std::runtime_error("Clip list length is 0.");
}

std::optional<std::string> ModificatorRule::getNext(TrackRandom& random) const {
    if (repeatCounter <= 2 || _items.empty()) return std::nullopt;
    const std::string& name = _items[static_cast<size_t>(random.Pick(static_cast<int>(_items.size())))];
    const bool needsStraightRun = name.find("Ramp") != std::string::npos || name.find("Speed") != std::string::npos;
    // The draw is already spent here, so a refused ramp yields none, not another pick.
    if (needsStraightRun && straightCounter <= 2) return std::nullopt;
    return name;
}

using ModificatorFrequency = ModificatorRule::ModificatorFrequency;
ENGINE_REGISTER_STRUCT(ModificatorFrequency) { type.field("name", &ModificatorFrequency::name).field("frequency", &ModificatorFrequency::frequency); }

ENGINE_REGISTER_STRUCT(ModificatorRule) {
    type.field("factory", &ModificatorRule::factory)
        .field("_frequencies", &ModificatorRule::_frequencies);
}

}  // namespace velmora
