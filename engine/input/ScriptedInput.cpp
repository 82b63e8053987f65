/*
 * Replays input that code asks for, one frame at a time. The press, move, touch and axis methods
 * change no input state themselves; each queues a closure, and BeginFrame runs the queue between
 * Input::NewFrame and Input::FinishFrame. Actions due in this frame run before the queue is taken,
 * so what they ask for lands in the same frame, behind calls already waiting.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void ScriptedInput::BeginFrame() {
    Input::NewFrame(Time::unscaledDeltaTime());
    auto range = schedule_.equal_range(frame_);
    // Due actions are copied out and erased before any runs, because an action may call At and
    // change schedule_. Actions for the same frame run in the order they were added.
    std::vector<std::function<void(ScriptedInput&)>> due;
    for (auto it = range.first; it != range.second; ++it) due.push_back(it->second);
    schedule_.erase(range.first, range.second);
    for (auto& f : due) f(*this);
    auto now = std::move(pending_);
    pending_.clear();
    for (auto& f : now) f();
    Input::FinishFrame();
    ++frame_;
}

void ScriptedInput::At(int frame, std::function<void(ScriptedInput&)> action) { schedule_.emplace(frame, std::move(action)); }

void ScriptedInput::PressKey(const std::string& name) {
    pending_.push_back([name] { Input::SetKey(name, true); });
}
void ScriptedInput::ReleaseKey(const std::string& name) {
    pending_.push_back([name] { Input::SetKey(name, false); });
}
// Both changes reach Input in one frame; the key still counts as held there because Input puts off
// the release to the next frame.
void ScriptedInput::TapKey(const std::string& name) {
    PressKey(name);
    ReleaseKey(name);
}
void ScriptedInput::MoveMouse(const Vector2& p) {
    pending_.push_back([p] { Input::SetMousePosition(p); });
}
void ScriptedInput::PressMouse(int b) {
    pending_.push_back([b] { Input::SetMouseButton(b, true); });
}
void ScriptedInput::ReleaseMouse(int b) {
    pending_.push_back([b] { Input::SetMouseButton(b, false); });
}
void ScriptedInput::ScrollMouse(const Vector2& d) {
    pending_.push_back([d] { Input::AddMouseScroll(d); });
}
void ScriptedInput::BeginTouch(int id, const Vector2& p) {
    fingers_[id] = p;
    pending_.push_back([id, p] { Input::SetTouch(id, p, TouchPhase::Began); });
}
void ScriptedInput::MoveTouch(int id, const Vector2& p) {
    fingers_[id] = p;
    pending_.push_back([id, p] { Input::SetTouch(id, p, TouchPhase::Moved); });
}
void ScriptedInput::EndTouch(int id) {
    // The end is reported at the finger's last known position, so it is read before the entry
    // goes. An id that never began gives a default position.
    Vector2 p = fingers_[id];
    fingers_.erase(id);
    pending_.push_back([id, p] { Input::SetTouch(id, p, TouchPhase::Ended); });
}
void ScriptedInput::CancelTouch(int id) {
    Vector2 p = fingers_[id];
    fingers_.erase(id);
    pending_.push_back([id, p] { Input::SetTouch(id, p, TouchPhase::Canceled); });
}
void ScriptedInput::SetAxis(const std::string& name, float v) {
    pending_.push_back([name, v] { Input::SetControllerAxis(name, v); });
}
void ScriptedInput::PressButton(const std::string& name) {
    pending_.push_back([name] { Input::SetButton(name, true); });
}
void ScriptedInput::ReleaseButton(const std::string& name) {
    pending_.push_back([name] { Input::SetButton(name, false); });
}

}  // namespace engine
