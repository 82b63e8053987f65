#pragma once
#include "track/Secuence.h"

namespace velmora {

/// Draws its pieces from a bag under heading and level filters; a name listed n times is n times as likely,
/// and each draw uses one copy up.
class WeightedSecuence : public Secuence {
public:
    WeightedSecuence(Rule& rule, const std::vector<std::string>& names) : Secuence(rule, names) {}

    RoadElementData* getFirst(Rule& rule) override { return getNext(rule); }
    RoadElementData* getNext(Rule& rule) override;

    const std::vector<RoadElementData*>& bag() const { return _items; }
};

}  // namespace velmora
