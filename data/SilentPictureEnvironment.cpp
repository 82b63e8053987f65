/*
 * After the base environment has applied its settings, copies the effects switch to the main
 * camera's noise component, found by type name; without a camera or that component nothing more
 * happens.
 */
#include "data/SilentPictureEnvironment.h"

#include "data/SettingManager.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/render/Camera.h"

namespace velmora {

void SilentPictureEnvironment::applySettings() {
    Environment::applySettings();
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    if (engine::Component* effect = camera->gameObject()->GetComponentByTypeName(kNoiseEffectType))
        effect->SetEnabled(SettingManager::data().fxEnabled);
}

ENGINE_REGISTER_COMPONENT(SilentPictureEnvironment) { type.base<Environment>(); }

}  // namespace velmora
