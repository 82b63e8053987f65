/*
 * Runs layout over a subtree one axis at a time: calculate gathers sizes from the leaves up, then
 * apply sets them from the top down. The size queries serve a parent's layout and take the first
 * source that has an answer. To avoid searching every object for layout components, each one
 * carries a record of what it holds, valid for one epoch of the shared registry. Groups and
 * fitters must therefore be listed when made and unlisted when destroyed.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct Registry {
    std::vector<const Component*> unseen;  // made, not yet on an object
    unsigned long long epoch = 1;
};

Registry& registry() {
    // Never freed: components held by static objects may outlive any static of this file.
    static auto* r = new Registry();
    return *r;
}

// Gives null also for an element that is disabled or ignores layout, so none of its sizes count.
LayoutElement* elementOf(RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    return le != nullptr && le->enabled() && !le->ignoreLayout ? le : nullptr;
}

bool live(RectTransform* rt) { return !rt->isPendingDestroy() && rt->gameObject()->activeInHierarchy(); }

}  // namespace

void LayoutRebuilder::noteCreated(const Component* c) { registry().unseen.push_back(c); }

// The list holds bare pointers that updateParts follows, so a destroyed component must leave it.
void LayoutRebuilder::noteDestroyed(const Component* c) { std::erase(registry().unseen, c); }

void LayoutRebuilder::updateParts(RectTransform* rt) {
    Registry& reg = registry();
    if (!reg.unseen.empty()) {
        // Components that have joined an object leave the list, and a single step of the epoch
        // outdates all records, however many joined. Those still without an object stay listed for
        // a later call.
        auto joined = std::erase_if(reg.unseen, [](const Component* c) { return c->gameObject() != nullptr; });
        if (joined > 0) ++reg.epoch;
    }
    RectTransform::LayoutParts& parts = rt->layoutParts_;
    // The record is current, so the component search is skipped.
    if (parts.epoch == reg.epoch) return;
    parts.group = parts.fitter = false;
    if (GameObject* go = rt->gameObject()) {
        // Destroyed ones count too: the record may only err towards looking.
        for (const auto& c : go->components()) {
            parts.group = parts.group || dynamic_cast<LayoutGroup*>(c.get()) != nullptr;
            parts.fitter = parts.fitter || dynamic_cast<ContentSizeFitter*>(c.get()) != nullptr;
        }
    }
    parts.epoch = reg.epoch;
}

LayoutGroup* LayoutRebuilder::groupOf(RectTransform* rt) {
    updateParts(rt);
    if (!rt->layoutParts_.group) return nullptr;
    // The record also counts disabled groups, so the enabled test has to be made here.
    for (auto* g : rt->GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}

float LayoutRebuilder::GetMinSize(RectTransform* rt, int axis) {
    if (LayoutElement* le = elementOf(rt)) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        // Zero is a real override; only a negative value falls through to the group.
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = groupOf(rt)) return g->minSize(axis);
    return 0;
}

float LayoutRebuilder::GetPreferredSize(RectTransform* rt, int axis) {
    float pref = -1;
    if (LayoutElement* le = elementOf(rt)) pref = axis == 0 ? le->preferredWidth : le->preferredHeight;
    // Still negative when there is no active element or it leaves this size open. The first source
    // found then decides, so a group hides a text or sprite on the same object.
    if (pref < 0) {
        if (LayoutGroup* g = groupOf(rt)) {
            pref = g->preferredSize(axis);
        } else if (auto* t = rt->GetComponent<Text>(); t != nullptr && t->enabled()) {
            pref = axis == 0 ? t->preferredWidth() : t->preferredHeight();
        } else if (auto* img = rt->GetComponent<Image>(); img != nullptr && img->enabled() && img->sprite()) {
            pref = img->sprite()->rect().size()[axis];
        } else {
            pref = 0;
        }
    }
    // The preferred size is never below the minimum: a minimum of 100 with a preferred 60 gives
    // 100.
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutRebuilder::GetFlexibleSize(RectTransform* rt, int axis) {
    if (LayoutElement* le = elementOf(rt)) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = groupOf(rt)) return g->flexibleSize(axis);
    return 0;
}

// Children are walked by index rather than copied for every node and axis: nothing in a pass adds or
// removes them, and an index stays safe if something did.
void LayoutRebuilder::calculate(RectTransform* rt, int axis) {
    const auto& children = rt->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (RectTransform* child = RectTransform::Of(children[i]); child != nullptr && live(child))
            calculate(child, axis);
    // Runs after the children, whose group totals for this axis are now up to date for the parent
    // to read.
    if (LayoutGroup* g = groupOf(rt)) g->CalculateLayout(axis);
}

void LayoutRebuilder::apply(RectTransform* rt, int axis) {
    updateParts(rt);
    // The fitter goes before the group, since the group places its children by the rectangle as it
    // stands by then.
    if (rt->layoutParts_.fitter)
        if (auto* f = rt->GetComponent<ContentSizeFitter>(); f != nullptr && f->enabled()) f->SetLayout(axis);
    if (LayoutGroup* g = groupOf(rt)) g->SetLayout(axis);
    // Children are visited even when this object has no group, because one may sit deeper down.
    const auto& children = rt->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (RectTransform* child = RectTransform::Of(children[i]); child != nullptr && live(child))
            apply(child, axis);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr) return;
    // Both passes finish for the width before the height starts, so height calculations see final
    // widths. The root itself is not tested for being active.
    for (int axis = 0; axis < 2; ++axis) {
        calculate(root, axis);
        apply(root, axis);
    }
}

}  // namespace engine
