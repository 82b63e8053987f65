#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "menus/QuickRaceItemData.h"
#include "menus/QuickRaceItemRenderer.h"

namespace velmora {

/// The quick-race carousel: five theme tiles on a turning half circle, the selected one turned to the front.
/// Themes open with the player's career seasons. It does not wrap around.
class QuickRaceListView : public engine::Component {
    ENGINE_COMPONENT(QuickRaceListView)
public:
    static constexpr const char* kCarouselName = "CarouselList";
    static constexpr const char* kItemPrefix = "Item_";
    /// Seconds of input delay after every selection.
    static constexpr float kInputDelay = 1.0f;
    static constexpr float kTurnSpeed = 5.0f;
    static constexpr float kFlingVelocity = 15.0f;

    QuickRaceListView();
    QuickRaceListView(const QuickRaceListView& other);

    /// Raised when the selection changes.
    engine::Event<> onChange;
    /// The tile template, a scene object that is hidden once the tiles are cloned from it.
    engine::Ref<QuickRaceItemRenderer> _itemRendererPrefab;
    /// The area a swipe would turn the carousel in, screen pixels.
    engine::Rect scrollRect;
    float itemAreaWidth = 0.0f;

    /// Builds the tiles and selects `selectedIndex` (-1: the first). Runs before the first frame.
    void open(int selectedIndex);
    /// Whether theme `index` is open to a player in career season `progressCup` of a campaign of `seasons`.
    static bool ThemeAvailable(int index, int progressCup, int seasons, bool allSeasonsWon);
    QuickRaceItemRenderer* selectedItem() const { return _selectedItem.get(); }
    /// Deselects every tile, selects this one and restarts the input delay; raises onChange.
    void setSelectedItem(QuickRaceItemRenderer* item);
    int selectedIndex() const { return _selectedIndex; }
    void selectNext();
    void selectPrev();
    void onItemRendererClick(QuickRaceItemRenderer* item);

    const std::vector<QuickRaceItemData>& seasons() const { return _seasons; }
    const std::vector<engine::Ref<QuickRaceItemRenderer>>& itemRenderers() const { return _itemRendererList; }
    float inputDelay() const { return _inputDelay; }
    float sectorAngle() const { return _sectorAngle; }
    float scroll() const { return _scroll; }
    /// Where the turn settles: the selected tile at the front (angle -pi/2).
    float targetScroll() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void layout();

    std::vector<QuickRaceItemData> _seasons;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Transform> _carouselTransform;
    bool _enabled = false;
    float _inputDelay = 0.0f;
    std::vector<engine::Ref<QuickRaceItemRenderer>> _itemRendererList;
    int _selectedIndex = -1;
    engine::Ref<QuickRaceItemRenderer> _selectedItem;
    float _sectorAngle = 0.0f;
    float _scroll = 0.0f;
    float _scrollOriginal = 0.0f;
    float _scrollToPosition = 0.0f;
    engine::Vector2 _mouseVelocity{0.0f, 0.0f};
    engine::Vector2 _lastPosition{0.0f, 0.0f};
};

}  // namespace velmora
