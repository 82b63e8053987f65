// What a player can see and click of the shipped scenes' UI.
#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace flows {

/// Reads the loaded scenes as a player meets them: where an object is on screen, whether it can be seen, and
/// what a click at a point would reach. Reads the layout of the last drawn frame.
class ScreenProbe {
public:
    /// The object at a slash path from a root of the loaded scenes ("Garage/GarageMenu/Panel"), inactive
    /// objects included; null when there is none.
    static engine::GameObject* Find(const std::string& path);
    /// "Root/Child/Grandchild".
    static std::string PathOf(const engine::GameObject* go);

    /// Empty when a player sees the object: active, of non-zero scale, not faded out, its centre on the
    /// screen and inside its viewport, and nothing drawn over that centre. Otherwise why not.
    static std::string WhyNotSeen(engine::GameObject* go);
    /// Empty when a click at the object's centre reaches its button (seen, topmost, interactable), with that
    /// point in `point`. Otherwise what the click would meet.
    static std::string WhyNotClickable(engine::GameObject* go, engine::Vector2& point);
    /// Empty when both objects are seen and their rectangles on screen do not overlap; otherwise what is wrong.
    static std::string WhyOverlapping(engine::GameObject* a, engine::GameObject* b);
};

}  // namespace flows
