#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {


/// Base of the controls: interactable flag (gated by canvas groups above) and a colour-tint transition of a
/// target graphic (normal, pressed, disabled).
class Selectable : public Component, public PointerHandler {
public:
    struct ColorBlock {
        Color normalColor = Color::white;
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    /// Interactable, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic tinted; null: the graphic on this object.
    Ref<Graphic> targetGraphic;
    Graphic* resolvedTargetGraphic() const;

    bool isPressed() const { return pressed_; }
    /// Applies the tint of the current state (the UI module does this for every live selectable each frame).
    void UpdateTint();

    bool handlesPress() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Selectable*>& allSelectables();

    friend class UiContent;  // reads fields from scene files
private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
