/*
 * Turns a coin bubble with the main camera each frame and keeps its amount as the text of a 3D
 * mesh. No separate number is stored, so CoinsCount parses the text that is on show.
 */
#include "menus/CoinsPrizeControl.h"

#include <charconv>
#include <string>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/TextMesh.h"

namespace velmora {

void CoinsPrizeControl::Start() { _camera = engine::Camera::main(); }

void CoinsPrizeControl::Update() {
    engine::Transform* bubble = BubbleTransfrom.get();
    engine::Camera* camera = _camera.get();
    if (bubble == nullptr || camera == nullptr) return;
    // The direction runs from the camera to the bubble, so the bubble's forward axis points away
    // from the viewer.
    bubble->SetRotation(engine::Quaternion::LookRotation(bubble->position() - camera->transform()->position(),
                                                         engine::Vector3::up));
}

void CoinsPrizeControl::Hide() {
    if (engine::Transform* bubble = BubbleTransfrom.get()) bubble->gameObject()->SetActive(false);
}

int CoinsPrizeControl::CoinsCount() const {
    auto* mesh = dynamic_cast<engine::TextMesh*>(coinsCount.get());
    if (mesh == nullptr) return 0;
    const std::string& text = mesh->text();
    int value = 0;
    // Leaves value at 0 when the text doesn't start with a number or the number overflows. Parsing
    // stops at the first other character, so "25x" gives 25.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void CoinsPrizeControl::SetCoinsCount(int value) {
    if (auto* mesh = dynamic_cast<engine::TextMesh*>(coinsCount.get())) mesh->SetText(std::to_string(value));
}

ENGINE_REGISTER_COMPONENT(CoinsPrizeControl) {
    type.field("BubbleTransfrom", &CoinsPrizeControl::BubbleTransfrom).field("coinsCount", &CoinsPrizeControl::coinsCount);
}

}  // namespace velmora
