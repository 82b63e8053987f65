#pragma once
#include "data/Level.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "menus/ShowroomMenu.h"
#include "menus/ShowroomTutorial.h"

namespace cobrill {
class CustomEvent;
}

namespace velmora {


/// Scene controller of "Garage": credits coins won elsewhere, starts the store and game services, and turns
/// the car stand when the player swipes while no panel is open.
class Showroom : public Level {
    ENGINE_COMPONENT(Showroom)
public:
    static constexpr float kStartAngle = 155.0f;
    static constexpr float kSwipeSmoothing = 15.0f;
    static constexpr float kSwipeToDegrees = 0.35f;
    static constexpr float kDecay = 0.6f;

    Showroom();
    Showroom(const Showroom&) = default;
    ~Showroom() override = default;

    /// The live garage controller; throws "Level instance is not initialized." with none, and outside the
    /// garage.
    static Showroom* current();
    /// The live garage controller or null, never throwing (callers that may run in another scene).
    static Showroom* live();

    ShowroomMenu* showroomMenu();
    ShowroomTutorial* tutorial();

    void setBeads(int value) override;
    void setCoins(int value) override;
    void applySettings() override;
    void chargeBatteryInvoker() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// The swipe area in screen pixels.
    engine::Rect scrollRect;
    float scroll() const { return _scroll; }
    engine::Vector2 mouseVelocity() const { return _mouseVelocity; }
    /// Coins credited on creation whose count-up waits for the end of the fade.
    int pendingCountUp() const { return _creditedWinning; }

private:
    void onScreenFadeComplete(cobrill::CustomEvent& event);
    bool readPointer(engine::Vector2& position) const;

    engine::Ref<ShowroomMenu> _showroomMenu;
    engine::Ref<ShowroomTutorial> _tutorial;
    engine::Vector2 _mouseVelocity{0.0f, 0.0f};
    engine::Vector2 _lastPosition{0.0f, 0.0f};
    float _scroll = kStartAngle;
    engine::Ref<engine::Transform> _standTransform;
    int _creditedWinning = 0;
};

}  // namespace velmora
