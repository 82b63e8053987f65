#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

/// The race menu's one-line message strip (wrong way, best lap). A normal message hides itself after a while;
/// an alert stays until hidden.
class NotificationToast : public engine::Component {
    ENGINE_COMPONENT(NotificationToast)
public:
    enum class Type { Normal = 0, Alert = 1 };
    static const char* TypeName(Type type);
    static constexpr float kNormalShowTime = 2.5f;

    Type _type = Type::Normal;
    engine::Ref<engine::Text> _labelText;
    /// Seconds left; -1 = no timeout.
    float _showTime = -1.0f;
    bool messageIsNormal = true;

    bool isVisible() const;

    /// Replaces whatever is shown, text and timeout.
    void show(const std::string& label, Type type);
    void hide();

    void Awake() override;
    void Update() override;
};
