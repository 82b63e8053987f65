#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace velmora {

/// Runs one routine on a scene object of its own that survives scene loads, and removes the object after.
class CoroutinerInstance : public engine::Component {
    ENGINE_COMPONENT(CoroutinerInstance)
public:
    void Awake() override;
    engine::Routine DestroyWhenComplete(engine::Routine routine);
    engine::Coroutine ProcessWork(engine::Routine routine);
};

}  // namespace velmora
