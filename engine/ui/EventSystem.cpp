/*
 * Turns pointer samples into handler calls. For each sample it hit-tests the screen, climbs from
 * the topmost hit to a component that wants the event, and delivers it. Press and drag targets are
 * chosen when a pointer goes down and kept per pointer id, so later samples reach them wherever
 * the pointer has moved. They are read again after callbacks, because a handler may destroy its
 * target.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
EventSystem*& currentSlot() {
    static EventSystem* s = nullptr;
    return s;
}

// Exceptions are logged and stop here, so a throwing handler cannot keep Process from finishing
// its state changes.
template <class F>
void deliver(Component* c, const char* what, F&& f) {
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (h == nullptr || c->isDestroyed()) return;
    try {
        f(*h);
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::Exception(std::string(what) + ": unknown exception");
    }
}
}  // namespace

EventSystem::EventSystem() : previous_(currentSlot()) { currentSlot() = this; }
EventSystem::~EventSystem() {
    if (currentSlot() == this) currentSlot() = previous_;
}

EventSystem* EventSystem::current() { return currentSlot(); }

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& p) {
    std::vector<Graphic*> hits;
    auto canvases = Canvas::ActiveRootCanvases();
    // Drawing order runs back to front, so both loops go backwards and the first hit is the
    // topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->drawnOnScreen()) continue;
        auto graphics = CanvasBatcher::GraphicsInDrawOrder(**it);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !CanvasGroup::EffectOn(graphic->transform()).blocksRaycasts) continue;
            Rect clip;
            if (RectMask2D::ClipFor(graphic->transform()->parent(), clip) && !clip.Contains(p)) continue;
            if (graphic->Raycast(p)) hits.push_back(graphic);
        }
    }
    return hits;
}

// Climbing lets a label inside a button reach the button. Press and drag are looked up separately
// and may land on different components, such as a button within a scrolling list.
Component* EventSystem::handlerFor(GameObject* hit, Want want) {
    for (Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h == nullptr || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
            const bool takes = want == Want::Drag ? h->handlesDrag() : want == Want::Scroll ? h->handlesScroll() : h->handlesPress();
            if (takes) return c.get();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.over;
}

void EventSystem::Poll() {
    if (source) Process(source());
}

void EventSystem::Process(const std::vector<PointerSample>& pointers) {
    for (const PointerSample& p : pointers) Process(p);
}

void EventSystem::Process(const PointerSample& sample) {
    // The entry is made on first sight of an id and stays after release, so the next delta is
    // measured from the last known position.
    PointerState& s = pointers_[sample.id];
    PointerEventData& d = s.data;
    d.pointerId = sample.id;
    d.delta = sample.position - d.position;
    d.position = sample.position;
    auto hits = RaycastAll(sample.position);
    GameObject* top = hits.empty() ? nullptr : hits.front()->gameObject();
    s.over = top != nullptr;
    d.scrollDelta = sample.scroll;
    if (sample.scroll != Vector2::zero)
        if (Component* c = handlerFor(top, Want::Scroll)) deliver(c, "scroll", [&](PointerHandler& h) { h.OnScroll(d); });

    switch (sample.phase) {
        case PointerPhase::Began: {
            // The stored position may come from an earlier touch elsewhere, so the jump to the new
            // one must not count as movement.
            d.delta = Vector2::zero;
            d.pressPosition = sample.position;
            d.dragging = false;
            d.eligibleForClick = true;
            s.down = true;
            s.press = handlerFor(top, Want::Press);
            s.drag = handlerFor(top, Want::Drag);
            d.pointerPress = s.press ? s.press->gameObject() : nullptr;
            if (Component* c = s.press.get()) deliver(c, "pointer down", [&](PointerHandler& h) { h.OnPointerDown(d); });
            break;
        }
        case PointerPhase::Moved:
        case PointerPhase::Stationary: {
            // Moves without a preceding press are hovering and only update the state above.
            if (!s.down) break;
            Component* drag = s.drag.get();
            // Distance is measured from the press point, not from the last sample: with a
            // threshold of 10, going from (100,100) to (106,108) is exactly 10 and starts the
            // drag.
            if (drag != nullptr && !d.dragging &&
                (sample.position - d.pressPosition).magnitude() >= dragThreshold) {
                d.dragging = true;
                d.eligibleForClick = false;
                // The drag takes over from a different press handler, which gets its pointer up
                // now. When one component handles both, it keeps the press until release.
                if (Component* press = s.press.get(); press != nullptr && press != drag) {
                    deliver(press, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(d); });
                    s.press = nullptr;
                }
                deliver(drag, "begin drag", [&](PointerHandler& h) { h.OnBeginDrag(d); });
            }
            // The sample that starts a drag also delivers the first OnDrag, provided OnBeginDrag
            // left the target alive.
            if (d.dragging && (drag = s.drag.get()) != nullptr && d.delta != Vector2::zero)
                deliver(drag, "drag", [&](PointerHandler& h) { h.OnDrag(d); });
            break;
        }
        case PointerPhase::Ended:
        case PointerPhase::Canceled: {
            if (!s.down) break;
            s.down = false;
            Component* press = s.press.get();
            if (press != nullptr) deliver(press, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(d); });
            press = s.press.get();
            // A click needs a real release, not a cancel, and the release point must resolve to
            // the same handler. Releasing over another child of the same button still clicks.
            if (press != nullptr && d.eligibleForClick && sample.phase == PointerPhase::Ended &&
                handlerFor(top, Want::Press) == press)
                deliver(press, "pointer click", [&](PointerHandler& h) { h.OnPointerClick(d); });
            if (d.dragging)
                if (Component* drag = s.drag.get())
                    deliver(drag, "end drag", [&](PointerHandler& h) { h.OnEndDrag(d); });
            // Reset only after the callbacks, so they can still read the drag flag and the pressed
            // object.
            d.dragging = false;
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            s.press = nullptr;
            s.drag = nullptr;
            break;
        }
    }
}

}  // namespace engine
