/*
 * Runs the base snapshot activation, then writes the caption into the share card text found under
 * the current camera.
 */
#include "menus/ShowroomPaparazzoController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace velmora {

void ShowroomPaparazzoController::activate(const std::string& caption, const std::string& text, bool isGeneratedTrack) {
    PaparazzoController::activate(caption, text, isGeneratedTrack);
    // The camera is read after the base activation has run; with no camera or no text at that path
    // the caption is skipped.
    engine::Camera* camera = _cameraCurrent.get();
    if (camera == nullptr) return;
    if (engine::Transform* t = camera->transform()->Find("ShareMenu/Bar/Text"))
        if (auto* label = t->gameObject()->GetComponent<engine::Text>()) label->SetText(caption);
}

ENGINE_REGISTER_COMPONENT(ShowroomPaparazzoController) {}

}  // namespace velmora
