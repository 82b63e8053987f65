/*
 * Declares a dialog that is shown and hidden through its game object and gives its answer as one
 * of three values.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// A yes/no dialog of the pause menu; its answer goes to `onCloseEvent`.
class ConfirmationPanel : public engine::Component {
    ENGINE_COMPONENT(ConfirmationPanel)
public:
    enum class ActionType { Yes = 0, No = 1, Cancel = 2 };
    static const char* ActionTypeName(ActionType type);

    ConfirmationPanel();
    ConfirmationPanel(const ConfirmationPanel& other);

    engine::Event<ActionType> onCloseEvent;

    virtual void close();
    virtual void open();
    bool isOpened() const;

    void yesButtonClick();
    void noButtonClick();
    void cancelButtonClick();

private:
    // Shared end of the three click handlers: closes, raises onCloseEvent, then plays the click
    // sound.
    void answer(ActionType type);
    void registerMethods();
};
