#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Component;
class GameObject;
class Graphic;

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

/// One pointer's state this frame: finger id (mouse = 0), screen pixels from the lower left, phase.
struct PointerSample {
    PointerSample() = default;
    PointerSample(int id_, Vector2 position_, PointerPhase phase_, Vector2 scroll_ = {})
        : id(id_), position(position_), phase(phase_), scroll(scroll_) {}
    int id = 0;
    Vector2 position;
    PointerPhase phase = PointerPhase::Stationary;
    /// The mouse wheel's turn this frame (mouse only).
    Vector2 scroll;
};

/// Routes pointers to the UI. Hits are tested through the rectangles of raycast-target graphics, topmost
/// first (higher canvas sort order, then later in drawing order); only the topmost hit receives the pointer,
/// so a full-screen raycast target (a fade overlay) swallows every click while it is active. A click is a
/// press and release on the same handler without a drag in between.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The most recently made live event system, or null.
    static EventSystem* current();

    /// Where pointers come from each frame (the UI module reads engine input through this).
    std::function<std::vector<PointerSample>()> source;
    /// Pixels a pressed pointer must move before it drags.
    float dragThreshold = 10.0f;

    /// Reads `source` and processes what it gives.
    void Poll();
    void Process(const std::vector<PointerSample>& pointers);
    void Process(const PointerSample& pointer);

    /// Raycast-target graphics under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(const Vector2& screenPoint);
    /// Whether the pointer was last seen over a raycast target.
    bool IsPointerOverGameObject(int pointerId = 0) const;

private:
    struct PointerState {
        PointerEventData data;
        Ref<Component> press;
        Ref<Component> drag;
        bool down = false;
        bool over = false;
    };
    enum class Want { Press, Drag, Scroll };
    static Component* handlerFor(GameObject* hit, Want want);
    std::map<int, PointerState> pointers_;
    EventSystem* previous_ = nullptr;
};

}  // namespace engine
