#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velmora {

class ShowroomMenu;

/// Base of every garage panel. Opening makes the panel the top bar's current one, which hides the car view;
/// closing clears it. Opening does not close another current panel: callers close it first.
class Panel : public engine::Component {
    ENGINE_COMPONENT(Panel)
public:
    static constexpr float kInvalidateInterval = 0.65f;

    Panel();
    Panel(const Panel&) = default;

    virtual void close();
    virtual void open();
    virtual void applyLocale();
    /// Derived panels that have a frame step of their own call this one.
    void Update() override;

    /// True, and the guard restarts, only when more than 0.65 s of frame time passed since the last accepted
    /// click; the first click always passes.
    bool invalidateEvent();
    bool isOpened() const;
    /// The garage's menu frame, through the scene controller; throws outside the garage.
    ShowroomMenu* showroomMenu();

protected:
    float _eventInvalidateInterval = std::numeric_limits<float>::max();
};

}  // namespace velmora
