/*
 * Gathers raw key, mouse, button, touch and axis events into one shared state that game code
 * polls. A frame runs in three steps: NewFrame() ages the last frame's edges, the setters feed in
 * events, and FinishFrame() turns the mouse into a touch if wanted, publishes the touches and
 * moves the axes. Presses and touches that start and end within one frame are stretched over two,
 * so that polling code sees both the start and the end.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// Tracks names that are held, plus those that went down or up this frame. A key tapped within one
// frame is in held and down now; releaseNext makes age() move it to up in the next frame.
struct Pressable {
    std::unordered_set<std::string> held, down, up, releaseNext;

    void press(std::string_view n) {
        std::string k(n);
        // Pressing again cancels a postponed release, so the name stays held.
        releaseNext.erase(k);
        // A repeated press of a held name is not new to the set, so it raises no second down edge.
        if (held.insert(k).second) down.insert(k);
    }
    void release(std::string_view n) {
        std::string k(n);
        if (!held.count(k)) return;
        // Pressed this very frame: it stays held for this frame and is released in the next.
        if (down.count(k)) {
            releaseNext.insert(k);
            return;
        }
        held.erase(k);
        up.insert(k);
    }
    void age() {
        down.clear();
        up.clear();
        // Runs after up was cleared; the other way round, the postponed releases would be lost
        // before anyone saw them.
        for (auto& k : releaseNext) {
            held.erase(k);
            up.insert(k);
        }
        releaseNext.clear();
    }
    void clear() { held.clear(), down.clear(), up.clear(), releaseNext.clear(); }
};

struct AxisState {
    float smoothed = 0;
    float raw = 0;
    float controller = 0;
};

struct TouchSlot {
    Touch touch;
    bool endNext = false;
    TouchPhase endPhase = TouchPhase::Ended;
};

constexpr float kDeadZone = 0.19f;
constexpr float kKeySpeed = 3.0f;

struct State {
    Pressable keys, mouse, buttons;
    Vector2 mouse_pos, mousePrev;
    Vector2 scroll;
    // Slots are the live touches that events change; touches is the copy that callers read,
    // refreshed by FinishFrame() or PublishTouches().
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;
    std::unordered_map<std::string, AxisState> axes{{"Horizontal", {}}, {"Vertical", {}}};
    bool simulateMouse = true;
    float dt = 0;
};

State& st() {
    static State s;
    return s;
}

std::string mouseKey(int b) { return std::to_string(b); }

// Ended and canceled slots do not match, so a finger id can begin a new touch while its old one is
// still listed for this frame.
TouchSlot* findTouch(int id) {
    for (auto& s : st().slots)
        if (s.touch.fingerId == id && s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled)
            return &s;
    return nullptr;
}

void touchEvent(int id, const Vector2& pos, TouchPhase phase) {
    auto& s = st();
    TouchSlot* slot = findTouch(id);
    switch (phase) {
        case TouchPhase::Began:
            if (slot) return;
            s.slots.push_back({Touch{id, pos, Vector2(), TouchPhase::Began, 1}});
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!slot) return;
            // Adds up, so several moves in one frame give the total: 0 to 3 to 5 yields a delta of
            // 5. NewFrame() sets it back to zero.
            slot->touch.deltaPosition += pos - slot->touch.position;
            slot->touch.position = pos;
            // A touch that began this frame keeps that phase although it moved, and an event
            // without movement leaves it stationary.
            if (slot->touch.phase != TouchPhase::Began && slot->touch.deltaPosition.sqrMagnitude() > 0)
                slot->touch.phase = TouchPhase::Moved;
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!slot) return;
            slot->touch.deltaPosition += pos - slot->touch.position;
            slot->touch.position = pos;
            // A touch that began this frame is seen beginning first and ends in the next frame.
            if (slot->touch.phase == TouchPhase::Began) {
                slot->endNext = true;
                slot->endPhase = phase;
            } else {
                slot->touch.phase = phase;
            }
            return;
    }
}

// Opposite keys held together cancel to 0, and holding both keys of one direction still gives 1.
float keyAxis(const Pressable& k, const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
    float v = 0;
    if (k.held.count(pos1) || k.held.count(pos2)) v += 1;
    if (k.held.count(neg1) || k.held.count(neg2)) v -= 1;
    return v;
}

// Finds existing axes only and never adds one: for other names the getters return 0 and
// SetControllerAxis() does nothing.
AxisState* axis(std::string_view name) {
    auto it = st().axes.find(std::string(name));
    return it == st().axes.end() ? nullptr : &it->second;
}

}  // namespace

bool Input::GetKey(std::string_view n) { return st().keys.held.count(std::string(n)) > 0; }
bool Input::GetKeyDown(std::string_view n) { return st().keys.down.count(std::string(n)) > 0; }
bool Input::GetKeyUp(std::string_view n) { return st().keys.up.count(std::string(n)) > 0; }
bool Input::anyKey() { return !st().keys.held.empty() || !st().mouse.held.empty(); }
bool Input::anyKeyDown() { return !st().keys.down.empty() || !st().mouse.down.empty(); }

Vector3 Input::mousePosition() { return Vector3(st().mouse_pos, 0); }
bool Input::GetMouseButton(int b) { return st().mouse.held.count(mouseKey(b)) > 0; }
bool Input::GetMouseButtonDown(int b) { return st().mouse.down.count(mouseKey(b)) > 0; }
bool Input::GetMouseButtonUp(int b) { return st().mouse.up.count(mouseKey(b)) > 0; }
Vector2 Input::mouseScrollDelta() { return st().scroll; }

int Input::touchCount() { return static_cast<int>(st().touches.size()); }
Touch Input::GetTouch(int i) {
    if (i < 0 || i >= touchCount()) return {};
    return st().touches[i];
}
const std::vector<Touch>& Input::touches() { return st().touches; }
bool Input::simulateMouseWithTouches() { return st().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool v) { st().simulateMouse = v; }

float Input::GetAxis(std::string_view name) {
    AxisState* a = axis(name);
    if (!a) return 0;
    // A controller beyond the dead zone replaces the key value instead of adding to it. At 0.19 or
    // less in either direction, the smoothed keys count.
    return std::fabs(a->controller) > kDeadZone ? a->controller : a->smoothed;
}

float Input::GetAxisRaw(std::string_view name) {
    AxisState* a = axis(name);
    if (!a) return 0;
    return std::fabs(a->controller) > kDeadZone ? a->controller : a->raw;
}

bool Input::GetButton(std::string_view n) { return st().buttons.held.count(std::string(n)) > 0; }
bool Input::GetButtonDown(std::string_view n) { return st().buttons.down.count(std::string(n)) > 0; }
bool Input::GetButtonUp(std::string_view n) { return st().buttons.up.count(std::string(n)) > 0; }

void Input::NewFrame(float dt) {
    auto& s = st();
    // A negative dt would make the smoothing step run backwards.
    s.dt = std::max(0.0f, dt);
    s.keys.age();
    s.mouse.age();
    s.buttons.age();
    s.mousePrev = s.mouse_pos;
    s.scroll = Vector2();
    // Ended touches must go before the loop below applies postponed ends; in the reverse order, a
    // touch tapped within one frame would vanish without ever showing its end.
    std::erase_if(s.slots, [](const TouchSlot& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.slots) {
        t.touch.deltaPosition = Vector2();
        t.touch.phase = t.endNext ? t.endPhase : TouchPhase::Stationary;
        t.endNext = false;
    }
}

void Input::SetKey(std::string_view name, bool down) { down ? st().keys.press(name) : st().keys.release(name); }
void Input::SetMousePosition(const Vector2& p) { st().mouse_pos = p; }
void Input::SetMouseButton(int b, bool down) { down ? st().mouse.press(mouseKey(b)) : st().mouse.release(mouseKey(b)); }
void Input::AddMouseScroll(const Vector2& d) { st().scroll = st().scroll + d; }
void Input::SetTouch(int id, const Vector2& p, TouchPhase phase) { touchEvent(id, p, phase); }
void Input::SetControllerAxis(std::string_view name, float v) {
    // The value stays until it is set again, as NewFrame() does not clear it.
    if (AxisState* a = axis(name)) a->controller = std::clamp(v, -1.0f, 1.0f);
}
void Input::SetButton(std::string_view name, bool down) { down ? st().buttons.press(name) : st().buttons.release(name); }

void Input::FinishFrame() {
    auto& s = st();
    if (s.simulateMouse) {
        const std::string left = mouseKey(0);
        // The left button acts as finger 0. While it is held without moving, the Moved event
        // carries no delta and the touch stays stationary.
        if (s.mouse.down.count(left)) touchEvent(0, s.mouse_pos, TouchPhase::Began);
        else if (s.mouse.held.count(left)) touchEvent(0, s.mouse_pos, TouchPhase::Moved);
        if (s.mouse.up.count(left)) touchEvent(0, s.mouse_pos, TouchPhase::Ended);
    }
    s.touches.clear();
    for (auto& t : s.slots) s.touches.push_back(t.touch);

    auto update = [&](AxisState& a, float raw) {
        a.raw = raw;
        float step = kKeySpeed * s.dt;
        // On a change of direction the value snaps to zero first. At 0.5 with raw -1 and dt 0.02,
        // it becomes 0 and then -0.06 in the same frame.
        if (raw != 0 && a.smoothed != 0 && (raw > 0) != (a.smoothed > 0)) a.smoothed = 0;
        float target = raw;
        // The step is capped at the target, so the value never overshoots. From 0 to 1 takes a
        // third of a second at a speed of 3.
        if (a.smoothed < target) a.smoothed = std::min(target, a.smoothed + step);
        else if (a.smoothed > target) a.smoothed = std::max(target, a.smoothed - step);
    };
    update(s.axes["Horizontal"], keyAxis(s.keys, "a", "left", "d", "right"));
    update(s.axes["Vertical"], keyAxis(s.keys, "s", "down", "w", "up"));
}

// Refreshes only the copy that callers read, without moving the axes or simulating a touch a
// second time.
void Input::PublishTouches() {
    auto& s = st();
    s.touches.clear();
    for (auto& t : s.slots) s.touches.push_back(t.touch);
}

// Drops held input without raising up edges. The mouse simulation setting and the axis names
// survive.
void Input::Reset() {
    auto& s = st();
    s.keys.clear();
    s.mouse.clear();
    s.buttons.clear();
    s.slots.clear();
    s.touches.clear();
    for (auto& [name, a] : s.axes) a = AxisState{};
    s.mouse_pos = s.mousePrev = Vector2();
    s.scroll = Vector2();
}

}  // namespace engine
