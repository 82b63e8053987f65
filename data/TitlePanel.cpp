/*
 * Slides two title lines in from opposite sides and back out, driven by one progress value from 0
 * (off to the sides) to 1 (in place). Start takes the lines' positions in the scene as their
 * destinations, open and close set the direction of the progress, and Update advances it and moves
 * the lines. Reaching 0 switches the object off, so a closed panel stays active until its slide
 * out ends.
 */
#include "data/TitlePanel.h"

#include <algorithm>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace velmora {

namespace {
// On a canvas the layout places a rect transform from its anchored position every frame, so a line is moved
// through that; anywhere else through its local position.
engine::Vector3 LinePosition(const engine::Transform& line) {
    if (const auto* rect = engine::RectTransform::Of(&line)) {
        const engine::Vector2 p = rect->anchoredPosition();
        return {p.x, p.y, line.localPosition().z};
    }
    return line.localPosition();
}

void PlaceLine(engine::Transform& line, const engine::Vector3& position) {
    if (auto* rect = engine::RectTransform::Of(&line)) {
        rect->SetAnchoredPosition({position.x, position.y});
    } else {
        line.SetLocalPosition(position);
    }
}
}  // namespace

void TitlePanel::Awake() {
    firstLineTransform = engine::ChildLookup::Find(*this, "Line_1");
    secondLineTransform = engine::ChildLookup::Find(*this, "Line_2");
}

void TitlePanel::Start() {
    // The destinations must be read before placeLines moves the lines; with both at x = 0, the
    // first line starts at -1350 and the second at 1350.
    const engine::Vector3 slide(kSlideDistance, 0.0f, 0.0f);
    if (auto* first = firstLineTransform.get()) {
        _destFirstLinePosition = LinePosition(*first);
        _fromFirstLinePosition = _destFirstLinePosition - slide;
    }
    if (auto* second = secondLineTransform.get()) {
        _destSecondLinePosition = LinePosition(*second);
        _fromSecondLinePosition = _destSecondLinePosition + slide;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Orientation does not matter: 1080 x 2400 gives 0.45 and shrinks the panel, 1080 x 1920 gives
    // 0.5625 and does not.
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
    // At a direction of 4 the whole slide takes a quarter of a second.
    _lerpPosition = std::clamp(_lerpPosition + _lerpDirection * engine::Time::smoothDeltaTime(), 0.0f, 1.0f);
    placeLines();
    // The clamp returns exactly 0 at the lower end, so the equality test holds.
    if (_lerpPosition == 0.0f) gameObject()->SetActive(false);
}

void TitlePanel::placeLines() {
    const float p = _lerpPosition;
    // Smoothstep, slow at both ends: p = 0.25 gives t = 0.15625.
    const float t = p * p * (3.0f - 2.0f * p);
    if (auto* first = firstLineTransform.get())
        PlaceLine(*first, engine::Vector3::LerpUnclamped(_fromFirstLinePosition, _destFirstLinePosition, t));
    if (auto* second = secondLineTransform.get())
        PlaceLine(*second, engine::Vector3::LerpUnclamped(_fromSecondLinePosition, _destSecondLinePosition, t));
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
    // Drops any wait left from open, which would otherwise hold Update back from closing.
    _delay = 0.0f;
    _lerpMovementIncrement = -2.5f;
    _lerpDirection = -4.0f;
    _lerpMovementDirection = 512.0f;
}

bool TitlePanel::isOpened() const { return gameObject()->activeSelf(); }

ENGINE_REGISTER_COMPONENT(TitlePanel) { type.child("Line_1").child("Line_2"); }

}  // namespace velmora
