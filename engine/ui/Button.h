#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A clickable control: on a click while interactable, the handlers bound in the scene run in order, then
/// the listeners added in code.
class Button : public Selectable {
    ENGINE_COMPONENT(Button)
public:
    Event<> onClick;
    std::vector<PersistentCall> persistentCalls;

    /// Binds "method('argument')" on `target`.
    void AddPersistentListener(Object* target, const std::string& handler);
    /// What a click does (also used by keyboard shortcuts and tests).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
