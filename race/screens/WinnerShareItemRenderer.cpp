/*
 * Animates the race picture on its card and hands its texture and texts to sharing. setItem stores
 * the data and makes the image transparent; Update then raises the opacity and springs the card
 * towards desirePosition every frame.
 */
#include "race/screens/WinnerShareItemRenderer.h"

#include <algorithm>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/locale/LocaleManager.h"
#include "services/analytics/AnalyticsDecorator.h"

void WinnerShareItemRenderer::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    // An image assigned beforehand is kept.
    if (!_image) _image = GetComponent<engine::RawImage>();
}

std::string WinnerShareItemRenderer::shareCaption() const { return cobrill::LocaleManager::getString("share_label", true); }

std::string WinnerShareItemRenderer::shareText() const { return _screenShotData ? _screenShotData->text : std::string(); }

// Null also when the image shows a texture of another type.
std::shared_ptr<engine::Texture2D> WinnerShareItemRenderer::texture() const {
    auto* image = _image.get();
    return image != nullptr ? std::dynamic_pointer_cast<engine::Texture2D>(image->texture) : nullptr;
}

void WinnerShareItemRenderer::setItem(std::shared_ptr<velmora::ScreenshotData> data) {
    _screenShotData = std::move(data);
    gameObject()->SetActive(true);
    const bool hasTexture = _screenShotData && _screenShotData->texture();
    // A missing texture is reported, but the method goes on and shows the card without one.
    velmora::AnalyticsDecorator::instance().assert_(hasTexture, "winnerShareSetItem", "texture != null");
    if (auto* image = _image.get()) {
        image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        image->texture = _screenShotData ? _screenShotData->texture() : nullptr;
    }
}

void WinnerShareItemRenderer::Update() {
    const float dt = engine::Time::deltaTime();
    if (auto* image = _image.get()) {
        engine::Color c = image->color();
        // Opacity grows by the frame time: 0.02 s adds 0.02, so full opacity takes 1 s.
        c.a = std::min(1.0f, c.a + dt);
        image->SetColor(c);
    }
    if (auto* rect = _rectTransform.get()) {
        engine::Vector2 p = rect->anchoredPosition();
        // py is the movement per frame. With the default values, a card at rest at -310 moves by
        // 20 to -290, then by 16 + 18 = 34 to -256.
        py = py * elasticity + (desirePosition - p.y) * strength;
        p.y += py;
        rect->SetAnchoredPosition(p);
    }
}

ENGINE_REGISTER_COMPONENT(WinnerShareItemRenderer) {
    type.field("elasticity", &WinnerShareItemRenderer::elasticity)
        .field("strength", &WinnerShareItemRenderer::strength)
        .field("desirePosition", &WinnerShareItemRenderer::desirePosition);
}
