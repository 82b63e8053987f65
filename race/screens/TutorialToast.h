#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/screens/SlowMotionController.h"

/// The tutorial text box ("Panel/TutorialToast" of the race menu; the garage has its own). The text is set at
/// once and the box appears after a delay; a pausing toast freezes the game until it hides.
class TutorialToast : public engine::Component {
    ENGINE_COMPONENT(TutorialToast)
public:
    static constexpr const char* kLabelColor = "<color=#FFFFFF>";

    TutorialToast();
    TutorialToast(const TutorialToast& other);

    engine::Event<> onShow;
    engine::Event<> onHide;
    engine::Ref<engine::Text> _labelText;
    /// Optional.
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<SlowMotionController> _slowMotion;
    /// This showing freezes the game.
    bool _isPaused = false;

    bool isVisible() const;

    /// `label` is a locale key; the toast shows `delayTime` seconds of game time later.
    void show(const std::string& label, float delayTime, bool pause, bool close);
    void hide();
    void closeButtonClick();
    void showInvoke();
    void hideInvoke();
    void resetState();
    void OnEnable() override;
    /// Escape goes on from a lesson that freezes the game: the pause panel, Escape's usual taker, is hidden
    /// while a lesson shows, and a frozen game must always have a way on.
    void Update() override;

    /// The race menu's toast: through the race level's menu, else the first one in the loaded scenes.
    static TutorialToast* race();

private:
    void registerMethods();
    void cancelPending();

    bool _escapeDown = false;
};
