#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {


/// An on/off control. Changing isOn from code notifies exactly as a click does; SetIsOnWithoutNotify changes
/// it silently. In a group, turning one on turns the others off.
class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle)
public:
    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    /// Notifies the group and the listeners when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Event<bool> onValueChanged;
    /// Scene-bound handlers, called with their own argument on every change.
    std::vector<PersistentCall> persistentCalls;
    /// Binds "method('argument')" on `target`.
    void AddPersistentListener(Object* target, const std::string& handler);

    /// The check mark, visible while on.
    Ref<Graphic> graphic;

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    friend class UiContent;  // reads fields from scene files
private:
    friend class ToggleGroup;
    void set(bool value, bool notify);
    void updateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
