#pragma once
#include "data/Environment.h"

namespace velmora {

/// An environment that also switches the main camera's film noise effect with the effects setting.
class SilentPictureEnvironment : public Environment {
    ENGINE_COMPONENT(SilentPictureEnvironment)
public:
    /// Type name of the camera's noise-and-scratches effect component.
    static constexpr const char* kNoiseEffectType = "NoiseAndScratches";
    void applySettings() override;
};

}  // namespace velmora
