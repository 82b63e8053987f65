#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace cobrill {

/// Keeps the UI text of its object in step with the string table.
class TextLocalizer : public engine::Component {
    ENGINE_COMPONENT(TextLocalizer)
public:
    std::string LocaleKey;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void refresh();

private:
    engine::Ref<engine::Text> _textComponent;
};

}  // namespace cobrill
