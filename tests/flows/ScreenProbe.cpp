/*
 * Resolves slash paths to objects in the loaded scenes and explains, as a readable reason or an
 * empty string, why a player could not see or click one. WhyNotSeen goes from switched-off state
 * through geometry to what lies on top; WhyNotClickable starts with it and then follows a click
 * from the first raycast hit up to its handler. Both judge an object by one point, its centre,
 * which CentreOf supplies. Nothing is kept between calls: rectangles, draw order and hits are read
 * anew, so an answer holds for the layout at that moment.
 */
#include "ScreenProbe.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace flows {

namespace {
// An object counts as within itself, because the walk compares t before it climbs. A null t gives
// false.
bool IsWithin(const engine::Transform* t, const engine::Transform* root) {
    for (; t != nullptr; t = t->parent())
        if (t == root) return true;
    return false;
}

// Coordinates are cut towards zero, not rounded: a rectangle from (10.9,20) to (110.9,70) prints
// as "(10,20)-(110,70)".
std::string Describe(const engine::Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "(" + n(r.xMin()) + "," + n(r.yMin()) + ")-(" + n(r.xMax()) + "," + n(r.yMax()) + ")";
}

/// Every graphic of the screen canvases in the order they are drawn, last on top.
std::vector<engine::Graphic*> DrawOrder() {
    std::vector<engine::Graphic*> all;
    // The canvases' lists are joined into one, so positions in it can be compared across canvases
    // as well as within one.
    for (engine::Canvas* canvas : engine::Canvas::ActiveRootCanvases()) {
        auto graphics = engine::CanvasBatcher::GraphicsInDrawOrder(*canvas);
        all.insert(all.end(), graphics.begin(), graphics.end());
    }
    return all;
}

/// Where the object was last drawn: the highest draw position of a graphic in its tree; -1 when none is.
long LastDrawn(const std::vector<engine::Graphic*>& order, const engine::Transform* root) {
    // With the order panel, button, label, overlay and the label a child of the button, the button
    // gives 2, the label's position. The whole tree counts because children may draw after their
    // parent.
    long last = -1;
    for (size_t i = 0; i < order.size(); ++i)
        if (IsWithin(order[i]->transform(), root)) last = static_cast<long>(i);
    return last;
}

// A graphic missing from the list gives -1, which can never rank above a LastDrawn result, as that
// is -1 at the lowest.
long DrawIndex(const std::vector<engine::Graphic*>& order, const engine::Graphic* g) {
    auto it = std::find(order.begin(), order.end(), g);
    return it == order.end() ? -1 : static_cast<long>(it - order.begin());
}

/// The press handler a click on `hit` reaches: the first active selectable from it upwards.
engine::Selectable* PressTarget(engine::GameObject* hit) {
    // A disabled selectable does not end the climb, so the click can pass to one further up. A
    // null hit gives null.
    for (engine::Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* s = dynamic_cast<engine::Selectable*>(c.get()); s != nullptr && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Fills `centre` on success, or `why` with text that reads on after the object's name. `centre` is
// already written when the screen or viewport test fails, so callers must go by the return value.
bool CentreOf(engine::GameObject* go, engine::Vector2& centre, std::string& why) {
    auto* rt = engine::RectTransform::Of(go->transform());
    if (rt == nullptr) {
        why = "is not on a canvas";
        return false;
    }
    const engine::Rect r = rt->worldRect();
    if (r.width <= 0.0f || r.height <= 0.0f) {
        why = "has no size on screen " + Describe(r);
        return false;
    }
    centre = r.center();
    const engine::Rect screen(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    if (!screen.Contains(centre)) {
        why = "lies outside the screen at " + Describe(r);
        return false;
    }
    // The clip lookup starts at the parent, so the object is measured against what encloses it.
    // Without a clip the test is passed over.
    engine::Rect clip;
    if (engine::RectMask2D::ClipFor(go->transform()->parent(), clip) && !clip.Contains(centre)) {
        why = "lies outside its viewport " + Describe(clip) + " at " + Describe(r);
        return false;
    }
    return true;
}
}  // namespace

engine::GameObject* ScreenProbe::Find(const std::string& path) {
    std::vector<std::string> parts;
    // Splits at each slash; the text after the last one is the final part. At least one part is
    // pushed, even for an empty path, so parts[0] below is valid.
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (engine::Scene* scene : engine::Engine::current().loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            // Roots may share a name: when the rest of the path fails under one of them, the
            // search goes on with the next root and then the next scene.
            if (root->isDestroyed() || root->name() != parts[0]) continue;
            engine::Transform* t = root->transform();
            for (size_t i = 1; t != nullptr && i < parts.size(); ++i) {
                const std::string& part = parts[i];
                engine::Transform* next = nullptr;
                if (part.size() > 1 && part[0] == '#') {
                    // "#N": the N-th child, for rows a list makes at run time under one name.
                    const size_t n = std::strtoul(part.c_str() + 1, nullptr, 10);
                    // Counting starts at 0 and passes over destroyed children: with a destroyed
                    // child first and two live ones after it, "#1" is the third entry of the list.
                    size_t live = 0;
                    for (engine::Transform* child : t->children()) {
                        if (child->gameObject()->isDestroyed()) continue;
                        if (live++ == n) {
                            next = child;
                            break;
                        }
                    }
                } else {
                    // The first live child of that name is taken for good; a later sibling of the
                    // same name is not tried if the path fails deeper down.
                    for (engine::Transform* child : t->children())
                        if (!child->gameObject()->isDestroyed() && child->gameObject()->name() == part) {
                            next = child;
                            break;
                        }
                }
                t = next;
            }
            if (t != nullptr) return t->gameObject();
        }
    return nullptr;
}

std::string ScreenProbe::PathOf(const engine::GameObject* go) {
    std::string path;
    // Climbs from the object to its root, putting each name in front of the path so far. A null
    // object gives an empty path.
    for (const engine::Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

std::string ScreenProbe::WhyNotSeen(engine::GameObject* go) {
    if (!go->activeInHierarchy()) {
        // The walk overwrites `off` on its way up, so the message names the highest switched-off
        // object. Switching on a lower one alone would not show the object.
        const engine::GameObject* off = go;
        for (const engine::Transform* t = go->transform(); t != nullptr; t = t->parent())
            if (!t->gameObject()->activeSelf()) off = t->gameObject();
        return "is inactive ('" + PathOf(off) + "' is switched off)";
    }
    // A zero scale on an ancestor flattens the object too, so the whole chain is checked. Scale z
    // is left out, as it does not affect the size on screen.
    for (const engine::Transform* t = go->transform(); t != nullptr; t = t->parent()) {
        const engine::Vector3 s = t->localScale();
        if (s.x == 0.0f || s.y == 0.0f) return "has scale 0 at '" + PathOf(t->gameObject()) + "'";
    }
    if (engine::CanvasGroup::EffectOn(go->transform()).alpha <= 0.0f) return "is faded out (canvas group alpha 0)";
    engine::Vector2 centre;
    std::string why;
    if (!CentreOf(go, centre, why)) return why;
    const auto order = DrawOrder();
    // Stays -1 when the object's tree draws nothing; a listed graphic that is hit at the centre
    // and unrelated to the object then counts as covering it.
    const long drawn = LastDrawn(order, go->transform());
    for (engine::Graphic* hit : engine::EventSystem::RaycastAll(centre)) {
        // The first click target at the centre: the object itself, what it lies on, or what covers it.
        if (IsWithin(hit->transform(), go->transform()) || IsWithin(go->transform(), hit->transform())) break;
        // If the object was last drawn at 2, an unrelated hit at 3 covers it, while one at 1 lies
        // behind it and does no harm.
        if (DrawIndex(order, hit) > drawn) return "is covered by '" + PathOf(hit->gameObject()) + "'";
        break;
    }
    return {};
}

std::string ScreenProbe::WhyNotClickable(engine::GameObject* go, engine::Vector2& point) {
    std::string why = WhyNotSeen(go);
    if (!why.empty()) return why;
    auto* button = go->GetComponent<engine::Selectable>();
    if (button == nullptr) return "has no button";
    if (!button->IsInteractable()) return "is not interactable";
    // WhyNotSeen keeps its centre to itself, so it is worked out again here to hand the caller the
    // point to click.
    if (!CentreOf(go, point, why)) return why;
    const auto hits = engine::EventSystem::RaycastAll(point);
    if (hits.empty()) return "takes no click at its centre (no raycast target)";
    // A hit on a label inside the button climbs to the button and passes. A different selectable
    // in between would take the press instead, and the message then names both the hit and that
    // selectable.
    engine::Selectable* reached = PressTarget(hits.front()->gameObject());
    if (reached != button)
        return "does not take the click: it lands on '" + PathOf(hits.front()->gameObject()) + "'" +
               (reached != nullptr ? " (button of '" + PathOf(reached->gameObject()) + "')" : "");
    return {};
}

std::string ScreenProbe::WhyOverlapping(engine::GameObject* a, engine::GameObject* b) {
    // Both objects must pass before either rectangle is read, since the lines below use the
    // RectTransform without a null check.
    for (engine::GameObject* go : {a, b}) {
        if (!go->activeInHierarchy()) return "'" + PathOf(go) + "' is inactive";
        if (engine::RectTransform::Of(go->transform()) == nullptr) return "'" + PathOf(go) + "' is not on a canvas";
    }
    const engine::Rect ra = engine::RectTransform::Of(a->transform())->worldRect();
    const engine::Rect rb = engine::RectTransform::Of(b->transform())->worldRect();
    if (!ra.Overlaps(rb)) return {};
    return "they overlap on screen: '" + PathOf(a) + "' at " + Describe(ra) + ", '" + PathOf(b) + "' at " + Describe(rb);
}

}  // namespace flows
