/*
 * Runs a camera's active picture effects one after another on the same view.
 */
#include "engine/render/ImageEffect.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

void ImageEffect::ApplyAll(Camera& camera, RenderBackend& backend, const RenderView& view) {
    for (ImageEffect* effect : camera.gameObject()->GetComponents<ImageEffect>()) {
        if (!effect->isActiveAndEnabled()) continue;
        // Caught per effect, so later ones still run; exceptions not derived from std::exception
        // reach the caller.
        try {
            effect->OnRenderImage(backend, view);
        } catch (const std::exception& e) {
            Log::Exception(e, std::string(effect->typeName()) + ".OnRenderImage");
        }
    }
}

}  // namespace engine
