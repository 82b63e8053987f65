#pragma once
#include "track/Secuence.h"

namespace velmora {

/// Hands out its pieces in the given order; every getNext costs one piece of budget, the final null included.
class DefinedSecuence : public Secuence {
public:
    DefinedSecuence(Rule& rule, const std::vector<std::string>& names) : Secuence(rule, names) {}

    RoadElementData* getFirst(Rule& rule) override;
    RoadElementData* getNext(Rule& rule) override;
    void reset() override { _index = 0; }

    int index() const { return _index; }

private:
    int _index = 0;
};

}  // namespace velmora
