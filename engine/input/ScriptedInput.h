#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

/// An input source driven by code, for tests and headless runs. Calls made between frames take effect in the
/// next frame's first step; At(frame, ...) schedules them for a later frame (frames counted from 0, the first
/// frame this source runs in). A pressed key stays held until released.
class ScriptedInput final : public EngineModule {
public:
    void BeginFrame() override;
    int order() const override { return -100; }

    void PressKey(const std::string& name);
    void ReleaseKey(const std::string& name);
    /// Pressed in the next frame, released in the one after.
    void TapKey(const std::string& name);
    void MoveMouse(const Vector2& position);
    void PressMouse(int button = 0);
    void ReleaseMouse(int button = 0);
    /// Turns the wheel in the next frame (y positive: scroll up), in notches.
    void ScrollMouse(const Vector2& delta);
    void BeginTouch(int fingerId, const Vector2& position);
    void MoveTouch(int fingerId, const Vector2& position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    void SetAxis(const std::string& name, float value);
    void PressButton(const std::string& name);
    void ReleaseButton(const std::string& name);

    /// Runs `action` (which calls the methods above) at the start of that frame.
    void At(int frame, std::function<void(ScriptedInput&)> action);
    /// Frames run so far.
    int frame() const { return frame_; }

private:
    std::vector<std::function<void()>> pending_;
    std::multimap<int, std::function<void(ScriptedInput&)>> schedule_;
    std::map<int, Vector2> fingers_;
    int frame_ = 0;
};

}  // namespace engine
