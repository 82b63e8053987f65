#pragma once

namespace engine {

/// A platform subsystem plugged into the frame loop (physics, input, rendering, audio, UI).
/// Hooks run in the frame order: input, physics steps, frame callbacks, routines, after-frame, render, end.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Before anything else in the frame (input polling, window events).
    virtual void BeginFrame() {}
    /// Inside each physics step, after the components' physics-step callbacks.
    virtual void FixedStep(float /*dt*/) {}
    /// After the frame callbacks and routines, before after-frame callbacks.
    virtual void AfterUpdate() {}
    /// After the after-frame callbacks.
    virtual void Render() {}
    /// At the very end of the frame, after the destroy queue.
    virtual void EndFrame() {}
    /// Lower runs first within each hook.
    virtual int order() const { return 0; }
};

}  // namespace engine
