/*
 * Moves a scroll rect to one end through its normalized position: y 1 is the top, y 0 the bottom,
 * and x becomes 0.
 */
#include "framework/utils/ScrollRectExtensions.h"

#include "engine/ui/ScrollRect.h"

namespace cobrill {

void ScrollRectExtensions::ScrollToTop(engine::ScrollRect& scrollRect) {
    scrollRect.SetNormalizedPosition(engine::Vector2(0, 1));
}

void ScrollRectExtensions::ScrollToBottom(engine::ScrollRect& scrollRect) {
    scrollRect.SetNormalizedPosition(engine::Vector2(0, 0));
}

}  // namespace cobrill
