#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on; with allowSwitchOff false, clicking the one that is on keeps it on,
/// and at start one toggle is on.
class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    /// Toggles that are on, in order of registration.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    /// With allowSwitchOff false: turns the first toggle on when none is, and all but the first off when
    /// several are.
    void EnsureValidState();

    void Start() override;

private:
    friend class Toggle;
    void registerToggle(Toggle* t);
    void unregisterToggle(Toggle* t);
    void notifyOn(Toggle* t, bool notify);
    std::vector<Ref<Toggle>> snapshot() const;

    std::vector<Toggle*> toggles_;
};

}  // namespace engine
