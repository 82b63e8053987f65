#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// This frame's keys, mouse, touches and controller, as an input source (SdlInput, ScriptedInput) left them
/// in the frame's first step. Keys go by name: "w", "a", "s", "d", "space", "escape", "return", "r", "t",
/// "up", "down", "left", "right", "left shift", ... A key pressed and released within one frame counts as
/// held in that frame and released in the next, so no press is lost.
class Input {
public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    /// Pixels from the lower left of the game view; z is 0.
    static Vector3 mousePosition();
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// The mouse wheel's turn this frame: y positive away from the user (scroll up), x to the right; in
    /// notches.
    static Vector2 mouseScrollDelta();

    static int touchCount();
    /// Out of range gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    /// The mouse's left button acts as finger 0 (on by default: the desktop has no touch screen).
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    /// "Horizontal" (a/d, left/right, controller left stick x) and "Vertical" (s/w, down/up, stick y), -1..1.
    /// Keys move the value at 3 units a second and snap to 0 on reversing; the stick is taken as it is.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    /// Controller buttons by name: "A_Button", "B_Button", "X_Button", "Y_Button", "Start_Button", ...
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Feeding, used by input sources in the frame's first step.
    /// Starts a frame: last frame's presses and releases age, ended touches go, the rest become stationary.
    static void NewFrame(float unscaledDeltaTime);
    static void SetKey(std::string_view name, bool down);
    static void SetMousePosition(const Vector2& position);
    static void SetMouseButton(int button, bool down);
    /// Adds a wheel turn to this frame's.
    static void AddMouseScroll(const Vector2& delta);
    /// A real finger (ids from 1; 0 is the mouse's). Phases Began, Moved, Ended or Canceled.
    static void SetTouch(int fingerId, const Vector2& position, TouchPhase phase);
    static void SetControllerAxis(std::string_view name, float value);
    static void SetButton(std::string_view name, bool down);
    /// Ends the feeding of a frame: derives the mouse's touch and the axes.
    static void FinishFrame();
    /// Makes touches fed after FinishFrame visible in this frame's touch list (a second source, such as a
    /// scripted driver, that feeds after the first).
    static void PublishTouches();
    /// Forgets everything (tests, losing focus).
    static void Reset();
};

}  // namespace engine
