#pragma once
#include "engine/core/Component.h"

namespace cobrill {

/// A click guard on unscaled time, so it also works while the game is paused.
class InputInvalidator : public engine::Component {
    ENGINE_COMPONENT(InputInvalidator)
public:
    static constexpr float kInterval = 0.65f;

    void Update() override;
    /// True (and the interval restarts) when more than 0.65 s passed since the last accepted event; clicks in
    /// the first 0.65 s after creation are refused.
    bool invalidateEvent();
    /// A per-frame hook for pages that poll input; nothing to do.
    void invalidateInputAction();

private:
    float _eventInvalidateInterval = 0.0f;
};

}  // namespace cobrill
