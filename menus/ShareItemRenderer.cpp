/*
 * Holds the picture to be shared together with its data, and animates the picture's appearance.
 * setItem puts the object into its starting state, small and transparent, and Update then moves it
 * towards full opacity and the desired scale.
 */
#include "menus/ShareItemRenderer.h"

#include <algorithm>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "framework/locale/LocaleManager.h"

namespace velmora {

std::string ShareItemRenderer::shareCaption() const { return cobrill::LocaleManager::getString("share_label", true); }

std::shared_ptr<engine::Texture2D> ShareItemRenderer::texture() const {
    if (_image.get() == nullptr) return nullptr;
    return std::dynamic_pointer_cast<engine::Texture2D>(_image->texture);
}

void ShareItemRenderer::setItem(std::shared_ptr<engine::Texture> texture, std::shared_ptr<ScreenshotData> screenshotData) {
    _screenshotData = std::move(screenshotData);
    gameObject()->SetActive(true);
    transform()->SetLocalScale(engine::Vector3(0.25f, 0.25f, 0.25f));
    if (engine::RawImage* image = _image.get()) {
        // Alpha 0 is the start of the fade; Update adds the frame time to it, so it reaches 1
        // after one second.
        image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        image->texture = std::move(texture);
    }
}

void ShareItemRenderer::Update() {
    if (engine::RawImage* image = _image.get()) {
        engine::Color c = image->color();
        c.a = std::clamp(c.a + engine::Time::deltaTime(), 0.0f, 1.0f);
        image->SetColor(c);
    }
    const engine::Vector3 scale = transform()->localScale();
    // A damped spring: py is the step carried from frame to frame, and scale.y alone measures the
    // remaining distance. With the defaults, 0.25 gives py = 0.075 and scale 0.325, then py = 0.06
    // + 0.0675 = 0.1275 and scale 0.4525.
    py = py * elasticity + (desireScale - scale.y) * strength;
    transform()->SetLocalScale(engine::Vector3(scale.x + py, scale.y + py, scale.z + py));
}

ENGINE_REGISTER_COMPONENT(ShareItemRenderer) {
    type.field("_image", &ShareItemRenderer::_image)
        .field("elasticity", &ShareItemRenderer::elasticity)
        .field("strength", &ShareItemRenderer::strength)
        .field("desireScale", &ShareItemRenderer::desireScale);
}

}  // namespace velmora
