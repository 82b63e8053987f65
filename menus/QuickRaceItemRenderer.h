#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace velmora {

class QuickRaceListView;

/// One theme tile of the quick-race carousel: the theme's picture, and the lock mark with its hint while the
/// theme is still closed. Available tiles fade from grey to full colour once shown.
class QuickRaceItemRenderer : public engine::Component {
    ENGINE_COMPONENT(QuickRaceItemRenderer)
public:
    static constexpr const char* kSpritePrefix = "Sprites/";
    static constexpr float kLockedEffect = 0.95f;
    static constexpr float kSaturationFall = 1.5f;

    QuickRaceItemRenderer();
    QuickRaceItemRenderer(const QuickRaceItemRenderer& other);

    /// Extra scale of an unselected and of the selected tile (x is used).
    engine::Vector3 _itemScale{0.0f, 0.0f, 0.0f};
    engine::Vector3 _itemSelectedScale{0.1f, 0.1f, 0.1f};
    engine::Ref<engine::Image> _icon;
    /// The lock hint.
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _lock;

    engine::Event<QuickRaceItemRenderer*> onItemClick;
    /// The scale of the last layout pass; the carousel draws larger tiles over smaller ones.
    float orderInLayer = 0.0f;

    void init(int index, const std::string& seasonName, bool isAvailable);
    int index() const { return _index; }
    const std::string& seasonName() const { return _seasonName; }
    bool isAvailable() const { return _isAvailable; }
    void setAvailable(bool value);
    bool selected() const { return _selected; }
    void setSelected(bool value) { _selected = value; }
    QuickRaceListView* parentList() const { return _parentList.get(); }
    /// Also moves the tile under the list's "CarouselList", keeping its local placement.
    void setParentList(QuickRaceListView* list);
    engine::RectTransform* rectTransform() const { return _rectTransform.get(); }
    float saturation() const { return _saturation; }

    /// Bound to the tile's button.
    void onClick();
    void Update() override;

private:
    int _index = 0;
    std::string _seasonName;
    bool _isAvailable = false;
    bool _selected = false;
    bool _mouseEnabled = true;
    float _saturation = -1.0f;
    engine::Ref<QuickRaceListView> _parentList;
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace velmora
