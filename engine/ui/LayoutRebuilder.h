#pragma once

namespace engine {

class Component;
class LayoutGroup;
class RectTransform;

/// Runs layout passes over a subtree, and answers the sizes an object asks of a layout.
class LayoutRebuilder {
public:
    /// Lays out every layout group and size fitter at or below `root` now: widths first, then heights (a
    /// wrapped text's height depends on its width); sizes children first, placement parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* root);

    /// Sizes of an object for its parent's layout (axis 0 width, 1 height): a LayoutElement's values win,
    /// else a layout group's totals, else a text's or a sprite's natural size, else 0.
    static float GetMinSize(RectTransform* rt, int axis);
    static float GetPreferredSize(RectTransform* rt, int axis);
    static float GetFlexibleSize(RectTransform* rt, int axis);

private:
    friend class LayoutGroup;
    friend class ContentSizeFitter;

    static void calculate(RectTransform* rt, int axis);
    static void apply(RectTransform* rt, int axis);
    /// The first enabled layout group of the object, or null.
    static LayoutGroup* groupOf(RectTransform* rt);
    /// Fills the object's record of which layout components it holds, unless it is current.
    static void updateParts(RectTransform* rt);

    // Layout groups and size fitters are made before they join an object. Each new one is listed until it is
    // seen on an object; that starts a new epoch, so every object's record is taken again.
    static void noteCreated(const Component* c);
    static void noteDestroyed(const Component* c);
};

}  // namespace engine
