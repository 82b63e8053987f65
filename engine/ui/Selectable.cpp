/*
 * Holds the press state of a control, tints its graphic to match and keeps a shared list of the
 * enabled selectables. Each state change here ends in UpdateTint, which works the colour out
 * afresh from the flags and the canvas groups.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// The list does not own its entries: OnEnable adds them and OnDisable takes them out.
std::vector<Selectable*>& registry() {
    static std::vector<Selectable*> r;
    return r;
}
}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return registry(); }

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Otherwise the control would look pressed when made interactable again.
    if (!v) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectOn(transform()).interactable;
}

Graphic* Selectable::resolvedTargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::UpdateTint() {
    Graphic* g = resolvedTargetGraphic();
    if (g == nullptr) return;
    if (transition != Transition::ColorTint) {
        // Clears a tint left from before the transition was switched off.
        g->SetTint(Color::white);
        return;
    }
    // Disabled wins over pressed.
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint();
}

// Not gated by IsInteractable, so a press ends even if the control was blocked meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnEnable() {
    // Membership, not a flag: a clone copies its original's fields.
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
    UpdateTint();
}

void Selectable::OnDisable() {
    std::erase(registry(), this);
    pressed_ = false;
    UpdateTint();
}

}  // namespace engine
