/*
 * Holds raw pointers to the registered toggles and turns the others off when one goes on. Toggles
 * enter and leave the list themselves and report through notifyOn. The group answers by calling
 * Toggle::set, so listeners can run in the middle of a group operation.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::registerToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) { std::erase(toggles_, t); }

// Handlers run inside these loops and may destroy toggles: walk weak handles.
std::vector<Ref<Toggle>> ToggleGroup::snapshot() const { return {toggles_.begin(), toggles_.end()}; }

void ToggleGroup::notifyOn(Toggle* on, bool notify) {
    for (const Ref<Toggle>& ref : snapshot()) {
        Toggle* t = ref.get();
        // set(false) does not come back here, since a toggle reports to its group only when it
        // turns on.
        if (t != nullptr && t != on && t->isOn()) t->set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (const Ref<Toggle>& ref : snapshot())
        if (Toggle* t = ref.get()) t->set(false, sendCallback);
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        // The first in registration order wins: with A off, B and C on, B stays on and C goes off.
        notifyOn(on.front(), true);
    }
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace engine
