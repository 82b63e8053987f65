#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/utils/InputInvalidator.h"
#include "menus/Panel.h"

namespace velmora {

/// The garage's top bar: title line, animated bead and coin counters, back, settings and bank buttons, and
/// the current panel.
class TopBar : public engine::Component {
    ENGINE_COMPONENT(TopBar)
public:
    /// Share of the distance to the target added per second to the counter's easing factor (4 s a run).
    static constexpr float kCounterSpeed = 0.25f;

    TopBar();
    TopBar(const TopBar&) = default;

    void Awake() override;
    void Update() override;

    void setTitle(const std::string& text);
    Panel* currentPanel() const { return _currentPanel.get(); }
    /// Shows the car view exactly when no panel is current.
    void setCurrentPanel(Panel* panel);
    void setBeads(int n);
    void setCoins(int n);
    void mainPanelOpen();
    void mainPanelClose();
    void applyLocale();

    void backButtonClick();
    /// Closes `current`; before a mode is chosen there is no car to go back to, so the mode choice opens.
    void closePanel(Panel& current);
    void beadsButtonClick();
    void coinsButtonClick();
    void settingsButtonClick();

    /// The game-mode panel.
    engine::Ref<Panel> _mainPanel;
    /// Shown only while the main panel is open.
    engine::Ref<engine::GameObject> _background;

    // Counter state, readable for tests: -1 lerp = idle, -1 shown = nothing shown yet.
    float beadsShown() const { return _beads; }
    float coinsShown() const { return _coins; }
    bool coinsAnimating() const { return _coinsLerp != -1.0f; }

private:
    void setCounter(int n, float& lerp, float& threshold, float& shown, engine::Text* text);
    static void stepCounter(float dt, float& lerp, float threshold, float& shown, engine::Text* text);
    static void showValue(engine::Text* text, float value);

    engine::Ref<engine::Transform> _backTransform;
    engine::Ref<engine::Transform> _settingsTransform;
    engine::Ref<cobrill::InputInvalidator> _inputInvalidator;
    engine::Ref<Panel> _currentPanel;
    engine::Ref<engine::Text> _beadsText;
    float _beadsLerp = -1.0f;
    float _beadsThreshold = 0.0f;
    float _beads = -1.0f;
    engine::Ref<engine::Text> _coinsText;
    float _coinsLerp = -1.0f;
    float _coinsThreshold = 0.0f;
    float _coins = -1.0f;
};

}  // namespace velmora
