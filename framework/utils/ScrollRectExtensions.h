/*
 * Declares two static scroll helpers; a forward declaration of ScrollRect suffices for reference
 * parameters.
 */
#pragma once

namespace engine {
class ScrollRect;
}

namespace cobrill {

class ScrollRectExtensions {
public:
    static void ScrollToTop(engine::ScrollRect& scrollRect);
    static void ScrollToBottom(engine::ScrollRect& scrollRect);
};

}  // namespace cobrill
