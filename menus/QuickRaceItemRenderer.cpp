/*
 * Fills one carousel tile, shows or hides its lock and fades its colour. init prepares the tile,
 * setParentList then moves it into the carousel, and the list's layout pass gives it position and
 * scale. A click leaves through onItemClick with the tile as its argument, so the list decides
 * what to select. Update changes only the saturation.
 */
#include "menus/QuickRaceItemRenderer.h"

#include <algorithm>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Formatter.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/locale/LocaleManager.h"
#include "menus/QuickRaceListView.h"

namespace velmora {

namespace {
std::string text(const std::string& id) { return cobrill::LocaleManager::getString(id, true); }
}  // namespace

QuickRaceItemRenderer::QuickRaceItemRenderer() { RegisterMethod<QuickRaceItemRenderer>("onClick", &QuickRaceItemRenderer::onClick); }

// Copies the scale settings and scene references only. Index, theme name, saturation, parent list
// and click listeners start at their defaults, so a copy needs init before use.
QuickRaceItemRenderer::QuickRaceItemRenderer(const QuickRaceItemRenderer& other)
    : engine::Component(other), _itemScale(other._itemScale), _itemSelectedScale(other._itemSelectedScale),
      _icon(other._icon), _text(other._text), _lock(other._lock) {}

void QuickRaceItemRenderer::init(int index, const std::string& seasonName, bool isAvailable) {
    _index = index;
    _seasonName = seasonName;
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (engine::Image* icon = _icon.get()) {
        icon->gameObject()->SetActive(false);
        // The load may end later, so the callback asks this reference again instead of keeping the
        // raw pointer; the icon stays hidden until its sprite is set.
        engine::Ref<engine::Image> target = icon;
        AssetsHelper::LoadAssetAsync<engine::Sprite>(
            kSpritePrefix + seasonName,
            [target](std::shared_ptr<engine::Sprite> sprite) {
                if (engine::Image* image = target.get()) {
                    image->SetSprite(std::move(sprite));
                    image->gameObject()->SetActive(true);
                }
            },
            this);
    }
    if (engine::Text* lockText = _text.get())
        lockText->SetText(engine::Formatter::Format(text("game_mode_quick_season_locked"), text(seasonName),
                                                    text("game_mode_Career")));
    setAvailable(isAvailable);
    _mouseEnabled = true;
    transform()->SetLocalPositionAndRotation(engine::Vector3(0.0f, 0.0f, 0.0f), engine::Quaternion::identity);
    // The first layout pass sizes it.
    transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void QuickRaceItemRenderer::setAvailable(bool value) {
    _isAvailable = value;
    if (!value) {
        if (engine::Image* icon = _icon.get()) {
            // An effect amount of 0.95 gives a saturation of 0.05, so a closed tile keeps a trace
            // of colour.
            icon->SetMaterialFloat("_EffectAmount", kLockedEffect);
            // The UI shader greys through saturation: the effect amount is how much colour goes.
            icon->SetMaterialFloat("_Saturation", 1.0f - kLockedEffect);
        }
    }
    if (engine::Text* lockText = _text.get()) lockText->gameObject()->SetActive(!value);
    if (engine::GameObject* lock = _lock.get()) lock->SetActive(!value);
}

void QuickRaceItemRenderer::setParentList(QuickRaceListView* list) {
    _parentList = list;
    if (list == nullptr) return;
    if (engine::Transform* carousel = list->transform()->Find(QuickRaceListView::kCarouselName))
        transform()->SetParent(carousel, false);
}

void QuickRaceItemRenderer::onClick() { onItemClick.Invoke(this); }

// An available tile starts at -1: a first frame with dt 0.02 gives -0.98, which the clamp lifts to
// 0, and from there it gains 1 per second. A tile closed after fading in loses 1.5 per second, so
// it goes from 1 to 0 in about 0.67 s.
void QuickRaceItemRenderer::Update() {
    const float dt = engine::Time::deltaTime();
    float value;
    if (_isAvailable && _saturation < 1.0f) value = _saturation + dt;
    else if (!_isAvailable && _saturation > 0.0f) value = _saturation - kSaturationFall * dt;
    else return;  // a closed tile never leaves its starting -1
    value = std::clamp(value, 0.0f, 1.0f);
    // A dt of 0 leaves a value in range unchanged, and the walk over the child images is skipped.
    if (value == _saturation) return;
    _saturation = value;
    for (engine::Image* image : GetComponentsInChildren<engine::Image>(true)) image->SetMaterialFloat("_Saturation", value);
}

ENGINE_REGISTER_COMPONENT(QuickRaceItemRenderer) {
    type.field("_itemScale", &QuickRaceItemRenderer::_itemScale)
        .field("_itemSelectedScale", &QuickRaceItemRenderer::_itemSelectedScale)
        .field("_icon", &QuickRaceItemRenderer::_icon)
        .field("_text", &QuickRaceItemRenderer::_text)
        .field("_lock", &QuickRaceItemRenderer::_lock);
}

}  // namespace velmora
