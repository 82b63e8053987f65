#include "data/TitlePanel.h"

#include <algorithm>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace velmora {

void TitlePanel::Awake() {
    firstLineTransform = engine::ChildLookup::Find(*this, "Line_1");
    secondLineTransform = engine::ChildLookup::Find(*this, "Line_2");
}

void TitlePanel::Start() {
    const engine::Vector3 slide(kSlideDistance, 0.0f, 0.0f);
    if (auto* first = firstLineTransform.get()) {
        _destFirstLinePosition = first->localPosition();
        _fromFirstLinePosition = _destFirstLinePosition - slide;
    }
    if (auto* second = secondLineTransform.get()) {
        _destSecondLinePosition = second->localPosition();
        _fromSecondLinePosition = _destSecondLinePosition + slide;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float longer = std::max(w, h);
    // Tall phone screens would cut the lines off at the sides.
    if (longer > 0.0f && std::min(w, h) / longer < 0.5f) transform()->SetLocalScale(transform()->localScale() * 0.75f);
    placeLines();
}

void TitlePanel::Update() {
    if (_delay > 0.0f) {
        _delay -= engine::Time::deltaTime();
        return;
    }
    _lerpPosition = std::clamp(_lerpPosition + _lerpDirection * engine::Time::smoothDeltaTime(), 0.0f, 1.0f);
    placeLines();
    if (_lerpPosition == 0.0f) gameObject()->SetActive(false);
}

void TitlePanel::placeLines() {
    const float p = _lerpPosition;
    const float t = p * p * (3.0f - 2.0f * p);
    if (auto* first = firstLineTransform.get())
        first->SetLocalPosition(engine::Vector3::LerpUnclamped(_fromFirstLinePosition, _destFirstLinePosition, t));
    if (auto* second = secondLineTransform.get())
        second->SetLocalPosition(engine::Vector3::LerpUnclamped(_fromSecondLinePosition, _destSecondLinePosition, t));
}

void TitlePanel::open(float delay) {
    _lerpMovementDirection = -512.0f;
    _lerpMovementIncrement = 2.5f;
    _delay = delay;
    gameObject()->SetActive(true);
    _lerpPosition = 0.0f;
    _lerpDirection = 4.0f;
}

void TitlePanel::close() {
    _delay = 0.0f;
    _lerpMovementIncrement = -2.5f;
    _lerpDirection = -4.0f;
    _lerpMovementDirection = 512.0f;
}

bool TitlePanel::isOpened() const { return gameObject()->activeSelf(); }

ENGINE_REGISTER_COMPONENT(TitlePanel) { type.child("Line_1").child("Line_2"); }

}  // namespace velmora
