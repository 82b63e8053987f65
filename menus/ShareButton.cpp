/*
 * Compares the running platform with Android and iPhone once, at start, and sets each icon's
 * active state from the result, so an icon saved as active is also switched off where it does not
 * match; a missing icon is skipped.
 */
#include "menus/ShareButton.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"

namespace velmora {

void ShareButton::Start() {
    const auto platform = engine::Application::platform();
    if (engine::Transform* t = engine::ChildLookup::Find(*this, "AndroidIcon"))
        t->gameObject()->SetActive(platform == engine::RuntimePlatform::Android);
    if (engine::Transform* t = engine::ChildLookup::Find(*this, "IOSIcon"))
        t->gameObject()->SetActive(platform == engine::RuntimePlatform::IPhone);
}

ENGINE_REGISTER_COMPONENT(ShareButton) { type.child("AndroidIcon").child("IOSIcon"); }

}  // namespace velmora
