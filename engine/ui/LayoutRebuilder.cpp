#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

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

LayoutElement* elementOf(RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    return le != nullptr && le->enabled() && !le->ignoreLayout ? le : nullptr;
}

LayoutGroup* groupOf(RectTransform* rt) {
    for (auto* g : rt->GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}

float contentPreferred(RectTransform* rt, int axis) {
    if (LayoutGroup* g = groupOf(rt)) return g->preferredSize(axis);
    if (auto* t = rt->GetComponent<Text>(); t != nullptr && t->enabled())
        return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    if (auto* img = rt->GetComponent<Image>(); img != nullptr && img->enabled() && img->sprite())
        return img->sprite()->rect().size()[axis];
    return 0;
}

bool live(RectTransform* rt) { return !rt->isPendingDestroy() && rt->gameObject()->activeInHierarchy(); }

}  // namespace

float LayoutRebuilder::GetMinSize(RectTransform* rt, int axis) {
    if (LayoutElement* le = elementOf(rt)) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = groupOf(rt)) return g->minSize(axis);
    return 0;
}

float LayoutRebuilder::GetPreferredSize(RectTransform* rt, int axis) {
    float pref = -1;
    if (LayoutElement* le = elementOf(rt)) pref = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (pref < 0) pref = contentPreferred(rt, axis);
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

void LayoutRebuilder::calculate(RectTransform* rt, int axis) {
    for (Transform* c : rt->children())
        if (auto* child = dynamic_cast<RectTransform*>(c); child != nullptr && live(child)) calculate(child, axis);
    if (LayoutGroup* g = groupOf(rt)) g->CalculateLayout(axis);
}

void LayoutRebuilder::apply(RectTransform* rt, int axis) {
    if (auto* f = rt->GetComponent<ContentSizeFitter>(); f != nullptr && f->enabled()) f->SetLayout(axis);
    if (LayoutGroup* g = groupOf(rt)) g->SetLayout(axis);
    for (Transform* c : rt->childrenSnapshot())
        if (auto* child = dynamic_cast<RectTransform*>(c); child != nullptr && live(child)) apply(child, axis);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr) return;
    for (int axis = 0; axis < 2; ++axis) {
        calculate(root, axis);
        apply(root, axis);
    }
}

}  // namespace engine
