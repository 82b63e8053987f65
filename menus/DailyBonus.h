#pragma once
#include "data/Level.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "menus/DailyBonusBabbleMenu.h"
#include "menus/DailyBonusMenu.h"
#include "menus/GiftBoxController.h"

namespace velmora {

/// Scene controller of "DailyBonus": opens a gift box that pays a won season's cash prize (and moves the
/// career on) or else the daily bonus, into the pending winnings.
class DailyBonus : public Level {
    ENGINE_COMPONENT(DailyBonus)
public:
    static constexpr const char* kGiftBox = "Gifts/GiftBoxSmall";
    static constexpr float kBubbleDelay = 1.0f;
    /// The amount bubble, on its own canvas below the controller.
    static constexpr const char* kBubblePath = "DailyBonusBabbleMenuCanvas/Bubble/DailyBonusBabbleMenu";

    DailyBonus() = default;
    DailyBonus(const DailyBonus&) = default;
    ~DailyBonus() override = default;

    void Awake() override;
    void Start() override;

    DailyBonusMenu* menu();
    DailyBonusBabbleMenu* babbleMenu();
    GiftBoxController* giftBox() const { return _giftBox.get(); }

    void claimGift();
    void onExplosionComplete();
    /// Whether the season on hand-over is won and its cash prize not yet paid.
    static bool SeasonAwardDue();

    engine::Ref<DailyBonusMenu> _menu;
    engine::Ref<DailyBonusBabbleMenu> _babbleMenu;
    engine::Ref<GiftBoxController> _giftBox;
    int _seasonsAvailable = 1;
    engine::Ref<engine::Transform> _standTransform;
};

}  // namespace velmora
