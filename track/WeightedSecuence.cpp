/*
 * Chooses the next middle piece by filtering the remaining bag by heading and level, then drawing
 * from what is left. The rule supplies the current state and the random source.
 */
#include "track/WeightedSecuence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace velmora {

namespace {
constexpr const char* kBridgeEnd = "Road Bridge End";
}

RoadElementData* WeightedSecuence::getNext(Rule& rule) {
    using Direction = RoadElementData::Direction;
    using Level = RoadElementData::Level;
    std::vector<RoadElementData*> kept;
    for (RoadElementData* item : _items) {
        // At an angle of 45, a piece adding 45 stays and one adding 90 is dropped.
        if (std::fabs(rule.angle + item->angleModifier) > 90.0f) continue;
        if (item->angle == Direction::Any || (item->angle == Direction::Straight && rule.angle == 0.0f))
            kept.push_back(item);
    }
    if (rule.level != 0) {
        std::erase_if(kept, [](const RoadElementData* d) { return d->level != Level::Bridge && d->level != Level::Any; });
        // Above ground, running out of pieces or length forces the bridge down; this takes nothing
        // from the bag.
        if (kept.empty() || rule.trackLength < 0) {
            engine::Log::Warning("No sutisfying items, force down to ground.");
            return rule.factory->getElementData(kBridgeEnd);
        }
    } else {
        // On the ground a bridge end has nothing to close, so it is excluded by name.
        std::erase_if(kept, [](const RoadElementData* d) {
            return (d->level != Level::Ground && d->level != Level::Any) || d->name() == kBridgeEnd;
        });
    }
    if (kept.empty() || rule.trackLength < 0) return nullptr;

    RoadElementData* drawn = kept[static_cast<size_t>(rule.random.Pick(static_cast<int>(kept.size())))];
    // Removes one copy; other copies of the same piece stay available.
    _items.erase(std::find(_items.begin(), _items.end(), drawn));
    --rule.trackLength;
    return drawn;
}

}  // namespace velmora
