/*
 * Turns a click or a direct Press into calls, persistent listeners first in the order they were
 * added, then onClick; a button that is not interactable ignores both.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::AddPersistentListener(Object* target, const std::string& handler) {
    PersistentCall call;
    call.target = target;
    call.handler = handler;
    persistentCalls.push_back(std::move(call));
}

void Button::Press() {
    if (!IsInteractable()) return;
    // Copied: a handler may rebind the button.
    std::vector<PersistentCall> calls = persistentCalls;
    for (const PersistentCall& c : calls) c.Invoke();
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
