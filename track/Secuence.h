#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/core/RunState.h"
#include "track/RoadElementData.h"
#include "track/Rule.h"

namespace velmora {

/// A supply of piece records laid one after another at the rule's cursor. Used for one apply.
class Secuence {
    struct RunValues {
        int counter = 0;
    };

public:
    /// Looks every name up in the rule's factory (an unknown name throws) and counts the sequence.
    Secuence(Rule& rule, const std::vector<std::string>& names);
    virtual ~Secuence() = default;

    /// Sequences built since the generator's last reset, nested ones included.
    static inline int& SecuenceCounter = engine::RunState::Part<RunValues>().counter;

    virtual RoadElementData* getFirst(Rule& rule) = 0;
    /// Null when the sequence is exhausted.
    virtual RoadElementData* getNext(Rule& rule) = 0;
    virtual void reset() {}

    void apply(Rule& rule, engine::Transform* container);

    /// Turns (forward, up, side) about the vertical axis by `angle` degrees.
    static engine::Vector3 getLocalPosition(float angle, const engine::Vector3& position);
    /// Compares against the pieces' positions in the track container.
    static bool isPlaceEmpty(const Rule& rule, const engine::Vector3& position);

protected:
    std::vector<RoadElementData*> _items;

private:
    static void place(Rule& rule, RoadElementData& data, engine::Transform* container, const engine::Vector3& at);
    static void moveCursor(Rule& rule, const RoadElementData& data);
    static bool stepAllowed(Rule& rule);
};

}  // namespace velmora
