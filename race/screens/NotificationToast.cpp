/*
 * Shows one message at a time by switching its own game object. show sets the text and a
 * countdown, and Update runs the countdown and calls hide at its end.
 */
#include "race/screens/NotificationToast.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

const char* NotificationToast::TypeName(Type type) { return type == Type::Alert ? "Alert" : "Normal"; }

void NotificationToast::Awake() {
    if (!_labelText) {
        _labelText = engine::ChildLookup::Get<engine::Text>(*this, "Label");
    }
}

bool NotificationToast::isVisible() const { return gameObject()->activeSelf(); }

void NotificationToast::show(const std::string& label, Type type) {
    engine::Log::Info("NotificationToast::open(): " + label + ", " + TypeName(type));
    // Comes before the label is used, since Awake fills _labelText when it was not set.
    gameObject()->SetActive(true);
    _type = type;
    messageIsNormal = type == Type::Normal;
    // A normal message counts down from 2.5 s; -1 makes Update return early, so an alert waits for
    // hide() or the next show().
    _showTime = messageIsNormal ? kNormalShowTime : -1.0f;
    if (auto* text = _labelText.get())
        text->SetText((type == Type::Alert ? "<color=#EE1133>" : "<color=#FFFFFF>") + label + "</color>");
}

void NotificationToast::hide() {
    engine::Log::Info("NotificationToast::hide()");
    gameObject()->SetActive(false);
}

void NotificationToast::Update() {
    if (_showTime <= 0.0f) return;
    _showTime -= engine::Time::deltaTime();
    if (_showTime <= 0.0f) {
        _showTime = 0.0f;
        hide();
    }
}

ENGINE_REGISTER_COMPONENT(NotificationToast) { type.child("Label", "Text"); }
