#pragma once
#include "engine/core/Component.h"

namespace engine {

/// The ears of the scene: 3D sources are heard from this object's position and facing. One listener is in
/// use, the one enabled last. The master volume belongs to no listener: it is process-wide and survives scenes.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    /// Master volume, 0..1; 1 at start.
    static float volume();
    /// Clamped to 0..1; NaN is ignored.
    static void SetVolume(float value);
    /// The listener in use, or null.
    static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
