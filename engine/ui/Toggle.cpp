/*
 * Keeps a toggle's on/off state in step with its group, its check mark and its listeners. Clicks
 * and SetIsOn both end in set, which stores the value, lets the group turn the others off, tints
 * the graphic and then runs the handlers. Membership in the group's list follows enabling:
 * OnEnable registers, while OnDisable, SetGroup and the destructor unregister.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// A copy joins no group until enabled: the group keeps raw pointers to live toggles only.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), persistentCalls(other.persistentCalls), graphic(other.graphic), isOn_(other.isOn_),
      group_(other.group_) {}

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
    group_ = g;
    if (g != nullptr && isActiveAndEnabled()) {
        g->registerToggle(this);
        if (isOn_) g->notifyOn(this, true);
    }
}

void Toggle::AddPersistentListener(Object* target, const std::string& handler) {
    PersistentCall call;
    call.target = target;
    call.handler = handler;
    persistentCalls.push_back(std::move(call));
}

void Toggle::SetIsOn(bool value) { set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { set(value, false); }

void Toggle::set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.get();
    // Only turning on concerns the group; the new value is already stored when the others are
    // switched off.
    if (g != nullptr && isOn_ && isActiveAndEnabled()) g->notifyOn(this, notify);
    updateGraphic();
    if (!notify) return;
    // A handler may add to persistentCalls, which would invalidate iterators into it, so the loop
    // walks a copy.
    std::vector<PersistentCall> calls = persistentCalls;
    for (const PersistentCall& c : calls) c.Invoke();
    onValueChanged.Invoke(isOn_);
}

void Toggle::updateGraphic() {
    if (Graphic* g = graphic.get()) g->SetTint(Color(1, 1, 1, isOn_ ? 1.0f : 0.0f));
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group_.get();
    // Without allowSwitchOff, clicking the toggle that is on does nothing; turning on another one
    // is what releases it.
    if (isOn_ && g != nullptr && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->registerToggle(this);
    updateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
    Selectable::OnDisable();
}

}  // namespace engine
